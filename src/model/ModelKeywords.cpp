/*
 * Holds the statement model's keyword lists, each returned by reference from a function-local
 * static that is built on its first call and then kept. The three TKeywordList lists are compiled
 * once from one quoted, comma-separated string, so their candidates are matched upper-cased and
 * without spaces or dots. The three QStringList lists stay exactly as written, mixed case and
 * spacing included, for the clean-up code that walks them.
 */
#include "model/ModelKeywords.h"

const TKeywordList& TransactionKindPhrases() {
    // Candidates are compiled upper-cased with spaces removed, so the mixed-case "Mobile Purchase
    // Sign Based" becomes MOBILEPURCHASESIGNBASED, 23 units and the longest here; ValueLimit is
    // then 24, and an Is or StartsWith test through this list normalises at most 24 units of a
    // payee.
    static const TKeywordList list(QStringLiteral(
        "\"DEBIT PURCHASE\",\"DEBIT CARD PURCHASE\",\"Mobile Purchase Sign Based\",\"DEBIT PIN PURCHASE\","
        "\"POS PURCHASE\",\"BILL PAYMENT\",\"ACH ELECTRONIC CREDIT\",\"OTHER DECREASE\","
        "\"INCOMING WIRE TRANSFER\""));
    return list;
}

const TKeywordList& SmallPurchaseMerchants() {
    // A contains test finds these inside longer names: "MCDONALDS #42" normalises to MCDONALDS42
    // (the '#' is dropped) and holds DONALDS, and "EXXON 123" becomes EXXON123, which holds EXXO.
    static const TKeywordList list(QStringLiteral("\"STARBUCKS\",\"DONALDS\",\"SHELL\",\"EXXO\""));
    return list;
}

const TKeywordList& PaymentThankYouMatches() {
    // The candidate is written without a space because the value loses its spaces too: "Payment -
    // Thank You" normalises to PAYMENTTHANKYOU, which starts with PAYMENTTHANK. The space after
    // PAYMENT is kept as "_" only when an S follows, as in "PAYMENT SENT", which becomes
    // PAYMENT_SENT.
    static const TKeywordList list(QStringLiteral("\"PAYMENTTHANK\""));
    return list;
}

const QStringList& BankPhrases() {
    // Kept as plain text rather than compiled, so spaces and the trailing commas of the last
    // entries are part of each phrase; "Debit Card Purchase at" and "Debit Card Purchase," are two
    // separate entries.
    static const QStringList list = {
        QStringLiteral("On-line Banking bill payment to"),
        QStringLiteral("DIRECT DEBIT PAYMENT TO"),
        QStringLiteral("BILL PAYMENT TO"),
        QStringLiteral("TRANSFER REFERENCE"),
        QStringLiteral("CARD PAYMENT TO"),
        QStringLiteral("BILL PAYMENT VIA FASTER PAYMENT TO"),
        QStringLiteral("Direct Debit to"),
        QStringLiteral("Credit Payment to"),
        QStringLiteral("Debit Card Purchase at"),
        QStringLiteral("Debit Card Purchase,"),
        QStringLiteral("Online Bill Payment,"),
    };
    return list;
}

