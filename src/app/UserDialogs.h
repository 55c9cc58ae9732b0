#pragma once
// The modal questions, notices and file dialogs the window shows. The window asks through this
// interface so that tests can answer instead of a person.
#include "app/SearchOptions.h"

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace lumatype::app {

struct EditorTextStyles;
class PrintDialogs;

struct FolderChoice {
    QString folder;
    bool subfolders = true;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A question box; returns the button chosen.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
        = 0;
    virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A notice with the warning icon; where no warning box is offered, an information box.
    virtual void warning(QWidget* parent, const QString& caption, const QString& text)
    {
        information(parent, caption, text);
    }
    // The standard error box.
    virtual void error(QWidget* parent, const QString& text) = 0;

    // File dialogs with a filter in the "Description|patterns|Description|patterns" form.
    // Nothing on cancel.
    virtual std::optional<QStringList> openFiles(
        QWidget* parent, const QString& folder, const QString& filter, bool multi)
        = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& folder, const QString& filter) = 0;
    // Add Folder: a folder and whether its subfolders count too. Nothing on cancel.
    virtual std::optional<FolderChoice> chooseFolder(QWidget* parent, const QString& folder);

    // The Find dialog (Find Next) and the Replace dialog (Find Next, Replace, Replace All): each
    // button calls `act`; the dialog stays until the user closes it. `options` holds the last
    // search going in and the dialog's fields coming out.
    virtual void find(QWidget* parent, SearchOptions& options, const SearchHandler& act) = 0;
    virtual void replace(QWidget* parent, SearchOptions& options, const SearchHandler& act) = 0;
    // A colour chooser; an invalid colour on cancel.
    virtual QColor chooseColor(QWidget* parent, const QColor& initial) = 0;
    // The editor options dialog (the editors' global font and text styles); true on OK, with
    // `styles` holding the values chosen.
    virtual bool editorOptions(QWidget* parent, EditorTextStyles& styles) = 0;
    // The print commands' dialogs (page setup, preview, print); the ones a person sees unless
    // replaced.
    virtual std::unique_ptr<PrintDialogs> printDialogs();
};

// The dialogs a person sees.
class WidgetDialogs : public UserDialogs {
public:
    QMessageBox::StandardButton question(QWidget* parent, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override;
    void information(QWidget* parent, const QString& caption, const QString& text) override;
    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<QStringList> openFiles(
        QWidget* parent, const QString& folder, const QString& filter, bool multi) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& folder, const QString& filter) override;
    void find(QWidget* parent, SearchOptions& options, const SearchHandler& act) override;
    void replace(QWidget* parent, SearchOptions& options, const SearchHandler& act) override;
    QColor chooseColor(QWidget* parent, const QColor& initial) override;
    bool editorOptions(QWidget* parent, EditorTextStyles& styles) override;
};

// "HTML Files (*.htm*)|*.htm*|All Files (*.*)|*.*" → the Qt form "HTML Files (*.htm*);;All Files (*)".
QString QtFilter(const QString& filter);

inline const char* kDefaultHtmlFilter
    = "HTML Files (*.htm*;*.php*;*.asp;*.aspx;*.shtm*)|*.htm*;*.php*;*.asp;*.aspx;*.shtm*|All Files (*.*)|*.*";

}  // namespace lumatype::app
