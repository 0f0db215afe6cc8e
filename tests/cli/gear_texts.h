// The shared example gears as gearspan-cli reads and writes them.
#pragma once

#include "gear_fixtures.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gearspan::testing {

// The eight inputs as command-line arguments.
inline std::vector<std::string> Arguments(const ExampleGear& gear) { return {gear.inputs.begin(), gear.inputs.end()}; }

// The eight inputs as one batch line, without its line feed.
inline std::string BatchLine(const ExampleGear& gear)
{
    std::string line;
    for (std::size_t i = 0; i < gear.inputs.size(); ++i)
        line.append(i == 0 ? "" : "\t").append(gear.inputs[i]);
    return line;
}

// The batch output row: six results and an empty error field.
inline std::string BatchRow(const ExampleGear& gear)
{
    std::string row;
    for (const std::string_view text : gear.shown)
        row.append(text).push_back('\t');
    return row + "\n";
}

// The output of a single request: one result per line.
inline std::string ResultLines(const ExampleGear& gear)
{
    std::string lines;
    for (const std::string_view text : gear.shown)
        lines.append(text).push_back('\n');
    return lines;
}

}  // namespace gearspan::testing
