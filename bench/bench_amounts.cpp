// Reading amount texts: a mixed set of real-looking amounts in many written forms, with dates,
// words and reference numbers that are no amounts.
#include "model/AmountHelper.h"
#include "platform/Locale.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Puts the group character before each digit that has a multiple of three digits left after it.
// For 1234567 and ',' the result is "1,234,567"; numbers under 1000 get no separator.
QString Grouped(long long whole, QChar group) {
    QString digits = QString::number(whole);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

QStringList MakeTexts(int count) {
    // The fixed seed means a given standard library produces the same 5000 texts on every run, so
    // timings compare.
    std::mt19937 rng(7);
    // Kinds 0 to 22 have their own cases, and kind 23 falls to the default, a bare whole number.
    std::uniform_int_distribution<int> kind(0, 23);
    std::uniform_int_distribution<long long> wholeSmall(0, 999);
    std::uniform_int_distribution<long long> wholeLarge(1000, 9999999);
    std::uniform_int_distribution<int> cents(0, 99);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    static const char* const words[] = {"DEPOSIT",
                                        "Amazon Marketplace",
                                        "Opening balance",
                                        "POS PURCHASE WALMART",
                                        "Transfer to savings",
                                        "Interest charged",
                                        "Description",
                                        "ATM WITHDRAWAL"};
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Every third text draws a whole part of at least 1000, so the grouped forms actually show
        // separators.
        const long long w = (i % 3 == 0) ? wholeLarge(rng) : wholeSmall(rng);
        // The cents are drawn for every text before the kind is chosen, even for kinds that never
        // use them.
        const QString c = QStringLiteral("%1").arg(cents(rng), 2, 10, QChar('0'));
        QString t;
        switch (kind(rng)) {
        case 0:
            t = Grouped(w, QChar(',')) + QChar('.') + c;
            break;
        case 1:
            t = QChar('(') + Grouped(w, QChar(',')) + QChar('.') + c + QChar(')');
            break;
        case 2:
            // Spaces group the thousands and a comma marks the decimals.
            t = QStringLiteral("$ ") + Grouped(w, QChar(' ')) + QChar(',') + c;
            break;
        case 3:
            t = QString::number(w) + QChar('.') + c + QStringLiteral(" CR");
            break;
        case 4:
            t = QString::number(w) + QChar('.') + c + QStringLiteral(" AUD");
            break;
        case 5:
            t = QStringLiteral("-") + QString::number(w) + QChar('.') + c;
            break;
        case 6:
            t = QStringLiteral("Balance: ") + QString::number(w) + QChar('.') + c + QStringLiteral(" USD");
            break;
        case 7:
            t = Grouped(w, QChar('.')) + QChar(',') + c + QStringLiteral(" EUR");
            break;
        case 8:
            t = QString::number(w) + QChar('.') + c + QStringLiteral("DR");
            break;
        case 9:
            // The minus sign trails the number.
            t = Grouped(w, QChar(',')) + QChar('.') + c + QChar('-');
            break;
        case 10:
            // A currency sign is written directly before the digits, with a decimal comma.
            t = QString(QChar(0x20AC)) + QString::number(w) + QChar(',') + c;
            break;
        case 11:
            t = Grouped(w, QChar('\'')) + QChar('.') + c;
            break;
        case 12:
            t = QStringLiteral("%1/%2/2019")
                    .arg(month(rng), 2, 10, QChar('0'))
                    .arg(day(rng), 2, 10, QChar('0'));
            break;
        case 13:
            t = QStringLiteral("%1.%2.19")
                    .arg(day(rng), 2, 10, QChar('0'))
                    .arg(month(rng), 2, 10, QChar('0'));
            break;
        case 14:
            // Cycles through the eight words by index rather than by draw.
            t = QString::fromLatin1(words[i % std::size(words)]);
            break;
        case 15:
            t = QStringLiteral("Check #") + QString::number(w);
            break;
        case 16:
            // Leading zeros in front of an integer, for example "00012005" for w = 12 and cents 5.
            t = QStringLiteral("000") + QString::number(w * 1000 + cents(rng));
            break;
        case 17:
            t = QString::number(w) + QChar('.') + c + QStringLiteral(" CAD");
            break;
        case 18:
            t = QStringLiteral("  ") + QString::number(w) + QChar('.') + c + QStringLiteral("  ");
            break;
        case 19:
            // The same scientific-notation text every time.
            t = QStringLiteral("1.23457E+15");
            break;
        case 20:
            t = QStringLiteral("2019-%1-%2")
                    .arg(month(rng), 2, 10, QChar('0'))
                    .arg(day(rng), 2, 10, QChar('0'));
            break;
        case 21:
            t = QString(QChar(0x00A3)) + Grouped(w, QChar(',')) + QChar('.') + c;
            break;
        case 22:
            t = QString::number(w) + QChar(',') + c + QStringLiteral(" D");
            break;
        default:
            t = QString::number(w);
            break;
        }
        out << t;
    }
    return out;
}

const QStringList& Texts() {
    // Built once on first use and shared by all four benchmarks, so generating the texts is never
    // timed.
    static const QStringList texts = MakeTexts(5000);
    return texts;
}

void BM_StrToAmount(benchmark::State& state) {
    // Sets the POSIX locale before timing, so the results do not depend on the system's locale.
    SetCurrentLocale(PlatformLocale::posix());
    const QStringList& texts = Texts();
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(StrToAmount(t));
    // One item is one text, so each pass counts 5000.
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void BM_IsAmount(benchmark::State& state) {
    SetCurrentLocale(PlatformLocale::posix());
    const QStringList& texts = Texts();
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(IsAmount(t));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

// Both readings of every text: one item is one text through StrToAmount and IsAmount.
void BM_StrToAmountAndIsAmount(benchmark::State& state) {
    SetCurrentLocale(PlatformLocale::posix());
    const QStringList& texts = Texts();
    for (auto _ : state)
        for (const QString& t : texts) {
            benchmark::DoNotOptimize(StrToAmount(t));
            benchmark::DoNotOptimize(IsAmount(t));
        }
    state.SetItemsProcessed(state.iterations() * texts.size());
}

// The same texts read with the decimal comma.
void BM_StrToAmountDecimalComma(benchmark::State& state) {
    SetCurrentLocale(PlatformLocale::posix());
    // Applies only to this benchmark. The separator is set back to '.' after the loop, so anything
    // run later reads with the point again.
    SetDecimalSeparator(QChar(','));
    const QStringList& texts = Texts();
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(StrToAmount(t));
    state.SetItemsProcessed(state.iterations() * texts.size());
    SetDecimalSeparator(QChar('.'));
}

} // namespace

// Benchmarks run in the order they are registered, which puts the decimal-comma run last.
BENCHMARK(BM_StrToAmount);
BENCHMARK(BM_IsAmount);
BENCHMARK(BM_StrToAmountAndIsAmount);
BENCHMARK(BM_StrToAmountDecimalComma);

BENCHMARK_MAIN();
