#include "pdf/StatementKeywords.h"

#include "model/MatchHelper.h"
#include "platform/StrUtils.h"

#include <map>
#include <memory>

namespace {

// Each list in stored order, repeats included (a repeat changes no answer).
const char16_t* const kDate =
    uR"("DATE","DATUM","POST","TRANS","TRAN","DIA","Data Mov","Data do","DATE OF TRANSACTION","POST DATE","EFF DATE","DATE OF","DATE OF TRANSACTION","OKFDATUM","COMPLETION TIME","TRANSACTION DATE","POSTING DATE","DATE OF TRANSACTION","TRANSACTION DATE","ENTRY DATE","VALUEDATE","OKFDATUM","Dt balancete","Dt. movimento","DATA","DATE DE L'OPÉRATION","DATE D'INSCRIPTION","POSTED","DATEDE","EFFECTIVE","TRANS DATE","OKFDATUM","Дата","日付","TXN DATE","BOKFDATUM","FECHA","OKFDATUM","EFF DATE","DATE PAID","TRANSMMDD","RECEIVED BY US","DUE DATE","Dt. Contábil","DATE POSTED","Buchungsdatum","Valutadatum","VALUATIONDATE","FECHAPROC","FECHAVALOR","FECHATRANS","FECHAENTRADA")";
const char16_t* const kDateStart =
    uR"("DATE","DATUM","DIA","Data Mov","Data do","data","DATE DE","BOKFDATUM","OKFDATUM","EFF","TRANS","FECHA","MMDD","EFFECT","Txn","DtContábil","COMPLETION TIME")";
const char16_t* const kDateShort =
    uR"("DATE","DATUM","DIA","Data Mov","Data do","DATE DE","BOKFDATUM","OKFDATUM","TRANSACTION DATE","Data Valuta","FECHA","MMDD","TANGGAL","Buchungsdatum","Valutadatum","COMPLETION TIME")";
const char16_t* const kDateLoose =
    uR"("DATE","EFF","POST","TRANS","TRAN","OF TRANSACTION","POSTING","POSTED","Datum","transactie","boeking","DATE DE","EFFECTIVE","TXN","OPER","LIQ","BOOKED AND","OPERAZIONE","COMPLETION")";
const char16_t* const kDebit =
    uR"("CHARGES","DEBIT","WITHDRAWAL","WTHDRAWAL","WITHDRAWN","MONEY OUT","SUBTRACT","FROM YOUR","PAYMENT","Retrait","PAID OUT","Subtractions","DÉBIT","ChequesDebits","CHEQUE DEBIT","saídas","débitos","Débit","CARGOS","DEBIT AMOUNT","USCITE","DEBITS","MONTO DEL RETIRO","RETIRO","CHEQUE/DEBIT","DŽBITO","D_BITO","DBITO","AMOUNT DEBIT","Zahlung","zurücktreten","Расход","soll","Ausgabe","subtract","支払総額","DÉBITO","EXPENSE","saídas")";
const char16_t* const kCredit =
    uR"("PAYMENTS","CREDIT","DEPOSIT","MONEY IN","ADDED","ADDITION","TO YOUR","RECEIPT","Dépôt","PAID IN","CRÉDITO","DepositsCredits","DEPOSIT CREDIT","entrada","créditos","Crédit","CRÉDIT","ABONOS","CREDIT AMOUNT","ENTRATE","CREDITS","MONTO DEL DEPOSITO","DEPOSIT/CREDIT","Dépôt","entradas","Kredit","CRŽDITO","CR_DITO","CRDITO","Credit Amount","Amount credit","paid in","money in","Deposit","Приход","amount added","CRÉDITO")";
const char16_t* const kAmount =
    uR"("AMOUNT","transaksiebedrag","Valor","Bedrag","MONTANT","TRANSACTION AMOUNT","BELOPP","Připsáno","Cantidad","TRANS AMOUNT","MONTANT","menge","wert","net","MUTASI","量","Betrag","USD","Movimento")";
const char16_t* const kBalance =
    uR"("BALANCE","SOLDE","saldo","RESULTING BALANCE","STATEMENT BALANCE","ANCIEN SOLDE","BOOKED BALANCE","NEWBALANCE","ACCOUNTBALANCE")";
// The memo list is its first 40 entries followed by the 27 of the alternative memo list.
const char16_t* const kMemoFirst =
    uR"("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","HISTÓRICO","Histórico","PARTICULARS","Descrição","ACTIVITY DESCRIPTION","Payment type and details","Payments Credits","Purchases Cash Advances","Favorecido","DESCRIPTION DE L'OPÉRATION","Omschrijving","Libell","Destination","MERCHANT NAME OR TRANSACTION DESCRIPTION","eskrivning","TEXT","DESCRIZIONE","Popis transakce","Descripción","PAYMENT PURPOSE","ACTIVITY","Transaktion","TRANSACTION DESCRIPTION","DETAIL","ADDITIONAL","Lançamento","KETERANGAN","NOM","DESC","Buchungstext","Opération")";
const char16_t* const kMemoAlt =
    uR"("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","eskrivning","HISTÓRICO","PARTICULARS","ACTIVITY DESCRIPTION","Payment type and details","Nome do","Favorecido","Libell","Merchant Name or Transaction Description","TEXT","DESCRIZIONE","Descripción","DESCRIPCION","ACTIVITY","DESCRIÇÃO","Transaktion","Lançamento","descrição")";
const char16_t* const kMemoDate =
    uR"("DETAILS","DESCRIPTION","TRANSACTION","ACTIVITY DESCRIPTION","eskrivning","Beskrivning","beskrywing")";
const char16_t* const kCheck =
    uR"("CHECK","CHEQUE","SERIAL NO","SERIAL","SERIAL NO","Nr. Doc.","NUMBER","CHECK NO.","CHECK NUMBER","chkref","docnum","Schecknummer","Numéro de mouvement","Nœmero de Referencia","Nmero de Referencia","N_mero de Referencia","Dcto","Instrument No","DRAFTNUMBER","CK NUM","CHECKNBR")";
const char16_t* const kType = uR"("TRANSACTION TYPE","TYPE","GST TYPE")";
const char16_t* const kReference =
    uR"("REF NUMBER","REFERENCE","ACCOUNT","DOCUMENTO","CPF CNPJ","Agência","Banco do","CPF dos","TRANSACTION ID","TRANSACTION TYPE","TicketNo","REF","FOREIGN SPEND","RECEIPT NO","Referencia","TRACEID")";
const char16_t* const kCurrency = uR"("CCY","Currency","MONEDA","DEVISE","Валюта")";
const char16_t* const kOtherColumn = uR"("INSTRUMENT","VALUE","ADDITIONAL","CCY","ITEM","FEE","CARD")";

const char16_t* const kNeverHeader = uR"("AMOUNTS","MINIMUM PAYMENT","TRANSFER","TRANSIT")";
const char16_t* const kTotals =
    uR"("TOTAL DEBITS","TOTAL CREDITS","TOTAL INTEREST","TOTAL DEPOSIT","TOTAL WITH","TOTAL CHAR","TOTAL PAY","TOTAL EL","TOTAL ADD","TOTAL SUB","TOTAL NEW","TOTAL CHE","TOTAL ATM","TOTAL FEE","TOTAL DES")";
const char16_t* const kSummary =
    uR"("RETURNED CHECKS","Summary of checks written","Items returned unpaid","CHECKS LISTED ARE ALSO","Summary of Automatic Deductions","DAILY LEDGER","DAILY BALANCES","DAILY BALANCE SUMMARY","DAILY ENDING","DAILY BALANCE","SERVICE CHARGE SUMMARY","CHECKS PAID SUMMARY","Daily Ledger Balances","INTEREST CHARGE CALCULATION","SUMMARY OF YOUR","DAILY BALANCE INFORMATION","SUMMARY OF ACCOUNTS","Summary of Checks","Interessi Creditori","Riassunto scalare","Saldo complessivo"," Movimentazione depositi vincolati","Zůstatek podle data","Business Value Checking Summary","Premier Rewards","Activity summary","DAILY BALANCE SUMMARY","ACCOUNT BALANCE SUMMARY","BALANCE BY DATE","IMPORTANT INFORMATION","ACCOUNT SUMMARY","Your Credit Interest Rate Summary")";
const char16_t* const kActivitySection =
    uR"("ACCOUNT ACTIVITY","ACCOUNT ACTIVITY SUMMARY","Transactions by Date","Transaksiegeskiedenis","TRANSACTIONS","TRANSACTION HISTORY","ACCOUNT DETAIL","Details of your account activity","TRANSACTIONDETAIL","TRANSACTION DETAILS CONTINUED","Account Activity Details","ATM Transaction Summary","Your Premier Bank Account details","ACTIVITY IN DATE ORDER","YOUR DETAILED STATEMENT","Account transaction details","Card transaction details","DAILY ACCOUNT ACTIVITY","Extrato","ACCOUNT DETAIL","DETAILEDSTATEMENT","HERESWHATHAPPENED","NEW ACTIVITY","TRANSACCIONES")";
const char16_t* const kCheckSection =
    uR"("CHECKS","CHEQUES","PAPER CHECKS","designates gap in check sequence","SUMMARY BY CHECK NUMBER","CHECKS CLEARED","Checks and Substitute Checks","CHECK TRANSACTIONS","CHECKS IN NUMBER ORDER")";
const char16_t* const kDepositSection =
    uR"("DEPOSITS","ADDITIONS","PAYMENTS AND OTHER CREDITS","CREDITS","CUSTOMERDEPOSITS","Electronic Deposits","ALL CREDIT ACTIVITY","OTHERDEPOSITS","ATM DEPOSITS","OTHER ADDITIONS","ACH ADDITIONS","ATM Deposits and Additions","CRÉDITOS","RÉDITOS","Transfer In and Credits","Money Added","OTHERDEPOSITS")";
const char16_t* const kWithdrawalSection =
    uR"("PURCHASES","WITHDRAWALS","ELECTRONIC PAYMENTS","SUBTRACTIONS","CHARGES","OTHER WITHDRAWALS AND CHARGES","FEES","DEBITS","SERVICE FEES","NEW CHARGES","SERVICE CHARGES","CARDWITHDRAWALS","BANKING CHECK CARD WITHDRAWALS","ONLINE AND ELECTRONIC BANKING DEDUCTIONS","OTHER DEDUCTIONS","OTHER DEBITS","ATM DEBIT CARD WITHDRAWALS","OTHER WITHDRAWALS","ELECTRONIC DEBITS","OTHER DEBITS","CHECK CARD PURCHASES","ATM/Misc. Check Card Transactions","ACH DEDUCTIONS","OTHER DEDUCTIONS","POS Purchases","ELECTRONIC WITHDRAWALS","plateb","OTROS DÉBITOS","DÉBITOS","CARGOS","ÉBITOS","ARGOS","Transfer Out and Debits","STANDARD PURCHASES","Purchases and Adjustments","PURCHASE","Online and Electronic Banking Deductions","ATMMisc Check Card Transactions","NEWCHARGES")";
const char16_t* const kTableEnd =
    uR"("Please detach here","Gap in check sequence","THERE WERE","continued on")";
const char16_t* const kBalanceLine =
    uR"("START BALANCE","CLOSING TOTAL","TOTAL OF","SUBTOTAL","SALDO AWAL","SALDO AKHIR","CLOSING BALANCE","NEW BALANCE","OPENING BALANCE","TOTALS YEAR","BALANCE BROUGHT FORWARD","Saldo oorgebring","Average credit balance","SALDO ANTERIOR","SALDO INICIAL","Openingsaldo","Afsluitingsaldo","BALANCE FORWARD","TOTALS","TOTAL WITHDRAWALS","TOTAL DEPOSITS","NET AMOUNT ACTIVITY","CLOSING TOTALS","TOTAL CHECKS","TOTAL CHECKS PAID","Votre ancien solde","Votre nouveau solde","TOTAL PAYMENT ACTIVITY","TOTAL PURCHASE ACTIVITY","TOTAL CHECKS PAID","Total des opérations","Nouveau solde","TOTAL TRANSACTIONS THIS","TOTAL OTHER","SALDO INIZIALE","SALDO FINALE","TOTAL ATM","Zůstatek","ALANCE","MINIMUM DUE","PLEASE PAY AT LEAST","OPEN BALANCE","CLOSE BALANCE","RESULTS TOTAL","TOTAL TRANSACTIONS FOR","TOTAL PURCHASES","NET AMOUNT OF MONTHLY","CLOSING BALANCE","LESSTHAN")";

const char16_t* const kMonthNames =
    uR"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","JANUARY","FEBRUARY","MARCH","APRIL","MAY","JUNE","JULY","AUGUST","SEPTEMBER","OCTOBER","NOVEMBER","DECEMBER")";
