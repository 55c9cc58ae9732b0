#pragma once
// The base of the document writers' setup dialogs: the pages every writer shares (document:
// preferences, page range, items to render, document information; images; background; e-mail),
// pages a writer adds, and OK / Cancel. OK applies the fields to the engine (a writer may refuse a
// field and keep the dialog open); Cancel changes nothing.
#include "platform/Color.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace lumatype {
class TgtCustomDocumentEngine;
}

namespace lumatype::app {

class TEngineSetupDlg : public QDialog {
    Q_OBJECT
public:
    TEngineSetupDlg(TgtCustomDocumentEngine& engine, const QString& title, QWidget* parent = nullptr);

    // Applies the fields to the engine; false (nothing applied) when a field is refused.
    bool Apply();
    void accept() override;

    // Tells the user why OK was refused; a warning box unless replaced (tests).
    std::function<void(const QString&)> Warn;

protected:
    // Checks the fields before anything is applied; a refusal calls Warn and returns false.
    virtual bool Validate() { return true; }
    // Applies the writer's own pages.
    virtual void ApplyPages() = 0;

    QFormLayout* AddPage(const QString& caption);
    QCheckBox* AddCheck(QFormLayout* page, const char* name, const QString& caption, bool value);
    QComboBox* AddChoice(
        QFormLayout* page, const char* name, const QString& caption, const QStringList& items, int index);
    QSpinBox* AddNumber(QFormLayout* page, const char* name, const QString& caption, int min, int max, int value);
    QDoubleSpinBox* AddDecimal(
        QFormLayout* page, const char* name, const QString& caption, double min, double max, double value);
    QLineEdit* AddText(QFormLayout* page, const char* name, const QString& caption, const QString& value);

    // The pixel formats in the order of their values, for the writers' choices.
    static const QStringList& PixelFormatNames();
    // "#rrggbb".
    static QString ColorName(Color c);

    TgtCustomDocumentEngine& engine_;

private:
    // The shared pages after the document page, and what they apply (EngineSetupDlg_pages.cpp).
    void AddSharedPages();
    bool ValidateSharedPages();
    void ApplySharedPages();

    QTabWidget* pages_;
    QCheckBox *openAfterCreate_, *processAfterEachPage_;
    QCheckBox *allPages_, *renderText_, *renderImages_, *renderShapes_;
    QLineEdit* pageList_;
    QLineEdit *title_, *author_, *subject_, *keywords_, *creator_;
    QComboBox *imageFormat_, *imagePixelFormat_, *displayType_;
    QSpinBox *jpegQuality_, *sourceDpi_, *port_;
    QLineEdit *backgroundColor_, *backgroundImage_;
    QCheckBox *emailAfterCreate_, *authentication_;
    QLineEdit *server_, *sender_, *recipients_, *emailSubject_, *message_, *user_, *password_;
};

}  // namespace lumatype::app
