// The OFX-family reader over the whole text of a file, as a statement file is opened.
#include "FuzzSupport.h"
#include "model/OFXParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QString text = FuzzText(data, size);
    int delivered = 0;
    const int read = TOFXParser::ParseText(
        text, QStringLiteral("fuzz.ofx"), [](int, int) { return true; },
        [&delivered](TParsedTransaction*) { ++delivered; });
    // Nothing stops the delivery here, so every transaction read reaches the caller.
    FuzzCheck(read == delivered, "every transaction read is delivered");
    return 0;
}
