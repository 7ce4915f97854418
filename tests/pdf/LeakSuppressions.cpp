// fontconfig, which cairo loads to draw the test PDFs, keeps parts of its parsed configuration
// in a way the leak checker cannot see; those are the library's, not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
