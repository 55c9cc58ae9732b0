#pragma once
// The modal questions, notices and file dialogs the window shows. The window asks through this
// interface so that tests can answer instead of a person.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace lumatype::app {

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A question box; returns the button chosen.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) = 0;
    virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The standard error box.
    virtual void error(QWidget* parent, const QString& text) = 0;

    // File dialogs with a filter in the "Description|patterns|Description|patterns" form.
    // Nothing on cancel.
    virtual std::optional<QStringList> openFiles(QWidget* parent, const QString& folder, const QString& filter, bool multi) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& folder, const QString& filter) = 0;
};

// The dialogs a person sees.
class WidgetDialogs : public UserDialogs {
public:
    QMessageBox::StandardButton question(QWidget* parent, const QString& caption, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    void information(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<QStringList> openFiles(QWidget* parent, const QString& folder, const QString& filter, bool multi) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& folder, const QString& filter) override;
};

// "HTML Files (*.htm*)|*.htm*|All Files (*.*)|*.*" → the Qt form "HTML Files (*.htm*);;All Files (*)".
QString QtFilter(const QString& filter);

inline const char* kDefaultHtmlFilter =
    "HTML Files (*.htm*;*.php*;*.asp;*.aspx;*.shtm*)|*.htm*;*.php*;*.asp;*.aspx;*.shtm*|All Files (*.*)|*.*";

} // namespace lumatype::app
