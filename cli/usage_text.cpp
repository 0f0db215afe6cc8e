#include "command_line.h"

namespace gearspan::cli {

std::string_view UsageText()
{
    return "Usage: gearspan-cli [--decimal-mark C] [--] Z MN ALPHA BETA FR XN ESS ESI\n"
           "       gearspan-cli [--decimal-mark C] [--jobs N] --batch\n"
           "       gearspan-cli check Z MN ALPHA BETA FR XN ESS ESI [check options]\n"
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
           "writes one line per input line, in input order: the six results separated by\n"
           "tabs (empty when not reached), then a seventh field with the error text (empty\n"
           "on success). One final carriage return of a line is ignored. In the error text\n"
           "a bad input text is quoted by its first 64 bytes at most, followed by \"\xE2\x80\xA6\",\n"
           "and each control character (bytes 0x00 to 0x1F and 0x7F) is written as \\xHH\n"
           "(e.g. \\x0D for a carriage return), so every input line gives exactly one\n"
           "output line. A line longer than 65536 bytes is not read; its row says so.\n"
           "The rows computed so far are written before the program waits for more input,\n"
           "so it can run as a coprocess that writes a line and reads its answer.\n"
           "\n"
           "--jobs N: compute batch lines on N threads (default: one per processor core);\n"
           "the output is the same for every N.\n"
           "\n"
           "--decimal-mark C: use the character C as decimal separator instead of the\n"
           "locale's (LC_ALL, LC_NUMERIC, LANG).\n"
           "\n"
           "check: whether the span can be measured, and the measurement over balls or\n"
           "pins and the chordal tooth thickness; \"gearspan-cli check --help\" tells more.\n"
           "\n"
           "Exit status: 0 all results delivered, 1 a request ended with an error,\n"
           "2 usage or input/output error.\n";
}

}  // namespace gearspan::cli
