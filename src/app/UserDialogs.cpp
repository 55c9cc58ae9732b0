#include "app/UserDialogs.h"
#include "app/AddFolderDlg.h"

#include "app/EditorOptionsDlg.h"
#include "app/FindReplaceDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>

namespace lumatype::app {

QMessageBox::StandardButton WidgetDialogs::question(QWidget* parent, const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, caption, text, buttons, defaultButton);
}

void WidgetDialogs::information(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::information(parent, caption, text);
}

void WidgetDialogs::warning(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text);
}

void WidgetDialogs::error(QWidget* parent, const QString& text) { QMessageBox::critical(parent, "Error", text); }

std::optional<QStringList> WidgetDialogs::openFiles(
    QWidget* parent, const QString& folder, const QString& filter, bool multi)
{
    QStringList files;
    if (multi)
        files = QFileDialog::getOpenFileNames(parent, {}, folder, QtFilter(filter));
    else if (QString f = QFileDialog::getOpenFileName(parent, {}, folder, QtFilter(filter)); !f.isEmpty())
        files << f;
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

std::optional<FolderChoice> UserDialogs::chooseFolder(QWidget* parent, const QString& folder)
{
    TAddFolderDlg dialog(folder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FolderChoice { dialog.FolderEdit->text().trimmed(), dialog.SubfoldersCheck->isChecked() };
}

std::optional<QString> WidgetDialogs::saveFile(QWidget* parent, const QString& folder, const QString& filter)
{
    QString f = QFileDialog::getSaveFileName(parent, {}, folder, QtFilter(filter));
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

void WidgetDialogs::find(QWidget* parent, SearchOptions& options, const SearchHandler& act)
{
    TFindReplaceDlg dialog(TFindReplaceDlg::Mode::Find, options, act, parent);
    dialog.exec();
    options = dialog.options();
}

void WidgetDialogs::replace(QWidget* parent, SearchOptions& options, const SearchHandler& act)
{
    TFindReplaceDlg dialog(TFindReplaceDlg::Mode::Replace, options, act, parent);
    dialog.exec();
    options = dialog.options();
}

QColor WidgetDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    return QColorDialog::getColor(initial, parent);
}

bool WidgetDialogs::editorOptions(QWidget* parent, EditorTextStyles& styles)
{
    TEditorOptionsDlg dialog(*this, styles, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    styles = dialog.styles();
    return true;
}

QString QtFilter(const QString& filter)
{
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        patterns.replace("*.*", "*");
        QString description = parts[i];
        out << description.left(description.indexOf('(')).trimmed() + " (" + patterns + ")";
    }
    return out.join(";;");
}

}  // namespace lumatype::app
