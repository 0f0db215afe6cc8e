// One calculation request: eight input texts in, six result texts out.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace gearspan {

// The caller's output operation: stores `text` as result number `position`
// (1 to 6: W, k, E_ws, E_wi, largest W, smallest W).
using TWriteResult = std::function<void(int position, std::string_view text)>;

// The input texts in the order z, m_n, α_n, β, F_r, x_n, E_ss, E_si.
using TInputTexts = std::array<std::string_view, 8>;

// Converts the texts, computes the gear and delivers each result through
// WriteResult the moment it is known, in the order 1 … 6. The first error
// (EConvertError or an arithmetic fault) ends the request; the results
// delivered before it stand. Keeps no state.
void CalculateFromTexts(const TInputTexts& texts, const TWriteResult& WriteResult);

// The display rounding of every shown number: to four decimal places, the
// decision taken on the double nearest the scaled fraction, ties to even.
// Raises an invalid-operation fault when v truncated does not fit 64 bits.
double RoundToFourPlaces(double v);

}  // namespace gearspan
