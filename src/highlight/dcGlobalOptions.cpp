/*
 * Implements the one shared options object: its default font and style table, lookup of styles by
 * name without regard to case, and a listener list guarded by a mutex. Setting a field does not
 * notify anyone. Callers change the public fields and then call Changed, which runs every
 * registered listener on the caller's thread. Reset writes the defaults back and then notifies.
 */
#include "highlight/dcGlobalOptions.h"

#include "highlight/dcCharSet.h"

#include <algorithm>

namespace lumatype {

namespace {

std::vector<TTextStyle> defaultTextStyles()
{
    // name, font colour, font style, UseMemoColor, Color
    return {
        { "Whitespace", 0x000000, 0, true, clWindow },
        { "String", 0x000080, 0, true, clWindow },
        { "Comment", 0x808080, fsItalic, true, clWindow },
        { "Identifier", 0x000000, 0, true, clWindow },
        { "Integer", 0x008000, 0, true, clWindow },
        { "Float", 0x008000, 0, true, clWindow },
        { "Reserved words", 0xFF0000, fsBold, true, clWindow },
        { "Delimiters", 0x000000, 0, true, clWindow },
        { "Defines", 0x008000, 0, true, clWindow },
        { "Assembler", 0x008000, 0, true, clWindow },
        { "Html tags", 0xFF0000, 0, true, clWindow },
        { "Html params", 0xFF0000, 0, true, clWindow },
        { "Url", 0xFF0000, fsUnderline, true, clWindow },
        { "BreakPoint", clWindow, 0, false, 0x0000FF },
        { "Error line", clWindow, 0, false, 0x000080 },
        { "Marked Block", 0xFFFFFF, 0, false, 0x800000 },
        { "Search Match", 0x00FF00, 0, false, 0x000000 },
        { "Emphasis", 0x000000, fsBold, true, clWindow },
        { "System Variable", 0xFF0000, 0, true, clWindow },
        { "Script Whitespace", 0x808000, 0, true, clWindow },
        { "Script Delimiters", 0x000000, 0, true, clWindow },
        { "Script Comment", 0x808080, fsItalic, true, clWindow },
        { "Script String", 0x000080, 0, true, clWindow },
        { "Script Number", 0xFF0000, 0, true, clWindow },
        { "Script ResWord", 0x000000, fsBold, true, clWindow },
    };
}

// Replaces the whole style vector, so styles a caller added or edited are lost. The listener list
// is left alone.
void setDefaults(TGlobalOptions& o)
{
    o.Font = MakeFont("Courier New", 10, clBlack);
    o.BackColor = clWindow;
    o.TextStyles = defaultTextStyles();
    o.LineNumberColor = clGray;
}

}  // namespace

TGlobalOptions::TGlobalOptions() { setDefaults(*this); }

const TTextStyle* TGlobalOptions::FindStyle(std::string_view name) const
{
    // The key is lowered once. The size check runs first, so a stored name is lowered only when
    // its length could match.
    std::string key = LowerAscii(name);
    for (const TTextStyle& s : TextStyles)
        if (s.Name.size() == key.size() && LowerAscii(s.Name) == key)
            return &s;
    return nullptr;
}

TColor TGlobalOptions::PlainTextColor() const
{
    const TTextStyle* plain = FindStyle("Whitespace");
    // Black when no "Whitespace" style is in the list, for example after it was removed.
    return plain ? plain->FontColor : clBlack;
}

void TGlobalOptions::Reset()
{
    setDefaults(*this);
    Changed();
}

void TGlobalOptions::Changed()
{
    // Copy first: a listener may add or remove listeners.
    std::vector<std::pair<int, Listener>> current;
    {
        const std::lock_guard lock(listenersLock_);
        // Listeners run outside the lock: a listener that calls AddListener or RemoveListener does
        // not deadlock on this non-recursive mutex. A listener removed during the round still runs
        // in it.
        current = listeners_;
    }
    for (auto& [handle, listener] : current)
        listener();
}

int TGlobalOptions::AddListener(Listener listener)
{
    const std::lock_guard lock(listenersLock_);
    // Handles start at 1 and only grow, so a removed handle is never handed out again.
    int handle = nextHandle_++;
    listeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void TGlobalOptions::RemoveListener(int handle)
{
    const std::lock_guard lock(listenersLock_);
    // An unknown or already removed handle changes nothing.
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

TGlobalOptions& GlobalOptions()
{
    // Constructed on the first call; C++ makes that initialisation happen once even across
    // threads.
    static TGlobalOptions options;
    return options;
}

}  // namespace lumatype
