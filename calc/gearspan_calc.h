// The calculation subsystem in one include, for front ends.
#pragma once

#include "arithmetic_faults.h"
#include "calculation_request.h"
#include "decimal_mark.h"
#include "errors.h"
#include "float_text.h"
#include "gear_records.h"
#include "integer_text.h"
#include "span_calculation.h"
