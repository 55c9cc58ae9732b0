#include "app/CaretPanel.h"

#include "app/SourceEditor.h"

namespace lumatype::app {

CaretPanel::CaretPanel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName("CaretPanel");
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(fontMetrics().horizontalAdvance("Ln 100000, Col 1000") + 8);
    setText("Ln 1, Col 1");
}

void CaretPanel::follow(SourceEditor* editor)
{
    connect(editor, &SourceEditor::cursorPositionChanged, this, [this, editor] { showCaretOf(editor); });
    connect(editor, &SourceEditor::focused, this, [this](SourceEditor* e) { showCaretOf(e); });
}

void CaretPanel::showCaretOf(SourceEditor* editor)
{
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    // The column counts characters, a tab as the editor shows it.
    const long pos = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long column = editor->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, pos);
    setText(QString("Ln %1, Col %2").arg(line + 1).arg(column + 1));
}

}  // namespace lumatype::app
