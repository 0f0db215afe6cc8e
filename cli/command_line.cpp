#include "command_line.h"

#include <string>

namespace gearspan::cli {

namespace {

constexpr std::string_view DecimalMarkOption = "--decimal-mark";

// One printable ASCII character that cannot be mistaken for part of a number
// in a result text: not a digit, sign, exponent letter, space, tab or line
// break, any of which would make the written results read back wrong.
char DecimalMarkFrom(std::string_view value)
{
    if (value.size() != 1)
        throw UsageError("--decimal-mark takes exactly one character, not '" + std::string(value) + "'");
    const char c = value[0];
    const bool printable = c > ' ' && c < 0x7F;
    const bool partOfNumber = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
    if (!printable || partOfNumber)
        throw UsageError("--decimal-mark cannot be '" + std::string(value) + "'");
    return c;
}

}  // namespace

TCommandLine ParseCommandLine(int argc, const char* const argv[])
{
    TCommandLine commandLine;
    bool batch = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            commandLine.texts.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            commandLine.mode = Mode::Help;
            return commandLine;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == DecimalMarkOption) {
            if (i + 1 >= argc)
                throw UsageError("--decimal-mark needs a character");
            commandLine.decimalMark = DecimalMarkFrom(argv[++i]);
        } else if (arg.substr(0, DecimalMarkOption.size() + 1) == std::string(DecimalMarkOption) + "=") {
            commandLine.decimalMark = DecimalMarkFrom(arg.substr(DecimalMarkOption.size() + 1));
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }

    if (batch) {
        if (!commandLine.texts.empty())
            throw UsageError("--batch reads its texts from standard input and takes none on the command line");
        commandLine.mode = Mode::Batch;
    } else if (commandLine.texts.size() != 8) {
        throw UsageError("expected 8 input texts, got " + std::to_string(commandLine.texts.size()));
    }
    return commandLine;
}

std::string_view UsageText()
{
    return "Usage: gearspan-cli [--decimal-mark C] [--] Z MN ALPHA BETA FR XN ESS ESI\n"
           "       gearspan-cli [--decimal-mark C] --batch\n"
           "       gearspan-cli --help\n"
           "\n"
           "Span measurement of an involute cylindrical gear and its tolerance.\n"
           "\n"
           "Inputs: number of teeth, normal module, normal pressure angle and helix angle\n"
           "(degrees), radial runout tolerance, normal profile shift coefficient, upper and\n"
           "lower tooth-thickness deviations. Results, in this order: span measurement W,\n"
           "number of teeth spanned k, upper and lower deviation of W, largest and smallest W.\n"
           "\n"
           "With eight texts: prints each result on its own line as soon as it is known;\n"
           "an error is printed on standard error and ends the run with status 1.\n"
           "Texts that begin with \"--\" must follow a \"--\" argument.\n"
           "\n"
           "--batch: reads lines of eight tab-separated texts from standard input and\n"
           "writes one line per input line: the six results separated by tabs (empty when\n"
           "not reached), then a seventh field with the error text (empty on success).\n"
           "\n"
           "--decimal-mark C: use the character C as decimal separator instead of the\n"
           "locale's (LC_ALL, LC_NUMERIC, LANG).\n"
           "\n"
           "Exit status: 0 all results delivered, 1 a request ended with an error,\n"
           "2 usage or input/output error.\n";
}

}  // namespace gearspan::cli
