// An independent evaluation of one calculation request with MPFR: every
// working-precision operation is an MPFR operation at 64 bits, rounded to
// nearest, inside the exponent range of the 80-bit format with its
// subnormals; every store is a rounding to 53 bits inside the double range.
// Faults are detected from the operands and results, step by step, and end
// the evaluation where the request would end.
//
// Shares nothing with the production arithmetic but the input record.
#pragma once

#include "gear_records.h"

#include <cstdint>
#include <optional>

namespace gearspan::reference {

enum class Fault { None, InvalidOperation, DivisionByZero, Overflow };

const char* FaultName(Fault fault) noexcept;

// The stored values of the span calculation on the way to k and W.
struct SpanSteps {
    double cos_an = 0, sin_an = 0, tan_an = 0, cos_b = 0, tan_at = 0, alpha_t = 0, inv_at = 0, cos_at = 0;
    double cos_bb = 0, c = 0, s = 0, tan_ax = 0, G = 0;
};

// Everything one request computes, as far as it gets. Values the request
// never reached stay zero.
struct RequestEvaluation {
    Fault fault = Fault::None;
    const char* faultPoint = "";  // where the fault arose, for the record
    int delivered = 0;            // result texts delivered; 6 without a fault
    bool spanCompleted = false;   // the span calculation returned
    SpanSteps steps;              // as far as the span calculation got
    std::int32_t k = 0;
    double W = 0, cos_an = 0, sin_an = 0;
    double W_r = 0;
    double E_ws = 0, E_ws_r = 0;
    double E_wi = 0, E_wi_r = 0;
    double W_max = 0, W_min = 0;
};

// The request from its eight stored inputs on.
RequestEvaluation EvaluateRequest(const TGearInputs& inputs);

struct RoundingEvaluation {
    Fault fault = Fault::None;
    double value = 0;
};

// The display rounding to four decimal places on its own.
RoundingEvaluation EvaluateRoundToFourPlaces(double v);

// The store of a parsed input given by the fields of its 80-bit value;
// std::nullopt when the store overflows.
std::optional<double> EvaluateInputStore(bool negative, std::uint16_t biasedExponent, std::uint64_t significand);

}  // namespace gearspan::reference
