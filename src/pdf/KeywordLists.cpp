#include "pdf/KeywordLists.h"

#include <QStringList>

namespace {

// Joins lists into one, in the order given.
QString Joined(std::initializer_list<QString> lists) {
    QStringList parts;
    for (const QString& l : lists)
        parts << l;
    return parts.join(u',');
}

} // namespace

const QString DateMatches = QString::fromUtf16(
    u"\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE OF "
    u"TRANSACTION\","
    u"\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\",\"OKFDATUM\",\"COMPLETION TIME\","
    u"\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\",\"TRANSACTION DATE\",\"ENTRY DATE\","
    u"\"VALUEDATE\",\"OKFDATUM\",\"Dt balancete\",\"Dt. movimento\",\"DATA\",\"DATE DE L'OPÉRATION\","
    u"\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\",\"TRANS "
    u"DATE\",\"OKFDATUM\",\"Дата\",\"日付\","
    u"\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\",\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\","
    u"\"RECEIVED BY US\",\"DUE DATE\",\"Dt. Contábil\",\"DATE POSTED\",\"Buchungsdatum\",\"Valutadatum\","
    u"\"VALUATIONDATE\",\"FECHAPROC\",\"FECHAVALOR\",\"FECHATRANS\",\"FECHAENTRADA\"");
const QString DateStartMatches = QString::fromUtf16(
    u"\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    u"\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\",\"DtContábil\",\"COMPLETION TIME\"");
const QString DateLooseMatches = QString::fromUtf16(
    u"\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\",\"POSTING\",\"POSTED\",\"Datum\","
    u"\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\",\"OPER\",\"LIQ\",\"BOOKED AND\","
    u"\"OPERAZIONE\",\"COMPLETION\"");
const QString DebitMatches = QString::fromUtf16(
    u"\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"WITHDRAWN\",\"MONEY OUT\",\"SUBTRACT\","
    u"\"FROM YOUR\",\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
    u"\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\","
    u"\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\","
    u"\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\","
    u"\"EXPENSE\",\"saídas\"");
const QString CreditMatches = QString::fromUtf16(
    u"\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\","
    u"\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\","
    u"\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\","
    u"\"DEPOSIT/CREDIT\",\"Dépôt\",\"entradas\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\","
    u"\"Credit Amount\",\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\",\"amount added\","
    u"\"CRÉDITO\"");
const QString AmountMatches = QString::fromUtf16(
    u"\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\","
    u"\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\",\"MONTANT\",\"menge\",\"wert\",\"net\",\"MUTASI\",\"量\","
    u"\"Betrag\",\"USD\",\"Movimento\"");
const QString BalanceMatches = QString::fromUtf16(
    u"\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
    u"\"BOOKED BALANCE\",\"NEWBALANCE\",\"ACCOUNTBALANCE\"");
const QString MemoMatches = QString::fromUtf16(
    u"\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    u"\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    u"\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\",\"Purchases Cash Advances\","
    u"\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\",\"Libell\",\"Destination\","
    u"\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\",\"TEXT\",\"DESCRIZIONE\","
    u"\"Popis transakce\",\"Descripción\",\"PAYMENT PURPOSE\",\"ACTIVITY\",\"Transaktion\","
    u"\"TRANSACTION DESCRIPTION\",\"DETAIL\",\"ADDITIONAL\",\"Lançamento\",\"KETERANGAN\",\"NOM\",\"DESC\","
    u"\"Buchungstext\",\"Opération\",\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\","
    u"\"SOURCE\",\"LOCATION\",\"TRANSACTION\",\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"PARTICULARS\","
    u"\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
    u"\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\",\"DESCRIPCION\","
    u"\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\",\"descrição\"");
const QString CheckMatches = QString::fromUtf16(
    u"\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\",\"SERIAL NO\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\","
    u"\"CHECK NUMBER\",\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\","
    u"\"Nœmero de Referencia\",\"Nmero de Referencia\",\"N_mero de Referencia\",\"Dcto\",\"Instrument No\","
    u"\"DRAFTNUMBER\",\"CK NUM\",\"CHECKNBR\"");
const QString TypeMatches = QString::fromUtf16(u"\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\"");
const QString ReferenceMatches = QString::fromUtf16(
    u"\"REF NUMBER\",\"REFERENCE\",\"ACCOUNT\",\"DOCUMENTO\",\"CPF CNPJ\",\"Agência\",\"Banco do\","
    u"\"CPF dos\",\"TRANSACTION ID\",\"TRANSACTION TYPE\",\"TicketNo\",\"REF\",\"FOREIGN SPEND\","
    u"\"RECEIPT NO\",\"Referencia\",\"TRACEID\"");
const QString CurrencyMatches = QString::fromUtf16(u"\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");
const QString OtherColumnMatches =
    QString::fromUtf16(u"\"INSTRUMENT\",\"VALUE\",\"ADDITIONAL\",\"CCY\",\"ITEM\",\"FEE\",\"CARD\"");
const QString MemoAltMatches = QString::fromUtf16(
    u"\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    u"\"TRANSACTION\",\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"PARTICULARS\",\"ACTIVITY DESCRIPTION\","
    u"\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
    u"\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\",\"DESCRIPCION\","
    u"\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\",\"descrição\"");
const QString HeaderWordMatches =
    Joined({DateMatches, DebitMatches, CreditMatches, AmountMatches, CheckMatches, MemoMatches, TypeMatches,
            BalanceMatches, ReferenceMatches, QStringLiteral("\"APACCOUNT\",\"ACCOUNT\""), CurrencyMatches,
            OtherColumnMatches});
const QString ColumnTitleMatches = Joined(
    {DateMatches, DateLooseMatches, AmountMatches, DebitMatches, CreditMatches, MemoAltMatches, TypeMatches});
