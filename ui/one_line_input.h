// A one-line box keeps one line: text inserted into it (pasted, dropped,
// set) ends at its first line break. A number copied with its line end then
// reads as the number, and a pasted list of lines cannot turn an error
// message quoting the box into a box thousands of pixels tall.
#pragma once

#include <QValidator>

class QLineEdit;

namespace gearspan::ui {

// Cuts an insertion at its first line break (line feed, carriage return,
// vertical tab, form feed, next line, line and paragraph separator).
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

void KeepOneLine(QLineEdit* box);

}  // namespace gearspan::ui
