// Date recognition throughput over a mixed set of statement cells: numeric dates in the three day
// orders, month names in several languages, weekdays, clock times and zones, 8- and 6-digit dates,
// dates without a year, and the amounts and words that fill the other columns.
#include "model/DateHelper.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Builds 4,000 cells by cycling through 24 shapes on i % 24, with day, month and year moving with
// i so each shape sees many values. For example, i = 5 gives d = 1 + 35 % 28 = 8, m = 1 + 25 % 12
// = 2 and y = 2015 + 5 % 6 = 2020, so case 5 yields "08 Feb 2020".
QStringList MakeTexts() {
    const char* const english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* const englishLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    // One name per month, in several languages, indexed by m - 1 like the English arrays; the
    // bytes are UTF-8, so case 7 reads them with fromUtf8.
    const char* const foreign[] = {"janvier",  "f\xC3\xA9vrier", "marzo",     "abril",
                                   "Mai",      "junho",          "juillet",   "agosto",
                                   "setembro", "Oktober",        "noviembre", "Dezember"};
    const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const char* const words[] = {
        "Grocery Store #1234", "ONLINE TRANSFER",     "Check 1043",     "Opening balance", "Interest paid",
        "POS PURCHASE 4471",   "Payment - thank you", "ATM WITHDRAWAL", "Description",     "Amount"};
    QStringList out;
    for (int i = 0; i < 4000; ++i) {
        // d stays within 1..28, so every day exists in every month; m stays within 1..12, so m - 1
        // is a valid index into the name arrays; y runs from 2015 to 2020.
        const int d = 1 + (i * 7) % 28;
        const int m = 1 + (i * 5) % 12;
        const int y = 2015 + i % 6;
        const QString dd = QString::number(d).rightJustified(2, QChar('0'));
        const QString mm = QString::number(m).rightJustified(2, QChar('0'));
        // Last two digits of the year, zero-padded, so 2019 gives "19".
        const QString yy = QString::number(y % 100).rightJustified(2, QChar('0'));
        const QString yyyy = QString::number(y);
        // Cases 0 to 22 are listed, and default takes case 23, so each shape is a twenty-fourth of
        // the set.
        switch (i % 24) {
        case 0:
            out << mm + '/' + dd + '/' + yyyy;
            break;
        case 1:
            out << dd + '/' + mm + '/' + yyyy;
            break;
        case 2:
            out << yyyy + '-' + mm + '-' + dd;
            break;
        case 3:
            out << dd + '.' + mm + '.' + yyyy;
            break;
        case 4:
            out << mm + '/' + dd + '/' + yy;
            break;
        case 5:
            out << dd + ' ' + english[m - 1] + ' ' + yyyy;
            break;
        case 6:
            out << QString(englishLong[m - 1]) + ' ' + QString::number(d) + ", " + yyyy;
            break;
        case 7:
            out << QString::number(d) + ' ' + QString::fromUtf8(foreign[m - 1]) + ' ' + yyyy;
            break;
        case 8:
            out << QString(weekdays[i % 7]) + ", " + dd + ' ' + english[m - 1] + ' ' + yyyy + " 14:22:05 EST";
            break;
        case 9:
            out << yyyy + '-' + mm + '-' + dd + "T09:30:00";
            break;
        case 10:
            out << mm + '/' + dd + '/' + yyyy + " 9:30 AM";
            break;
        case 11:
            // Digits only, with no separators. For example, i = 11 gives d = 22, m = 8 and y =
            // 2020, so case 11 yields "20200822".
            out << yyyy + mm + dd;
            break;
        case 12:
            out << mm + dd + yy;
            break;
        case 13:
            // Cases 13 to 15 carry no year.
            out << mm + '/' + dd;
            break;
        case 14:
            out << dd + ' ' + english[m - 1];
            break;
        case 15:
            out << QString(english[m - 1]).toUpper() + ' ' + dd;
            break;
        case 16:
            // Cases 16 to 18 and the default are amounts and plain numbers, the other columns'
            // cells fed to the same recognizer.
            out << QString::number(d * 37 + m) + '.' + QString::number(10 + i % 90);
            break;
        case 17:
            out << "$" + QString::number(i * 13 % 5000) + ".00";
            break;
        case 18:
            out << "-" + QString::number(1000 + i % 9000) + ",55";
            break;
        case 19:
            out << QString::fromUtf8(words[i % 10]);
            break;
        case 20:
            // A date that follows words in the same cell.
            out << QString::fromUtf8(words[(i + 3) % 10]) + ' ' + mm + '/' + dd + '/' + yyyy;
            break;
        case 21:
            out << QString(englishLong[m - 1]) + ' ' + QString::number(d) + "th, " + yyyy;
            break;
        case 22:
            // For example, i = 22 gives "11.12", a number that could also be read as a day and
            // month.
            out << QString::number(1 + i % 12) + '.' + QString::number(10 + i % 20);
            break;
        default:
            out << QString::number(100000 + i * 7919 % 900000);
            break;
        }
    }
    return out;
}

// The preferred day order and the current year are set once before the timed loop, so every pass
// works under the same settings.
void BM_ConvertDate(benchmark::State& state) {
    const QStringList texts = MakeTexts();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TDateHelper::SetCurrentYear(2018);
    qsizetype i = 0;
    int found = 0;
    for (auto _ : state) {
        TDateTime d = 0;
        found += TDateHelper::ConvertDate(texts[i], d, 0) ? 1 : 0;
        benchmark::DoNotOptimize(d);
        // Takes one cell per iteration and wraps to the first after the last, so long runs repeat
        // the same mix.
        if (++i == texts.size()) i = 0;
    }
    // Keeps the count of recognized cells alive, so the calls are not dropped as unused.
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertDate);

// Five words: an uppercase four-letter abbreviation, two non-English names, a short English name,
// and a column title that is no month.
void BM_LocateMonth(benchmark::State& state) {
    const QStringList words{QStringLiteral("SEPT"), QStringLiteral("juillet"), QStringLiteral("Dec"),
                            QStringLiteral("Amount"), QStringLiteral("agosto")};
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDateHelper::LocateMonth(words[i]));
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocateMonth);

} // namespace

BENCHMARK_MAIN();
