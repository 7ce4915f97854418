// The Qt side of the desktop utilities: message boxes through QMessageBox, web addresses and
// documents through QDesktopServices, the combo-box history on a QComboBox.
#pragma once

#include <QString>

class QComboBox;
class QMessageBox;

// Installs the message-box and opener handlers; needs a QApplication.
void InstallQtDesktopHandlers();

// The box MsgBox shows for these arguments: icon, buttons and default button from the flags.
QMessageBox* CreateMessageBox(const QString& text, int flags, const QString& caption);
// The platform's answer for the button clicked in a box made by CreateMessageBox (IDCANCEL when
// the box was closed without a button).
int MessageBoxAnswer(QMessageBox* box);

// AddComboHistory on the combo's items with its current text; the text stays as it is.
void AddComboHistory(QComboBox* combo);
