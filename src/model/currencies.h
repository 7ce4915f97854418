// English descriptions of three-letter currency codes, for the output-currency list of the main
// window.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class TCurrencyList {
public:
    TCurrencyList() = delete;

    // Sets the description of a code: adds a "CODE=Description" line, or replaces the description
    // of a code already listed in place. Makes (and fills) the table when it does not exist yet.
    static void AddCurrency(const QString& Currency, const QString& Description);
    // The table as "CODE=Description" lines, made and filled on the first call.
    static const QStringList& GetList();
    // Adds the built-in codes in their fixed order (the seven common codes first, then all of
    // them alphabetically; the seven are added twice and keep their first place).
    static void InitCurrencyList();
    // The description of a code, compared without regard to case; empty when it is not listed.
    static QString GetDescription(const QString& Currency);

    // True when `code` is one of the built-in codes, written in upper-case ASCII letters. Codes
    // added at run time do not count. Cheap enough for per-amount use and safe from any thread.
    static bool IsBuiltInCode(QStringView code);

    // Back to "not yet made".
    static void Reset();
};
