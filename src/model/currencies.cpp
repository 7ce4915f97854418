/*
 * Keeps the process-wide table of currency codes and descriptions that the main window lists, plus
 * a fixed set of the built-in codes. The first call that needs the table makes it and fills it
 * from the built-in list; after that it may grow or change through AddCurrency. A case-folded
 * index maps each code to its line, so a repeated code replaces its line without moving it. Reset
 * drops the table, and the next call makes and fills it again. IsBuiltInCode reads only the fixed
 * list through a bitset built once, so neither run-time additions nor Reset touch it.
 */
#include "model/currencies.h"

#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QHash>
#include <bitset>
#include <memory>

namespace {

// Raw UTF-16 literals, so the constexpr table needs no construction at start-up; they become
// QStrings only when the table is filled.
struct CurrencyEntry {
    const char16_t* code;
    const char16_t* description;
};

// The filling order: the seven common codes first, then every code alphabetically (so the seven
// come twice).
constexpr CurrencyEntry kCurrencies[] = {
    {u"USD", u"United States Dollar"},
    {u"GBP", u"United Kingdom Pound"},
    {u"EUR", u"Euro Member Countries"},
    {u"AUD", u"Australia Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"NZD", u"New Zealand Dollar"},
    {u"BRL", u"Brazil Real"},
    {u"AED", u"United Arab Emirates Dirham"},
    {u"AFN", u"Afghanistan Afghani"},
    {u"ALL", u"Albania Lek"},
    {u"AMD", u"Armenia Dram"},
    {u"ANG", u"Netherlands Antilles Guilder"},
    {u"AOA", u"Angola Kwanza"},
    {u"ARS", u"Argentina Peso"},
    {u"AUD", u"Australia Dollar"},
    {u"AWG", u"Aruba Guilder"},
    {u"AZN", u"Azerbaijan New Manat"},
    {u"BAM", u"Bosnia and Herzegovina Convertible Marka"},
    {u"BBD", u"Barbados Dollar"},
    {u"BDT", u"Bangladesh Taka"},
    {u"BGN", u"Bulgaria Lev"},
    {u"BHD", u"Bahrain Dinar"},
    {u"BIF", u"Burundi Franc"},
    {u"BMD", u"Bermuda Dollar"},
    {u"BND", u"Brunei Darussalam Dollar"},
    {u"BOB", u"Bolivia Boliviano"},
    {u"BRL", u"Brazil Real"},
    {u"BSD", u"Bahamas Dollar"},
    {u"BTN", u"Bhutan Ngultrum"},
    {u"BWP", u"Botswana Pula"},
    {u"BYR", u"Belarus Ruble"},
    {u"BZD", u"Belize Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"CDF", u"Congo/Kinshasa Franc"},
    {u"CHF", u"Switzerland Franc"},
    {u"CLP", u"Chile Peso"},
    {u"CNY", u"China Yuan Renminbi"},
    {u"COP", u"Colombia Peso"},
    {u"CRC", u"Costa Rica Colon"},
    {u"CUC", u"Cuba Convertible Peso"},
    {u"CUP", u"Cuba Peso"},
    {u"CVE", u"Cape Verde Escudo"},
    {u"CZK", u"Czech Republic Koruna"},
    {u"DJF", u"Djibouti Franc"},
    {u"DKK", u"Denmark Krone"},
    {u"DOP", u"Dominican Republic Peso"},
    {u"DZD", u"Algeria Dinar"},
    {u"EGP", u"Egypt Pound"},
    {u"ERN", u"Eritrea Nakfa"},
    {u"ETB", u"Ethiopia Birr"},
    {u"EUR", u"Euro Member Countries"},
    {u"FJD", u"Fiji Dollar"},
    {u"FKP", u"Falkland Islands (Malvinas) Pound"},
    {u"GBP", u"United Kingdom Pound"},
    {u"GEL", u"Georgia Lari"},
    {u"GGP", u"Guernsey Pound"},
    {u"GHS", u"Ghana Cedi"},
    {u"GIP", u"Gibraltar Pound"},
    {u"GMD", u"Gambia Dalasi"},
    {u"GNF", u"Guinea Franc"},
    {u"GTQ", u"Guatemala Quetzal"},
    {u"GYD", u"Guyana Dollar"},
    {u"HKD", u"Hong Kong Dollar"},
    {u"HNL", u"Honduras Lempira"},
    {u"HRK", u"Croatia Kuna"},
    {u"HTG", u"Haiti Gourde"},
    {u"HUF", u"Hungary Forint"},
    {u"IDR", u"Indonesia Rupiah"},
    {u"ILS", u"Israel Shekel"},
    {u"IMP", u"Isle of Man Pound"},
    {u"INR", u"India Rupee"},
    {u"IQD", u"Iraq Dinar"},
    {u"IRR", u"Iran Rial"},
    {u"ISK", u"Iceland Krona"},
    {u"JEP", u"Jersey Pound"},
    {u"JMD", u"Jamaica Dollar"},
    {u"JOD", u"Jordan Dinar"},
    {u"JPY", u"Japan Yen"},
    {u"KES", u"Kenya Shilling"},
    {u"KGS", u"Kyrgyzstan Som"},
    {u"KHR", u"Cambodia Riel"},
    {u"KMF", u"Comoros Franc"},
    {u"KPW", u"Korea (North) Won"},
    {u"KRW", u"Korea (South) Won"},
    {u"KWD", u"Kuwait Dinar"},
    {u"KYD", u"Cayman Islands Dollar"},
    {u"KZT", u"Kazakhstan Tenge"},
    {u"LAK", u"Laos Kip"},
    {u"LBP", u"Lebanon Pound"},
    {u"LKR", u"Sri Lanka Rupee"},
    {u"LRD", u"Liberia Dollar"},
    {u"LSL", u"Lesotho Loti"},
    {u"LTL", u"Lithuania Litas"},
    {u"LVL", u"Latvia Lat"},
    {u"LYD", u"Libya Dinar"},
    {u"MAD", u"Morocco Dirham"},
    {u"MDL", u"Moldova Leu"},
    {u"MGA", u"Madagascar Ariary"},
    {u"MKD", u"Macedonia Denar"},
    {u"MMK", u"Myanmar (Burma) Kyat"},
    {u"MNT", u"Mongolia Tughrik"},
    {u"MOP", u"Macau Pataca"},
    {u"MRO", u"Mauritania Ouguiya"},
    {u"MUR", u"Mauritius Rupee"},
    {u"MVR", u"Maldives (Maldive Islands) Rufiyaa"},
    {u"MWK", u"Malawi Kwacha"},
    {u"MXN", u"Mexico Peso"},
    {u"MXP", u"Mexico Peso (old)"},
    {u"MYR", u"Malaysia Ringgit"},
    {u"MZN", u"Mozambique Metical"},
    {u"NAD", u"Namibia Dollar"},
    {u"NGN", u"Nigeria Naira"},
    {u"NIO", u"Nicaragua Cordoba"},
    {u"NOK", u"Norway Krone"},
    {u"NPR", u"Nepal Rupee"},
    {u"NZD", u"New Zealand Dollar"},
    {u"OMR", u"Oman Rial"},
    {u"PAB", u"Panama Balboa"},
    {u"PEN", u"Peru Nuevo Sol"},
    {u"PGK", u"Papua New Guinea Kina"},
    {u"PHP", u"Philippines Peso"},
    {u"PKR", u"Pakistan Rupee"},
    {u"PLN", u"Poland Zloty"},
    {u"PLZ", u"Poland Zloty (old)"},
    {u"PYG", u"Paraguay Guarani"},
    {u"QAR", u"Qatar Riyal"},
    {u"RON", u"Romania New Leu"},
    {u"RSD", u"Serbia Dinar"},
    {u"RUB", u"Russia Ruble"},
    {u"RWF", u"Rwanda Franc"},
    {u"SAR", u"Saudi Arabia Riyal"},
    {u"SBD", u"Solomon Islands Dollar"},
    {u"SCR", u"Seychelles Rupee"},
    {u"SDG", u"Sudan Pound"},
    {u"SEK", u"Sweden Krona"},
    {u"SGD", u"Singapore Dollar"},
    {u"SHP", u"Saint Helena Pound"},
    {u"SLL", u"Sierra Leone Leone"},
    {u"SOS", u"Somalia Shilling"},
    {u"SPL", u"Seborga Luigino"},
    {u"SRD", u"Suriname Dollar"},
    {u"STD", u"S\u00E3o Principe and Tome Dobra"},
    {u"SVC", u"El Salvador Colon"},
    {u"SYP", u"Syria Pound"},
    {u"SZL", u"Swaziland Lilangeni"},
    {u"THB", u"Thailand Baht"},
    {u"TJS", u"Tajikistan Somoni"},
    {u"TMT", u"Turkmenistan Manat"},
    {u"TND", u"Tunisia Dinar"},
    {u"TOP", u"Tonga Pa'anga"},
    {u"TRY", u"Turkey Lira"},
    {u"TTD", u"Trinidad and Tobago Dollar"},
    {u"TVD", u"Tuvalu Dollar"},
    {u"TWD", u"Taiwan New Dollar"},
    {u"TZS", u"Tanzania Shilling"},
    {u"UAH", u"Ukraine Hryvna"},
    {u"UGX", u"Uganda Shilling"},
    {u"USD", u"United States Dollar"},
    {u"UYU", u"Uruguay Peso"},
    {u"UZS", u"Uzbekistan Som"},
    {u"VEF", u"Venezuela Bolivar Fuerte"},
    {u"VND", u"Viet Nam Dong"},
    {u"VUV", u"Vanuatu Vatu"},
    {u"WST", u"Samoa Tala"},
    {u"XAF", u"Communaut\u00E9 Financi\u00E8re Africaine (BEAC) CFA Franc\u00A0BEAC"},
    {u"XCD", u"East Caribbean Dollar"},
    {u"XDR", u"International Monetary Fund (IMF) Special Drawing Rights"},
    {u"XOF", u"Communaut\u00E9 Financi\u00E8re Africaine (BCEAO) Franc"},
    {u"XPF", u"Comptoirs Fran\u00E7ais du Pacifique (CFP) Franc"},
    {u"YER", u"Yemen Rial"},
    {u"ZAR", u"South Africa Rand"},
    {u"ZMK", u"Zambia Kwacha"},
    {u"ZWD", u"Zimbabwe Dollar"},
};

struct Table {
    // Lines are "CODE=Description" in first-added order; GetList hands out a reference to this
    // list, and Reset ends it.
    QStringList lines;
    QHash<QString, qsizetype> index; // case-folded code -> line
};

std::unique_ptr<Table>& TableSlot() {
    // Empty until EnsureTable makes the table, and empty again after Reset.
    static std::unique_ptr<Table> table;
    return table;
}

// Makes the table, filled, when there is none yet.
Table& EnsureTable() {
    std::unique_ptr<Table>& slot = TableSlot();
    if (!slot) {
        // The slot is filled before InitCurrencyList runs, because its AddCurrency calls come back
        // through EnsureTable and must find this table rather than make another.
        slot = std::make_unique<Table>();
        TCurrencyList::InitCurrencyList();
    }
    return *slot;
}

// A code of three ASCII capitals as a number below 26^3.
int CodeNumber(QStringView code) {
    // Example: "USD" is 20*676 + 18*26 + 3 = 13991; a wrong length or any character outside A-Z
    // gives -1, so lower case never matches.
    if (code.size() != 3) return -1;
    int n = 0;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (u < u'A' || u > u'Z') return -1;
        n = n * 26 + (u - u'A');
    }
    return n;
}

using CodeSet = std::bitset<26 * 26 * 26>;

// Every built-in code is three capitals, so CodeNumber gives no -1 here; a repeated code just sets
// the same bit again.
CodeSet MakeBuiltInSet() {
    CodeSet set;
    for (const CurrencyEntry& e : kCurrencies)
        set.set(static_cast<size_t>(CodeNumber(QStringView(e.code))));
    return set;
}

// A process-state reset drops the table, so the next use rebuilds it from the built-in list alone.
const StateResetRegistrar resetTable(&TCurrencyList::Reset);

} // namespace

void TCurrencyList::AddCurrency(const QString& Currency, const QString& Description) {
    Table& t = EnsureTable();
    const QString line = Currency + QChar('=') + Description;
    // Case-folded so that "usd" and "USD" name one entry, while the stored line keeps the code as
    // given.
    const QString key = Currency.toCaseFolded();
    const auto it = t.index.constFind(key);
    if (it != t.index.constEnd()) {
        // A known code keeps its position and only the line's text changes; this is how the second
        // USD of the built-in list leaves USD first.
        t.lines[*it] = line;
        return;
    }
    // The new line's index is the list's size before the append.
    t.index.insert(key, t.lines.size());
    t.lines.append(line);
}

const QStringList& TCurrencyList::GetList() {
    return EnsureTable().lines;
}

void TCurrencyList::InitCurrencyList() {
    // Called by EnsureTable on a fresh table; calling it again only rewrites the same lines in
    // place.
    for (const CurrencyEntry& e : kCurrencies)
        AddCurrency(QString::fromUtf16(e.code), QString::fromUtf16(e.description));
}

QString TCurrencyList::GetDescription(const QString& Currency) {
    const Table& t = EnsureTable();
    // An empty or unknown code finds nothing and gives an empty string.
    const auto it = t.index.constFind(Currency.toCaseFolded());
    if (it == t.index.constEnd()) return QString();
    return ValueOfLine(t.lines[*it]);
}

bool TCurrencyList::IsBuiltInCode(QStringView code) {
    // Built on the first call from the fixed list alone; a function-local static is initialised
    // once, even when first calls come from several threads at the same time.
    static const CodeSet builtIn = MakeBuiltInSet();
    // An ill-formed code gives -1, and so false, without reading the bitset.
    const int n = CodeNumber(code);
    return n >= 0 && builtIn.test(static_cast<size_t>(n));
}

void TCurrencyList::Reset() {
    // Frees the table: references taken from GetList no longer refer to anything, and the next
    // call makes and fills the table again.
    TableSlot().reset();
}
