#include "inspect_keys.h"

namespace gearspan::cli {

std::string_view MeasurementKindKey(MeasurementKind kind)
{
    switch (kind) {
    case MeasurementKind::Span: return "span";
    case MeasurementKind::OverBalls: return "balls";
    case MeasurementKind::Radial: return "radial";
    case MeasurementKind::Chordal: return "chord";
    }
    return "unknown";
}

std::string_view InspectionStatusKey(InspectionStatus status)
{
    switch (status) {
    case InspectionStatus::Computed: return "computed";
    case InspectionStatus::InvalidOperation: return "invalid_operation";
    case InspectionStatus::DivisionByZero: return "division_by_zero";
    case InspectionStatus::Overflow: return "overflow";
    case InspectionStatus::GearDataFailed: return "gear_data_failed";
    case InspectionStatus::NoReadings: return "no_readings";
    case InspectionStatus::SpanTeethBelowOne: return "span_teeth_below_one";
    case InspectionStatus::InvalidBallDiameter: return "invalid_ball_diameter";
    case InspectionStatus::InvalidChordalHeight: return "invalid_chordal_height";
    case InspectionStatus::ReadingNotPositive: return "reading_not_positive";
    case InspectionStatus::SpanBelowFewerTeeth: return "span_below_fewer_teeth";
    case InspectionStatus::SpanAboveMoreTeeth: return "span_above_more_teeth";
    case InspectionStatus::BallCannotSeat: return "ball_cannot_seat";
    case InspectionStatus::ContactOutsideInvolute: return "contact_outside_involute";
    case InspectionStatus::ChordOutsideInvolute: return "chord_outside_involute";
    case InspectionStatus::LimitsNotComputed: return "limits_not_computed";
    }
    return "unknown";
}

std::string_view InspectionVerdictKey(InspectionVerdict verdict)
{
    switch (verdict) {
    case InspectionVerdict::Inside: return "inside";
    case InspectionVerdict::TooThick: return "too_thick";
    case InspectionVerdict::TooThin: return "too_thin";
    case InspectionVerdict::TooThickAndTooThin: return "too_thick_and_too_thin";
    case InspectionVerdict::NotComputed: return "not_computed";
    }
    return "unknown";
}

}  // namespace gearspan::cli
