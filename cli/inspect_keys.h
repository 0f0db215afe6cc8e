// Short snake_case names of the inspection's kinds, states and verdicts, for
// machine-readable output.
#pragma once

#include <gearspan/inspection.h>

#include <string_view>

namespace gearspan::cli {

std::string_view MeasurementKindKey(MeasurementKind kind);
std::string_view InspectionStatusKey(InspectionStatus status);
std::string_view InspectionVerdictKey(InspectionVerdict verdict);

}  // namespace gearspan::cli