const char16_t* const kMonthAbbrevs =
    uR"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")";
const char16_t* const kDigits = uR"("0","1","2","3","4","5","6","7","8","9")";
const char16_t* const kThroughTo = uR"("THROUGH","TO")";
const char16_t* const kYearHint = uR"("as of","year","TO","THROUGH","TOTAL")";

const char16_t* const kTableStopExtra =
    uR"("NEW BALANCE","MINIMUM PAYMENT","PAYMENT DUE DATE","AMOUNT PAID","TOTAL DUES")";
const char16_t* const kStatementInfo =
    uR"("STATEMENT DATE","AVERAGE COLLECTED","AVERAGE LENDER","ACCOUNT NUMBER","CHEQUE ACCOUNT NUMBER","CLASSIC BUSINESS ACC","STATEMENT OF ACCOUNT","DETAILED STATEMENT")";
const char16_t* const kCardSummary = uR"("CARDHOLDER SUMMARY","SUMMARY THIS PERIOD","STATEMENT OF ACCOUNT")";
const char16_t* const kRatesTransit = uR"("RATES","TRANSIT")";

const char16_t* const kExcludedColumn =
    uR"("Debit Card No.","vreemde valuta","in euro's","PAYMENT METHOD","PAYMENT DUE DATE")";
const char16_t* const kPostDate = uR"("POST","EFF DATE")";
const char16_t* const kDebitCode =
    uR"("DIRECT DEBIT","DEBIT","DR","DB","D","0","AF","DŽBITO","D_BITO","DBITO","DÉBITO")";
