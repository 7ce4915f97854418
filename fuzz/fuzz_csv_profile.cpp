// The mapping-profile reader over arbitrary text: whatever it reads, writing and reading it again
// gives the same mapping.
#include "FuzzSupport.h"
#include "csvimport/CSVParser.h"
#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    TCSVConfig first;
    LoadCSVConfig(SplitLines(FuzzText(data, size)), first);
    FuzzCheck(first.StartLine >= 1, "the start line is at least 1");
    QStringList written;
    SaveCSVConfig(first, written);
    TCSVConfig second;
    LoadCSVConfig(written, second);
    first.OutputAccountID.clear(); // never stored
    FuzzCheck(first == second, "a profile reads back as it was written");
    return 0;
}
