/*
 * Supplies the help entries that both programs' pages include. The options, the environment
 * variables and the data-folder files are therefore written once, and serve both the --help text
 * and the manual page.
 */
#include "help/HelpPage.h"

namespace lumatype::help {

// Both spellings of help share one term, so they get a single line of help text.
std::vector<HelpEntry> StandardOptions()
{
    return {
        { "--help, -h", "print this help and exit" },
        { "--version", "print the version and the commit the program was built from, and exit" },
    };
}

// The two sections are printed in this order: Environment, then Files. Each term is a variable or
// a path, and its text is a plain description that the renderers wrap.
std::vector<HelpSection> DataFolderSections()
{
    return {
        { "Environment",
            {
                { "LUMATYPE_DATA", "the data folder to use when --data is not given" },
                { "XDG_CONFIG_HOME", "where the user's settings folder lumatype/ is made (default: ~/.config)" },
            } },
        { "Files",
            {
                { "/usr/share/lumatype/data/",
                    "the installed data folder (share/lumatype/data/ under the prefix of an installation elsewhere), "
                    "read-only: the settings files, the formatter configurations (config/html/), the syntax schemes "
                    "(*.sch) and the formatter (tidy)" },
                { "~/.config/lumatype/",
                    "the user's copy of the data folder, made on first use, where the window and lumatype-cli keep "
                    "and read the settings: Options.ini (the options), HotKeys.ini (the shortcuts), Layout.ini and "
                    "Properties.ini (the window's layout), the formatter configurations and the schemes" },
            } },
    };
}

}  // namespace lumatype::help
