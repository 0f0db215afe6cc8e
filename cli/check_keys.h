// Short snake_case names of the measurement checks' states and verdicts,
// for machine-readable output.
#pragma once

#include <gearspan/measurement_checks.h>

#include <string_view>

namespace gearspan::cli {

std::string_view StatusKey(CheckStatus status);
std::string_view RootFormKey(RootFormSource source);
std::string_view SpanVerdictKey(SpanVerdict verdict);
std::string_view SpanLimitKey(SpanLimit limit);
std::string_view OriginKey(SpanRowOrigin origin);
std::string_view RecommendationKey(SpanRecommendation recommendation);
std::string_view BallVerdictKey(BallVerdict verdict);
std::string_view BallSizeRuleKey(BallSizeRule rule);
std::string_view ToleranceWarningKey(ToleranceWarning warning);
std::string_view TipWarningKey(TipWarning warning);
std::string_view UndercutWarningKey(UndercutWarning warning);

}  // namespace gearspan::cli
