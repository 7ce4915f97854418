// Keyword lists of the delimited-text import: those of the column recognition, in the order they
// are looked up, then those of the rows.
#include "csvimport/CSVKeywords.h"

namespace csvimport::keywords {

// Every caption the header test knows, as one list kept as given: in this order and with its
// repeats (OKFDATUM four times, DATE OF TRANSACTION three). It is data of its own, not the lists
// below joined, so neither its order nor its repeats are to be tidied.
const QString& HeaderWords() {
    // Built once, on the first call, as a function-local static (C++ makes its initialisation
    // thread-safe), so the returned reference stays valid until the program ends; every list below
    // follows the same pattern. Each entry sits in double quotes with a comma before the next, and
    // a new entry must follow the same "\"WORD\"," form. The first 52 entries are DatePass1
    // written out again, then further date words, Amount up to "Movimento", Debit, Credit without
    // "HABEN", and the description, payee, check and Balance words; editing one of those lists
    // leaves this copy as it is.
    static const QString list = QStringLiteral(
        "\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
        "\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\",\"OKFDATUM\","
        "\"COMPLETION TIME\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\","
        "\"TRANSACTION DATE\",\"ENTRY DATE\",\"VALUEDATE\",\"OKFDATUM\",\"Dt balancete\",\"Dt. movimento\","
        "\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\","
        "\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\","
        "\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\",\"DUE DATE\",\"Dt. Contábil\","
        "\"DATE POSTED\",\"Buchungsdatum\",\"Valutadatum\",\"VALUATIONDATE\",\"FECHAPROC\",\"FECHAVALOR\","
        "\"FECHATRANS\",\"FECHAENTRADA\",\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\","
        "\"POSTING\",\"POSTED\",\"Datum\",\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\","
        "\"OPER\",\"LIQ\",\"BOOKED AND\",\"OPERAZIONE\",\"COMPLETION\",\"AMOUNT\",\"transaksiebedrag\","
        "\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\",\"Připsáno\",\"Cantidad\","
        "\"TRANS AMOUNT\",\"MONTANT\",\"menge\",\"wert\",\"net\",\"MUTASI\",\"量\",\"Betrag\",\"USD\","
        "\"Movimento\",\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"WITHDRAWN\",\"MONEY OUT\","
        "\"SUBTRACT\",\"FROM YOUR\",\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\","
        "\"ChequesDebits\",\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\","
        "\"USCITE\",\"DEBITS\",\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\","
        "\"DBITO\",\"AMOUNT DEBIT\",\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\","
        "\"subtract\",\"支払総額\",\"DÉBITO\",\"EXPENSE\",\"saídas\",\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\","
        "\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\",\"Dépôt\",\"PAID IN\",\"CRÉDITO\","
        "\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\",\"Crédit\",\"CRÉDIT\",\"ABONOS\","
        "\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\",\"DEPOSIT/CREDIT\",\"Dépôt\","
        "\"entradas\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"Credit Amount\",\"Amount credit\","
        "\"paid in\",\"money in\",\"Deposit\",\"Приход\",\"amount added\",\"CRÉDITO\",\"DETAILS\","
        "\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\",\"TRANSACTION\","
        "\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"PARTICULARS\",\"ACTIVITY DESCRIPTION\","
        "\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
        "\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\","
        "\"DESCRIPCION\",\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\",\"descrição\","
        "\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\",\"payee\",\"name\",\"VENDOR NAME\",\"vendor\",\"Naam\","
        "\"Empfaenger\",\"Beguenstigter\",\"Zahlungspflichtiger\",\"merchant\",\"Transaktion\",\"CATEGORY\","
        "\"Ledger\",\"CODE\",\"Kategori\",\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\",\"SERIAL NO\","
        "\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\",\"CHECK NUMBER\",\"chkref\",\"docnum\",\"Schecknummer\","
        "\"Numéro de mouvement\",\"Nœmero de Referencia\",\"Nmero de Referencia\",\"N_mero de Referencia\","
        "\"Dcto\",\"Instrument No\",\"DRAFTNUMBER\",\"CK NUM\",\"CHECKNBR\",\"BALANCE\",\"SOLDE\",\"saldo\","
        "\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\",\"BOOKED BALANCE\",\"NEWBALANCE\","
        "\"ACCOUNTBALANCE\"");
    return list;
}

// Whole captions, each built of words that the lists below also hold: "PAYMENT DUE DATE" has
// "PAYMENT" from Debit and "DUE DATE" from DatePass1, and "PAYMENT METHOD" has "PAYMENT" as well.
const QString& Exclusions() {
    static const QString list = QStringLiteral(
        "\"Debit Card No.\",\"vreemde valuta\",\"in euro's\",\"PAYMENT METHOD\",\"PAYMENT DUE DATE\"");
    return list;
}

// The same 52 entries, in the same order and with the same repeats, that open HeaderWords; they
// are written out twice, so a change to one copy has to be made to the other by hand if the two
// are to agree.
const QString& DatePass1() {
    static const QString list = QStringLiteral(
        "\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
        "\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\",\"OKFDATUM\","
        "\"COMPLETION TIME\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\","
        "\"TRANSACTION DATE\",\"ENTRY DATE\",\"VALUEDATE\",\"OKFDATUM\",\"Dt balancete\",\"Dt. movimento\","
        "\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\","
        "\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\","
        "\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\",\"DUE DATE\",\"Dt. Contábil\","
        "\"DATE POSTED\",\"Buchungsdatum\",\"Valutadatum\",\"VALUATIONDATE\",\"FECHAPROC\",\"FECHAVALOR\","
        "\"FECHATRANS\",\"FECHAENTRADA\"");
    return list;
}

// A shorter second set that also has words pass 1 lacks: lower-case "data", "MMDD", "EFFECT",
// "Txn" and "DtContábil" without its space.
const QString& DatePass2() {
    static const QString list = QStringLiteral(
        "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
        "\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\",\"DtContábil\",\"COMPLETION TIME\"");
    return list;
}

// A third set close to pass 2, adding "Data Valuta" and "TANGGAL" and taking back "TRANSACTION
// DATE", "Buchungsdatum" and "Valutadatum" from pass 1.
const QString& DatePass3() {
    static const QString list = QStringLiteral(
        "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
        "\"TRANSACTION DATE\",\"Data Valuta\",\"FECHA\",\"MMDD\",\"TANGGAL\",\"Buchungsdatum\","
        "\"Valutadatum\",\"COMPLETION TIME\"");
    return list;
}

// Ends with "HABEN", which neither HeaderWords nor DateNegatives carries. "Dépôt" and "CRÉDITO"
// each appear twice. "PAYMENTS" here and "PAYMENT" in Debit are distinct entries of different
// lists.
const QString& Credit() {
    static const QString list = QStringLiteral(
        "\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\","
        "\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\","
        "\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\","
        "\"DEPOSIT/CREDIT\",\"Dépôt\",\"entradas\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\","
        "\"Credit Amount\",\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\","
        "\"amount added\",\"CRÉDITO\",\"HABEN\"");
    return list;
}

// The same entries, in the same order, as the debit run of HeaderWords and DateNegatives; "saídas"
// appears twice.
const QString& Debit() {
    static const QString list = QStringLiteral(
        "\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"WITHDRAWN\",\"MONEY OUT\",\"SUBTRACT\","
        "\"FROM YOUR\",\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
        "\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\","
        "\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\","
        "\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\","
        "\"EXPENSE\",\"saídas\"");
    return list;
}

// The part up to "Movimento" is copied into HeaderWords and DateNegatives. The currency codes
// after it ("EUR" to "AED", with "USD" a second time) are in this list only.
const QString& Amount() {
    static const QString list = QStringLiteral(
        "\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\","
        "\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\",\"MONTANT\",\"menge\",\"wert\",\"net\",\"MUTASI\",\"量\","
        "\"Betrag\",\"USD\",\"Movimento\",\"EUR\",\"GBP\",\"CAD\",\"AUD\",\"USD\",\"NZD\",\"BRL\",\"AED\"");
    return list;
}

// Matches the check run of HeaderWords entry for entry, repeated "SERIAL NO" included.
const QString& CheckNumber() {
    static const QString list = QStringLiteral(
        "\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\",\"SERIAL NO\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\","
        "\"CHECK NUMBER\",\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\","
        "\"Nœmero de Referencia\",\"Nmero de Referencia\",\"N_mero de Referencia\",\"Dcto\","
        "\"Instrument No\",\"DRAFTNUMBER\",\"CK NUM\",\"CHECKNBR\"");
    return list;
}

// "Transaktion" is both a payee word here and a description word in Description, and "vendor"
// overlaps the "VENDOR" of CheckNegatives in all but case.
const QString& Payee() {
    static const QString list = QStringLiteral(
        "\"payee\",\"name\",\"VENDOR NAME\",\"vendor\",\"Naam\",\"Empfaenger\",\"Beguenstigter\","
        "\"Zahlungspflichtiger\",\"merchant\",\"Transaktion\"");
    return list;
}

// Two runs joined: the first from "DETAILS" to "descrição" up to the second "DETAILS", then a
// second run that repeats most of the first and carries case variants of the same caption, such as
// "HISTÓRICO" and "Histórico", or "Merchant Name or Transaction Description" beside its
// capitalised form.
const QString& Description() {
    static const QString list = QStringLiteral(
        "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
        "\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
        "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\","
        "\"Purchases Cash Advances\",\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\","
        "\"Libell\",\"Destination\",\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\",\"TEXT\","
        "\"DESCRIZIONE\",\"Popis transakce\",\"Descripción\",\"PAYMENT PURPOSE\",\"ACTIVITY\","
        "\"Transaktion\",\"TRANSACTION DESCRIPTION\",\"DETAIL\",\"ADDITIONAL\",\"Lançamento\",\"KETERANGAN\","
        "\"NOM\",\"DESC\",\"Buchungstext\",\"Opération\",\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\","
        "\"Merchant Name\",\"SOURCE\",\"LOCATION\",\"TRANSACTION\",\"beskrywing\",\"eskrivning\","
        "\"HISTÓRICO\",\"PARTICULARS\",\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\","
        "\"Favorecido\",\"Libell\",\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\","
        "\"Descripción\",\"DESCRIPCION\",\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\","
        "\"descrição\"");
    return list;
}

// The same nine entries close both HeaderWords and DateNegatives.
const QString& Balance() {
    static const QString list = QStringLiteral(
        "\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
        "\"BOOKED BALANCE\",\"NEWBALANCE\",\"ACCOUNTBALANCE\"");
    return list;
}

// Currency captions; the currency codes themselves live at the end of Amount.
const QString& Currency() {
    static const QString list = QStringLiteral("\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");
    return list;
}

const QString& AccountType() {
    static const QString list = QStringLiteral("\"ACCOUNT TYPE\",\"Тип счета\"");
    return list;
}

// "TYPE" also appears in HeaderWords and NoNameColumn, and the "CrŽditoDŽbito" family keeps the
// same spellings as the "CRŽDITO" and "DŽBITO" entries of Credit and Debit.
const QString& TransactionType() {
    static const QString list = QStringLiteral(
        "\"TRANSACTIONTYPE\",\"CRDR\",\"DRCR\",\"CrŽditoDŽbito\",\"CrditoDbito\",\"Cr_ditoD_bito\","
        "\"DEBITCREDIT\",\"DEBITCREDITFLAG\",\"TYPE\",\"BAICODE\"");
    return list;
}

const QString& Cleared() {
    static const QString list = QStringLiteral("\"CLEARED\",\"RECONCILED\"");
    return list;
}

// "Reference", "Ref" and "REF" are kept as separate entries; "REFERENCE" also names a column in
// NoNameColumn.
const QString& Reference() {
    static const QString list = QStringLiteral(
        "\"FITID\",\"Reference ID\",\"Transaction ID\",\"Reference\",\"Ref\",\"Референс\",\"Referenz\","
        "\"REFERENCIA\",\"REF\"");
    return list;
}

const QString& InvestmentAction() {
    static const QString list = QStringLiteral("\"investmentaction\",\"action\"");
    return list;
}

const QString& Price() {
    static const QString list = QStringLiteral("\"price\",\"COURS\",\"unit value\"");
    return list;
}

// "symbol" here and "SYMBOL" in Ticker differ only in case and stay in separate lists.
const QString& Security() {
    static const QString list =
        QStringLiteral("\"security name\",\"symbol\",\"fund\",\"investment option\",\"security\"");
    return list;
}

const QString& Quantity() {
    static const QString list = QStringLiteral("\"quantity\",\"qty\",\"shares\",\"QUANTITE\",\"UNITS\"");
    return list;
}

// "fees" is a commission word, while the upper-case "FEE" is the one entry of Fee.
const QString& Commission() {
    static const QString list = QStringLiteral("\"commission\",\"fees\"");
    return list;
}

const QString& Ticker() {
    static const QString list = QStringLiteral("\"TICKER\",\"SYMBOL\"");
    return list;
}

// An empty entry comes first, then Debit entry for entry, Credit without "HABEN", Amount up to
// "Movimento" (no currency codes), and Balance. It is spelled out in full rather than built from
// those functions, so later edits to them do not reach it.
const QString& DateNegatives() {
    static const QString list = QStringLiteral(
        "\"\",\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"WITHDRAWN\",\"MONEY OUT\",\"SUBTRACT\","
        "\"FROM YOUR\",\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
        "\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\","
        "\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\","
        "\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\","
        "\"EXPENSE\",\"saídas\",\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\","
        "\"TO YOUR\",\"RECEIPT\",\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\","
        "\"entrada\",\"créditos\",\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\","
        "\"MONTO DEL DEPOSITO\",\"DEPOSIT/CREDIT\",\"Dépôt\",\"entradas\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\","
        "\"CRDITO\",\"Credit Amount\",\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\","
        "\"amount added\",\"CRÉDITO\",\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\","
        "\"TRANSACTION AMOUNT\",\"BELOPP\",\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\",\"MONTANT\",\"menge\","
        "\"wert\",\"net\",\"MUTASI\",\"量\",\"Betrag\",\"USD\",\"Movimento\",\"BALANCE\",\"SOLDE\",\"saldo\","
        "\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\",\"BOOKED BALANCE\",\"NEWBALANCE\","
        "\"ACCOUNTBALANCE\"");
    return list;
}

// Account-number captions written several ways ("acc. #", "acct. number", "accountnumber"), plus
// "VENDOR".
const QString& CheckNegatives() {
    static const QString list = QStringLiteral(
        "\"VENDOR\",\"account #\",\"account number\",\"acc. #\",\"acc. number\",\"acct. number\","
        "\"accountnumber\"");
    return list;
}

// Single-entry lists such as this one keep the quoted form, so they are read the same way as the
// long ones.
const QString& Address() {
    static const QString list = QStringLiteral("\"ADDRESS\"");
    return list;
}

const QString& BankID() {
    static const QString list = QStringLiteral("\"BANKID\"");
    return list;
}

const QString& Gross() {
    static const QString list = QStringLiteral("\"GROSS\"");
    return list;
}

const QString& Fee() {
    static const QString list = QStringLiteral("\"FEE\"");
    return list;
}

const QString& Reimbursed() {
    static const QString list = QStringLiteral("\"reimbursed\"");
    return list;
}

const QString& Transferred() {
    static const QString list = QStringLiteral("\"transferred\"");
    return list;
}

// Upper-case "ITEM", unlike the lower-case entries of the other investment lists above.
const QString& InvestmentItem() {
    static const QString list = QStringLiteral("\"ITEM\"");
    return list;
}

// Lines and columns found by their data.
const QString& OpeningBalance() {
    // "OPENING BALANCE" is also an entry of BalancePhrases.
    static const QString list = QStringLiteral("\"OPENING BALANCE\"");
    return list;
}

const QString& Total() {
    static const QString list = QStringLiteral("\"TOTAL\"");
    return list;
}

// "AMOUNT" and "DATE" are also caption words in Amount and DatePass1.
const QString& NoTextColumn() {
    static const QString list = QStringLiteral("\"FLAG\",\"AMOUNT\",\"DATE\"");
    return list;
}

// "REFERENCE" and "TYPE" overlap the Reference and TransactionType captions in all but case.
const QString& NoNameColumn() {
    static const QString list = QStringLiteral("\"REFERENCE\",\"TYPE\",\"TRANCODE\"");
    return list;
}

// Rows.
const QString& BalancePhrases() {
    // A memo that starts with a long phrase also starts with any shorter stem of it. "TOTAL
    // WITHDRAWALS 120" begins with both "TOTAL WITHDRAWALS" and "TOTAL WITH", so the stems near
    // the end reach many totals worded in other ways. "CLOSING BALANCE", "TOTAL CHECKS PAID" and
    // "TOTAL ATM" each appear twice.
    static const QString list = QStringLiteral(
        "\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"SALDO AWAL\",\"SALDO AKHIR\","
        "\"CLOSING BALANCE\",\"NEW BALANCE\",\"OPENING BALANCE\",\"TOTALS YEAR\",\"BALANCE BROUGHT FORWARD\","
        "\"Saldo oorgebring\",\"Average credit balance\",\"SALDO ANTERIOR\",\"SALDO INICIAL\","
        "\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE FORWARD\",\"TOTALS\",\"TOTAL WITHDRAWALS\","
        "\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING TOTALS\",\"TOTAL CHECKS\","
        "\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\",\"TOTAL PAYMENT ACTIVITY\","
        "\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\",\"Total des opérations\",\"Nouveau solde\","
        "\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL ATM\","
        "\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\",\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE BALANCE\","
        "\"RESULTS TOTAL\",\"TOTAL TRANSACTIONS FOR\",\"TOTAL PURCHASES\",\"NET AMOUNT OF MONTHLY\","
        "\"CLOSING BALANCE\",\"LESSTHAN\",\"TOTAL DEBITS\",\"TOTAL CREDITS\",\"TOTAL INTEREST\","
        "\"TOTAL DEPOSIT\",\"TOTAL WITH\",\"TOTAL CHAR\",\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\","
        "\"TOTAL SUB\",\"TOTAL NEW\",\"TOTAL CHE\",\"TOTAL ATM\",\"TOTAL FEE\",\"TOTAL DES\"");
    return list;
}

} // namespace csvimport::keywords
