// The numbers that pass between the stages of one gear calculation.
#pragma once

#include <gearspan/gear_inputs.h>

#include <cstdint>

namespace gearspan {

// The result of the span stage. The stored cosine and sine of the pressure
// angle travel along because both deviations use exactly these values.
struct TSpanResults {
    std::int32_t SpanTeeth = 0;  // k
    double SpanLength = 0;       // W, not rounded
    double CosAlphaN = 0;        // cos α_n as stored
    double SinAlphaN = 0;        // sin α_n as stored
};

}  // namespace gearspan
