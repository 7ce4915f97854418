// Column titles of statement tables: the recogniser's vocabulary for header texts. Each list is one
// comma-separated string of quoted keywords for TMatchHelper::Match; entries keep their stored order,
// repeats included.
#pragma once

#include <QString>

extern const QString DateMatches;
extern const QString DateStartMatches;
extern const QString DateLooseMatches;
extern const QString DebitMatches;
extern const QString CreditMatches;
extern const QString AmountMatches;
extern const QString BalanceMatches;
extern const QString MemoMatches;
extern const QString CheckMatches;
extern const QString TypeMatches;
extern const QString ReferenceMatches;
extern const QString CurrencyMatches;
extern const QString OtherColumnMatches;
// The last 27 entries of MemoMatches.
extern const QString MemoAltMatches;
// Every column title.
extern const QString HeaderWordMatches;
extern const QString ColumnTitleMatches;
