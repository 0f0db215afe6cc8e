#include "one_line_input.h"

#include <QLineEdit>
#include <algorithm>

namespace gearspan::ui {

namespace {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

}  // namespace

QValidator::State OneLineValidator::validate(QString& input, int& position) const
{
    // The box held no line break before this change, so every break lies in
    // the text just inserted, which ends at the cursor: the insertion is
    // kept up to its first break, and what followed the insertion stays.
    for (;;) {
        const auto found = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
        if (found == input.cend())
            return Acceptable;
        const int lineBreak = static_cast<int>(found - input.cbegin());
        const int insertionEnd = position > lineBreak ? position : static_cast<int>(input.size());
        input.remove(lineBreak, insertionEnd - lineBreak);
        position = lineBreak;
    }
}

void KeepOneLine(QLineEdit* box) { box->setValidator(new OneLineValidator(box)); }

}  // namespace gearspan::ui
