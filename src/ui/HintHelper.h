// Context help of the main window: the hint texts, chosen by key words in the name of the control
// under the mouse, and the window's own translatable message texts.
#pragma once

#include <QString>

struct THintPackage {
    QString Hint;
    QString ButtonURL;
};

namespace HintTexts {
constexpr int Count = 26;
constexpr int DefaultHint = 25;
const QString& Text(int slot);
// Keys 10439 to 10460 set slots 2 to 23, key 10461 slot 25, keys 10723 and 10724 the hints of
// the empty-name box (slot 1) and of the PDF library (slot 24); false for any other key.
bool TranslateKey(int key, const QString& value);
void Reset();
} // namespace HintTexts

class THintHelper {
public:
    THintHelper() = delete;
    // The hint of the first key word found in `s` (a control's name); empty when none. `product`
    // does not change the answer; no button address is ever set.
    static THintPackage GetHint(const QString& s, const QString& product);
};

// The main window's translatable message texts.
namespace MainWindowTexts {
enum Slot : int {
    DataFolderPrompt = 0,
    Transactions = 1,
    FileNamePlaceholder = 5,
    AutoProfile = 6,
    ExcelCannotOpen = 7,
    NoTextInPDF = 9,
    NoTransactionsFound = 10,
    CannotSave = 15,
    AllFiles = 18,
    NoBankTransactions = 20,
    BankTransactionsFound = 21,
    BankDirectoryMissing = 28,
    Count = 29
};
const QString& Text(Slot slot);
// The slot keys of the window (10092, 10015, 10211, 10421 kept as "[value]", 10063, 10722);
// false for any other key.
bool TranslateKey(int key, const QString& value);
void Reset();
} // namespace MainWindowTexts
