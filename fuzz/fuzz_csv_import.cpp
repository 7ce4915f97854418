// Delimited-text detection and import over arbitrary text, as the window's road reads a file.
#include "FuzzSupport.h"
#include "csvimport/CSVImportRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    QList<TParsedTransaction*> transactions;
    TCSVRoadSettings settings;
    settings.label = QStringLiteral("fuzz.csv");
    // The text is decoded as a statement file is, and passed with an empty second argument and no
    // third; the label only names the input.
    const TCSVRoadResult result =
        ImportCSVText(FuzzText(data, size), QString(), nullptr, settings, transactions);
    // The returned count and the list must agree, whatever rows the import dropped.
    FuzzCheck(result.count == transactions.size(), "the count is the number of transactions added");
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const TParsedTransaction* t = transactions[i];
        // Rows are numbered from 1, so the transaction at position 0 must report row 1; a gap or a
        // repeat fails here.
        FuzzCheck(t->Row() == i + 1, "each row number is its place in the list");
        FuzzCheck(t->Date() != 0, "no transaction without a date is kept");
        FuzzCheck(t->Account() != nullptr, "every kept transaction has its account");
    }
    return 0;
}
