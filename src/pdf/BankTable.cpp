/*
 * Picks a bank from a statement text by trying a fixed table of keyword rows in order, the first
 * match giving the bank. The rows are written as raw UTF-16 keyword lists and compiled once into
 * rules on first use. DetermineBankByRules normalises the text, narrows the rows by the bank
 * already known, and tests each remaining row in its own matching mode, so row order decides
 * overlaps.
 */
#include "pdf/BankTable.h"

#include "model/MatchHelper.h"

namespace {

// A row as written in the table: its keywords stay a raw list until BankRules compiles them into a
// TKeywordList.
struct BankRow {
    Bank alsoFrom;
    const char16_t* keywords;
    TBankMatch match;
    Bank result;
};

using enum TBankMatch;

// The rows in the order they are tried. A known bank only changes from RBC to its card, from TD Bank
// to the Emerald card and from BMO to BMO Harris; every other row needs no bank known.
constexpr BankRow kBankRows[] = {
    {Bank::Rbc,
     uR"("VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM")",
     Contains, Bank::RbcCard},
    {Bank::None, uR"("RBC","ROYALBANKOFCANADA")", Contains, Bank::Rbc},
    {Bank::TdBank, uR"("EMERALD")", Contains, Bank::TdCanadaCard},
    {Bank::None, uR"("TDCANADA","18009838472","TDSTM")", Contains, Bank::TdCanadaCard},
    {Bank::None, uR"("TDBANK","TDCANADA")", Contains, Bank::TdBank},
    {Bank::Bmo, uR"("BMOHARRIS","HARRISBANK")", Contains, Bank::BmoHarris},
    {Bank::None, uR"("BMO","Bank of Montreal")", Contains, Bank::Bmo},
    {Bank::None, uR"("HSBC")", Contains, Bank::Hsbc},
    // FNB's public host fnb.co.za without its dots.
    {Bank::None, uR"("fnbcoza","FNBBusiness")", Contains, Bank::Fnb},
    {Bank::None, uR"("CHASE","JPMorgan Chase")", StartsWith, Bank::Chase},
    {Bank::None, uR"("CAPITALONE")", Contains, Bank::CapitalOne},
    {Bank::None, uR"("NAB")", Is, Bank::Nab},
    {Bank::None, uR"("18662223456")", Is, Bank::Issuer18662223456},
    // The web-domain banks are known by no name: their hosts stay empty.
    {Bank::None, u"", Contains, Bank::WebHostBank},
    {Bank::None, uR"("American Express")", Contains, Bank::AmericanExpress},
    {Bank::None, uR"("PNC")", Contains, Bank::Pnc},
    {Bank::None, uR"("NCB")", Contains, Bank::Ncb},
    {Bank::None, u"", Contains, Bank::WebDomainBankAfterNcb},
    {Bank::None, uR"("BBT")", Contains, Bank::Bbt},
    {Bank::None, uR"("KEYBANK")", Contains, Bank::KeyBank},
    {Bank::None, uR"("bank of america")", Contains, Bank::BankOfAmerica},
    {Bank::None, u"", Contains, Bank::WebDomainBankAfterBankOfAmerica},
    {Bank::None, uR"("CITIZENS")", Contains, Bank::Citizens},
    {Bank::None, uR"("SMILE CURRENT ACCOUNT")", Contains, Bank::SmileCurrentAccount},
    {Bank::None, uR"("AAdvantage")", Contains, Bank::AAdvantage},
    {Bank::None, uR"("ABSA")", Contains, Bank::Absa},
    {Bank::None, uR"("achievacu")", Contains, Bank::Achievacu},
    {Bank::None, uR"("santander")", Contains, Bank::Santander},
    {Bank::None, u"", Contains, Bank::DottedDatesBank},
    {Bank::None, uR"("discover")", Contains, Bank::Discover},
    {Bank::None, uR"("BARCLAYS")", Contains, Bank::Barclays},
    {Bank::None, uR"("TRUEEARNINGS")", Contains, Bank::TrueEarnings},
    {Bank::None, u"", Contains, Bank::HeaderPerTableBank},
    {Bank::None, uR"("Guilford")", Contains, Bank::Guilford},
};

// The three modes map to the Test flags: Contains matches anywhere, StartsWith sets the third
// flag, and Is sets the second to require the whole text. A value outside the three answers false.
bool RowMatches(const TBankRule& row, QStringView normalised) {
    switch (row.match) {
    case TBankMatch::Contains:
        return row.keywords.Test(normalised, false, false);
    case TBankMatch::StartsWith:
        return row.keywords.Test(normalised, false, true);
    case TBankMatch::Is:
        return row.keywords.Test(normalised, true, false);
    }
    return false;
}

} // namespace

const std::vector<TBankRule>& BankRules() {
    // Compiled once, on the first call, and shared by every later call; the row order of kBankRows
    // is kept.
    static const std::vector<TBankRule> rules = [] {
        std::vector<TBankRule> compiled;
        for (const BankRow& row : kBankRows)
            compiled.push_back(TBankRule{row.alsoFrom, TKeywordList(QString::fromUtf16(row.keywords)),
                                         row.match, row.result});
        return compiled;
    }();
    return rules;
}

// With no bank known every row is tried, including those with a set alsoFrom. Text containing
// TDCANADA gives TdCanadaCard, because that row comes before the TdBank row that also lists it.
// With a bank known, only rows whose alsoFrom equals it are tried: a known Bmo with HARRISBANK
// becomes BmoHarris, and Hsbc, which has no such row, comes back unchanged.
Bank DetermineBankByRules(const QString& s, Bank currentOption) {
    const QString normalised = TMatchHelper::NormalizeValue(s);
    for (const TBankRule& row : BankRules()) {
        if (currentOption != Bank::None && currentOption != row.alsoFrom) continue;
        if (RowMatches(row, normalised)) return row.result;
    }
    return currentOption;
}
