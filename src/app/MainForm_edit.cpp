// Editing commands of the main window, routed to the focused editor. The output editor is
// read-only: commands that would change it show a message instead.
#include "app/MainForm.h"

#include "app/SourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QListWidget>

namespace lumatype::app {
namespace {

enum class Focus { Input, Output, Other };

} // namespace

static Focus focusOf(QWidget* focused, SourceEditor* input, SourceEditor* output)
{
    if (focused == input)
        return Focus::Input;
    if (focused == output)
        return Focus::Output;
    return Focus::Other;
}

void TMainForm::notAvailable(const QString& name)
{
    emit commandUnavailable(name);
    QString what = name.section(':', -1);
    if (QAction* a = action(what))
        what = a->text().remove('&');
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

void TMainForm::DCMemo1Enter(SourceEditor* editor)
{
    bool input = editor == DCMemo;
    for (const char* name : {"Undo", "Redo", "Cut", "Paste", "Delete", "Replace"})
        action(name)->setEnabled(input);
}

void TMainForm::inputOnly(const std::function<void()>& body)
{
    switch (focusOf(QApplication::focusWidget(), DCMemo, DCMemo1)) {
    case Focus::Input: body(); break;
    case Focus::Output: showReadOnlyMessage(); break;
    case Focus::Other: break;
    }
}

void TMainForm::UndoClick() { inputOnly([this] { DCMemo->undo(); }); }
void TMainForm::RedoClick() { inputOnly([this] { DCMemo->redo(); }); }
void TMainForm::CutClick() { inputOnly([this] { DCMemo->cut(); }); }
void TMainForm::CopyBtnClick() { inputOnly([this] { DCMemo->copy(); }); }
void TMainForm::PasteClick() { inputOnly([this] { DCMemo->paste(); }); }
void TMainForm::DeleteClick() { inputOnly([this] { DCMemo->removeSelectedText(); }); }
void TMainForm::ReplaceClick()
{
    inputOnly([this] {
        bool ok = false;
        QString find = QInputDialog::getText(this, "Replace", "Text to find:", QLineEdit::Normal,
                                             DCMemo->property("findText").toString(), &ok);
        if (!ok || find.isEmpty())
            return;
        QString with = QInputDialog::getText(this, "Replace", "Replace with:", QLineEdit::Normal, {}, &ok);
        if (!ok)
            return;
        DCMemo->setProperty("findText", find);
        // All occurrences, as one undoable edit.
        DCMemo->beginUndoAction();
        DCMemo->setCursorPosition(0, 0);
        while (DCMemo->findFirst(find, false, false, false, false, true, 0, 0, false))
            DCMemo->replace(with);
        DCMemo->endUndoAction();
    });
}

void TMainForm::SelectAllClick()
{
    QWidget* focused = QApplication::focusWidget();
    switch (focusOf(focused, DCMemo, DCMemo1)) {
    case Focus::Input: DCMemo->selectAll(); break;
    case Focus::Output: DCMemo1->selectAll(); break;
    case Focus::Other:
        if (focused == ListBox)
            ListBox->selectAll();
        break;
    }
}

void TMainForm::FindClick()
{
    SourceEditor* editor = nullptr;
    switch (focusOf(QApplication::focusWidget(), DCMemo, DCMemo1)) {
    case Focus::Input: editor = DCMemo; break;
    case Focus::Output: editor = DCMemo1; break;
    case Focus::Other: return;
    }
    bool ok = false;
    QString text = QInputDialog::getText(this, "Find", "Text to find:", QLineEdit::Normal,
                                         editor->property("findText").toString(), &ok);
    if (!ok || text.isEmpty())
        return;
    editor->setProperty("findText", text);
    editor->findFirst(text, false, false, false, true);
}

void TMainForm::FindNextClick()
{
    SourceEditor* editor = nullptr;
    switch (focusOf(QApplication::focusWidget(), DCMemo, DCMemo1)) {
    case Focus::Input: editor = DCMemo; break;
    case Focus::Output: editor = DCMemo1; break;
    case Focus::Other: return;
    }
    QString text = editor->property("findText").toString();
    if (!text.isEmpty())
        editor->findFirst(text, false, false, false, true);
}

} // namespace lumatype::app
