// The usage texts of gearspan-cli and its check and inspect commands, each
// ending in a line feed.
#pragma once

#include <string_view>

namespace gearspan::cli {

std::string_view UsageText();
std::string_view CheckUsageText();
std::string_view InspectUsageText();

}  // namespace gearspan::cli
