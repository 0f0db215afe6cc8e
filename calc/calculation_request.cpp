#include "calculation_request.h"

#include "extended.h"
#include "float_text.h"
#include "gear_records.h"
#include "integer_text.h"
#include "span_calculation.h"

#include <cstdint>

namespace gearspan {

namespace {

// s rounded to the nearest integer, ties to even; |s| < 10000. Done on exact
// integer and fraction parts, so no rounding mode is involved.
std::int64_t RoundHalfEven(double s)
{
    const std::int64_t t = static_cast<std::int64_t>(s);  // toward zero, exact
    const double r = s - static_cast<double>(t);          // exact
    if (r > 0.5 || (r == 0.5 && (t & 1) != 0))
        return t + 1;
    if (r < -0.5 || (r == -0.5 && (t & 1) != 0))
        return t - 1;
    return t;
}

// A parsed text rounded to the double of its input field.
double StoredInput(std::string_view text)
{
    return Store(ParseFloatText(text));
}

}  // namespace

double RoundToFourPlaces(double v)
{
    const Extended V = v;
    const std::int64_t i = Trunc(V);
    const Extended whole = Stored(i);              // exact
    const Extended f = V - i;                      // fractional part, exact, with the sign of v
    const double scaled = Store(f * 10000);        // the product is exact; one rounding here
    const std::int64_t n = RoundHalfEven(scaled);
    const Extended part = Stored(Extended(n) / 10000);
    return Store(whole + part);
}

void CalculateFromTexts(const TInputTexts& texts, const TWriteResult& WriteResult)
{
    TGearInputs inputs;
    inputs.TeethCount = ParseIntegerText(texts[0]);
    inputs.NormalModule = StoredInput(texts[1]);
    inputs.NormalPressureAngle = StoredInput(texts[2]);
    inputs.HelixAngle = StoredInput(texts[3]);
    inputs.RadialRunout = StoredInput(texts[4]);
    inputs.ProfileShift = StoredInput(texts[5]);
    inputs.UpperThicknessDeviation = StoredInput(texts[6]);
    inputs.LowerThicknessDeviation = StoredInput(texts[7]);

    const TSpanResults span = CalculateSpan(inputs);
    const double W = span.SpanLength;
    const double W_r = RoundToFourPlaces(W);
    WriteResult(1, FormatFloatText(W_r));
    WriteResult(2, FormatIntegerText(span.SpanTeeth));

    const double E_ws_r = RoundToFourPlaces(CalculateUpperDeviation(inputs, span));
    WriteResult(3, FormatFloatText(E_ws_r));
    const double E_wi_r = RoundToFourPlaces(CalculateLowerDeviation(inputs, span));
    WriteResult(4, FormatFloatText(E_wi_r));

    const double W_max = RoundToFourPlaces(Store(Extended(W) + E_ws_r));
    WriteResult(5, FormatFloatText(W_max));
    const double W_min = RoundToFourPlaces(Store(Extended(W) + E_wi_r));
    WriteResult(6, FormatFloatText(W_min));
}

}  // namespace gearspan
