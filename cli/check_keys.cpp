#include "check_keys.h"

namespace gearspan::cli {

std::string_view StatusKey(CheckStatus status)
{
    switch (status) {
    case CheckStatus::Computed: return "computed";
    case CheckStatus::InvalidOperation: return "invalid_operation";
    case CheckStatus::DivisionByZero: return "division_by_zero";
    case CheckStatus::Overflow: return "overflow";
    case CheckStatus::TeethCountBelowOne: return "teeth_count_below_one";
    case CheckStatus::ModuleNotPositive: return "module_not_positive";
    case CheckStatus::GearDataFailed: return "gear_data_failed";
    case CheckStatus::SpanTeethBelowOne: return "span_teeth_below_one";
    case CheckStatus::InvalidBallDiameter: return "invalid_ball_diameter";
    case CheckStatus::NoBallSizeFits: return "no_ball_size_fits";
    case CheckStatus::ContactOutsideInvolute: return "contact_outside_involute";
    case CheckStatus::OptionNotFinite: return "option_not_finite";
    }
    return "unknown";
}

std::string_view RootFormKey(RootFormSource source)
{
    switch (source) {
    case RootFormSource::Given: return "given";
    case RootFormSource::ToolRackGiven: return "tool_rack";
    case RootFormSource::BasicRackA: return "basic_rack_a";
    case RootFormSource::BasicRackB: return "basic_rack_b";
    case RootFormSource::BasicRackC: return "basic_rack_c";
    case RootFormSource::BasicRackD: return "basic_rack_d";
    }
    return "unknown";
}

std::string_view SpanVerdictKey(SpanVerdict verdict)
{
    switch (verdict) {
    case SpanVerdict::Measurable: return "measurable";
    case SpanVerdict::ContactBelowRootForm: return "contact_below_root_form";
    case SpanVerdict::ContactAboveTip: return "contact_above_tip";
    case SpanVerdict::FaceTooNarrow: return "face_too_narrow";
    case SpanVerdict::NotComputed: return "not_computed";
    }
    return "unknown";
}

std::string_view SpanLimitKey(SpanLimit limit)
{
    switch (limit) {
    case SpanLimit::None: return "none";
    case SpanLimit::Nominal: return "nominal";
    case SpanLimit::Largest: return "largest";
    case SpanLimit::Smallest: return "smallest";
    }
    return "unknown";
}

std::string_view OriginKey(SpanRowOrigin origin)
{
    switch (origin) {
    case SpanRowOrigin::OneLess: return "one_less";
    case SpanRowOrigin::Request: return "request";
    case SpanRowOrigin::OneMore: return "one_more";
    case SpanRowOrigin::Extra: return "extra";
    case SpanRowOrigin::Aimed: return "aimed";
    }
    return "unknown";
}

std::string_view RecommendationKey(SpanRecommendation recommendation)
{
    switch (recommendation) {
    case SpanRecommendation::RequestTeethMeasurable: return "request_teeth_measurable";
    case SpanRecommendation::NeighbourMeasurable: return "neighbour_measurable";
    case SpanRecommendation::NoSpanMeasurable: return "no_span_measurable";
    case SpanRecommendation::SpanNotComputed: return "span_not_computed";
    }
    return "unknown";
}

std::string_view BallVerdictKey(BallVerdict verdict)
{
    switch (verdict) {
    case BallVerdict::Measurable: return "measurable";
    case BallVerdict::BallBelowTip: return "ball_below_tip";
    case BallVerdict::ContactBelowRootForm: return "contact_below_root_form";
    case BallVerdict::ContactAboveTip: return "contact_above_tip";
    case BallVerdict::NotComputed: return "not_computed";
    }
    return "unknown";
}

std::string_view BallSizeRuleKey(BallSizeRule rule)
{
    switch (rule) {
    case BallSizeRule::Given: return "given";
    case BallSizeRule::AimedSizePasses: return "aimed_size_passes";
    case BallSizeRule::NearestSizePasses: return "nearest_size_passes";
    case BallSizeRule::NoSizePasses: return "no_size_passes";
    }
    return "unknown";
}

std::string_view ToleranceWarningKey(ToleranceWarning warning)
{
    switch (warning) {
    case ToleranceWarning::None: return "none";
    case ToleranceWarning::UsedUpByRunout: return "used_up_by_runout";
    }
    return "unknown";
}

std::string_view TipWarningKey(TipWarning warning)
{
    switch (warning) {
    case TipWarning::None: return "none";
    case TipWarning::Narrow: return "narrow";
    case TipWarning::Pointed: return "pointed";
    case TipWarning::NotComputed: return "not_computed";
    }
    return "unknown";
}

std::string_view UndercutWarningKey(UndercutWarning warning)
{
    switch (warning) {
    case UndercutWarning::None: return "none";
    case UndercutWarning::BelowLimit: return "below_limit";
    }
    return "unknown";
}

}  // namespace gearspan::cli