const char16_t* const kCreditCode =
    uR"("CREDIT","CR","KREDIT","C","1","BIJ","CRŽDITO","CR_DITO","CRDITO","CRÉDITO")";
const char16_t* const kBalanceException = uR"("CREDIT BALANCE","DEBIT BALANCE","SERVICE")";
const char16_t* const kNilTotal = uR"("NIL","TOTAL","LESSTHAN")";

const char16_t* const kCardType =
    uR"("Platinum Card","Total Credit Limit","Credit Card","MINIMUM PAYMENT","PAYMENT INFORMATION","PAYMENT DUE DATE","CARD SERVICES","CREDIT LIMIT","VISA","SPARKBUSINESS","SPARK REWARDS","MASTERCARD","AMERICAN EXPRESS","SKYMILES","EMERALD","CARDHOLDER","PLATEBNÍCH KARET","Límite de crédito","Estado de Cuenta Platinum","VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM","your statements for interest charge information")";
const char16_t* const kCardTypeVeto = uR"("TERMINAL","NEW","CREDITCARDPAYMENT","DEBIT")";
const char16_t* const kCardDue = uR"("MINIMUM PAYMENT","PAYMENT DUE DATE")";
const char16_t* const kBankType =
    uR"("CHECKING","CHEQUING","Convenience Plus","CCD DEPOSIT","ELECTRONIC DEPOSITS","Cheque Acc","Gold Business Account","Bank Charges","SAVINGSACCOUNT","DOCUMENTO","PLATIMUN BUSINESS CHECKING")";
