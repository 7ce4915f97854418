#include "pdf/BankTable.h"

#include "model/MatchHelper.h"

#include <algorithm>

namespace {

TBankRule Row(std::vector<int> allowed, const char16_t* keywords, TBankMatch match, int result) {
    return TBankRule{std::move(allowed), TKeywordList(QString::fromUtf16(keywords)), match, result};
}

std::vector<TBankRule> MakeRules() {
    using M = TBankMatch;
    std::vector<TBankRule> rows;
    rows.reserve(34);
    rows.push_back(Row(
        {0, 1},
        uR"("VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM")",
        M::Contains, 15));
    rows.push_back(Row({0}, uR"("RBC","ROYALBANKOFCANADA")", M::Contains, 1));
    rows.push_back(Row({0, 2}, uR"("EMERALD")", M::Contains, 3));
    rows.push_back(Row({0}, uR"("TDCANADA","18009838472","TDSTM")", M::Contains, 3));
    rows.push_back(Row({0}, uR"("TDBANK","TDCANADA")", M::Contains, 2));
    rows.push_back(Row({0, 26}, uR"("BMOHARRIS","HARRISBANK")", M::Contains, 30));
    rows.push_back(Row({0}, uR"("BMO","Bank of Montreal")", M::Contains, 26));
    rows.push_back(Row({0}, uR"("HSBC")", M::Contains, 4));
    // FNB's public host fnb.co.za without its dots.
    rows.push_back(Row({0}, uR"("fnbcoza","FNBBusiness")", M::Contains, 20));
    rows.push_back(Row({0}, uR"("CHASE","JPMorgan Chase")", M::StartsWith, 6));
    rows.push_back(Row({0}, uR"("CAPITALONE")", M::Contains, 5));
    rows.push_back(Row({0}, uR"("NAB")", M::Is, 7));
    rows.push_back(Row({0}, uR"("18662223456")", M::Is, 8));
    // The web-domain banks 9, 12, 18, 14 and 33 are known by no name: their hosts stay empty.
    rows.push_back(Row({0}, u"", M::Contains, 9));
    rows.push_back(Row({0}, uR"("American Express")", M::Contains, 10));
    rows.push_back(Row({0}, uR"("PNC")", M::Contains, 21));
    rows.push_back(Row({0}, uR"("NCB")", M::Contains, 11));
    rows.push_back(Row({0}, u"", M::Contains, 12));
    rows.push_back(Row({0}, uR"("BBT")", M::Contains, 13));
    rows.push_back(Row({0}, uR"("KEYBANK")", M::Contains, 16));
    rows.push_back(Row({0}, uR"("bank of america")", M::Contains, 17));
    rows.push_back(Row({0}, u"", M::Contains, 18));
    rows.push_back(Row({0}, uR"("CITIZENS")", M::Contains, 19));
    rows.push_back(Row({0}, uR"("SMILE CURRENT ACCOUNT")", M::Contains, 22));
    rows.push_back(Row({0}, uR"("AAdvantage")", M::Contains, 24));
    rows.push_back(Row({0}, uR"("ABSA")", M::Contains, 27));
    rows.push_back(Row({0}, uR"("achievacu")", M::Contains, 25));
    rows.push_back(Row({0}, uR"("santander")", M::Contains, 23));
    rows.push_back(Row({0}, u"", M::Contains, 14));
    rows.push_back(Row({0}, uR"("discover")", M::Contains, 29));
    rows.push_back(Row({0}, uR"("BARCLAYS")", M::Contains, 31));
    rows.push_back(Row({0}, uR"("TRUEEARNINGS")", M::Contains, 32));
    rows.push_back(Row({0}, u"", M::Contains, 33));
    rows.push_back(Row({0}, uR"("Guilford")", M::Contains, 34));
    return rows;
}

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
    static const std::vector<TBankRule> rules = MakeRules();
    return rules;
}

int DetermineBankByRules(const QString& s, int currentOption) {
    const QString normalised = TMatchHelper::NormalizeValue(s);
    for (const TBankRule& row : BankRules()) {
        if (std::find(row.allowedCurrent.begin(), row.allowedCurrent.end(), currentOption) ==
            row.allowedCurrent.end())
            continue;
        if (RowMatches(row, normalised)) return row.result;
    }
    return currentOption;
}
