// Error classes of the calculation. Every error carries its message text;
// the application shows that text to the user unchanged (plus a final ".").
// Besides the message, an error says as data where it arose (which input
// text, or which result step of a request) and which text it rejects, so
// that a front end can point at the field or word the error its own way
// without reading the message back.
//
// Example: the request texts {"20", "2x", ...} raise EConvertError with
//   Message()            "'2x' is 不是一个有效的浮点值"
//   Field()              {ErrorFieldKind::Input, 1}
//   OffendingText()      "2x", found in Message() at OffendingTextPosition() 1.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace gearspan {

// Where an error arose.
enum class ErrorFieldKind {
    Unknown,  // not inside a request (a single number's reading, say)
    Input,    // an input text of a request; Index in the order z, m_n, α_n, β, F_r, x_n, E_ss, E_si
    Result,   // a result step of a request; Index is the ResultField that could not be computed
};
struct ErrorField {
    ErrorFieldKind Kind = ErrorFieldKind::Unknown;
    std::size_t Index = 0;
};

// Base of every error: holds the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // An error about `offendingText`, which the message quotes at `position`.
    Exception(std::string message, std::string_view offendingText, std::size_t position)
        : message_(std::move(message)), offendingText_(offendingText), textPosition_(position)
    {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The class name as the start-up failure box names it.
    virtual const char* ClassName() const noexcept { return "Exception"; }

    // Where the error arose; set by the request that reads or computes.
    ErrorField Field() const noexcept { return field_; }
    void SetField(ErrorField field) noexcept { field_ = field; }
    // The text the error rejects: the whole text of a bad number (also of
    // an input beyond the double range), or empty when no text is at fault.
    const std::string& OffendingText() const noexcept { return offendingText_; }
    void SetOffendingText(std::string_view text) { offendingText_ = text; }
    // Where Message() quotes OffendingText(), or npos when it does not.
    std::size_t OffendingTextPosition() const noexcept { return textPosition_; }

private:
    std::string message_;
    std::string offendingText_;
    std::size_t textPosition_ = std::string::npos;
    ErrorField field_;
};

#define GEARSPAN_ERROR_CLASS(Name, Base)                                  \
    class Name : public Base {                                            \
    public:                                                               \
        using Base::Base;                                                 \
        const char* ClassName() const noexcept override { return #Name; } \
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
