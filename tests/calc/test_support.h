// Helpers shared by the calculation tests.
#pragma once

#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/extended.h"
#include "arithmetic/float_text.h"
#include "gear_records.h"
#include "span_calculation.h"

#include <gearspan/gearspan.h>

#include "bit_comparison.h"
#include "gear_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gearspan::testing {

// Doubles compared bit for bit (so 0.0 and -0.0 differ).
inline ::testing::AssertionResult SameBits(double expected, double actual)
{
    if (SameBitPattern(expected, actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << BitDifference(expected, actual);
}

// What one request did: the texts it delivered, in order, and the error
// that ended it, if any.
struct RequestOutcome {
    std::vector<std::string> results;
    std::string errorClass;  // empty when all six were delivered
    std::string message;
};

inline RequestOutcome RunRequest(const std::array<const char*, 8>& texts, NumberFormat format = {})
{
    RequestOutcome outcome;
    TInputTexts input;
    for (std::size_t i = 0; i < 8; ++i)
        input[i] = texts[i];
    std::size_t expectedField = 0;
    try {
        CalculateFromTexts(input, format, [&](ResultField field, std::string_view text) {
            EXPECT_EQ(static_cast<std::size_t>(field), expectedField++) << "results must arrive in order";
            outcome.results.emplace_back(text);
        });
    } catch (const Exception& e) {
        outcome.errorClass = e.ClassName();
        outcome.message = e.Message();
    }
    return outcome;
}

inline constexpr NumberFormat Comma{','};

}  // namespace gearspan::testing
