// Error classes of the calculation. Every error carries its message text;
// the application shows that text to the user unchanged (plus a final ".").
#pragma once

#include <exception>
#include <string>

namespace gearspan {

// Base of every error: holds the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The class name as the start-up failure box names it.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

#define GEARSPAN_ERROR_CLASS(Name, Base)                                      \
    class Name : public Base {                                                \
    public:                                                                   \
        using Base::Base;                                                     \
        const char* ClassName() const noexcept override { return #Name; }     \
    };

// A text that is not a number.
GEARSPAN_ERROR_CLASS(EConvertError, Exception)
// Errors signalled by the processor: the base of the arithmetic faults.
GEARSPAN_ERROR_CLASS(EExternal, Exception)
GEARSPAN_ERROR_CLASS(EMathError, EExternal)
GEARSPAN_ERROR_CLASS(EInvalidOp, EMathError)
GEARSPAN_ERROR_CLASS(EZeroDivide, EMathError)
GEARSPAN_ERROR_CLASS(EOverflow, EMathError)
// Exists for completeness of the fault table; the calculation mode never raises it.
GEARSPAN_ERROR_CLASS(EUnderflow, EMathError)

#undef GEARSPAN_ERROR_CLASS

}  // namespace gearspan
