// The notice shown on the first run: which settings to check before converting, with a button
// that opens the product's guide. Built anew for each showing.
#pragma once

class QDialog;
class QWidget;

class TConverterFirstNotice {
public:
    TConverterFirstNotice() = delete;

    // Builds the notice, shows it modally over `mainForm` and frees it.
    static void Show(QWidget* mainForm);
    // The notice, not yet shown; the caller owns it.
    static QDialog* Create(QWidget* mainForm);
    // Opens the product's guide; the notice stays open.
    static void OpenGuideClick();
    // The notice's text: its lines joined by the HTML view's line breaks.
    static const char* const Lines[7];
};
