/*
 * Loads the program icon from the Qt resource system on each call.
 */
#include "services/forms/MainIcon.h"

QIcon MainIcon() {
    return QIcon(QStringLiteral(":/nimbrell/mainicon.png"));
}
