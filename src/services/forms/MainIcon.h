// The program's own icon: the windows' icon and the picture of the About dialog.
#pragma once

#include <QIcon>

QIcon MainIcon();
