#pragma once
// Add Folder: a folder whose web pages go into the batch list, and whether the pages of its
// subfolders go too.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace lumatype::app {

class TAddFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddFolderDlg(const QString& folder, QWidget* parent = nullptr);

    QLineEdit* FolderEdit = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QCheckBox* SubfoldersCheck = nullptr;  // "Include subfolders", on at first
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void browse();
    void updateOk();
};

}  // namespace lumatype::app
