// The floating-point mode of the calculation and the translation of
// arithmetic faults into errors.
//
// Faults are detected in software, by the working-precision operations
// themselves (extended.h), from their operands and results. The processor's
// own traps stay masked: an unmasked x87 trap would turn any fault elsewhere
// in the process into a SIGFPE, and status-flag tests can be reordered by the
// compiler across the arithmetic they are meant to observe.
#pragma once

#include <cstdint>

namespace gearspan {

enum class FaultKind {
    InvalidOperation,
    DivisionByZero,
    Overflow,
    Underflow,
    DenormalOperand,
    InexactResult,
};

// The documented mode of the calculation, as an x87 control word: invalid
// operation, division by zero and overflow end a calculation; 64-bit
// significand; round to nearest, ties to even.
inline constexpr std::uint16_t CalculationControlWord = 0x1332;

// The three fault bits that software detection stands in for.
inline constexpr std::uint16_t SoftwareDetectedFaultMask = 0x000D;

// The control word actually loaded into the unit: the calculation's
// precision and rounding, with every trap masked.
inline constexpr std::uint16_t LoadedControlWord = CalculationControlWord | SoftwareDetectedFaultMask;

// Reinitialises the floating-point unit of the calling thread (registers
// empty, flags clear) and loads LoadedControlWord. Cannot fail.
void ResetFloatingPointUnit() noexcept;

// The control word currently in force on the calling thread, with the
// reserved bits cleared. Where the working precision is emulated there is no
// unit, and the emulation always behaves as LoadedControlWord says.
std::uint16_t CurrentControlWord() noexcept;

// Resets the unit, then raises the error class of the fault table for
// `kind` with its message. Never returns.
[[noreturn]] void RaiseArithmeticFault(FaultKind kind);

// The message of the fault table for `kind`.
const char* FaultMessage(FaultKind kind) noexcept;

}  // namespace gearspan
