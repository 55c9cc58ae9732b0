#pragma once
// The Editor Options dialog: a colour theme to start from, the editors' global font and background
// and, for each named text style the highlighters follow ("Comment", "Html tags", ...), its
// colour, font style and background; the list of styles shows each as it will look. Works on a
// copy of the values; the caller applies them on OK.
#include "app/EditorTextStyles.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace lumatype::app {

class UserDialogs;

class TEditorOptionsDlg : public QDialog {
    Q_OBJECT
public:
    TEditorOptionsDlg(UserDialogs& dialogs, EditorTextStyles values, QWidget* parent = nullptr);

    // The values as the dialog shows them.
    const EditorTextStyles& styles() const { return values_; }

    QListWidget* styleList() const { return StyleList; }
    QFontComboBox* fontBox() const { return FontName; }
    QSpinBox* sizeBox() const { return FontSize; }
    QCheckBox* fontStyleBox(TFontStyle style) const;
    QCheckBox* memoColorBox() const { return UseMemoColor; }
    QPushButton* textColorButton() const { return TextColorBtn; }
    QPushButton* backColorButton() const { return BackColorBtn; }
    QPushButton* editorBackButton() const { return EditorBackBtn; }
    QPushButton* defaultsButton() const { return DefaultsBtn; }
    QLabel* sample() const { return Sample; }
    QComboBox* themeBox() const { return ThemeBox; }

private:
    TTextStyle* currentStyle();
    void showStyle();
    void showFont();
    void styleEdited();
    void pickColor(TColor& target);
    void chooseTheme(int index);
    // Draws each style's row of the list in its colours: the preview of the whole set.
    void showPreview();

    UserDialogs& dialogs_;
    EditorTextStyles values_;
    std::vector<TTheme> themes_;
    bool showing_ = false;  // fields being filled from the values, not edited
    QComboBox* ThemeBox = nullptr;
    QFontComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QPushButton* EditorBackBtn = nullptr;
    QListWidget* StyleList = nullptr;
    QPushButton* TextColorBtn = nullptr;
    QCheckBox* BoldBox = nullptr;
    QCheckBox* ItalicBox = nullptr;
    QCheckBox* UnderlineBox = nullptr;
    QCheckBox* StrikeOutBox = nullptr;
    QCheckBox* UseMemoColor = nullptr;
    QPushButton* BackColorBtn = nullptr;
    QLabel* Sample = nullptr;
    QPushButton* DefaultsBtn = nullptr;
};

}  // namespace lumatype::app
