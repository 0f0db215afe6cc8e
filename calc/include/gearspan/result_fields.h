// The numbers of the result records by stable key, in the order the reports
// list them, so that every front end names and orders them alike. A visitor
// is called as visit(key, value) for each.
//
// Example: VisitLengths(row, f) calls f("span", row.SpanLength), then
// f("largest_span", row.LargestSpan), … f("minimum_face_width", row.MinimumFaceWidth).
#pragma once

#include <gearspan/measurement_checks.h>

#include <string_view>

namespace gearspan {

// The lengths of a computed span row.
template <class Visit>
void VisitLengths(const TSpanRow& row, Visit&& visit)
{
    visit(std::string_view("span"), row.SpanLength);
    visit(std::string_view("largest_span"), row.LargestSpan);
    visit(std::string_view("smallest_span"), row.SmallestSpan);
    visit(std::string_view("measuring_diameter"), row.MeasuringDiameter);
    visit(std::string_view("largest_measuring_diameter"), row.LargestMeasuringDiameter);
    visit(std::string_view("smallest_measuring_diameter"), row.SmallestMeasuringDiameter);
    visit(std::string_view("minimum_face_width"), row.MinimumFaceWidth);
}

// The diameters and angles of computed gear data (angles in degrees).
template <class Visit>
void VisitDimensions(const TGearData& gear, Visit&& visit)
{
    visit(std::string_view("reference_diameter"), gear.ReferenceDiameter);
    visit(std::string_view("transverse_pressure_angle"), gear.TransversePressureAngle);
    visit(std::string_view("base_diameter"), gear.BaseDiameter);
    visit(std::string_view("base_helix_angle"), gear.BaseHelixAngle);
    visit(std::string_view("shifted_reference_diameter"), gear.ShiftedReferenceDiameter);
    visit(std::string_view("tip_diameter"), gear.TipDiameter);
    visit(std::string_view("usable_tip_diameter"), gear.UsableTipDiameter);
    visit(std::string_view("root_form_diameter"), gear.RootFormDiameter);
}

}  // namespace gearspan
