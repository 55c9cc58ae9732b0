#pragma once
// The status bar's line and column panel: "Ln 12, Col 5" of the caret in the editor that last had
// the focus (or whose caret last moved).
#include <QLabel>

namespace lumatype::app {

class SourceEditor;

class CaretPanel : public QLabel {
    Q_OBJECT
public:
    explicit CaretPanel(QWidget* parent = nullptr);
    // Shows this editor's caret while it is the one in use.
    void follow(SourceEditor* editor);

private:
    void showCaretOf(SourceEditor* editor);
};

}  // namespace lumatype::app
