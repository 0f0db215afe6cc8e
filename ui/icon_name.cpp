/*
 * Sets a window's icon name through Qt and, on an X11 connection, also writes the older property
 * directly.
 */
#include "icon_name.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <xcb/xcb.h>

namespace gearspan::ui {

void SetIconName(QWidget& window, const QString& name)
{
    window.setWindowIconText(name);
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    const QByteArray latin1 = name.toLatin1();
    // toLatin1 replaces characters it cannot hold, so a changed round trip means the name does not
    // fit.
    if (QString::fromLatin1(latin1) != name)
        return;
    xcb_connection_t* connection = x11->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()),
                        latin1.constData());
    // xcb buffers requests; without the flush this one could stay queued.
    xcb_flush(connection);
}

}  // namespace gearspan::ui
