#include "model/ParserCommons.h"

QString CleanText(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case 0x00B7:
        case 0x2022:
            c = QChar('-');
            break;
        case 0x2018:
            c = QChar('\'');
            break;
        default:
            break;
        }
    }
    return r;
}
