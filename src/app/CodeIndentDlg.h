#pragma once
// The Code Formatting Options dialog: one formatter configuration shown as a settings grid of
// category rows with their options (check box, spin box or text box each), a name box, and the
// OK / Cancel saving rules of the configuration model.
#include "formatter/CodeIndent.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumatype::app {

class UserDialogs;

class TCodeIndentDlg : public QDialog {
    Q_OBJECT
public:
    TCodeIndentDlg(UserDialogs& dialogs, std::string dataFolder, QWidget* parent = nullptr);

    // Fills the grid from a configuration (a path or a name; see TCodeIndentModel). Conversion
    // errors are shown in the error box; the rows read before them stay.
    void LoadConfiguration(const QString& argument);
    // Add and Copy: an editable, empty name box.
    void UnlockName();

    // The configuration list that OK adds a new name to (the window's, or the Options dialog's).
    std::vector<std::string>* ConfigurationList = nullptr;
    // True once OK or Cancel wrote the configuration.
    bool Saved() const { return saved_; }

    TCodeIndentModel& model() { return model_; }
    QTreeWidget* grid() const { return cxVerticalGrid; }
    QLineEdit* nameBox() const { return Edit; }
    QPushButton* okButton() const { return OKBtn; }
    // The editor widget of a grid row (for tests and keyboard handling).
    QWidget* editorOf(size_t row) const;
    QString example() const { return example_; }

    void OKBtnClick();
    void CancelBtnClick();
    // Esc and the window's close box go through Cancel's rule (the save question).
    void reject() override;

protected:
    // Enter in the settings grid moves to the next cell instead of pressing OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The grid row whose editor holds the focus widget, or -1.
    int rowOfFocus() const;
    void focusNextCell();
    void fillGrid();
    void EditChange();
    void EditValueChanged(size_t row, const QString& value);
    void cxVerticalGridItemChanged(QTreeWidgetItem* current);

    UserDialogs& dialogs_;
    TCodeIndentModel model_;
    QLineEdit* Edit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTreeWidget* cxVerticalGrid = nullptr;
    std::vector<QWidget*> editors_;        // by model row; null for category rows
    std::vector<QTreeWidgetItem*> items_;  // by model row
    QString example_;
    bool saved_ = false;
    bool filling_ = false;
};

}  // namespace lumatype::app
