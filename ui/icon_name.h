// The name a window shows when it is iconified or listed by its icon name.
#pragma once

#include <QString>

class QWidget;

namespace gearspan::ui {

// Gives `window` the icon name `name`: Qt's icon text, which the X11
// platform writes as _NET_WM_ICON_NAME, and on X11 also the older
// WM_ICON_NAME that Qt leaves unset (a Latin-1 string, so only for names
// that Latin-1 can hold). Creates the native window when it does not exist yet.
void SetIconName(QWidget& window, const QString& name);

}  // namespace gearspan::ui
