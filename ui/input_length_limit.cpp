#include "input_length_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>

namespace gearspan::ui {

QString InputTooLongText() { return QStringLiteral("输入过长：每个框最多 %1 个字符").arg(MaxInputCharacters); }

void LimitInputLength(QLineEdit* box)
{
    box->setMaxLength(MaxInputCharacters);
    // The line edit cuts an insertion to the limit before it stores it, so
    // a huge paste costs no more than a full box. It also reports input it
    // refused for other reasons; only a full box is worth a note.
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        if (box->text().size() < MaxInputCharacters)
            return;
        QApplication::beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), InputTooLongText(), box);
    });
}

}  // namespace gearspan::ui
