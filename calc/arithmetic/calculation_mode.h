// The floating-point mode of the calculation, held for the lifetime of a
// scope: every public entry point of the library opens one, so a front end
// never touches the floating-point unit itself.
#pragma once

#include "arithmetic_faults.h"

#include <cstdint>

namespace gearspan {

// On construction saves the calling thread's control word and resets the
// unit into LoadedControlWord; on destruction, also when an error leaves the
// scope, loads the saved control word again. The exception flags are left
// clear. Where the working precision is emulated in software there is no
// unit, and the guard does nothing.
class CalculationModeGuard {
public:
    CalculationModeGuard() noexcept;
    ~CalculationModeGuard();
    CalculationModeGuard(const CalculationModeGuard&) = delete;
    CalculationModeGuard& operator=(const CalculationModeGuard&) = delete;

private:
    std::uint16_t callerControlWord_;
};

}  // namespace gearspan
