/*
 * Defines the program's keyword lists as namespace-scope QString constants, grouped as column
 * titles, section and total lines, header words, transaction codes, statement type, statement
 * figures and two-element titles. Every list is one text of double-quoted candidates separated by
 * commas. QuotedList turns a UTF-16 raw literal into that text, and Joined concatenates several
 * such texts with commas, so a union has the same form as its parts. The constants are built
 * during dynamic initialization, top to bottom, so each union must come after every list it joins.
 * Pairs of lists are grouped into KeywordPairText values, either singly or in vectors.
 */
#include "pdf/KeywordLists.h"

#include <QStringList>
#include <initializer_list>

namespace {

// A keyword list written as one text of quoted, comma-separated candidates.
QString QuotedList(const char16_t* quotedList) {
    // fromUtf16 without a length reads up to the literal's terminating zero. The raw literal keeps
    // its double quotes, so uR"("CR","DB")" gives the nine-character text "CR","DB" with the
    // quotes included. Nothing here splits, trims or checks the quoting, so a missing quote or
    // comma in a literal passes through unchanged.
    return QString::fromUtf16(quotedList);
}

// Joins lists into one, in the order given.
QString Joined(std::initializer_list<QString> lists) {
    // Each input is appended as one whole element, so a text of many candidates stays a single
    // part rather than being split.
    QStringList parts;
    for (const QString& l : lists)
        parts << l;
    // A single comma between parts keeps the quoted, comma-separated form: "A","B" joined with "C"
    // gives "A","B","C". An entry found in two inputs appears twice in the result. An empty
    // initializer list yields an empty QString, and an empty input leaves two commas side by side,
    // as in "A",,"B".
    return parts.join(u',');
}

} // namespace

// Column titles.
const QString DateMatches = QuotedList(
    uR"("DATE","DATUM","POST","TRANS","TRAN","DIA","Data Mov","Data do","DATE OF TRANSACTION","POST DATE","EFF DATE","DATE OF","DATE OF TRANSACTION","OKFDATUM","COMPLETION TIME","TRANSACTION DATE","POSTING DATE","DATE OF TRANSACTION","TRANSACTION DATE","ENTRY DATE","VALUEDATE","OKFDATUM","Dt balancete","Dt. movimento","DATA","DATE DE L'OPÉRATION","DATE D'INSCRIPTION","POSTED","DATEDE","EFFECTIVE","TRANS DATE","OKFDATUM","Дата","日付","TXN DATE","BOKFDATUM","FECHA","OKFDATUM","EFF DATE","DATE PAID","TRANSMMDD","RECEIVED BY US","DUE DATE","Dt. Contábil","DATE POSTED","Buchungsdatum","Valutadatum","VALUATIONDATE","FECHAPROC","FECHAVALOR","FECHATRANS","FECHAENTRADA")");
// Besides full titles it holds short forms such as "EFF", "Txn" and "MMDD". Within this file it
// feeds only DateStartCheckMatches, so an entry added here reaches that union as well.
const QString DateStartMatches = QuotedList(
    uR"("DATE","DATUM","DIA","Data Mov","Data do","data","DATE DE","BOKFDATUM","OKFDATUM","EFF","TRANS","FECHA","MMDD","EFFECT","Txn","DtContábil","COMPLETION TIME")");
// Within this file it is used only as the first part of NonMemoMatches. It holds whole phrases
// such as "TRANSACTION DATE" and "COMPLETION TIME" beside single words.
const QString DateShortMatches = QuotedList(
    uR"("DATE","DATUM","DIA","Data Mov","Data do","DATE DE","BOKFDATUM","OKFDATUM","TRANSACTION DATE","Data Valuta","FECHA","MMDD","TANGGAL","Buchungsdatum","Valutadatum","COMPLETION TIME")");
// Holds parts of titles rather than whole ones, such as "OF TRANSACTION" and "BOOKED AND". Within
// this file it is joined only into ColumnTitleMatches, and through that into
// ColumnTitleCheckMatches.
const QString DateLooseMatches = QuotedList(
    uR"("DATE","EFF","POST","TRANS","TRAN","OF TRANSACTION","POSTING","POSTED","Datum","transactie","boeking","DATE DE","EFFECTIVE","TXN","OPER","LIQ","BOOKED AND","OPERAZIONE","COMPLETION")");
