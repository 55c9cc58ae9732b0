/*
 * Turns the formatter's option descriptions into what the configuration dialog edits.
 * EditorFromType picks the editor from the "Editor Type" text. ConvertOptionValue normalises a
 * typed value for that editor through the parsers of TextRules. ChoicesFromAllowedValues splits an
 * "Allowed Values" list into selectable values.
 */
#include "formatter/OptionValue.h"

#include "formatter/TextRules.h"
#include "platform/Error.h"

namespace lumatype {

OptionEditor EditorFromType(const std::string& editorType)
{
    std::string type = Trim(editorType);
    if (SameText(type, "boolean"))
        return OptionEditor::Boolean;
    if (SameText(type, "numeric"))
        return OptionEditor::Numeric;
    return OptionEditor::Text;
}

std::string ConvertOptionValue(OptionEditor editor, const std::string& text, const std::string& option)
{
    std::string value = Trim(text);
    // An empty value stays empty, so the option can be left unset; text is only trimmed, never
    // checked.
    if (value.empty() || editor == OptionEditor::Text)
        return value;
    if (editor == OptionEditor::Boolean) {
        auto b = ParseBoolText(value);
        if (!b)
            throw Error("Option " + option + ": '" + value + "' is not a valid boolean value");
        // Every accepted form is normalised: "TRUE" and "7" both become "1", while "false" and "0"
        // become "0".
        return *b ? "1" : "0";
    }
    auto n = ParseIntText(value);
    if (!n)
        throw Error("Option " + option + ": '" + value + "' is not a valid integer value");
    // The number is written back in decimal, so a hex "0x1F" becomes "31".
    return std::to_string(*n);
}

std::vector<std::string> ChoicesFromAllowedValues(const std::string& allowedValues)
{
    std::vector<std::string> choices;
    size_t from = 0;
    // Using <= lets a list that ends in a comma read its empty last item, which is then dropped.
    // An empty list reads one empty item and returns no choices.
    while (from <= allowedValues.size()) {
        size_t comma = allowedValues.find(',', from);
        std::string item
            = Trim(allowedValues.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        // "..." means the list goes on beyond what is written, so no fixed choices are offered at
        // all.
        if (item.find("...") != std::string::npos)
            return {};
        // For example, "auto (default)" gives "auto".
        if (size_t note = item.find(" ("); note != std::string::npos)
            item = Trim(item.substr(0, note));
        if (!item.empty())
            choices.push_back(item);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return choices;
}

}  // namespace lumatype
