#pragma once
// Searching and replacing in an editor's text. A search starts at the selection (after it going
// down, before it going up) and wraps round the text once; Replace All goes through the text from
// top to bottom, each search starting after the previous replacement, so a replacement that
// contains the searched text is never searched again.
#include "app/SearchOptions.h"

class QsciScintilla;

namespace lumatype::app {

struct SearchOutcome {
    bool found = false;
    bool wrapped = false;  // the match lies beyond the end (or start) of the text, counting from the selection
};

// Selects the next match in the search direction.
SearchOutcome FindNextMatch(QsciScintilla& editor, const SearchOptions& options);

struct ReplaceOutcome {
    bool replaced = false;  // the selection was a match and has been replaced
    SearchOutcome next;     // the match selected afterwards
};

// Replaces the selection when it is a match, then selects the next match.
ReplaceOutcome ReplaceAndFindNext(QsciScintilla& editor, const SearchOptions& options);

// Replaces every match in the text as one undoable edit; returns how many were replaced.
int ReplaceAllMatches(QsciScintilla& editor, const SearchOptions& options);

}  // namespace lumatype::app
