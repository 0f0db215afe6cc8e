/*
 * Filters the button's key presses before the button sees them, turning some into a click or a Tab
 * press sent back to it and letting the rest through.
 */
#include "button_keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace gearspan::ui {

ButtonKeys::ButtonKeys(QAbstractButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift and the keypad modifier are not in this mask, so keypad Enter still clicks.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button_->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // Moving by arrow is moving by Tab: the box entered selects its text.
        const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
        // Sent to the button, this event enters the same filter again, where the default case lets
        // it through.
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        QCoreApplication::sendEvent(button_, &tab);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace gearspan::ui
