// One calculation request: eight input texts in, six result texts out,
// as three steps that a front end may also call one by one:
//   ParseGearInputs → ComputeRequest → FormatResult.
//
// Reentrant: nothing is kept between calls and nothing is shared between
// threads, so requests may run on several threads at once, each with its own
// NumberFormat. Every call sets the floating-point mode of the calculation on
// its own thread and gives the caller's mode back before it returns or
// throws; a front end never touches the floating-point unit.
//
// Example: the spur gear {"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}
// (z, m_n, α_n, β, F_r, x_n, E_ss, E_si) with the mark "." delivers
//   SpanLength "32.2579", SpanTeeth "4", UpperDeviation "-0.1063",
//   LowerDeviation "-0.1756", LargestSpan "32.1516", SmallestSpan "32.0823";
// the helical gear {"30", "3", "20", "15", "0,05", "0,2", "-0,1", "-0,2"} with
// the mark "," delivers "41,6557", "5", "-0,1063", "-0,1756", "41,5494", "41,4801".
#pragma once

#include <gearspan/gear_inputs.h>
#include <gearspan/number_format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace gearspan {

// The six results, in the order in which a request delivers them.
enum class ResultField {
    SpanLength,      // W over k teeth, rounded to four places
    SpanTeeth,       // k, the number of teeth to span
    UpperDeviation,  // E_ws
    LowerDeviation,  // E_wi
    LargestSpan,     // W + E_ws
    SmallestSpan,    // W + E_wi
};
inline constexpr std::array<ResultField, 6> AllResultFields = {
    ResultField::SpanLength,     ResultField::SpanTeeth,   ResultField::UpperDeviation,
    ResultField::LowerDeviation, ResultField::LargestSpan, ResultField::SmallestSpan,
};

// The input texts in the order z, m_n, α_n, β, F_r, x_n, E_ss, E_si.
using TInputTexts = std::array<std::string_view, 8>;

// The caller's output operation: shows `text` as the result `field`.
using TWriteResult = std::function<void(ResultField field, std::string_view text)>;

// Reads the eight texts in order. The first text that is not a number
// raises EConvertError naming it; a value beyond the double range raises
// EOverflow.
// Example: with "3x" as m_n, EConvertError "'3x' is 不是一个有效的浮点值";
// with "1e400", EOverflow "浮点指针溢出".
TGearInputs ParseGearInputs(const TInputTexts& texts, NumberFormat format);

// The six results of one gear, each rounded to four places as shown.
// A fault ends the calculation: the results computed before it, in delivery
// order, stand (DeliveredCount of them), and Fault holds the error (an
// EMathError) that a text request would raise.
struct TRequestResults {
    double SpanLength = 0;
    std::int32_t SpanTeeth = 0;
    double UpperDeviation = 0;
    double LowerDeviation = 0;
    double LargestSpan = 0;
    double SmallestSpan = 0;
    std::size_t DeliveredCount = 0;
    std::exception_ptr Fault;

    bool Has(ResultField field) const noexcept { return static_cast<std::size_t>(field) < DeliveredCount; }
};

// Computes the six results. Never throws a calculation error: a fault is
// returned in the result.
// Example: the spur gear above gives SpanLength 32.2579, SpanTeeth 4,
// UpperDeviation -0.1063, LowerDeviation -0.1756, LargestSpan 32.1516,
// SmallestSpan 32.0823 (each the double nearest), DeliveredCount 6; with
// z = 0, DeliveredCount 0 and Fault holds EInvalidOp "无效的浮点值指针操作".
TRequestResults ComputeRequest(const TGearInputs& inputs);

// The text of one result as a result box shows it. `field` must be one that
// the results hold (results.Has(field)).
// Example: UpperDeviation of the spur gear above with the mark "," is "-0,1063".
std::string FormatResult(const TRequestResults& results, ResultField field, NumberFormat format);

// The whole request: reads the texts, computes, then delivers each computed
// result through WriteResult in delivery order, and finally raises the fault
// that ended the calculation, if any. A text error is raised before anything
// is delivered. Keeps no state.
void CalculateFromTexts(const TInputTexts& texts, NumberFormat format, const TWriteResult& WriteResult);

}  // namespace gearspan
