#include "app/AddFolderDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumatype::app {

TAddFolderDlg::TAddFolderDlg(const QString& folder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AddFolderDlg");
    setWindowTitle("Add Folder");
    FolderEdit = new QLineEdit(folder, this);
    FolderEdit->setObjectName("FolderEdit");
    BrowseBtn = new QPushButton("&Browse...", this);
    auto* row = new QHBoxLayout;
    row->addWidget(FolderEdit, 1);
    row->addWidget(BrowseBtn);
    SubfoldersCheck = new QCheckBox("Include &subfolders", this);
    SubfoldersCheck->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow("&Folder:", row);
    form->addRow(SubfoldersCheck);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BrowseBtn, &QPushButton::clicked, this, &TAddFolderDlg::browse);
    connect(FolderEdit, &QLineEdit::textChanged, this, &TAddFolderDlg::updateOk);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    updateOk();
}

void TAddFolderDlg::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, "Add Folder", FolderEdit->text());
    if (!chosen.isEmpty())
        FolderEdit->setText(chosen);
}

// OK only for a folder that exists.
void TAddFolderDlg::updateOk() { OKBtn->setEnabled(QFileInfo(FolderEdit->text().trimmed()).isDir()); }

}  // namespace lumatype::app
