// The stable keys of the result enums and the shown form of a checks'
// number: the texts that machine-readable output and the page rely on.
#include <gearspan/number_text.h>
#include <gearspan/result_keys.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gearspan::testing {
namespace {

TEST(ResultKeys, AreStableSnakeCaseNamesAndUnknownOutsideTheEnum)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {Key(CheckStatus::Computed), "computed"},
        {Key(CheckStatus::DivisionByZero), "division_by_zero"},
        {Key(CheckStatus::OptionNotFinite), "option_not_finite"},
        {Key(RootFormSource::ToolRackGiven), "tool_rack"},
        {Key(RootFormSource::BasicRackD), "basic_rack_d"},
        {Key(SpanVerdict::ContactBelowRootForm), "contact_below_root_form"},
        {Key(SpanLimit::Smallest), "smallest"},
        {Key(SpanRowOrigin::OneLess), "one_less"},
        {Key(SpanRecommendation::NoSpanMeasurable), "no_span_measurable"},
        {Key(BallVerdict::BallBelowTip), "ball_below_tip"},
        {Key(BallSizeRule::NearestSizePasses), "nearest_size_passes"},
        {Key(ToleranceWarning::UsedUpByRunout), "used_up_by_runout"},
        {Key(TipWarning::Pointed), "pointed"},
        {Key(UndercutWarning::BelowLimit), "below_limit"},
        {Key(MeasurementKind::Chordal), "chord"},
        {Key(InspectionStatus::SpanAboveMoreTeeth), "span_above_more_teeth"},
        {Key(InspectionVerdict::TooThickAndTooThin), "too_thick_and_too_thin"},
        {Key(static_cast<CheckStatus>(99)), "unknown"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(expected, key);
}

TEST(FormatShownNumber, FourPlacesWhereTheRoundingCanBeTakenElseUnrounded)
{
    const std::pair<double, std::string> cases[] = {
        {12.34567, "12.3457"},
        {-0.00004, "0"},
        {2.5, "2.5"},
        {1e19, "1E19"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(expected, FormatShownNumber(value, NumberFormat{'.'})) << value;
    EXPECT_EQ("12,3457", FormatShownNumber(12.34567, NumberFormat{','}));
}

}  // namespace
}  // namespace gearspan::testing
