#include "app/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

namespace lumatype::app {
namespace {

using Sci = QsciScintillaBase;

// The editor's text positions are byte offsets into its UTF-8 text.
class Searcher {
public:
    Searcher(QsciScintilla& editor, const SearchOptions& options)
        : ed_(editor)
        , needle_(options.text.toUtf8())
        , replacement_(options.replaceWith.toUtf8())
        , flags_((options.matchCase ? Sci::SCFIND_MATCHCASE : 0) | (options.wholeWord ? Sci::SCFIND_WHOLEWORD : 0))
    {
    }

    bool usable() const { return !needle_.isEmpty(); }
    long length() const { return ed_.SendScintilla(Sci::SCI_GETLENGTH); }
    long selectionStart() const { return ed_.SendScintilla(Sci::SCI_GETSELECTIONSTART); }
    long selectionEnd() const { return ed_.SendScintilla(Sci::SCI_GETSELECTIONEND); }

    // The first match between `from` and `to` (searching backwards when to < from); the match
    // becomes the target. False when there is none.
    bool find(long from, long to)
    {
        ed_.SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        ed_.SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
        ed_.SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags_));
        return ed_.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle_.size()), needle_.constData())
            >= 0;
    }
    long targetStart() const { return ed_.SendScintilla(Sci::SCI_GETTARGETSTART); }
    long targetEnd() const { return ed_.SendScintilla(Sci::SCI_GETTARGETEND); }

    // Replaces the target; afterwards the target covers the replacement.
    void replaceTarget()
    {
        ed_.SendScintilla(
            Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement_.size()), replacement_.constData());
    }

    void select(long anchor, long caret)
    {
        ed_.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
        ed_.SendScintilla(Sci::SCI_SCROLLCARET);
    }

private:
    QsciScintilla& ed_;
    QByteArray needle_;
    QByteArray replacement_;
    int flags_;
};

SearchOutcome findFrom(Searcher& s, bool forward, long from)
{
    SearchOutcome out;
    const long end = s.length();
    const long last = forward ? end : 0;  // where the search stops before wrapping
    if (s.find(from, last))
        out.found = true;
    else if (s.find(forward ? 0 : end, last))
        out.found = out.wrapped = true;
    else
        return out;
    // Going up, the caret sits at the match's start, where the next search begins.
    if (forward)
        s.select(s.targetStart(), s.targetEnd());
    else
        s.select(s.targetEnd(), s.targetStart());
    return out;
}

}  // namespace

SearchOutcome FindNextMatch(QsciScintilla& editor, const SearchOptions& options)
{
    Searcher s(editor, options);
    if (!s.usable())
        return {};
    return findFrom(s, options.forward, options.forward ? s.selectionEnd() : s.selectionStart());
}

ReplaceOutcome ReplaceAndFindNext(QsciScintilla& editor, const SearchOptions& options)
{
    Searcher s(editor, options);
    ReplaceOutcome out;
    if (!s.usable())
        return out;
    const long start = s.selectionStart(), end = s.selectionEnd();
    long from = options.forward ? end : start;
    if (start != end && s.find(start, end) && s.targetStart() == start && s.targetEnd() == end) {
        s.replaceTarget();
        out.replaced = true;
        // The next search begins beyond the replacement, never inside it.
        from = options.forward ? s.targetEnd() : s.targetStart();
        s.select(from, from);
    }
    out.next = findFrom(s, options.forward, from);
    return out;
}

int ReplaceAllMatches(QsciScintilla& editor, const SearchOptions& options)
{
    Searcher s(editor, options);
    if (!s.usable())
        return 0;
    int count = 0;
    long from = 0;
    editor.beginUndoAction();
    while (s.find(from, s.length())) {
        s.replaceTarget();
        from = s.targetEnd();
        ++count;
    }
    editor.endUndoAction();
    if (count > 0)
        s.select(from, from);
    return count;
}

}  // namespace lumatype::app
