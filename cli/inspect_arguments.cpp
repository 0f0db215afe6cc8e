#include "inspect_arguments.h"

#include "command_line.h"

#include <gearspan/errors.h>
#include <gearspan/number_text.h>

#include <optional>
#include <string>

namespace gearspan::cli {

namespace {

struct TKindOption {
    std::string_view name;
    MeasurementKind kind;
};

constexpr TKindOption KindOptions[] = {
    {"--span", MeasurementKind::Span},
    {"--balls", MeasurementKind::OverBalls},
    {"--radial", MeasurementKind::Radial},
    {"--chord", MeasurementKind::Chordal},
};

bool IsOption(std::string_view arg) { return arg.size() >= 2 && arg.substr(0, 2) == "--"; }

}  // namespace

TInspectArguments ParseInspectArguments(const std::vector<std::string_view>& arguments, NumberFormat localeFormat)
{
    TInspectArguments parsed;
    std::vector<std::string_view> checkArguments;
    std::optional<std::string_view> kindName, parameterText;
    for (const std::string_view arg : arguments) {
        if (arg == "--")
            break;
        parsed.batch = parsed.batch || arg == "--batch";
    }
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (optionsEnded || !IsOption(arg)) {
            checkArguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            checkArguments.push_back(arg);
            continue;
        }
        if (arg == "--help") {
            parsed.help = true;
            return parsed;
        }
        if (arg == "--batch")
            continue;
        if (arg == "--k" || arg.substr(0, 4) == "--k=")
            throw UsageError("unknown inspect option '" + std::string(arg) + "'");
        const TKindOption* kind = nullptr;
        for (const TKindOption& option : KindOptions)
            if (arg == option.name)
                kind = &option;
        if (kind == nullptr) {
            checkArguments.push_back(arg);
            continue;
        }
        if (kindName)
            throw UsageError(std::string(arg) + " and " + std::string(*kindName) + " exclude each other");
        kindName = kind->name;
        parsed.measurement.Kind = kind->kind;
        if (parsed.batch)
            continue;
        if (i + 1 >= arguments.size() || IsOption(arguments[i + 1]))
            throw UsageError(std::string(arg) + " needs its value and at least one reading");
        parameterText = arguments[++i];
        while (i + 1 < arguments.size() && !IsOption(arguments[i + 1]))
            parsed.readingTexts.push_back(arguments[++i]);
        if (parsed.readingTexts.empty())
            throw UsageError(std::string(arg) + " needs at least one reading after " + std::string(*parameterText));
    }
    if (!kindName && parsed.batch)
        throw UsageError("inspect --batch needs one of --span, --balls, --radial or --chord");
    if (!kindName)
        throw UsageError("inspect needs one of --span K, --balls D, --radial D or --chord HEIGHT with readings");

    // In a batch the inputs come with each line: eight empty texts stand in
    // for them, and any text on the command line makes one too many.
    if (parsed.batch)
        checkArguments.insert(checkArguments.end(), parsed.check.texts.size(), std::string_view());
    try {
        parsed.check = ParseCheckArguments(checkArguments, localeFormat);
    } catch (const UsageError& e) {
        const std::string_view message = e.what();
        if (message.substr(0, 14) != "check expects ")
            throw;
        if (parsed.batch)
            throw UsageError("inspect --batch reads its inputs from standard input and takes none on the command line");
        throw UsageError("inspect" + std::string(message.substr(5)));
    }
    if (parsed.batch)
        return parsed;
    const std::string option(*kindName);
    if (parsed.measurement.Kind == MeasurementKind::Span) {
        try {
            parsed.measurement.SpanTeeth = ParseIntegerText(*parameterText);
        } catch (const Exception&) {
            throw UsageError(option + " takes a whole number of teeth, not '" + std::string(*parameterText) + "'");
        }
        return parsed;
    }
    double value = 0;
    try {
        value = ParseNumberText(*parameterText, parsed.check.format);
    } catch (const Exception&) {
        throw UsageError(option + " takes a number, not '" + std::string(*parameterText) + "'");
    }
    if (parsed.measurement.Kind == MeasurementKind::Chordal)
        parsed.measurement.ChordalHeight = value;
    else
        parsed.measurement.BallDiameter = value;
    return parsed;
}

std::string_view InspectUsageText()
{
    return "Usage: gearspan-cli inspect Z MN ALPHA BETA FR XN ESS ESI\n"
           "           (--span K W... | --balls D M... | --radial D M... | --chord HEIGHT S...)\n"
           "           [--nominal] [--json] [check options]\n"
           "       gearspan-cli inspect --batch (--span | --balls | --radial | --chord)\n"
           "           [--nominal] [check options]\n"
           "\n"
           "From what was measured on a finished gear to its actual tooth thickness: for\n"
           "each reading the actual normal tooth-thickness deviation E_sn,act, the profile\n"
           "shift with that thickness x_act = x_n + E_sn,act/(2*m_n*tan(alpha_n)), the\n"
           "margins to the upper and lower limit and a verdict (inside, too thick, too\n"
           "thin); for several readings their mean and spread and the verdict of all; and\n"
           "the other check dimensions the gear shows at the mean deviation. The eight\n"
           "inputs are those of the span calculation, in the same order.\n"
           "\n"
           "One measured dimension, its readings following it up to the next option:\n"
           "  --span K W...           span W over K teeth\n"
           "  --balls D M...          dimension M_dK over two balls or pins of diameter D\n"
           "  --radial D M...         radial dimension M_rK over one ball, from the axis\n"
           "  --chord HEIGHT S...     chordal thickness S read with the caliper's height\n"
           "                          jaw set HEIGHT below the tip circle d_a\n"
           "\n"
           "Options:\n"
           "  --nominal               limits from E_ss and E_si alone, without the runout\n"
           "                          term 0.72*F_r\n"
           "  --json                  JSON for programs instead of the report\n"
           "  --ball D                ball of the M_dK shown at the mean deviation\n"
           "                          (default: the recommended size)\n"
           "  --tip-diameter D, --chamfer H, --root-form-diameter D, --basic-rack A|B|C|D,\n"
           "  --face-width B, --face-width-margin M, --decimal-mark C: as for check\n"
           "\n"
           "--batch: reads lines of tab-separated texts from standard input: the eight\n"
           "inputs, K (or D or HEIGHT) of the measurement named on the command line, and\n"
           "one or more readings. Writes one line per input line: the verdict of all\n"
           "readings (inside, too_thick, too_thin, too_thick_and_too_thin or\n"
           "not_computed), the mean E_sn,act, its spread, x_act of the mean, each\n"
           "reading's E_sn,act, and an error field, empty when every reading was computed.\n"
           "\n"
           "A reading exactly at a limit dimension is inside. The limits are those of\n"
           "check: W_max and W_min, M_dK at E_up and E_lo, and for a chord the chords at\n"
           "HEIGHT of teeth at E_up and E_lo.\n"
           "\n"
           "Exit status: 0 every reading computed (whatever its verdict), 1 an input or\n"
           "reading is not a number or a reading could not be computed (on any line), 2\n"
           "usage, input or output error.\n";
}

}  // namespace gearspan::cli
