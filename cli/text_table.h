// Columns of text aligned with spaces, for reports on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gearspan::cli {

enum class Align { Left, Right };

struct TColumn {
    std::string title;  // empty titles throughout: no header line
    Align align = Align::Left;
};

class TextTable {
public:
    explicit TextTable(std::vector<TColumn> columns);

    // Missing cells at the end of a row are empty.
    void AddRow(std::vector<std::string> cells);

    // Every line starts with `indent`; columns are two spaces apart, widths
    // counted in characters (UTF-8), no trailing spaces.
    std::string Text(std::string_view indent = "  ") const;

private:
    std::vector<TColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Characters in a UTF-8 text (bytes that do not continue a character).
std::size_t CharacterCount(std::string_view text);

}  // namespace gearspan::cli
