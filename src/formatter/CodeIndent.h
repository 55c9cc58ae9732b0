#pragma once
// The model behind the Code Formatting Options dialog: one formatter configuration as rows of a
// property grid (category rows, option rows under them), the name box, the Modified flag, and
// the OK and Cancel saving rules. The dialog shows the rows and reports edits; the model reads
// and writes the configuration files.
#include "formatter/OptionValue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumatype {

struct CodeIndentRow {
    bool isCategory = false;
    std::string caption;   // category caption, or the option's "Description"
    int parent = -1;       // option rows: the index of their category row; -1 at the top level
    int categoryKey = -1;  // category rows: their key in "Categories"
    OptionEditor editor = OptionEditor::Text;
    std::string value;                 // option rows: "1"/"0", a decimal number, or text; empty = not set
    int tag = -1;                      // option rows: index into SectionNames()
    std::vector<std::string> choices;  // text options: the values the formatter lists, if any
};

enum class SaveAnswer { Yes, No, Cancel };

inline constexpr const char* kSaveConfigurationCaption = "Save Current Configuration?";
inline constexpr const char* kSaveConfigurationQuestion
    = "This configuration has been modified, would you like to save it?";

class TCodeIndentModel {
public:
    explicit TCodeIndentModel(std::string dataFolder);

    // Fills the rows from a configuration: `argument` if it names an existing file, else the
    // configuration of that name, else the default configuration (a missing file gives no rows).
    // Throws lumatype::Error for a refused name and for a "Category", boolean or numeric value
    // that cannot be converted (naming the option); the rows loaded before it stay.
    void LoadConfiguration(const std::string& argument);

    const std::vector<CodeIndentRow>& Rows() const { return rows_; }
    const std::vector<std::string>& SectionNames() const { return sectionNames_; }
    // Option rows under category row `category` (or at the top level for -1), in grid order.
    std::vector<size_t> OptionRowsOf(int category) const;

    // The name box. Loading sets the file's name and locks the box; Add and Copy unlock it.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }  // EditChange: Modified is not set
    bool NameEnabled() const { return nameEnabled_; }
    void SetNameEnabled(bool enabled) { nameEnabled_ = enabled; }
    bool OKEnabled() const;

    // EditValueChanged: a new value for an option row, converted by its editor (a check box
    // gives "1"/"0"). Sets Modified. Throws lumatype::Error naming the option for a value its
    // editor cannot hold; the row then keeps its value.
    void SetValue(size_t row, const std::string& value);
    bool Modified() const { return modified_; }

    // Example refresh for a newly focused row: nothing for a category row or without the example
    // file; otherwise the option's "Code Example" with every "\n" made a CR LF line break.
    std::optional<std::string> CodeExample(size_t row) const;

    // OKBtnClick. Writes only when Modified is set or the name box is enabled: copies the default
    // configuration to <name>.ini when that file is missing, adds the name to `configurationList`
    // if missing and saves the list to config-files.txt, then writes the "Categories" captions
    // and every option's "Value". True when it wrote; the caller then reloads the main window's
    // list. Throws lumatype::Error for a refused name or a file that cannot be written.
    bool OK(std::vector<std::string>& configurationList);

    // CancelBtnClick. When Modified is set, asks (kSaveConfigurationCaption,
    // kSaveConfigurationQuestion); Yes runs OK. True when it wrote.
    bool Cancel(const std::function<SaveAnswer()>& ask, std::vector<std::string>& configurationList);

private:
    std::string resolve(const std::string& argument) const;
    std::string defaultConfigurationFile() const;
    const CodeIndentRow& optionRow(size_t row) const;

    std::string dataFolder_;
    std::vector<CodeIndentRow> rows_;
    std::vector<std::string> sectionNames_;
    std::string name_;
    bool nameEnabled_ = true;
    bool modified_ = false;
};

}  // namespace lumatype
