// Text clean-up shared by the statement readers.
#pragma once

#include <QString>

// Middle dots and bullets become "-", a left single quotation mark becomes an apostrophe.
QString CleanText(const QString& s);
