// The inspection of a finished gear as JSON, for programs.
#pragma once

#include <gearspan/gear_inputs.h>
#include <gearspan/inspection.h>

#include <string>

namespace gearspan::cli {

// One JSON object: the inputs, the limit system, the gear data, the
// measurement, and the inspection with its limits, a member per reading,
// the summary and the dimensions at the mean deviation. Every part has a
// "status" ("computed" or why not, with a "message"); values that were not
// computed are left out. Numbers always with ".".
std::string InspectJson(const TGearInputs& inputs, const TMeasurement& measurement, const TInspection& inspection);

}  // namespace gearspan::cli
