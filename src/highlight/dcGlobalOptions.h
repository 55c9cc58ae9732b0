#pragma once
// The editors' global options that highlighters read when UseGlobalOptions is on: a global font,
// a global background and an ordered list of named text styles ("Comment", "Html tags", ...).
// One shared object; changing it notifies every registered listener (the highlighters).
#include "highlight/dcGraphics.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

struct TTextStyle {
    std::string Name;
    TColor FontColor = clBlack;
    TFontStyles FontStyle = 0;
    bool UseMemoColor = true;  // true: the global background instead of Color
    TColor Color = clWindow;
};

class TGlobalOptions {
public:
    lumatype::Font Font;  // "Courier New", 10 pt, black
    TColor BackColor = clWindow;
    std::vector<TTextStyle> TextStyles;  // the default table of named styles
    TColor LineNumberColor = clGray;     // the editors' line numbers, and numbered exports

    TGlobalOptions();
    // The first style whose name matches without regard to letter case, or none.
    const TTextStyle* FindStyle(std::string_view name) const;
    // The colour of plain text ("Whitespace"): a page's header and footer take it.
    TColor PlainTextColor() const;
    // Puts the defaults back (and notifies).
    void Reset();

    // Call after changing the values above: every listener is told.
    void Changed();
    using Listener = std::function<void()>;
    // Highlighters register themselves on any thread (a batch converts on several): the list
    // is guarded.
    int AddListener(Listener listener);  // returns a handle for RemoveListener
    void RemoveListener(int handle);

private:
    std::mutex listenersLock_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 1;
};

// The one object shared by all editors and highlighters.
TGlobalOptions& GlobalOptions();

}  // namespace lumatype
