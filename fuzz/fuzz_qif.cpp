// The QIF reader over the lines of a file, with every receiver given.
#include "FuzzSupport.h"
#include "model/ParsedCategory.h"
#include "model/QIFParser.h"
#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    // The lines are split from the decoded text as a statement file's text is split.
    const QStringList lines = SplitLines(FuzzText(data, size));
    int delivered = 0;
    int categories = 0;
    // Both transaction receivers add to the one counter, so read must equal their sum. Categories
    // are counted, a null one not, but never checked.
    const int read = TQIFParser::ParseStrings(
        lines, QStringLiteral("fuzz.qif"), [](int, int) { return true; },
        [&delivered](TParsedTransaction*) { ++delivered; },
        [&categories](std::unique_ptr<TParsedCategory> C) { categories += C ? 1 : 0; },
        [&delivered](TParsedTransaction*) { ++delivered; }, TImportResetCallback(), QString(), QString());
    FuzzCheck(read == delivered, "every transaction read is delivered");
    return 0;
}
