#pragma once
// What the Find and Replace dialogs ask for: the text, its replacement and the search options,
// and the buttons that act on them.
#include <QString>
#include <functional>

namespace lumatype::app {

struct SearchOptions {
    QString text;         // what to find
    QString replaceWith;  // the Replace dialog's replacement
    bool matchCase = false;
    bool wholeWord = false;
    bool forward = true;  // direction: down (true) or up
};

enum class SearchAction { FindNext, Replace, ReplaceAll };

// Called by a Find or Replace dialog for each button pressed, with the options as they stand.
using SearchHandler = std::function<void(SearchAction, const SearchOptions&)>;

}  // namespace lumatype::app
