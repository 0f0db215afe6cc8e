#include "check_arguments.h"

#include "command_line.h"

#include <gearspan/errors.h>
#include <gearspan/number_text.h>

#include <string>
#include <utility>

namespace gearspan::cli {

namespace {

// Options that take a value, as given, to be read once the decimal mark is known.
struct TOptionTexts {
    std::vector<std::string_view> spanTeeth;
    std::optional<std::string_view> tipDiameter, rootFormDiameter, basicRack, faceWidth, ball, chamfer,
        faceWidthMargin, decimalMark;
};

double NumberOption(std::string_view option, std::string_view text, NumberFormat format)
{
    try {
        return ParseNumberText(text, format);
    } catch (const Exception&) {
        throw UsageError(std::string(option) + " takes a number, not '" + std::string(text) + "'");
    }
}

std::int32_t IntegerOption(std::string_view option, std::string_view text)
{
    try {
        return ParseIntegerText(text);
    } catch (const Exception&) {
        throw UsageError(std::string(option) + " takes a whole number, not '" + std::string(text) + "'");
    }
}

BasicRackProfile RackOption(std::string_view text)
{
    if (text == "A")
        return BasicRackProfile::A;
    if (text == "B")
        return BasicRackProfile::B;
    if (text == "C")
        return BasicRackProfile::C;
    if (text == "D")
        return BasicRackProfile::D;
    throw UsageError("--basic-rack takes A, B, C or D, not '" + std::string(text) + "'");
}

}  // namespace

TCheckArguments ParseCheckArguments(const std::vector<std::string_view>& arguments, NumberFormat localeFormat)
{
    TCheckArguments parsed;
    TOptionTexts texts;
    std::vector<std::string_view> inputs;
    const std::pair<std::string_view, std::optional<std::string_view>*> valueOptions[] = {
        {"--tip-diameter", &texts.tipDiameter}, {"--root-form-diameter", &texts.rootFormDiameter},
        {"--basic-rack", &texts.basicRack},     {"--face-width", &texts.faceWidth},
        {"--ball", &texts.ball},                {"--chamfer", &texts.chamfer},
        {"--face-width-margin", &texts.faceWidthMargin}, {"--decimal-mark", &texts.decimalMark},
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            parsed.help = true;
            return parsed;
        }
        if (arg == "--json") {
            parsed.output = CheckOutput::Json;
            continue;
        }
        if (arg == "--nominal") {
            parsed.options.Limits = LimitSystem::Nominal;
            continue;
        }
        // "--name value" or "--name=value".
        std::optional<std::string_view> value;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 >= arguments.size())
                throw UsageError(std::string(arg) + " needs a value");
            return arguments[++i];
        };
        if (arg == "--k") {
            texts.spanTeeth.push_back(takeValue());
            continue;
        }
        bool known = false;
        for (const auto& [name, slot] : valueOptions) {
            if (arg == name) {
                *slot = takeValue();
                known = true;
                break;
            }
        }
        if (!known)
            throw UsageError("unknown check option '" + std::string(arguments[i]) + "'");
    }

    if (inputs.size() != parsed.texts.size())
        throw UsageError("check expects 8 input texts, got " + std::to_string(inputs.size()));
    for (std::size_t i = 0; i < inputs.size(); ++i)
        parsed.texts[i] = inputs[i];
    if (texts.rootFormDiameter && texts.basicRack)
        throw UsageError("--root-form-diameter and --basic-rack exclude each other");

    parsed.format = texts.decimalMark ? NumberFormat{DecimalMarkFrom(*texts.decimalMark)} : localeFormat;
    const NumberFormat format = parsed.format;
    TMeasurementOptions& options = parsed.options;
    for (const std::string_view k : texts.spanTeeth)
        options.ExtraSpanTeeth.push_back(IntegerOption("--k", k));
    if (texts.tipDiameter)
        options.TipDiameter = NumberOption("--tip-diameter", *texts.tipDiameter, format);
    if (texts.rootFormDiameter)
        options.RootFormDiameter = NumberOption("--root-form-diameter", *texts.rootFormDiameter, format);
    if (texts.basicRack)
        options.BasicRack = RackOption(*texts.basicRack);
    if (texts.faceWidth)
        options.FaceWidth = NumberOption("--face-width", *texts.faceWidth, format);
    if (texts.ball)
        options.BallDiameter = NumberOption("--ball", *texts.ball, format);
    if (texts.chamfer)
        options.ChamferAllowance = NumberOption("--chamfer", *texts.chamfer, format);
    if (texts.faceWidthMargin)
        options.FaceWidthMargin = NumberOption("--face-width-margin", *texts.faceWidthMargin, format);
    return parsed;
}

std::string_view CheckUsageText()
{
    return "Usage: gearspan-cli check Z MN ALPHA BETA FR XN ESS ESI [options]\n"
           "\n"
           "Whether the span W of the gear can be measured, the measurement over two balls\n"
           "or pins, and the chordal tooth thickness. The eight inputs are those of the\n"
           "span calculation, in the same order.\n"
           "\n"
           "Options:\n"
           "  --k K                   add a row for K teeth to the span table (repeatable);\n"
           "                          the table always holds k-1, k and k+1 of the request\n"
           "                          (when its k cannot be computed, of the k that touches\n"
           "                          nearest the circle the recommended ball aims at)\n"
           "  --tip-diameter D        tip diameter d_a (default d + 2*m_n*(1 + x_n))\n"
           "  --chamfer H             radial tip chamfer: contacts must lie within d_a - 2H\n"
           "  --root-form-diameter D  root form diameter d_Ff, given directly\n"
           "  --basic-rack A|B|C|D    or d_Ff from generation by this ISO 53 basic rack\n"
           "                          (default A)\n"
           "  --face-width B          face width b, checked against the caliper's footprint\n"
           "  --face-width-margin M   added to W*|sin(beta_b)| for the least face width\n"
           "                          (default 5, for lengths in mm)\n"
           "  --ball D                ball or pin diameter (default: the recommended size:\n"
           "                          the one aimed to touch on d + 2*x_n*m_n, or midway up\n"
           "                          the usable involute, rounded to 0.01 when that passes\n"
           "                          the checks at the nominal thickness and both limits,\n"
           "                          else the nearest 0.01 step that does; the report\n"
           "                          says when no size does)\n"
           "  --nominal               limits from E_ss and E_si alone, without the runout\n"
           "                          term 0.72*F_r\n"
           "  --json                  JSON for programs instead of the report; its numbers\n"
           "                          always use \".\" and are the shortest texts that read\n"
           "                          back as the same doubles\n"
           "  --decimal-mark C        decimal separator of inputs, option values and report\n"
           "\n"
           "The report rounds lengths and angles to four places and uses the decimal\n"
           "separator of the locale (LC_ALL, LC_NUMERIC, LANG) unless --decimal-mark is\n"
           "given. Angles are in degrees.\n"
           "\n"
           "Warnings: the runout term uses up the tolerance (W_max < W_min), a pointed or\n"
           "nearly pointed tip (normal tooth thickness at the tip s_an <= 0.2*m_n), a\n"
           "profile shift below the undercut limit x_min of the generating rack.\n"
           "\n"
           "Exit status: 0 every section computed (whatever its verdicts), 1 an input is\n"
           "not a number, a section or the calculated k could not be computed, 2 usage or\n"
           "output error.\n";
}

}  // namespace gearspan::cli
