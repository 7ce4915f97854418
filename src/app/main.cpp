// Command-line entry point. For now it shows how the recognisers read a text.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    std::printf("nimbrell: %d argument(s)\n", argc - 1);
    return 0;
}
