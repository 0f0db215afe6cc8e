// One option parser for the three command lines (gearspan-cli itself, check
// and inspect), driven by a table of option specs per command line. The
// rules are the same everywhere:
// - an option is a text that begins with "--", before a "--" argument that
//   ends the options; anything else is a positional text, so "-5", "-.1"
//   and "-x" are texts, never options;
// - a value is given as "--name value" or "--name=value"; the separate
//   value is taken whatever it looks like ("--ball --json" sets the ball
//   to "--json", which its reader then rejects);
// - every use is kept, in command-line order: a command takes the last use
//   of an option, or all of them for a repeatable one (--k);
// - "--help" ends the parsing; the options before it have been read.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gearspan::cli {

enum class OptionArity {
    Flag,           // --json
    Value,          // --ball D, --ball=D
    ValueAndTexts,  // --span K W...: a value that is not an option, then
                    // one or more texts up to the next option
    Help,           // --help: parsing ends, the command prints its help
    Refused,        // an option of the command this one builds on that it
                    // does not take: reported as unknown to this command
};

struct TOptionSpec {
    std::string_view name;  // with its "--"
    OptionArity arity = OptionArity::Flag;
    std::string_view textName = {};  // ValueAndTexts: what a text is ("reading")
};

struct TOptionSyntax {
    std::span<const TOptionSpec> options;
    std::string_view command = {};       // "check", "inspect"; empty for gearspan-cli itself
    std::string_view unknownScope = {};  // whose options an unknown one is reported against
};

struct TOptionUse {
    std::string_view name;
    std::string_view value;               // empty for a flag
    std::vector<std::string_view> texts;  // ValueAndTexts only
};

struct TParsedOptions {
    std::vector<TOptionUse> uses;               // in command-line order
    std::vector<std::string_view> positionals;  // exactly as given
    bool help = false;

    bool Has(std::string_view name) const;
    // The value of the last use of `name`, if it was given.
    std::optional<std::string_view> Last(std::string_view name) const;
    // The values of every use of `name`, in order.
    std::vector<std::string_view> All(std::string_view name) const;
};

// True for a text the parser reads as an option (or as the "--" that ends them).
bool IsOptionText(std::string_view text);

// Raises UsageError for an unknown or refused option, a flag given a value
// ("--json=1" is unknown), a missing value, or a ValueAndTexts option
// without its value or its texts.
TParsedOptions ParseOptions(std::span<const std::string_view> arguments, const TOptionSyntax& syntax);

}  // namespace gearspan::cli
