#include "app/CommandTable.h"

namespace lumatype::app {

std::span<const CommandInfo> mainCommands()
{
    static const CommandInfo table[] = {
        { "ExportSingleFile", "Con&vert", "F5", "File", {}, true },
        { "ConvertToHTML", "Convert To &HTML", "F5", "File", {}, true },
        { "ConvertToPDF", "Convert To &PDF", "", "File" },
        { "ConvertToRTF", "Convert To &RTF", "", "File" },
        { "ConvertToLotus", "Convert To &Lotus", "", "File" },
        { "ConvertToBitmap", "Convert To &Bitmap", "", "File" },
        { "ConvertToPNG", "Convert To &PNG", "", "File" },
        { "ConvertToJPG", "Convert To &JPG", "", "File" },
        { "ConvertToSVG", "Convert To &SVG", "", "File" },
        { "ConvertToQuattroPro", "Convert To &QuattroPro", "", "File" },
        { "ConvertToExcel", "Convert To &Excel", "", "File" },
        { "ConvertToWord", "Convert To &Word", "", "File" },
        { "ConvertToOpenDocument", "Convert To &OpenDocument Text", "", "File" },
        { "ConvertToExcelWorkbook", "Convert To Excel Wor&kbook", "", "File" },
        { "IndentCode", "&Indent", "F6", "File", {}, true },
        { "IndentConfigurations", "Indent &Configurations", "", "Tools" },
        { "ConfigureSourceCodeFormatter", "Code &Formatting Options", "Ctrl+F8", "Tools" },
        { "Options", "&Options", "F8", "Tools" },
        { "EditorOptions", "&Editor Options", "Shift+F8", "Tools" },
        { "Design", "&Print", "", "File", {}, true },
        { "PageSetup", "Page Se&tup", "Shift+Ctrl+P", "File" },
        { "PrintPreview", "Print P&review", "Ctrl+Alt+P", "File" },
        { "Print", "&Print", "Ctrl+P", "File" },
        { "OpenFile", "&Open File", "Ctrl+O", "Single File" },
        { "SaveFile", "&Save File", "Ctrl+S", "Single File" },
        { "PasteFromClipBoard", "&Paste From Clipboard", "", "Single File" },
        { "CloseThisFile", "&Close File", "Ctrl+W", "File" },
        { "SaveOutput", "&Save Output", "Shift+Ctrl+S", "Single File" },
        { "Preview", "&Preview", "", "Single File" },
        { "MaximizeInputPanel", "&Maximize Input Panel", "", "Single File" },
        { "MaximizeInputPanel2", "&Maximize Input Panel", "F11", "Single File", {}, false, true },
        { "SplitVertical", "Split &Vertically", "", "Single File", {}, false, true },
        { "SplitHorizontal", "Split &Horizontally", "", "Single File", {}, false, true },
        { "ToogleFocus", "To&ggle Focus", "F4", "File",
            "Toggle Focus between Tabs listbox and Selected Tab inspector" },
        { "MinimizeToSystemTray", "&Minimize To SystemTray", "Esc", "File" },
        { "ExitBtn", "E&xit", "Alt+X", "File" },
        { "Undo", "&Undo", "Ctrl+Z", "Edit" },
        { "Redo", "&Redo", "Shift+Ctrl+Z", "Edit" },
        { "Cut", "C&ut", "Ctrl+X", "Edit", "Cut selected items to clipboard" },
        { "CopyBtn", "&Copy", "Ctrl+C", "Edit", "Copy selected items to clipboard" },
        { "Paste", "&Paste", "Ctrl+V", "Edit", "Paste selected items from clipboard" },
        { "SelectAll", "&Select All", "Ctrl+A", "Edit" },
        { "Delete", "&Delete", "Del", "Edit" },
        { "Find", "&Find", "Ctrl+F", "Edit" },
        { "FindNext", "Find &Next", "F3", "Edit" },
        { "Replace", "&Replace", "Ctrl+H", "Edit" },
        { "HomePage", "HTML Lumatype &Home Page", "", "Help" },
        { "CheckForUpdates", "&Check For Updates", "", "Help" },
        { "TechnicalSupport", "Technical &Support", "", "Help" },
        { "AboutBtn", "&About", "", "Help" },
        { "AddFile", "&Add File(s)", "Ins", "Multiple Files" },
        { "AddFolder", "Add &Folder...", "Ctrl+Ins", "Multiple Files" },
        { "DeleteFileBtn", "&Delete File(s)", "Del", "Multiple Files" },
        { "EditSelectedItem", "&Edit Selected Item", "Ctrl+Return", "Multiple Files" },
        { "NewProject", "&New Project", "Ctrl+N", "Multiple Files" },
        { "OpenProject", "&Open Project", "Ctrl+O", "Multiple Files" },
        { "SaveProject", "&Save Project", "Ctrl+S", "Multiple Files" },
        { "SaveProjectAs", "Save Project &As...", "", "Multiple Files" },
        { "ClearHistory", "Clear &History", "", "Multiple Files" },
        { "EmailOutput", "&Email Output", "Ctrl+Alt+E", "(Hidden)" },
        { "FindPrevious", "Find &Previous", "Shift+F3", "(Hidden)" },
    };
    return table;
}

const CommandInfo* findCommand(std::string_view name)
{
    for (const auto& c : mainCommands())
        if (c.name == name)
            return &c;
    return nullptr;
}

std::span<const std::string_view> convertGroup()
{
    // In the order of the Options dialog's default-format list ("Default Export Format").
    static const std::string_view group[] = {
        "ConvertToHTML",
        "ConvertToPDF",
        "ConvertToRTF",
        "ConvertToLotus",
        "ConvertToBitmap",
        "ConvertToPNG",
        "ConvertToJPG",
        "ConvertToSVG",
        "ConvertToQuattroPro",
        "ConvertToExcel",
        "ConvertToWord",
        "ConvertToOpenDocument",
        "ConvertToExcelWorkbook",
    };
    return group;
}

std::span<const MenuInfo> mainMenus()
{
    static const std::string_view file[] = { "OpenFile", "SaveFile", "-", "ExportSingleFile", "IndentCode", "-",
        "PageSetup", "PrintPreview", "Print", "ToogleFocus", "-", "MinimizeToSystemTray", "CloseThisFile", "ExitBtn" };
    static const std::string_view edit[] = { "Undo", "Redo", "-", "Cut", "CopyBtn", "Paste", "-", "SelectAll", "-",
        "Delete", "-", "Find", "FindNext", "-", "Replace" };
    static const std::string_view single[]
        = { "OpenFile", "SaveFile", "PasteFromClipBoard", "-", "SaveOutput", "-", "MaximizeInputPanel2" };
    static const std::string_view multiple[] = { "NewProject", "OpenProject", "SaveProject", "SaveProjectAs", "-",
        "AddFile", "AddFolder", "DeleteFileBtn", "-", "EditSelectedItem" };
    static const std::string_view tools[] = { "Options", "EditorOptions", "ConfigureSourceCodeFormatter" };
    static const std::string_view help[] = { "HomePage", "CheckForUpdates", "TechnicalSupport", "-", "AboutBtn" };
    static const MenuInfo menus[] = {
        { "FileMenu", "&File", file },
        { "EditMenu", "&Edit", edit },
        { "SingleFileMenu", "&Single File", single },
        { "MultipleFilesMenu", "&Multiple Files", multiple },
        { "ToolsMenu", "&Tools", tools },
        { "HelpMenu", "&Help", help },
    };
    return menus;
}

std::span<const MenuInfo> mainToolbars()
{
    static const std::string_view standard[] = { "ExportSingleFile", "-", "IndentCode", "-", "Design", "-", "ExitBtn" };
    static const std::string_view edit[]
        = { "Undo", "Redo", "-", "Cut", "CopyBtn", "Paste", "-", "Delete", "-", "Find", "Replace" };
    static const std::string_view single[]
        = { "OpenFile", "SaveFile", "-", "PasteFromClipBoard", "-", "MaximizeInputPanel" };
    static const std::string_view output[] = { "SaveOutput", "-", "Preview" };
    static const std::string_view multiple[]
        = { "NewProject", "OpenProject", "SaveProject", "-", "AddFile", "DeleteFileBtn", "-", "EditSelectedItem" };
    static const MenuInfo bars[] = {
        { "StandardToolbar", "Standard Toolbar", standard },
        { "EditToolbar", "Edit Toolbar", edit },
        { "SingleFileToolbar", "Single File Toolbar", single },
        { "OutputToolbar", "Output Toolbar", output },
        { "MultipleFilesToolbar", "Multiple Files Toolbar", multiple },
    };
    return bars;
}

std::span<const std::string_view> editorContextMenu()
{
    static const std::string_view entries[] = { "Undo", "Redo", "-", "Cut", "CopyBtn", "Paste", "-", "SelectAll", "-",
        "Delete", "-", "Find", "FindNext", "-", "Replace" };
    return entries;
}

}  // namespace lumatype::app
