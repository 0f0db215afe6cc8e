// The numbers of the result records by stable key, in the order the reports
// list them, so that every front end names and orders them alike. A visitor
// is called as visit(key, value) for each.
//
// Example: VisitNumbers(row, SpanRowLengths, f) calls f("span", row.SpanLength),
// then f("largest_span", row.LargestSpan), … f("minimum_face_width", row.MinimumFaceWidth).
#pragma once

#include <gearspan/measurement_checks.h>

#include <cstddef>
#include <string_view>

namespace gearspan {

// A number of a record and its key.
template <class Record>
struct TNamedNumber {
    std::string_view key;
    double Record::*member;
};

// The lengths of a computed span row.
inline constexpr TNamedNumber<TSpanRow> SpanRowLengths[] = {
    {"span", &TSpanRow::SpanLength}, {"largest_span", &TSpanRow::LargestSpan},
    {"smallest_span", &TSpanRow::SmallestSpan}, {"measuring_diameter", &TSpanRow::MeasuringDiameter},
    {"largest_measuring_diameter", &TSpanRow::LargestMeasuringDiameter},
    {"smallest_measuring_diameter", &TSpanRow::SmallestMeasuringDiameter},
    {"minimum_face_width", &TSpanRow::MinimumFaceWidth}};

// The diameters and angles of computed gear data (angles in degrees).
inline constexpr TNamedNumber<TGearData> GearDimensions[] = {
    {"reference_diameter", &TGearData::ReferenceDiameter},
    {"transverse_pressure_angle", &TGearData::TransversePressureAngle},
    {"base_diameter", &TGearData::BaseDiameter}, {"base_helix_angle", &TGearData::BaseHelixAngle},
    {"shifted_reference_diameter", &TGearData::ShiftedReferenceDiameter},
    {"tip_diameter", &TGearData::TipDiameter}, {"usable_tip_diameter", &TGearData::UsableTipDiameter},
    {"root_form_diameter", &TGearData::RootFormDiameter}};

// Calls visit(key, value) for each number of `fields` in `record`.
template <class Record, std::size_t N, class Visit>
void VisitNumbers(const Record& record, const TNamedNumber<Record> (&fields)[N], Visit&& visit)
{
    for (const TNamedNumber<Record>& field : fields)
        visit(field.key, record.*field.member);
}

}  // namespace gearspan
