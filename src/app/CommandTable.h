#pragma once
// Every command of the main window, declared once: component name, caption with its access key,
// shortcut, hint, category and whether its caption is drawn bold. Menus and bars are built from it.
#include <span>
#include <string_view>

namespace lumatype::app {

struct CommandInfo {
    std::string_view name;       // component name, e.g. "OpenFile"
    std::string_view caption;    // with "&" before the access key
    std::string_view shortcut;   // Qt key sequence text, empty for none
    std::string_view category;   // "File", "Edit", "(Hidden)", ...
    std::string_view hint = {};  // empty: the caption without "&"
    bool bold = false;
    bool checkable = false;
};

std::span<const CommandInfo> mainCommands();
const CommandInfo* findCommand(std::string_view name);

// The convert group, in group order (the HotKeys.ini keys).
std::span<const std::string_view> convertGroup();

// A menu or bar: its caption and entries in order; "-" marks a separator.
struct MenuInfo {
    std::string_view name;
    std::string_view caption;
    std::span<const std::string_view> entries;
};
std::span<const MenuInfo> mainMenus();
std::span<const MenuInfo> mainToolbars();
// The editors' shared context menu.
std::span<const std::string_view> editorContextMenu();

}  // namespace lumatype::app