// Within this file it is joined into six unions: HeaderWordMatches, ColumnTitleMatches,
// DateAmountMatches, MoneyMatches, DebitCreditMatches and NonMemoMatches, so a change here alters
// all of them. Entries keep the case and accents they are written with, since QuotedList does not
// change them.
const QString DebitMatches = QuotedList(
    uR"("CHARGES","DEBIT","WITHDRAWAL","WTHDRAWAL","WITHDRAWN","MONEY OUT","SUBTRACT","FROM YOUR","PAYMENT","Retrait","PAID OUT","Subtractions","DÉBIT","ChequesDebits","CHEQUE DEBIT","saídas","débitos","Débit","CARGOS","DEBIT AMOUNT","USCITE","DEBITS","MONTO DEL RETIRO","RETIRO","CHEQUE/DEBIT","DŽBITO","D_BITO","DBITO","AMOUNT DEBIT","Zahlung","zurücktreten","Расход","soll","Ausgabe","subtract","支払総額","DÉBITO","EXPENSE","saídas","ADVANCES")");
// Joined into the same six unions as DebitMatches. In every one of them the two lists sit side by
// side, with debit first.
const QString CreditMatches = QuotedList(
    uR"("PAYMENTS","CREDIT","DEPOSIT","MONEY IN","ADDED","ADDITION","TO YOUR","RECEIPT","Dépôt","PAID IN","CRÉDITO","DepositsCredits","DEPOSIT CREDIT","entrada","créditos","Crédit","CRÉDIT","ABONOS","CREDIT AMOUNT","ENTRATE","CREDITS","MONTO DEL DEPOSITO","DEPOSIT/CREDIT","Dépôt","entradas","Kredit","CRŽDITO","CR_DITO","CRDITO","Credit Amount","Amount credit","paid in","money in","Deposit","Приход","amount added","CRÉDITO")");
// Joined into HeaderWordMatches, ColumnTitleMatches, DateAmountMatches, MoneyMatches,
// AmountBalanceMatches and NonMemoMatches. Besides titles it holds the currency code "USD" and the
// word "net".
const QString AmountMatches = QuotedList(
    uR"("AMOUNT","transaksiebedrag","Valor","Bedrag","MONTANT","TRANSACTION AMOUNT","BELOPP","Připsáno","Cantidad","TRANS AMOUNT","MONTANT","menge","wert","net","MUTASI","量","Betrag","USD","Movimento")");
// Joined into HeaderWordMatches, DateAmountMatches, MoneyMatches and AmountBalanceMatches, and in
// each of them it comes after AmountMatches.
const QString BalanceMatches = QuotedList(
    uR"("BALANCE","SOLDE","saldo","RESULTING BALANCE","STATEMENT BALANCE","ANCIEN SOLDE","BOOKED BALANCE","NEWBALANCE","ACCOUNTBALANCE")");
// Defined before MemoMatches because MemoMatches appends this whole list after its own literal.
// Many of these titles are also in that literal, so MemoMatches holds them twice.
// ColumnTitleMatches takes this list, not MemoMatches.
const QString MemoAltMatches = QuotedList(
    uR"("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","eskrivning","HISTÓRICO","PARTICULARS","ACTIVITY DESCRIPTION","Payment type and details","Nome do","Favorecido","Libell","Merchant Name or Transaction Description","TEXT","DESCRIZIONE","Descripción","DESCRIPCION","ACTIVITY","DESCRIÇÃO","Transaktion","Lançamento","descrição")");
