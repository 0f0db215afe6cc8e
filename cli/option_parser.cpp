#include "option_parser.h"

#include "command_line.h"

#include <string>

namespace gearspan::cli {

namespace {

const TOptionSpec* FindOption(const TOptionSyntax& syntax, std::string_view name)
{
    for (const TOptionSpec& spec : syntax.options)
        if (spec.name == name)
            return &spec;
    return nullptr;
}

[[noreturn]] void ThrowUnknown(std::string_view scope, std::string_view text)
{
    std::string message = "unknown ";
    if (!scope.empty())
        message.append(scope).append(" ");
    message.append("option '").append(text).append("'");
    throw UsageError(message);
}

}  // namespace

bool IsOptionText(std::string_view text) { return text.size() >= 2 && text.substr(0, 2) == "--"; }

bool TParsedOptions::Has(std::string_view name) const { return Last(name).has_value(); }

std::optional<std::string_view> TParsedOptions::Last(std::string_view name) const
{
    for (auto use = uses.rbegin(); use != uses.rend(); ++use)
        if (use->name == name)
            return use->value;
    return std::nullopt;
}

std::vector<std::string_view> TParsedOptions::All(std::string_view name) const
{
    std::vector<std::string_view> values;
    for (const TOptionUse& use : uses)
        if (use.name == name)
            values.push_back(use.value);
    return values;
}

TParsedOptions ParseOptions(std::span<const std::string_view> arguments, const TOptionSyntax& syntax)
{
    TParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view text = arguments[i];
        if (!IsOptionText(text)) {
            parsed.positionals.push_back(text);
            continue;
        }
        if (text == "--") {
            parsed.positionals.insert(parsed.positionals.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      arguments.end());
            break;
        }
        // "--name=value": the name ends at the first "=".
        std::string_view name = text;
        std::optional<std::string_view> joinedValue;
        if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
            name = text.substr(0, equals);
            joinedValue = text.substr(equals + 1);
        }
        const TOptionSpec* spec = FindOption(syntax, name);
        if (spec == nullptr || (joinedValue && (spec->arity == OptionArity::Flag || spec->arity == OptionArity::Help)))
            ThrowUnknown(syntax.unknownScope, text);
        if (spec->arity == OptionArity::Refused)
            ThrowUnknown(syntax.command, text);
        if (spec->arity == OptionArity::Help) {
            parsed.help = true;
            break;
        }
        TOptionUse use{spec->name, {}, {}};
        if (spec->arity == OptionArity::Value) {
            if (!joinedValue && i + 1 >= arguments.size())
                throw UsageError(std::string(name) + " needs a value");
            use.value = joinedValue ? *joinedValue : arguments[++i];
        } else if (spec->arity == OptionArity::ValueAndTexts) {
            if (!joinedValue && (i + 1 >= arguments.size() || IsOptionText(arguments[i + 1])))
                throw UsageError(std::string(name) + " needs its value and at least one " +
                                 std::string(spec->textName));
            use.value = joinedValue ? *joinedValue : arguments[++i];
            while (i + 1 < arguments.size() && !IsOptionText(arguments[i + 1]))
                use.texts.push_back(arguments[++i]);
            if (use.texts.empty())
                throw UsageError(std::string(name) + " needs at least one " + std::string(spec->textName) + " after " +
                                 std::string(use.value));
        }
        parsed.uses.push_back(std::move(use));
    }
    return parsed;
}

}  // namespace gearspan::cli
