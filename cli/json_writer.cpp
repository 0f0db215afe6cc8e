#include "json_writer.h"

#include <charconv>
#include <cmath>

namespace gearspan::cli {

void JsonWriter::Begin(std::string_view key)
{
    if (!levelHasItems_.empty()) {
        if (levelHasItems_.back())
            text_.push_back(',');
        levelHasItems_.back() = true;
        text_.push_back('\n');
        text_.append(2 * levelHasItems_.size(), ' ');
    }
    if (!key.empty()) {
        AppendString(key);
        text_.append(": ");
    }
}

void JsonWriter::Open(std::string_view key, char bracket)
{
    Begin(key);
    text_.push_back(bracket);
    levelHasItems_.push_back(false);
}

void JsonWriter::Close(char bracket)
{
    const bool hadItems = levelHasItems_.back();
    levelHasItems_.pop_back();
    if (hadItems) {
        text_.push_back('\n');
        text_.append(2 * levelHasItems_.size(), ' ');
    }
    text_.push_back(bracket);
    if (levelHasItems_.empty())
        text_.push_back('\n');
}

void JsonWriter::BeginObject(std::string_view key) { Open(key, '{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray(std::string_view key) { Open(key, '['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Number(std::string_view key, double value)
{
    if (!std::isfinite(value)) {
        Null(key);
        return;
    }
    Begin(key);
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
}

void JsonWriter::Integer(std::string_view key, std::int64_t value)
{
    Begin(key);
    text_.append(std::to_string(value));
}

void JsonWriter::String(std::string_view key, std::string_view value)
{
    Begin(key);
    AppendString(value);
}

void JsonWriter::Boolean(std::string_view key, bool value)
{
    Begin(key);
    text_.append(value ? "true" : "false");
}

void JsonWriter::Null(std::string_view key)
{
    Begin(key);
    text_.append("null");
}

void JsonWriter::AppendString(std::string_view value)
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    text_.push_back('"');
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_.push_back('\\');
            text_.push_back(c);
        } else if (byte < 0x20) {
            const char escape[] = {'\\', 'u', '0', '0', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
            text_.append(escape, sizeof escape);
        } else {
            text_.push_back(c);
        }
    }
    text_.push_back('"');
}

}  // namespace gearspan::cli
