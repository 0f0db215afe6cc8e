// Arithmetic faults as the status of a section instead of an error.
#pragma once

#include <gearspan/errors.h>
#include <gearspan/measurement_checks.h>

namespace gearspan {

// Runs `compute`, which returns its own status; an arithmetic fault it
// raises becomes the status instead.
template <typename Compute>
CheckStatus StatusOf(Compute&& compute)
{
    try {
        return compute();
    } catch (const EZeroDivide&) {
        return CheckStatus::DivisionByZero;
    } catch (const EOverflow&) {
        return CheckStatus::Overflow;
    } catch (const EMathError&) {
        return CheckStatus::InvalidOperation;
    }
}

}  // namespace gearspan
