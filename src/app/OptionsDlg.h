#pragma once
// The Options dialog: the formatter configuration list with its Add / Edit / Copy / Set As
// Default / Delete actions, the start-up, export and hot-key settings of Options.ini, the
// convert commands' shortcuts of HotKeys.ini, and the choice of the window's look.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace lumatype::app {

class PageDecorationPage;
class TCodeIndentDlg;
class UserDialogs;

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // `mainConfigurations` is the window's configuration list, changed by Delete and by OK;
    // `convertCommands` the convert group's commands in group order, whose shortcuts the
    // Conversion page assigns; `hotKeysAvailable` false where system-wide keys cannot be grabbed.
    TOptionsDlg(UserDialogs& dialogs, QStringList& mainConfigurations, QList<QAction*> convertCommands,
        bool hotKeysAvailable, QWidget* parent = nullptr);

    // Shows the Code Formatting Options dialog of Add, Edit and Copy; tests play it instead.
    std::function<void(TCodeIndentDlg&)> ShowCodeIndent;

    // Events of the dialog.
    void OKBtnClick();
    void EditBtnClick();
    void AddBtnClick();
    void CopyBtnClick();
    void DeleteBtnClick();
    void SetAsDefBtnClick();
    void ListBox1Change();
    void AssignHKBtnClick();

    // The shortcut text of a hot-key box ("" for none).
    static QString shortcutText(const QKeySequenceEdit* box);

    // Components, with their design names.
    QTabWidget* PageControl = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SetAsDefBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QCheckBox* cbMinimized = nullptr;
    QComboBox* Combo_UI = nullptr;
    QCheckBox* cbFollowPage = nullptr;  // the PDF text area follows the page setup
    QSpinBox* Edit_Width = nullptr;
    QSpinBox* Edit_Height = nullptr;
    QCheckBox* cbSetupDialog = nullptr;
    QCheckBox* cbOpenAfterExport = nullptr;
    QKeySequenceEdit* HotKey1 = nullptr;  // Indent Clipboard
    QKeySequenceEdit* HotKey2 = nullptr;  // Convert Clipboard
    QKeySequenceEdit* HotKey3 = nullptr;  // Activation
    QLabel* HotKeyNotice = nullptr;       // shown where system-wide keys cannot be grabbed
    QComboBox* cbDefaultExportFormat = nullptr;
    QListWidget* ListBox1 = nullptr;
    QKeySequenceEdit* HotKey4 = nullptr;
    QPushButton* AssignHKBtn = nullptr;
    PageDecorationPage* DecorationPage = nullptr;  // header, footer and line numbers
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void buildGeneralPage();
    void buildAdvancedPage(bool hotKeysAvailable);
    void buildConversionPage();
    void FormCreate();
    QStringList listLines() const;
    std::vector<std::string> listNames() const;
    // The selected configuration name, or "" when none is selected.
    QString selectedName() const;
    // Add and Copy: the Code Formatting Options dialog with an editable name, from `source`.
    void newConfigurationFrom(const QString& source);
    void showCodeIndent(TCodeIndentDlg& dialog, std::vector<std::string>& list);
    void writeSettings();

    UserDialogs& dialogs_;
    QStringList& mainConfigurations_;
    QList<QAction*> convertCommands_;
    int lastReportedRow_ = -1;
};

}  // namespace lumatype::app
