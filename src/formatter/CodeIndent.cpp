#include "formatter/CodeIndent.h"

#include "formatter/FormatterFiles.h"
#include "formatter/TextRules.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace lumatype {
namespace {

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The file name without its first ".ini" (any case): "standard.ini" gives "standard".
std::string nameOfFile(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    for (size_t i = 0; i + 4 <= name.size(); ++i)
        if (SameText(std::string_view(name).substr(i, 4), ".ini"))
            return name.erase(i, 4);
    return name;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

}  // namespace

TCodeIndentModel::TCodeIndentModel(std::string dataFolder)
    : dataFolder_(std::move(dataFolder))
{
}

std::string TCodeIndentModel::defaultConfigurationFile() const
{
    std::string name = GetDefaultConfigName(dataFolder_);
    return IsConfigurationName(name) ? ConfigurationFile(dataFolder_, name, ".ini") : std::string();
}

std::string TCodeIndentModel::resolve(const std::string& argument) const
{
    if (fileExists(argument))
        return argument;
    std::string named = ConfigurationFile(dataFolder_, argument, ".ini");
    if (fileExists(named))
        return named;
    std::string fallback = defaultConfigurationFile();
    return fallback.empty() ? named : fallback;
}

void TCodeIndentModel::LoadConfiguration(const std::string& argument)
{
    std::string file = resolve(argument);
    name_ = nameOfFile(file);
    nameEnabled_ = false;
    rows_.clear();
    sectionNames_.clear();

    IniFile ini(file);
    std::map<int, int> categoryRows;  // key in "Categories" -> row
    const int count = static_cast<int>(ini.ReadSection("Categories").size());
    for (int k = 0; k < count; ++k) {
        std::string caption = Trim(ini.ReadString("Categories", std::to_string(k), ""));
        if (caption.empty())
            continue;
        categoryRows[k] = static_cast<int>(rows_.size());
        CodeIndentRow row;
        row.isCategory = true;
        row.caption = caption;
        row.categoryKey = k;
        rows_.push_back(std::move(row));
    }

    for (const auto& section : ini.ReadSections()) {
        std::string option = Trim(section);
        if (option.empty() || SameText(option, "Categories"))
            continue;
        CodeIndentRow row;
        // An option whose category is missing or was not loaded stays at the top level; saving
        // still writes it as an option.
        if (std::string category = Trim(ini.ReadString(section, "Category", "")); !category.empty()) {
            auto number = ParseIntText(category);
            if (!number)
                throw Error("Option " + option + ": '" + category + "' is not a valid category number");
            if (auto it = categoryRows.find(*number); it != categoryRows.end())
                row.parent = it->second;
        }
        std::string value = Trim(ini.ReadString(section, "Value", ""));
        if (value.empty())
            value = Trim(ini.ReadString(section, "Default Value", ""));
        row.editor = EditorFromType(ini.ReadString(section, "Editor Type", ""));
        row.value = ConvertOptionValue(row.editor, value, option);
        row.caption = Trim(ini.ReadString(section, "Description", ""));
        if (row.editor == OptionEditor::Text)
            row.choices = ChoicesFromAllowedValues(ini.ReadString(section, "Allowed Values", ""));
        row.tag = static_cast<int>(sectionNames_.size());
        sectionNames_.push_back(option);
        rows_.push_back(std::move(row));
    }
}

std::vector<size_t> TCodeIndentModel::OptionRowsOf(int category) const
{
    std::vector<size_t> rows;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].isCategory && rows_[i].parent == category)
            rows.push_back(i);
    return rows;
}

bool TCodeIndentModel::OKEnabled() const { return !Trim(name_).empty(); }

const CodeIndentRow& TCodeIndentModel::optionRow(size_t row) const
{
    if (row >= rows_.size() || rows_[row].isCategory)
        throw Error("Row " + std::to_string(row) + " is not an option row");
    return rows_[row];
}

void TCodeIndentModel::SetValue(size_t row, const std::string& value)
{
    const CodeIndentRow& r = optionRow(row);
    rows_[row].value = ConvertOptionValue(r.editor, value, sectionNames_[r.tag]);
    modified_ = true;
}

std::optional<std::string> TCodeIndentModel::CodeExample(size_t row) const
{
    if (row >= rows_.size() || rows_[row].isCategory)
        return std::nullopt;
    std::string file = CodeExampleFile(dataFolder_);
    if (!fileExists(file))
        return std::nullopt;
    const CodeIndentRow& r = rows_[row];
    if (r.tag < 0)
        return std::string();
    std::string example = IniFile(file).ReadString(sectionNames_[r.tag], "Code Example", "");
    return replaceAll(example, "\\n", "\r\n");
}

bool TCodeIndentModel::OK(std::vector<std::string>& configurationList)
{
    if (!modified_ && !nameEnabled_)
        return false;
    const std::string name = Trim(name_);
    const std::string file = ConfigurationFile(dataFolder_, name, ".ini");
    if (!fileExists(file)) {
        std::string defaultFile = defaultConfigurationFile();
        auto bytes = defaultFile.empty() ? std::nullopt : ReadFileBytes(defaultFile);
        WriteFileAtomically(file, bytes.value_or(""));
    }
    if (std::none_of(configurationList.begin(), configurationList.end(),
            [&](const std::string& n) { return SameText(n, name); }))
        configurationList.push_back(name);
    SaveConfigurationList(dataFolder_, configurationList);

    IniFile ini(file);
    ini.BeginUpdate();
    auto writeOptions = [&](int category) {
        for (size_t i : OptionRowsOf(category))
            ini.WriteString(Trim(sectionNames_[rows_[i].tag]), "Value", Trim(rows_[i].value));
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].isCategory)
            continue;
        // Each category keeps its own key, so the options' "Category" numbers stay true.
        ini.WriteString("Categories", std::to_string(rows_[i].categoryKey), Trim(rows_[i].caption));
        writeOptions(static_cast<int>(i));
    }
    writeOptions(-1);
    ini.EndUpdate();
    return true;
}

bool TCodeIndentModel::Cancel(const std::function<SaveAnswer()>& ask, std::vector<std::string>& configurationList)
{
    if (modified_ && ask() == SaveAnswer::Yes)
        return OK(configurationList);
    return false;
}

}  // namespace lumatype
