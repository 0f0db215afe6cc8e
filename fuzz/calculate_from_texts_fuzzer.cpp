// CalculateFromTexts on eight arbitrary texts: after the mark byte, the input
// is split on '\n' into the texts z, m_n, α_n, β, F_r, x_n, E_ss, E_si (the
// eighth takes the rest). A request either delivers results 1 to 6 in order,
// or delivers results 1 to n and then raises exactly one error whose class,
// message and n agree with the fault table; the same texts give the same
// outcome twice in a row, and the unit is back in the calculation's mode.
#include "fuzz_check.h"

#include <optional>
#include <typeinfo>
#include <vector>

namespace {

using gearspan::fuzz::Quoted;

struct Outcome {
    std::vector<std::string> results;
    std::string errorClass;  // empty when all six results were delivered
    std::string message;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const gearspan::TInputTexts& texts)
{
    std::string out;
    for (const std::string_view t : texts)
        out += Quoted(t) + " ";
    return out;
}

Outcome Run(const gearspan::TInputTexts& texts, gearspan::NumberFormat format)
{
    Outcome outcome;
    const auto write = [&](gearspan::ResultField field, std::string_view text) {
        const int position = static_cast<int>(field) + 1;
        FUZZ_REQUIRE(position == static_cast<int>(outcome.results.size()) + 1,
                     "result " + std::to_string(position) + " out of order for " + Describe(texts));
        outcome.results.emplace_back(text);
    };
    try {
        gearspan::CalculateFromTexts(texts, format, write);
    } catch (const gearspan::Exception& error) {
        // Exactly the class, not a subclass: each is named in the error box.
        outcome.errorClass = error.ClassName();
        outcome.message = error.Message();
        const std::type_info& type = typeid(error);
        FUZZ_REQUIRE((type == typeid(gearspan::EConvertError) && outcome.errorClass == "EConvertError") ||
                         (type == typeid(gearspan::EInvalidOp) && outcome.errorClass == "EInvalidOp") ||
                         (type == typeid(gearspan::EZeroDivide) && outcome.errorClass == "EZeroDivide") ||
                         (type == typeid(gearspan::EOverflow) && outcome.errorClass == "EOverflow"),
                     "error class " + outcome.errorClass + " for " + Describe(texts));
    } catch (...) {
        gearspan::fuzz::Fail("only calculation errors are raised", "other exception for " + Describe(texts));
    }
    gearspan::fuzz::RequireCalculationMode("CalculateFromTexts");
    return outcome;
}

// What converting the texts one by one must end with: the conversion error
// of the first bad text, or the overflow of the first value beyond the
// double range, or nothing.
struct ConversionEnd {
    std::string errorClass;
    std::string message;
};
std::optional<ConversionEnd> ExpectedConversionEnd(const gearspan::TInputTexts& texts, gearspan::NumberFormat format)
{
    try {
        gearspan::ParseIntegerText(texts[0]);
        for (std::size_t i = 1; i < texts.size(); ++i)
            static_cast<void>(Store(gearspan::ParseFloatText(texts[i], format)));  // hidden friend
    } catch (const gearspan::Exception& error) {
        return ConversionEnd{error.ClassName(), error.Message()};
    }
    return std::nullopt;
}

// A shown number: no infinity, NaN or "-0", reads back as a number, and in
// fixed form has at most four decimals (it was rounded to four places).
template <typename Context>
void RequireShownNumber(const std::string& text, char mark, const Context& context)
{
    FUZZ_REQUIRE(text != "-0" && text.find('N') == std::string::npos, context());
    try {
        static_cast<void>(gearspan::ParseFloatText(text, gearspan::NumberFormat{mark}));
    } catch (const gearspan::Exception&) {
        gearspan::fuzz::Fail("a result reads back", context());
    }
    const std::size_t markAt = text.find(mark);
    if (markAt != std::string::npos && text.find('E') == std::string::npos)
        FUZZ_REQUIRE(text.size() - markAt - 1 <= 4, context());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gearspan::ResetFloatingPointUnit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char mark = gearspan::fuzz::DecimalMarkFromByte(data[0]);
    const gearspan::NumberFormat format{mark};
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    gearspan::TInputTexts texts{};
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::size_t end = rest.find('\n');
        texts[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    texts[7] = rest;
    const auto inputs = [&] { return Describe(texts) + "with mark '" + mark + "'"; };

    const Outcome outcome = Run(texts, format);
    const std::size_t delivered = outcome.results.size();
    const std::optional<ConversionEnd> conversion = ExpectedConversionEnd(texts, format);

    if (conversion) {
        FUZZ_REQUIRE(delivered == 0 && outcome.errorClass == conversion->errorClass &&
                         outcome.message == conversion->message,
                     inputs() + ": expected " + conversion->errorClass + " " + conversion->message + ", got " +
                         std::to_string(delivered) + " results and " + outcome.errorClass + " " + outcome.message);
    } else if (!outcome.errorClass.empty()) {
        // Arithmetic faults: invalid operation in the span, in any rounding
        // or in an input; division by zero only in the span; overflow only
        // at a store (span, upper or lower deviation).
        const std::string& c = outcome.errorClass;
        const bool allowed = (c == "EInvalidOp" && outcome.message == "无效的浮点值指针操作" && delivered != 1) ||
                             (c == "EZeroDivide" && outcome.message == "浮点指针被 0 除" && delivered == 0) ||
                             (c == "EOverflow" && outcome.message == "浮点指针溢出" &&
                              (delivered == 0 || delivered == 2 || delivered == 3));
        FUZZ_REQUIRE(allowed, inputs() + ": " + c + " " + Quoted(outcome.message) + " after " +
                                  std::to_string(delivered) + " results");
    } else {
        FUZZ_REQUIRE(delivered == 6, inputs() + ": ended without error after " + std::to_string(delivered));
    }

    for (std::size_t i = 0; i < delivered; ++i) {
        const auto context = [&] {
            return inputs() + ": result " + std::to_string(i + 1) + " " + Quoted(outcome.results[i]);
        };
        if (i == 1) {
            // k, written as an integer text.
            std::int32_t k = 0;
            try {
                k = gearspan::ParseIntegerText(outcome.results[i]);
            } catch (const gearspan::Exception&) {
                gearspan::fuzz::Fail("k reads back as an integer", context());
            }
            FUZZ_REQUIRE(gearspan::FormatIntegerText(k) == outcome.results[i], context());
        } else {
            RequireShownNumber(outcome.results[i], mark, context);
        }
    }

    // Nothing survives a request, a failed one included.
    const Outcome again = Run(texts, format);
    FUZZ_REQUIRE(again == outcome, inputs() + ": a second request with the same texts ended differently");
    return 0;
}
