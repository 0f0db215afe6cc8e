#include "text_table.h"

#include <algorithm>

namespace gearspan::cli {

std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TextTable::TextTable(std::vector<TColumn> columns) : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells)
{
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

std::string TextTable::Text(std::string_view indent) const
{
    std::vector<std::vector<std::string>> lines;
    const bool hasHeader =
        std::any_of(columns_.begin(), columns_.end(), [](const TColumn& c) { return !c.title.empty(); });
    if (hasHeader) {
        std::vector<std::string> header;
        for (const TColumn& column : columns_)
            header.push_back(column.title);
        lines.push_back(std::move(header));
    }
    lines.insert(lines.end(), rows_.begin(), rows_.end());

    std::vector<std::size_t> widths(columns_.size(), 0);
    for (const auto& line : lines)
        for (std::size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], CharacterCount(line[i]));

    std::string text;
    for (const auto& line : lines) {
        std::string out(indent);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::size_t padding = widths[i] - CharacterCount(line[i]);
            if (i != 0)
                out.append("  ");
            if (columns_[i].align == Align::Right)
                out.append(padding, ' ');
            out.append(line[i]);
            if (columns_[i].align == Align::Left)
                out.append(padding, ' ');
        }
        out.erase(out.find_last_not_of(' ') + 1);
        text.append(out).push_back('\n');
    }
    return text;
}

}  // namespace gearspan::cli
