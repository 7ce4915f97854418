// The contract of a keyword test, as a table of cases that every face of the matcher answers alike
// (TMatchHelper::Match, a compiled TKeywordList's Match and its recogniser tests): a value against a list
// written as one comma-separated string, tested three ways.
#pragma once

namespace testsupport {

struct KeywordMatchCase {
    const char16_t* value;
    const char16_t* list;
    bool contains;
    bool startsWith;
    bool is;
    // The value leaves nothing once normalised: only the Match faces can find it (as an empty
    // candidate); the recogniser tests of a TKeywordList never do.
    bool emptyValue = false;
};

inline constexpr KeywordMatchCase kKeywordMatchCases[] = {
    // The three tests.
    {u"Mobile deposit", uR"("DEPOSIT")", true, false, false},
    {u"Deposit $1,234.56", uR"("DEPOSIT")", true, true, false},
    {u"Deposits", uR"("DEPOSIT")", true, true, false},
    {u"Deposit", uR"("DEPOSITS")", false, false, false},
    // Case: both sides are upper-cased, letters beyond ASCII too.
    {u"deposit", uR"("Deposit")", true, true, true},
    {u"DATA", uR"("data")", true, true, true},
    {u"caf\u00E9", u"\"CAF\u00C9\"", true, true, true},
    {u"\u0434\u0430\u0442\u0430 \u043E\u043F\u0435\u0440\u0430\u0446\u0438\u0438", uR"("Дата","Приход")",
     true, true, false},
    // Punctuation, signs and blanks leave the value; candidates lose only blanks and dots.
    {u"Payment (Thank You)", uR"("PAYMENTTHANKYOU")", true, true, true},
    {u"Trans. Date", uR"("TRANS DATE")", true, true, true},
    {u"Date/Time", uR"("DATE/TIME")", false, false, false},
    {u"Total\u2122", uR"("TOTAL")", true, true, true},
    {u"Payment s", uR"("PAYMENTS")", false, false, false},
    {u"Payments", uR"("PAYMENTS")", true, true, true},
    // Quoting: quotes are dropped, a doubled quote inside quotes is one quote, text after the
    // closing quote belongs to the item, an item may go unquoted.
    {u"Credit", u"DEBIT, CREDIT", true, true, true},
    {u"Say \"Hi\"", uR"("SAY ""HI""")", true, true, true},
    {u"ABCD", uR"("AB"CD,"X")", true, true, true},
    {u"AB", uR"("AB"CD,"X")", false, false, false},
    // Several candidates: any one answers; a repeat changes nothing; short and long ones that
    // share their first units are each tested.
    {u"Closing Balance", uR"("Opening Balance","Closing Balance")", true, true, true},
    {u"Transaction", uR"("TRANS","TRANSACTION DATE","TRAN","TRANS")", true, true, false},
    {u"Tran", uR"("TRANS","TRANSACTION DATE","TRAN","TRANS")", true, true, true},
    {u"Transaction Date", uR"("TRANSACTION DATE","TRANS")", true, true, true},
    {u"N", uR"("#","NO","NOTE","N")", true, true, true},
    {u"Note 5", uR"("#","NO","NOTE","N")", true, true, false},
    {u"Ref No 12", uR"("#","NO","NOTE","N")", true, false, false},
    {u"#12", uR"("#","NO","NOTE","N")", false, false, false},
    {u"xy", uR"("#","NO","NOTE","N")", false, false, false},
    // An empty list holds nothing; an empty candidate is only the empty value.
    {u"anything", u"", false, false, false},
    {u"", u"", false, false, false, true},
    {u"Closing Balance", uR"("OPENING","","X")", false, false, false},
    {u"()", uR"("OPENING","","X")", false, false, true, true},
    {u"", uR"("OPENING")", false, false, false, true},
};

} // namespace testsupport
