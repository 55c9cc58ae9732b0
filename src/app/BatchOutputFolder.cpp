#include "app/BatchOutputFolder.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumatype::app {
namespace {

constexpr const char* kSection = "General";
constexpr const char* kKey = "Batch Output Folder";

}  // namespace

TBatchOutputFolder::TBatchOutputFolder(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("BatchOutputFolder");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel("&Output folder:", this);
    OutputFolderEdit = new QLineEdit(this);
    OutputFolderEdit->setObjectName("OutputFolderEdit");
    OutputFolderEdit->setPlaceholderText("beside the sources");
    label->setBuddy(OutputFolderEdit);
    layout->addWidget(label);
    layout->addWidget(OutputFolderEdit, 1);
    try {
        IniFile options(DataFolder() + "Options.ini");
        OutputFolderEdit->setText(QString::fromStdString(options.ReadString(kSection, kKey, "")));
    } catch (const std::exception&) {
        // An unreadable Options.ini leaves the field empty: beside the sources.
    }
    connect(OutputFolderEdit, &QLineEdit::editingFinished, this, &TBatchOutputFolder::save);
}

QString TBatchOutputFolder::Folder() const { return OutputFolderEdit->text().trimmed(); }

void TBatchOutputFolder::save()
{
    try {
        IniFile options(DataFolder() + "Options.ini");
        if (options.ReadString(kSection, kKey, "") != Folder().toStdString())
            options.WriteString(kSection, kKey, Folder().toStdString());
    } catch (const std::exception&) {
        // A read-only data folder keeps the folder for this run only.
    }
}

}  // namespace lumatype::app