// Built as its own literal followed by MemoAltMatches, so every MemoAltMatches entry is also a
// MemoMatches entry. It then feeds HeaderWordMatches and MemoCheckMatches.
const QString MemoMatches = Joined(
    {QuotedList(
         uR"("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","HISTÓRICO","Histórico","PARTICULARS","Descrição","ACTIVITY DESCRIPTION","Payment type and details","Payments Credits","Purchases Cash Advances","Favorecido","DESCRIPTION DE L'OPÉRATION","Omschrijving","Libell","Destination","MERCHANT NAME OR TRANSACTION DESCRIPTION","eskrivning","TEXT","DESCRIZIONE","Popis transakce","Descripción","PAYMENT PURPOSE","ACTIVITY","Transaktion","TRANSACTION DESCRIPTION","DETAIL","ADDITIONAL","Lançamento","KETERANGAN","NOM","DESC","Buchungstext","Opération")"),
     MemoAltMatches});
// A short separate literal that is joined into no union within this file.
const QString MemoDateMatches = QuotedList(
    uR"("DETAILS","DESCRIPTION","TRANSACTION","ACTIVITY DESCRIPTION","eskrivning","Beskrivning","beskrywing")");
// Joined into HeaderWordMatches, MemoCheckMatches, ColumnTitleCheckMatches and
// DateStartCheckMatches.
const QString CheckMatches = QuotedList(
    uR"("CHECK","CHEQUE","SERIAL NO","SERIAL","SERIAL NO","Nr. Doc.","NUMBER","CHECK NO.","CHECK NUMBER","chkref","docnum","Schecknummer","Numéro de mouvement","Nœmero de Referencia","Nmero de Referencia","N_mero de Referencia","Dcto","Instrument No","DRAFTNUMBER","CK NUM","CHECKNBR")");
const QString TypeMatches = QuotedList(uR"("TRANSACTION TYPE","TYPE","GST TYPE")");
// Shares "TRANSACTION TYPE" with TypeMatches, so HeaderWordMatches, which joins both, holds that
// title twice. DateAmountMatches takes this list but not TypeMatches.
const QString ReferenceMatches = QuotedList(
    uR"("REF NUMBER","REFERENCE","ACCOUNT","DOCUMENTO","CPF CNPJ","Agência","Banco do","CPF dos","TRANSACTION ID","TRANSACTION TYPE","TicketNo","REF","FOREIGN SPEND","RECEIPT NO","Referencia","TRACEID")");
const QString CurrencyMatches = QuotedList(uR"("CCY","Currency","MONEDA","DEVISE","Валюта")");
// "CCY" and "ADDITIONAL" also occur in CurrencyMatches and MemoMatches. This list is joined only
// into HeaderWordMatches.
const QString OtherColumnMatches =
    QuotedList(uR"("INSTRUMENT","VALUE","ADDITIONAL","CCY","ITEM","FEE","CARD")");

// Unions of column titles.
const QString HeaderWordMatches =
    Joined({DateMatches, DebitMatches, CreditMatches, AmountMatches, CheckMatches, MemoMatches, TypeMatches,
            BalanceMatches, ReferenceMatches, QuotedList(uR"("APACCOUNT","ACCOUNT")"), CurrencyMatches,
            OtherColumnMatches});
// Namespace-scope objects in one file are constructed top to bottom, so every list joined here, as
// in HeaderWordMatches above, must be defined earlier; a list defined lower down would not yet be
// constructed. Joined returns a new string, computed once during initialization, so the union's
// text is fixed after that.
const QString ColumnTitleMatches = Joined(
    {DateMatches, DateLooseMatches, AmountMatches, DebitMatches, CreditMatches, MemoAltMatches, TypeMatches});
// Takes the date, debit, credit, amount, reference and balance lists, in that order, and leaves
// out the check, memo, type, currency and other titles.
const QString DateAmountMatches =
    Joined({DateMatches, DebitMatches, CreditMatches, AmountMatches, ReferenceMatches, BalanceMatches});
// Holds only money columns: the debit, credit, amount and balance titles.
const QString MoneyMatches = Joined({DebitMatches, CreditMatches, AmountMatches, BalanceMatches});
const QString DebitCreditMatches = Joined({DebitMatches, CreditMatches});
const QString AmountBalanceMatches = Joined({AmountMatches, BalanceMatches});
// Takes DateShortMatches rather than DateMatches, and adds no memo or check list.
const QString NonMemoMatches =
    Joined({DateShortMatches, AmountMatches, TypeMatches, DebitMatches, CreditMatches});
// Memo, check and type titles. It also includes MemoAltMatches, reached through MemoMatches.
const QString MemoCheckMatches = Joined({MemoMatches, CheckMatches, TypeMatches});
// A union of a union: ColumnTitleMatches already holds seven lists, and this adds CheckMatches
// after them.
const QString ColumnTitleCheckMatches = Joined({ColumnTitleMatches, CheckMatches});
const QString DateStartCheckMatches = Joined({DateStartMatches, CheckMatches});

// Sections, summaries and totals.
const QString NeverHeaderMatches = QuotedList(uR"("AMOUNTS","MINIMUM PAYMENT","TRANSFER","TRANSIT")");
// Many entries are cut-off words, such as "TOTAL CHAR" and "TOTAL DES". Within this file the list
// is joined into SectionMatches and TotalLineMatches.
const QString TotalsMatches = QuotedList(
    uR"("TOTAL DEBITS","TOTAL CREDITS","TOTAL INTEREST","TOTAL DEPOSIT","TOTAL WITH","TOTAL CHAR","TOTAL PAY","TOTAL EL","TOTAL ADD","TOTAL SUB","TOTAL NEW","TOTAL CHE","TOTAL ATM","TOTAL FEE","TOTAL DES")");
// One entry begins with a space. Quoted text is kept exactly as written, so that space is part of
// the candidate.
const QString SummaryMatches = QuotedList(
    uR"("RETURNED CHECKS","Summary of checks written","Items returned unpaid","CHECKS LISTED ARE ALSO","Summary of Automatic Deductions","DAILY LEDGER","DAILY BALANCES","DAILY BALANCE SUMMARY","DAILY ENDING","DAILY BALANCE","SERVICE CHARGE SUMMARY","CHECKS PAID SUMMARY","Daily Ledger Balances","INTEREST CHARGE CALCULATION","SUMMARY OF YOUR","DAILY BALANCE INFORMATION","SUMMARY OF ACCOUNTS","Summary of Checks","Interessi Creditori","Riassunto scalare","Saldo complessivo"," Movimentazione depositi vincolati","Zůstatek podle data","Business Value Checking Summary","Premier Rewards","Activity summary","DAILY BALANCE SUMMARY","ACCOUNT BALANCE SUMMARY","BALANCE BY DATE","IMPORTANT INFORMATION","ACCOUNT SUMMARY","Your Credit Interest Rate Summary")");
// Some titles are written without spaces, such as "TRANSACTIONDETAIL" and "HERESWHATHAPPENED". The
// spaced pieces of the latter also appear as word pairs in TitleWordPairs below.
const QString ActivitySectionMatches = QuotedList(
    uR"("ACCOUNT ACTIVITY","ACCOUNT ACTIVITY SUMMARY","Transactions by Date","Transaksiegeskiedenis","TRANSACTIONS","TRANSACTION HISTORY","ACCOUNT DETAIL","Details of your account activity","TRANSACTIONDETAIL","TRANSACTION DETAILS CONTINUED","Account Activity Details","ATM Transaction Summary","Your Premier Bank Account details","ACTIVITY IN DATE ORDER","YOUR DETAILED STATEMENT","Account transaction details","Card transaction details","DAILY ACCOUNT ACTIVITY","Extrato","ACCOUNT DETAIL","DETAILEDSTATEMENT","HERESWHATHAPPENED","NEW ACTIVITY","TRANSACCIONES")");
// Joined into SectionMatches and CheckDepositSectionMatches.
const QString CheckSectionMatches = QuotedList(
    uR"("CHECKS","CHEQUES","PAPER CHECKS","designates gap in check sequence","SUMMARY BY CHECK NUMBER","CHECKS CLEARED","Checks and Substitute Checks","CHECK TRANSACTIONS","CHECKS IN NUMBER ORDER")");
// Joined into SectionMatches, CheckDepositSectionMatches and SectionTitleMatches.
const QString DepositSectionMatches = QuotedList(
    uR"("DEPOSITS","ADDITIONS","PAYMENTS AND OTHER CREDITS","CREDITS","CUSTOMERDEPOSITS","Electronic Deposits","ALL CREDIT ACTIVITY","OTHERDEPOSITS","ATM DEPOSITS","OTHER ADDITIONS","ACH ADDITIONS","ATM Deposits and Additions","CRÉDITOS","RÉDITOS","Transfer In and Credits","Money Added","OTHERDEPOSITS")");
// Holds parts of words such as "ÉBITOS" and "ARGOS" beside the full "DÉBITOS" and "CARGOS".
const QString WithdrawalSectionMatches = QuotedList(
    uR"("PURCHASES","WITHDRAWALS","ELECTRONIC PAYMENTS","SUBTRACTIONS","CHARGES","OTHER WITHDRAWALS AND CHARGES","FEES","DEBITS","SERVICE FEES","NEW CHARGES","SERVICE CHARGES","CARDWITHDRAWALS","BANKING CHECK CARD WITHDRAWALS","ONLINE AND ELECTRONIC BANKING DEDUCTIONS","OTHER DEDUCTIONS","OTHER DEBITS","ATM DEBIT CARD WITHDRAWALS","OTHER WITHDRAWALS","ELECTRONIC DEBITS","OTHER DEBITS","CHECK CARD PURCHASES","ATM/Misc. Check Card Transactions","ACH DEDUCTIONS","OTHER DEDUCTIONS","POS Purchases","ELECTRONIC WITHDRAWALS","plateb","OTROS DÉBITOS","DÉBITOS","CARGOS","ÉBITOS","ARGOS","Transfer Out and Debits","STANDARD PURCHASES","Purchases and Adjustments","PURCHASE","Online and Electronic Banking Deductions","ATMMisc Check Card Transactions","NEWCHARGES")");
const QString TransfersMatches = QuotedList(uR"("TRANSFERS")");
// Joined into both SectionMatches and TableStopMatches, so these phrases belong to both unions.
const QString TableEndMatches =
    QuotedList(uR"("Please detach here","Gap in check sequence","THERE WERE","continued on")");
// Mixes balance lines, totals and payment prompts such as "MINIMUM DUE", and holds the word part
// "ALANCE". Within this file it feeds only TotalLineMatches, where TotalsMatches follows it.
const QString BalanceLineMatches = QuotedList(
    uR"("START BALANCE","CLOSING TOTAL","TOTAL OF","SUBTOTAL","SALDO AWAL","SALDO AKHIR","CLOSING BALANCE","NEW BALANCE","OPENING BALANCE","TOTALS YEAR","BALANCE BROUGHT FORWARD","Saldo oorgebring","Average credit balance","SALDO ANTERIOR","SALDO INICIAL","Openingsaldo","Afsluitingsaldo","BALANCE FORWARD","TOTALS","TOTAL WITHDRAWALS","TOTAL DEPOSITS","NET AMOUNT ACTIVITY","CLOSING TOTALS","TOTAL CHECKS","TOTAL CHECKS PAID","Votre ancien solde","Votre nouveau solde","TOTAL PAYMENT ACTIVITY","TOTAL PURCHASE ACTIVITY","TOTAL CHECKS PAID","Total des opérations","Nouveau solde","TOTAL TRANSACTIONS THIS","TOTAL OTHER","SALDO INIZIALE","SALDO FINALE","TOTAL ATM","Zůstatek","ALANCE","MINIMUM DUE","PLEASE PAY AT LEAST","OPEN BALANCE","CLOSE BALANCE","RESULTS TOTAL","TOTAL TRANSACTIONS FOR","TOTAL PURCHASES","NET AMOUNT OF MONTHLY","CLOSING BALANCE","LESSTHAN")");
// Joins eight lists in the order written. A title present twice in a part, such as "DAILY BALANCE
// SUMMARY" in SummaryMatches, stays twice here.
const QString SectionMatches =
    Joined({TotalsMatches, SummaryMatches, ActivitySectionMatches, TransfersMatches, CheckSectionMatches,
            DepositSectionMatches, WithdrawalSectionMatches, TableEndMatches});
const QString CheckDepositSectionMatches = Joined({CheckSectionMatches, DepositSectionMatches});
const QString TotalLineMatches = Joined({BalanceLineMatches, TotalsMatches});
// Holds withdrawal, deposit and activity section titles only; the check, summary and total lists
// are left out.
const QString SectionTitleMatches =
    Joined({WithdrawalSectionMatches, DepositSectionMatches, ActivitySectionMatches});
// TableEndMatches plus five literal phrases. "NEW BALANCE" here also appears in BalanceLineMatches
// and ClosingBalanceMatches, each a separate literal.
const QString TableStopMatches =
    Joined({TableEndMatches,
            QuotedList(uR"("NEW BALANCE","MINIMUM PAYMENT","PAYMENT DUE DATE","AMOUNT PAID","TOTAL DUES")")});
const QString StatementInfoMatches = QuotedList(
    uR"("STATEMENT DATE","AVERAGE COLLECTED","AVERAGE LENDER","ACCOUNT NUMBER","CHEQUE ACCOUNT NUMBER","CLASSIC BUSINESS ACC","STATEMENT OF ACCOUNT","DETAILED STATEMENT")");
// "STATEMENT OF ACCOUNT" also appears in StatementInfoMatches; the two lists are separate
// literals.
const QString CardSummaryMatches =
    QuotedList(uR"("CARDHOLDER SUMMARY","SUMMARY THIS PERIOD","STATEMENT OF ACCOUNT")");
const QString RatesTransitMatches = QuotedList(uR"("RATES","TRANSIT")");
const QString PaymentsMatches = QuotedList(uR"("PAYMENTS")");
const QString ContinuedMatches = QuotedList(uR"("CONTINUED")");
const QString StatementMatches = QuotedList(uR"("STATEMENT")");
const QString EndingBalanceMatches = QuotedList(uR"("ENDING","BALANCE")");
const QString CheckImagesMatches = QuotedList(uR"("IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT")");
// Every entry here also appears in SummaryMatches, but as a separate literal, so keeping that
// overlap means editing both lists.
const QString AccountSummaryMatches = QuotedList(
    uR"("ACCOUNT SUMMARY","SUMMARY OF ACCOUNTS","ACCOUNT BALANCE SUMMARY","Business Value Checking Summary")");

// The statement run's own lists.
const QString MonthNameMatches = QuotedList(
    uR"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","JANUARY","FEBRUARY","MARCH","APRIL","MAY","JUNE","JULY","AUGUST","SEPTEMBER","OCTOBER","NOVEMBER","DECEMBER")");
// The same twelve three-letter forms that open MonthNameMatches, written again as their own
// literal. MonthNameMatches lists "MAY" twice because the full name equals the abbreviation.
const QString MonthAbbrevMatches =
    QuotedList(uR"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")");
// Ten single-digit entries, each a separate quoted candidate.
const QString DigitMatches = QuotedList(uR"("0","1","2","3","4","5","6","7","8","9")");
const QString ThroughToMatches = QuotedList(uR"("THROUGH","TO")");
// Includes "TO" and "THROUGH", the two entries of ThroughToMatches, plus "TOTAL".
const QString YearHintMatches = QuotedList(uR"("as of","year","TO","THROUGH","TOTAL")");
const QString FromMatches = QuotedList(uR"("FROM")");
const QString ToMatches = QuotedList(uR"("TO")");
const QString SerialSequenceMatches = QuotedList(uR"("SERIAL SEQUENCE")");

// Header titles.
const QString NeverBreakHeaderMatches = QuotedList(
    uR"("PAYMENT DUE DATE","STATEMENT CLOSING DATE","ACCOUNT NUMBER","Debit Card No.","vreemde valuta","in euro's","PAYMENT METHOD","PAYMENT DUE DATE")");
const QString TranspostMatches = QuotedList(uR"("TRANSPOST")");
// Mixes the word "INTEREST" with currency codes.
const QString InterestCurrencyMatches = QuotedList(uR"("INTEREST","GBP","USD","CAD","EUR")");
const QString DescriptionTitleMatches = QuotedList(uR"("TRANSACTIONDETAIL","TRANSACTIONTYPEITEM")");
const QString DebitCreditTitleMatches = QuotedList(uR"("DEBITCREDIT")");
const QString TransactionTitleMatches = QuotedList(uR"("TRANSACTION","TRANSACTION DETAILS")");
const QString PaymentTypeTitleMatches = QuotedList(uR"("PAYMENTTYPE")");
const QString PaymentsDebitsMatches = QuotedList(uR"("PAYMENTS","DEBITS")");
const QString ReceiptsCreditsMatches = QuotedList(uR"("RECEIPTS","CREDITS")");
// Holds both entries of ChequesDebitsMatches plus "DEBITS". Like its neighbours, it writes titles
// without spaces.
const QString MoneyOutTitleMatches =
    QuotedList(uR"("CHEQUESDEBITS","CHECKSDEBITS","FROMYOURACCOUNT","DEBITS")");
// Includes "DEPOSITSCREDITS", which is also the only entry of DepositsCreditsMatches.
const QString MoneyInTitleMatches = QuotedList(uR"("DEPOSITSCREDITS","TOYOURACCOUNT","CREDITS")");
const QString ChequesDebitsMatches = QuotedList(uR"("CHEQUESDEBITS","CHECKSDEBITS")");
const QString DepositsCreditsMatches = QuotedList(uR"("DEPOSITSCREDITS")");
const QString MoneyInOutMatches = QuotedList(uR"("MONEYINMONEYOUT","MONEYOUTMONEYIN")");
const QString TransactionMatches = QuotedList(uR"("TRANSACTION")");
const QString DueDateMatches = QuotedList(uR"("DUE DATE")");
const QString DateWordMatches = QuotedList(uR"("DATE","DATUM")");

// Words of the header's join rules.
const QString PaymentMatches = QuotedList(uR"("PAYMENT")");
const QString TypeWordMatches = QuotedList(uR"("TYPE")");
const QString AndMatches = QuotedList(uR"("AND")");
const QString DetailsMatches = QuotedList(uR"("DETAILS")");
const QString PostMatches = QuotedList(uR"("POST")");
// The spaceless form of the four words "PAYMENT", "TYPE", "AND" and "DETAILS" above, and of the
// title "Payment type and details" in the memo lists.
const QString PaymentTypeAndDetailsMatches = QuotedList(uR"("PAYMENTTYPEANDDETAILS")");
const QString PaymentsAndCreditsMatches = QuotedList(uR"("PAYMENTSANDCREDITS")");

// Transactions.
const QString ExcludedColumnMatches =
    QuotedList(uR"("Debit Card No.","vreemde valuta","in euro's","PAYMENT METHOD","PAYMENT DUE DATE")");
// Lists "EFF DATE" as a post date, while ValueDateMatches lists "EFF" and "EFFECTIVE"; the two
// lists are separate literals.
const QString PostDateMatches = QuotedList(uR"("POST","EFF DATE")");
const QString TransactionDateMatches =
    QuotedList(uR"("TRANS DATE","TRAN DATE","TXN DATE","TRANSACTION DATE","DATE OF TRANSACTION")");
const QString OwedBalanceMatches = QuotedList(uR"("OWING","OWED","YOU OWE","OUTSTANDING")");
const QString ValueDateMatches = QuotedList(
    uR"("EFF","EFFECTIVE","VALUE DATE","VALUEDATE","VALUATIONDATE","Valutadatum","Data Valuta","FECHAVALOR")");
const QString FeeColumnMatches = QuotedList(uR"("FEES","FEE","CHARGES","BANK CHARGES","SERVICE FEES")");
const QString RowColumnMatches = QuotedList(uR"("ROW")");
// Single-letter and short codes sit beside full words, and CreditCodeMatches below follows the
// same layout. "DR", "CR" and "DB" are repeated as separate literals in CrDbMatches and the
// eight-code list.
const QString DebitCodeMatches =
    QuotedList(uR"("DIRECT DEBIT","DEBIT","DR","DB","D","0","AF","DŽBITO","D_BITO","DBITO","DÉBITO")");
const QString CreditCodeMatches =
    QuotedList(uR"("CREDIT","CR","KREDIT","C","1","BIJ","CRŽDITO","CR_DITO","CRDITO","CRÉDITO")");
const QString CrDbMatches = QuotedList(uR"("CR","DB")");
const QString HsbcCodeMatches = QuotedList(uR"("VIS","DD","BP","CR","ATM","TFR","SO","DR")");
const QString CashbackMatches = QuotedList(uR"("CASHBACK")");
const QString BalanceExceptionMatches = QuotedList(uR"("CREDIT BALANCE","DEBIT BALANCE","SERVICE")");
const QString NilMatches = QuotedList(uR"("NIL")");
// Holds the entries of NilMatches and TotalMatches plus "LESSTHAN", written as one literal rather
// than joined.
const QString NilTotalMatches = QuotedList(uR"("NIL","TOTAL","LESSTHAN")");
const QString TotalMatches = QuotedList(uR"("TOTAL")");
const QString TotallingMatches = QuotedList(uR"("TOTALING","TOTALLING")");
// Lists singular and plural forms separately, such as "DEBIT" and "DEBITS", along with small words
// such as "OF" and "FOR".
const QString TotalledWordMatches = QuotedList(
    uR"("DEBITS","DEBIT","CREDITS","CREDIT","INTEREST","DEPOSITS","DEPOSIT","WITHDRAWALS","WITHDRAWAL","CHARGES","CHARGE","PAYMENTS","PAYMENT","ELECTRONIC","ADDITIONS","SUBTRACTIONS","NEW","CHECKS","CHECK","CHEQUES","ATM","FEES","FEE","OF","OTHER","PURCHASES","PURCHASE","BALANCE","OPENING","CLOSING","SERVICE","OVERDRAFT","RETURNED","TRANSACTIONS","FOR")");
const QString DueMatches = QuotedList(uR"("DUE")");

// Statement type.
const QString CardTypeMatches = QuotedList(
    uR"("Platinum Card","Total Credit Limit","Credit Card","MINIMUM PAYMENT","PAYMENT INFORMATION","PAYMENT DUE DATE","CARD SERVICES","CREDIT LIMIT","VISA","SPARKBUSINESS","SPARK REWARDS","MASTERCARD","AMERICAN EXPRESS","SKYMILES","EMERALD","CARDHOLDER","PLATEBNÍCH KARET","Límite de crédito","Estado de Cuenta Platinum","VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM","your statements for interest charge information")");
const QString CardTypeVetoMatches = QuotedList(uR"("TERMINAL","NEW","CREDITCARDPAYMENT","DEBIT")");
// Both entries are also in CardTypeMatches. "MINIMUM PAYMENT" also appears in NeverHeaderMatches
// and TableStopMatches.
const QString CardDueMatches = QuotedList(uR"("MINIMUM PAYMENT","PAYMENT DUE DATE")");
// "DOCUMENTO" is also in ReferenceMatches.
const QString BankTypeMatches = QuotedList(
    uR"("CHECKING","CHEQUING","Convenience Plus","CCD DEPOSIT","ELECTRONIC DEPOSITS","Cheque Acc","Gold Business Account","Bank Charges","SAVINGSACCOUNT","DOCUMENTO","PLATIMUN BUSINESS CHECKING")");

// The statement's own figures.
const QString OpeningBalanceMatches = QuotedList(
    uR"("OPENING BALANCE","BEGINNING BALANCE","PREVIOUS BALANCE","STARTING BALANCE","START BALANCE","BALANCE BROUGHT FORWARD","BROUGHT FORWARD","BALANCE FORWARD","BALANCE FROM PREVIOUS STATEMENT","PREVIOUS STATEMENT BALANCE","BALANCE LAST STATEMENT","BALANCE AT START","OPENING BAL","BEGINNING BAL")");
// Written in the same form as OpeningBalanceMatches: full phrases plus short forms such as
// "CLOSING BAL". "NEW BALANCE" and "CLOSING BALANCE" also appear in BalanceLineMatches.
const QString ClosingBalanceMatches = QuotedList(
    uR"("CLOSING BALANCE","ENDING BALANCE","NEW BALANCE","BALANCE CARRIED FORWARD","CARRIED FORWARD","BALANCE THIS STATEMENT","TOTAL BALANCE","BALANCE AT END","CLOSING BAL","ENDING BAL")");
const QString TotalWordMatches = QuotedList(uR"("TOTAL","SUBTOTAL")");
// Holds words and phrases such as "YTD" and "CREDIT LINE", kept apart from TotalWordMatches.
const QString TotalExceptionMatches =
    QuotedList(uR"("BALANCE","YEAR","YTD","TO DATE","LIMIT","CREDIT LINE","AVAILABLE")");

// Titles printed as two elements.
const std::vector<KeywordPairText> TitleWordPairs = {
    {QuotedList(uR"("Serial","Check")"), QuotedList(uR"("#")")},
    {QuotedList(uR"("Daily")"), QuotedList(uR"("Balance")")},
    {QuotedList(uR"("Statement")"), QuotedList(uR"("Date")")},
    {QuotedList(uR"("Summary of")"), QuotedList(uR"("Checks")")},
    {QuotedList(uR"("Other")"), QuotedList(uR"("Debits")")},
    {QuotedList(uR"("Cardholder")"), QuotedList(uR"("Summary")")},
    {QuotedList(uR"("YOUR TRANSACTION")"), QuotedList(uR"("DETAILS")")},
    {QuotedList(uR"("DAILY")"), QuotedList(uR"("ENDING","ACCOUNT")")},
    {QuotedList(uR"("DAILYACCOUNT")"), QuotedList(uR"("ACTIVITY")")},
    {QuotedList(uR"("HERES")"), QuotedList(uR"("WHAT")")},
    {QuotedList(uR"("HERESWHAT")"), QuotedList(uR"("HAPPENED")")},
};
// Each KeywordPairText here and in TitleWordPairs is brace-initialized from two lists, one for
// each printed element, as {"Balance"} and {"forward"}. Either side may hold several candidates,
// like the "ENDING","ACCOUNT" side of the DAILY pair above. These pairs live in a vector of their
// own, apart from TitleWordPairs.
const std::vector<KeywordPairText> LaterTitleWordPairs = {
    {QuotedList(uR"("Balance")"), QuotedList(uR"("forward")")},
    {QuotedList(uR"("Transactions by")"), QuotedList(uR"("date")")},
    {QuotedList(uR"("Your Transaction")"), QuotedList(uR"("details")")},
};
// A lone pair of one-entry lists that belongs to neither vector.
const KeywordPairText TdCanadaPair = {QuotedList(uR"("TD")"), QuotedList(uR"("CANADA")")};
// The same two words also appear as the single entry "CREDIT LIMIT" in CardTypeMatches.
const KeywordPairText CreditLimitPair = {QuotedList(uR"("CREDIT")"), QuotedList(uR"("LIMIT")")};
// Its words match the "Your Transaction" and "details" pair in LaterTitleWordPairs, but with
// "Transaction" alone as the first element.
const KeywordPairText TransactionDetailsPair = {QuotedList(uR"("Transaction")"), QuotedList(uR"("details")")};