const char16_t* const kNeverBreakHeader =
    uR"("PAYMENT DUE DATE","STATEMENT CLOSING DATE","ACCOUNT NUMBER","Debit Card No.","vreemde valuta","in euro's","PAYMENT METHOD","PAYMENT DUE DATE")";

const char16_t* const kOpeningBalance =
    uR"("OPENING BALANCE","BEGINNING BALANCE","PREVIOUS BALANCE","STARTING BALANCE","START BALANCE","BALANCE BROUGHT FORWARD","BROUGHT FORWARD","BALANCE FORWARD","BALANCE FROM PREVIOUS STATEMENT","PREVIOUS STATEMENT BALANCE","BALANCE LAST STATEMENT","BALANCE AT START","OPENING BAL","BEGINNING BAL")";
const char16_t* const kClosingBalance =
    uR"("CLOSING BALANCE","ENDING BALANCE","NEW BALANCE","BALANCE CARRIED FORWARD","CARRIED FORWARD","BALANCE THIS STATEMENT","TOTAL BALANCE","BALANCE AT END","CLOSING BAL","ENDING BAL")";
const char16_t* const kTotalWord = uR"("TOTAL","SUBTOTAL")";
const char16_t* const kTotalException =
    uR"("BALANCE","YEAR","YTD","TO DATE","LIMIT","CREDIT LINE","AVAILABLE")";

QString Join(std::initializer_list<QString> parts) {
    QString s;
    for (const QString& p : parts) {
        if (p.isEmpty()) continue;
        if (!s.isEmpty()) s += u',';
        s += p;
    }
    return s;
}

QString L(const char16_t* s) {
    return QString::fromUtf16(s);
}

const QString kMemo = Join({L(kMemoFirst), L(kMemoAlt)});

} // namespace

bool TKeywordList::Contains(const QString& value) const {
    return Test(TMatchHelper::NormalizeValue(value), false, false);
}

bool TKeywordList::StartsWith(const QString& value) const {
    return Test(TMatchHelper::NormalizeValue(value), false, true);
}

bool TKeywordList::Is(const QString& value) const {
    return Test(TMatchHelper::NormalizeValue(value), true, false);
}

