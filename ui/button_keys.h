// Keyboard behaviour of a push button that is neither a default nor a cancel
// button: Enter presses it like Space does, and the arrow keys move the focus
// along the tab order (Left and Up back, Right and Down forward).
#pragma once

#include <QObject>

class QAbstractButton;

namespace gearspan::ui {

class ButtonKeys : public QObject {
    Q_OBJECT

public:
    // Installs itself on `button` and is owned by it.
    explicit ButtonKeys(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
};

}  // namespace gearspan::ui
