// Editing commands of the main window, routed to the focused editor, with Find and Replace and
// the editors' global options. The output editor is read-only: commands that would change it
// show a message instead.
#include "app/MainForm.h"

#include "app/EditorSearch.h"
#include "app/EditorTextStyles.h"
#include "app/SourceEditor.h"
#include "platform/AppPaths.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>

namespace lumatype::app {
namespace {

// Where the keyboard focus is, as the editing commands see it: in the input editor, in the output
// editor, or in any other widget.
enum class Focus { Input, Output, Other };

}  // namespace

// The match is by pointer only, so a child widget inside an editor counts as Other, and so does a
// null focused widget.
static Focus focusOf(QWidget* focused, SourceEditor* input, SourceEditor* output)
{
    if (focused == input)
        return Focus::Input;
    if (focused == output)
        return Focus::Output;
    return Focus::Other;
}

// The name may carry a prefix before a colon, as in "BatchConvert:ConvertToPDF". The part after
// the last colon is looked up as an action so the message can use its caption without '&'. If no
// action has that name, the bare name is used.
void TMainForm::notAvailable(const QString& name)
{
    emit commandUnavailable(name);
    QString what = name.section(':', -1);
    if (QAction* a = action(what))
        what = a->text().remove('&');
    // Only the "BatchConvert:" prefix changes the wording, which then adds "of the file list".
    bool batch = name.startsWith("BatchConvert:");
    dialogs().information(this, what,
        batch ? what + " of the file list is not available in this version."
              : what + " is not available in this version.");
}

void TMainForm::showReadOnlyMessage()
{
    dialogs().information(this, "Output is read-only!",
        "The Output Panel's editor is read-only.\r\n\r\nThe HTML Lumatype is not an IDE/Editor.\r\n\r\n"
        "After indenting your code (or converting it to html), you should save it and then open it in "
        "your favorite IDE/editor.");
}

// The text-changing commands are enabled only while the input editor has focus. Copy, Find and
// Select All are not in the list, so their state stays as it was.
void TMainForm::DCMemo1Enter(SourceEditor* editor)
{
    bool input = editor == DCMemo;
    for (const char* name : { "Undo", "Redo", "Cut", "Paste", "Delete", "Replace" })
        action(name)->setEnabled(input);
}

// This is the gate for the changing commands. The body runs only when the input editor has focus.
// The output editor gets the read-only message instead, and focus anywhere else does nothing.
void TMainForm::inputOnly(const std::function<void()>& body)
{
    switch (focusOf(QApplication::focusWidget(), DCMemo, DCMemo1)) {
    case Focus::Input:
        body();
        break;
    case Focus::Output:
        showReadOnlyMessage();
        break;
    case Focus::Other:
        break;
    }
}

void TMainForm::UndoClick()
{
    inputOnly([this] { DCMemo->undo(); });
}
void TMainForm::RedoClick()
{
    inputOnly([this] { DCMemo->redo(); });
}
void TMainForm::CutClick()
{
    inputOnly([this] { DCMemo->cut(); });
}
// Copy also goes through inputOnly, so with the output focused it shows the read-only message
// instead of copying.
void TMainForm::CopyBtnClick()
{
    inputOnly([this] { DCMemo->copy(); });
}
void TMainForm::PasteClick()
{
    inputOnly([this] { DCMemo->paste(); });
}
void TMainForm::DeleteClick()
{
    inputOnly([this] { DCMemo->removeSelectedText(); });
}
// The Replace dialog opens only from the input, and its callback always searches DCMemo, starting
// from lastSearch_.
void TMainForm::ReplaceClick()
{
    inputOnly([this] {
        dialogs().replace(this, lastSearch_, [this](SearchAction a, const SearchOptions& o) { search(DCMemo, a, o); });
    });
}

// The values start from the current styles, so the dialog shows them, and a cancelled dialog
// changes nothing. The styles are applied to both editors before they are written to the data
// folder.
void TMainForm::EditorOptionsClick()
{
    EditorTextStyles values = CurrentTextStyles();
    if (!dialogs().editorOptions(this, values))
        return;
    // Both editors follow the global styles: they change together.
    ApplyTextStyles(values);
    guarded([&] { SaveTextStyles(values, editorOptionsPath().toStdString()); });
}

// DataFolder() is joined directly to the file name, so it must end in a separator.
QString TMainForm::editorOptionsPath() { return QString::fromStdString(DataFolder()) + "EditorOptions.ini"; }

// Select All changes no text, so it works in either editor, the output included. The file list is
// the only other widget it acts on.
void TMainForm::SelectAllClick()
{
    QWidget* focused = QApplication::focusWidget();
    switch (focusOf(focused, DCMemo, DCMemo1)) {
    case Focus::Input:
        DCMemo->selectAll();
        break;
    case Focus::Output:
        DCMemo1->selectAll();
        break;
    case Focus::Other:
        if (focused == ListBox)
            ListBox->selectAll();
        break;
    }
}

// Returns null when focus is in neither editor, and the callers then do nothing.
SourceEditor* TMainForm::focusedEditor() const
{
    switch (focusOf(QApplication::focusWidget(), DCMemo, DCMemo1)) {
    case Focus::Input:
        return DCMemo;
    case Focus::Output:
        return DCMemo1;
    case Focus::Other:
        break;
    }
    return nullptr;
}

// Unlike Replace, Find works on the output too. The callback captures the editor focused now, so
// it keeps searching that editor while the dialog is open.
void TMainForm::FindClick()
{
    SourceEditor* editor = focusedEditor();
    if (!editor)
        return;
    dialogs().find(this, lastSearch_, [this, editor](SearchAction a, const SearchOptions& o) { search(editor, a, o); });
}

// With no remembered text, it opens the Find dialog rather than searching for an empty string.
void TMainForm::FindNextClick()
{
    SourceEditor* editor = focusedEditor();
    if (!editor)
        return;
    if (lastSearch_.text.isEmpty())
        FindClick();
    else
        search(editor, SearchAction::FindNext, lastSearch_);
}

// Every search, Find Next included, stores its options for the next Find Next and for the dialogs.
// Replace All reports a count: 3 gives "3 occurrences … replaced", and 1 drops the "s". Replace
// replaces the current match, then reports on the next one. A wrap-around is only a notice.
void TMainForm::search(SourceEditor* editor, SearchAction action, const SearchOptions& options)
{
    lastSearch_ = options;
    // The caption is "Find" only for FindNext, and every other action is captioned "Replace".
    const QString caption = action == SearchAction::FindNext ? "Find" : "Replace";
    const QString notFound = "Search string \"" + options.text + "\" not found.";
    if (action == SearchAction::ReplaceAll) {
        int count = ReplaceAllMatches(*editor, options);
        dialogs().information(this, caption,
            count == 0 ? notFound
                       : QString("%1 occurrence%2 of \"%3\" replaced.")
                             .arg(count)
                             .arg(count == 1 ? "" : "s")
                             .arg(options.text));
        return;
    }
    SearchOutcome found
        = action == SearchAction::Replace ? ReplaceAndFindNext(*editor, options).next : FindNextMatch(*editor, options);
    if (!found.found)
        dialogs().information(this, caption, notFound);
    else if (found.wrapped)
        dialogs().information(this, caption,
            options.forward ? "The search passed the end of the text and went on from the beginning."
                            : "The search passed the beginning of the text and went on from the end.");
}

}  // namespace lumatype::app
