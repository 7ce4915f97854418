// The whole conversion: a statement file is opened as the window opens it, every row is written
// into a QFX file, and that file, read back with our own reader, must give the same rows.
#include "FuzzSupport.h"
#include "model/OFXParser.h"
#include "services/utils.h"
#include "ui/MainDocument.h"

#include <QList>
#include <QtNumeric>
#include <algorithm>
#include <cmath>

namespace {

// Files that hold an OFX start marker are opened as OFX, everything else as QIF.
QString InputName(const QByteArray& bytes) {
    return bytes.contains("<OFX>") || bytes.contains("<OFC>") ? QStringLiteral("in.ofx")
                                                              : QStringLiteral("in.qif");
}

// The writer gives amounts two decimals, rounding the amount's shortest decimal text half up, so
// what is read back lies within half a cent of the amount held (1.005 is written as 1.01, though
// the double nearest 1.005 lies just below it).
bool SameAmount(double written, double read) {
    if (!std::isfinite(written)) return true;
    return std::fabs(written - read) <= 0.005 + std::fabs(written) * 1e-12 + 1e-9;
}

// An amount in whole cents as the writer counts them; false for one that is no number of cents.
bool CentsOf(double amount, qint64& cents) {
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) return false;
    cents = qRound64(amount * 100);
    return true;
}

// The amounts the QFX file holds: a split transaction is written as its parts that carry an
// amount, then, when it has an amount of its own, what the parts leave of it.
QList<double> WrittenAmounts(const QList<TParsedTransaction*>& rows) {
    QList<double> amounts;
    for (const TParsedTransaction* T : rows) {
        if (!T->SplitParent()) {
            amounts.append(T->OutputAmount());
            continue;
        }
        bool counted = T->HasAmount();
        qint64 partCents = 0;
        for (const TParsedTransaction* part : T->Split()) {
            if (!part || part == T) continue;
            qint64 cents = 0;
            counted =
                counted && CentsOf(part->SplitAmount(), cents) && !qAddOverflow(partCents, cents, &partCents);
            if (part->SplitAmount() != 0) amounts.append(part->SplitAmount());
        }
        qint64 total = 0;
        qint64 left = 0;
        if (counted && CentsOf(T->Amount(), total) && !qSubOverflow(total, partCents, &left) && left != 0)
            amounts.append(static_cast<double>(left) / 100);
    }
    return amounts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QByteArray bytes = FuzzBytes(data, size);
    const QString input = FuzzWriteFile(InputName(bytes), bytes);
    if (input.isEmpty()) return 0;
    const QString output = FuzzScratchFolder() + QStringLiteral("/out.qfx");

    TMainDocument doc;
    SetMsgBoxHandler([](const QString&, int, const QString&) { return IDOK; });
    doc.OpenStatementFile(input);
    const QList<TParsedTransaction*> rows = doc.transactions();
    FuzzCheck(doc.SaveOFXFile(output, rows, QStringLiteral("3000"), QStringLiteral("Unicode")),
              "the QFX file is written");

    QList<double> readBack;
    TOFXParser::ParseFile(
        output, [](int, int) { return true; },
        [&readBack](TParsedTransaction* T) { readBack.append(T->Amount()); });
    QList<double> written = WrittenAmounts(rows);
    FuzzCheck(readBack.size() == written.size(), "every row written is read back");
    // The writer groups rows by account type, so the amounts are compared as sets.
    std::sort(written.begin(), written.end());
    std::sort(readBack.begin(), readBack.end());
    for (qsizetype i = 0; i < written.size() && i < readBack.size(); ++i)
        FuzzCheck(SameAmount(written[i], readBack[i]), "every amount reads back as written");
    return 0;
}
