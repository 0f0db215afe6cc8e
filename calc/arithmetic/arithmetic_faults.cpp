/*
 * Turns a fault kind into a thrown error and puts the unit into the calculation's mode; six kinds
 * share four messages and four error classes, grouped alike in both switches.
 */
#include "arithmetic_faults.h"

#include "extended.h"
#include <gearspan/errors.h>

namespace gearspan {

const char* FaultMessage(FaultKind kind) noexcept
{
    switch (kind) {
    case FaultKind::InvalidOperation:
    case FaultKind::InexactResult:
        return "无效的浮点值指针操作";
    case FaultKind::DivisionByZero:
        return "浮点指针被 0 除";
    case FaultKind::Overflow:
        return "浮点指针溢出";
    case FaultKind::Underflow:
    case FaultKind::DenormalOperand:
        return "浮点指针下溢";
    }
    return "无效的浮点值指针操作";
}

void ResetFloatingPointUnit() noexcept { ResetWorkingPrecisionUnit(LoadedControlWord); }

std::uint16_t CurrentControlWord() noexcept { return ReadWorkingPrecisionControlWord(); }

void RaiseArithmeticFault(FaultKind kind)
{
    // The throw leaves this function, so the reset has to come first.
    ResetFloatingPointUnit();
    const char* message = FaultMessage(kind);
    switch (kind) {
    case FaultKind::InvalidOperation:
    case FaultKind::InexactResult:
        throw EInvalidOp(message);
    case FaultKind::DivisionByZero:
        throw EZeroDivide(message);
    case FaultKind::Overflow:
        throw EOverflow(message);
    case FaultKind::Underflow:
    case FaultKind::DenormalOperand:
        throw EUnderflow(message);
    }
    // Reached only by a value outside the enumeration; returning instead would break [[noreturn]],
    // which is undefined behaviour.
    throw EInvalidOp(message);
}

}  // namespace gearspan