const QStringList& ReferencePhrases() {
    // A phrase that begins a longer one is listed after it: "VISA DDA PUR AUT" comes before "VISA
    // DDA PUR", "POS PURCHASE W/PIN RECORD NO" before "POS PURCHASE", and "REF" after "REF NO" and
    // "REF. NO.". "AT " keeps its trailing space as part of the phrase.
    static const QStringList list = {
        QStringLiteral("REF NO"),
        QStringLiteral("PURCHASE-VISA"),
        QStringLiteral("VISA DDA PUR AUT"),
        QStringLiteral("VISA DDA REF AUT"),
        QStringLiteral("VISA DDA PUR"),
        QStringLiteral("VISA DDA REF"),
        QStringLiteral("ACH DEPOSIT"),
        QStringLiteral("ACH DEBITT"),
        QStringLiteral("TELLER DEPOSIT"),
        QStringLiteral("MOBILE DEPOSIT"),
        QStringLiteral("CASH WITHDRAWAL"),
        QStringLiteral("DDA WITHDRAW AUT"),
        QStringLiteral("DDA PURCHASE AUT"),
        QStringLiteral("VISA DEBIT AUTHORIZATION EXPIRED"),
        QStringLiteral("VISA DEBIT AUTHORIZATION"),
        QStringLiteral("VISA DEBIT PURCHASE"),
        QStringLiteral("VISA DEBIT AUTH REVERSAL EXPIRED"),
        QStringLiteral("ONLINE BANKING PAYMENT"),
        QStringLiteral("ONLINE BANKING INTERAC PURCHASE"),
        QStringLiteral("ONLINE BANKING PURCHASE"),
        QStringLiteral("ONLINE BANKING 3RD PARTY DEPOSIT"),
        QStringLiteral("ONLINE BANKING THIRD PARTY DEPOSIT"),
        QStringLiteral("CONTACTLESS INTERAC PURCHASE"),
        QStringLiteral("INTERAC PURCHASE"),
        QStringLiteral("DEBIT CARD PURCHASE, AUT"),
        QStringLiteral("DEBIT CARD PAYMENT, AUT"),
        QStringLiteral("DEBIT CARD PURCHASE"),
        QStringLiteral("PENDING DEBIT PIN PURCHASE"),
        QStringLiteral("PENDING MOBILE WALLET AUTHORIZATION"),
        QStringLiteral("PENDING MOBILE WALLET PURCHASE"),
        QStringLiteral("MOBILE PURCHASE SIGN BASED"),
        QStringLiteral("MOBILE PURCHASE"),
        QStringLiteral("DEBIT POS, AUT"),
        QStringLiteral("DIRECT DEPOSIT"),
        QStringLiteral("RETURNED MERCHANDISE"),
        QStringLiteral("POS PURCHASE RECORD NO"),
        QStringLiteral("POS PURCHASE W/PIN RECORD NO"),
        QStringLiteral("POS PURCHASE"),
        QStringLiteral("CHECK CRD PURCHASE"),
        QStringLiteral("RECURRING CARD PURCHASE"),
        QStringLiteral("CARD PURCHASE RETURN"),
        QStringLiteral("CARD PURCHASE"),
        QStringLiteral("PAYPAL TRANSFER"),
        QStringLiteral("ONLINE TRANSFER FROM"),
        QStringLiteral("ONLINE TRANSFER TO"),
        QStringLiteral("ONLINE TRANSFER"),
        QStringLiteral("ONLINE PURCHASE"),
        QStringLiteral("RECURRING TRANSFER FROM"),
        QStringLiteral("RECURRING TRANSFER TO"),
        QStringLiteral("ONLINE WIRE TRANSFER VIA"),
        QStringLiteral("KARTU DEBIT"),
        QStringLiteral("TRSF E-BANKING DB"),
        QStringLiteral("REF. NO."),
        QStringLiteral("ABM DEPOSIT"),
        QStringLiteral("ABM WITHDRAWAL"),
        QStringLiteral("XXXXXX"),
        QStringLiteral("DBT CRD"),
        QStringLiteral("CARD NO"),
        QStringLiteral("DEPOSIT"),
        QStringLiteral("MACH ID"),
        QStringLiteral("CHECKCARD"),
        QStringLiteral("NO."),
        QStringLiteral("AUT"),
        QStringLiteral("AT "),
        QStringLiteral("JAN"),
        QStringLiteral("FEB"),
        QStringLiteral("MAR"),
        QStringLiteral("APR"),
        QStringLiteral("MAY"),
        QStringLiteral("JUN"),
        QStringLiteral("JUL"),
        QStringLiteral("AUG"),
        QStringLiteral("SEP"),
        QStringLiteral("OCT"),
        QStringLiteral("NOV"),
        QStringLiteral("DEC"),
        QStringLiteral("EUR"),
        QStringLiteral("MYR"),
        QStringLiteral("GBP"),
        QStringLiteral("KRW"),
        QStringLiteral("USD"),
        QStringLiteral("AUD"),
        QStringLiteral("?MCC="),
        QStringLiteral("REF"),
    };
    return list;
}

const QStringList& GenericWords() {
    // As in ReferencePhrases, longer phrases come before the shorter ones they start with: "DDA
    // WITHDRAW AUT" before "DDA WITHDRAW", "CARD PURCHASE RETURN" before "CARD PURCHASE", and the
    // single words "DEBIT" and "CARD" at the end, after every phrase that starts with them.
    static const QStringList list = {
        QStringLiteral("*"),
        QStringLiteral("VISA DDA REF AUT"),
        QStringLiteral("VISA DDA PUR AUT"),
        QStringLiteral("VISA DDA PUR"),
        QStringLiteral("DDA PURCHASE AUT"),
        QStringLiteral("DDA WITHDRAW AUT"),
        QStringLiteral("DDA WITHDRAW"),
        QStringLiteral("DDA PURCHASE"),
        QStringLiteral("CCD DEBIT"),
        QStringLiteral("WITHDRAWAL DEBIT CARD VISA CHECK"),
        QStringLiteral("RECURRING WITHDRAWAL"),
        QStringLiteral("CCD DEPOSIT"),
        QStringLiteral("ACH DEBIT"),
        QStringLiteral("ACH CREDIT"),
        QStringLiteral("POS DEBIT"),
        QStringLiteral("ACH ELECTRONIC DEBIT"),
        QStringLiteral("ACH ELECTRONIC CREDIT"),
        QStringLiteral("Bill Payment"),
        QStringLiteral("Incoming wire Transfer"),
        QStringLiteral("Incoming Wire Transactions"),
        QStringLiteral("Wire From"),
        QStringLiteral("ELECTRONIC PMT-WEB"),
        QStringLiteral("eTransfer Debit"),
        QStringLiteral("Store Purchase"),
        QStringLiteral("DEBIT CARD PURCHASE"),
        QStringLiteral("CARD PURCHASE RETURN"),
        QStringLiteral("CARD PURCHASE"),
        QStringLiteral("DEBIT PIN PURCHASE"),
        QStringLiteral("ACH PMT"),
        QStringLiteral("Pending DEBIT PURCHASE"),
        QStringLiteral("DIRECT DEBIT"),
        QStringLiteral("PENDING AUTHORIZATION"),
        QStringLiteral("PENDING DEBIT PIN PURCHASE"),
        QStringLiteral("PENDING PIN PURCHASE"),
        QStringLiteral("PENDING MOBILE WALLET AUTHORIZATION"),
        QStringLiteral("ACB CREDIT"),
        QStringLiteral("IBANK PAYMENT TO ABSA BANK"),
        QStringLiteral("LOAN PAYMENT"),
        QStringLiteral("CREDIT TRANSFER"),
        QStringLiteral("PAYMENT RECEIVED"),
        QStringLiteral("PAYMENT FROM"),
        QStringLiteral("PAYMENT TO"),
        QStringLiteral("CHECKCARD"),
        QStringLiteral("CKCD"),
        QStringLiteral("XXXX"),
        QStringLiteral("DEBIT"),
        QStringLiteral("CARD"),
    };
    return list;
}