TStatementKeywords::TStatementKeywords()
    : DateMatches(L(kDate)), DateStartMatches(L(kDateStart)), DateShortMatches(L(kDateShort)),
      DateLooseMatches(L(kDateLoose)), DebitMatches(L(kDebit)), CreditMatches(L(kCredit)),
      AmountMatches(L(kAmount)), BalanceMatches(L(kBalance)), MemoMatches(kMemo),
      MemoDateMatches(L(kMemoDate)), CheckMatches(L(kCheck)), TypeMatches(L(kType)),
      ReferenceMatches(L(kReference)), CurrencyMatches(L(kCurrency)), OtherColumnMatches(L(kOtherColumn)),
      MemoAltMatches(L(kMemoAlt)),
      HeaderWordMatches(
          Join({L(kDate), L(kDebit), L(kCredit), L(kAmount), L(kCheck), kMemo, L(kType), L(kBalance),
                L(kReference), QStringLiteral(R"("APACCOUNT","ACCOUNT")"), L(kCurrency), L(kOtherColumn)})),
      ColumnTitleMatches(
          Join({L(kDate), L(kDateLoose), L(kAmount), L(kDebit), L(kCredit), L(kMemoAlt), L(kType)})),
      DateAmountMatches(Join({L(kDate), L(kDebit), L(kCredit), L(kAmount), L(kReference), L(kBalance)})),
      MoneyMatches(Join({L(kDebit), L(kCredit), L(kAmount), L(kBalance)})),
      DebitCreditMatches(Join({L(kDebit), L(kCredit)})),
      AmountBalanceMatches(Join({L(kAmount), L(kBalance)})),
      NonMemoMatches(Join({L(kDateShort), L(kAmount), L(kType), L(kDebit), L(kCredit)})),
      MemoCheckMatches(Join({kMemo, L(kCheck), L(kType)})), NeverHeaderMatches(L(kNeverHeader)),
      TotalsMatches(L(kTotals)), SummaryMatches(L(kSummary)), ActivitySectionMatches(L(kActivitySection)),
      CheckSectionMatches(L(kCheckSection)), DepositSectionMatches(L(kDepositSection)),
      WithdrawalSectionMatches(L(kWithdrawalSection)), TableEndMatches(L(kTableEnd)),
      BalanceLineMatches(L(kBalanceLine)),
      SectionMatches(Join({L(kTotals), L(kSummary), L(kActivitySection), QStringLiteral(R"("TRANSFERS")"),
                           L(kCheckSection), L(kDepositSection), L(kWithdrawalSection), L(kTableEnd)})),
      CheckDepositSectionMatches(Join({L(kCheckSection), L(kDepositSection)})),
      TotalLineMatches(Join({L(kBalanceLine), L(kTotals)})), MonthNameMatches(L(kMonthNames)),
      MonthAbbrevMatches(L(kMonthAbbrevs)), DigitMatches(L(kDigits)), ThroughToMatches(L(kThroughTo)),
      ColumnTitleCheckMatches(Join({ColumnTitleMatches.Text(), L(kCheck)})),
      DateStartCheckMatches(Join({L(kDateStart), L(kCheck)})),
      SectionTitleMatches(Join({L(kWithdrawalSection), L(kDepositSection), L(kActivitySection)})),
      YearHintMatches(L(kYearHint)), TableStopMatches(Join({L(kTableEnd), L(kTableStopExtra)})),
      StatementInfoMatches(L(kStatementInfo)), CardSummaryMatches(L(kCardSummary)),
      RatesTransitMatches(L(kRatesTransit)), ExcludedColumnMatches(L(kExcludedColumn)),
      PostDateMatches(L(kPostDate)), DebitCodeMatches(L(kDebitCode)), CreditCodeMatches(L(kCreditCode)),
      BalanceExceptionMatches(L(kBalanceException)), NilTotalMatches(L(kNilTotal)),
      CardTypeMatches(L(kCardType)), CardTypeVetoMatches(L(kCardTypeVeto)), CardDueMatches(L(kCardDue)),
      BankTypeMatches(L(kBankType)), NeverBreakHeaderMatches(L(kNeverBreakHeader)),
      OpeningBalanceMatches(L(kOpeningBalance)), ClosingBalanceMatches(L(kClosingBalance)),
      TotalWordMatches(L(kTotalWord)), TotalExceptionMatches(L(kTotalException)) {}

const TStatementKeywords& Keywords() {
    static const TStatementKeywords keywords;
    return keywords;
}

const TKeywordList& Words(const char16_t* quotedList) {
    static std::map<const char16_t*, std::unique_ptr<TKeywordList>> lists;
    std::unique_ptr<TKeywordList>& list = lists[quotedList];
    if (!list) list = std::make_unique<TKeywordList>(QString::fromUtf16(quotedList));
    return *list;
}
