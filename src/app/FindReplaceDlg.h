#pragma once
// The Find and Replace dialogs: the text to find (and its replacement), match case, whole word
// and direction, with Find Next, Replace and Replace All buttons that act through a handler while
// the dialog stays open, until Cancel.
#include "app/SearchOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumatype::app {

class TFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    TFindReplaceDlg(Mode mode, const SearchOptions& initial, SearchHandler handler, QWidget* parent = nullptr);

    // The options as the dialog's fields show them.
    SearchOptions options() const;

    QLineEdit* findBox() const { return FindEdit; }
    QLineEdit* replaceBox() const { return ReplaceEdit; }
    QPushButton* button(SearchAction action) const;

private:
    void act(SearchAction action);
    void updateButtons();

    SearchHandler handler_;
    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;  // Replace only
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWord = nullptr;
    QRadioButton* Up = nullptr;
    QRadioButton* Down = nullptr;
    QPushButton* FindNextBtn = nullptr;
    QPushButton* ReplaceBtn = nullptr;     // Replace only
    QPushButton* ReplaceAllBtn = nullptr;  // Replace only
    QPushButton* CancelBtn = nullptr;
};

}  // namespace lumatype::app
