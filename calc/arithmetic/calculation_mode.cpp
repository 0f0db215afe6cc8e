/*
 * Saves the caller's control word in the initialiser, before the body's reset can replace it, for
 * the destructor.
 */
#include "calculation_mode.h"

#include "extended.h"

namespace gearspan {

CalculationModeGuard::CalculationModeGuard() noexcept : callerControlWord_(SaveWorkingPrecisionControlWord())
{
    ResetFloatingPointUnit();
}

CalculationModeGuard::~CalculationModeGuard() { LoadWorkingPrecisionControlWord(callerControlWord_); }

}  // namespace gearspan
