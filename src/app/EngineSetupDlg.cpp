#include "app/EngineSetupDlg.h"

#include "engine/gtCstDocEng.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumatype::app {
namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string u16(const QLineEdit* e) { return e->text().toStdU16String(); }

}  // namespace

TEngineSetupDlg::TEngineSetupDlg(TgtCustomDocumentEngine& engine, const QString& title, QWidget* parent)
    : QDialog(parent)
    , engine_(engine)
    , pages_(new QTabWidget(this))
{
    setWindowTitle(title);
    Warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("Buttons");
    connect(buttons, &QDialogButtonBox::accepted, this, &TEngineSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEngineSetupDlg::reject);
    layout->addWidget(buttons);

    QFormLayout* general = AddPage("&Document");
    openAfterCreate_ = AddCheck(general, "OpenAfterCreate", "&Open after create", engine.Preferences().OpenAfterCreate);
    processAfterEachPage_ = AddCheck(
        general, "ProcessAfterEachPage", "&Process after each page", engine.Preferences().ProcessAfterEachPage);
    allPages_ = AddCheck(general, "AllPages", "A&ll pages", engine.PagesToRender.empty());
    pageList_
        = AddText(general, "PagesToRender", "Pa&ges (e.g. 1-3,5) :", QString::fromStdString(engine.PagesToRender));
    pageList_->setEnabled(!allPages_->isChecked());
    connect(allPages_, &QCheckBox::toggled, pageList_, [this](bool all) { pageList_->setEnabled(!all); });
    renderText_ = AddCheck(general, "RenderText", "Render &text", engine.ItemsToRender.irText);
    renderImages_ = AddCheck(general, "RenderImages", "Render &images", engine.ItemsToRender.irImage);
    renderShapes_ = AddCheck(general, "RenderShapes", "Render s&hapes", engine.ItemsToRender.irShape);
    const TgtDocInfo& info = engine.DocInfo;
    title_ = AddText(general, "Title", "&Title :", qs(info.Title));
    author_ = AddText(general, "Author", "&Author :", qs(info.Author));
    subject_ = AddText(general, "Subject", "&Subject :", qs(info.Subject));
    keywords_ = AddText(general, "Keywords", "&Keywords :", qs(info.Keywords));
    creator_ = AddText(general, "Creator", "&Creator :", qs(info.Creator));
    AddSharedPages();
}

bool TEngineSetupDlg::Apply()
{
    if (!ValidateSharedPages() || !Validate())
        return false;
    engine_.Preferences().OpenAfterCreate = openAfterCreate_->isChecked();
    engine_.Preferences().ProcessAfterEachPage = processAfterEachPage_->isChecked();
    engine_.PagesToRender = allPages_->isChecked() ? std::string() : pageList_->text().trimmed().toStdString();
    engine_.ItemsToRender = { renderText_->isChecked(), renderImages_->isChecked(), renderShapes_->isChecked() };
    engine_.DocInfo.Title = u16(title_);
    engine_.DocInfo.Author = u16(author_);
    engine_.DocInfo.Subject = u16(subject_);
    engine_.DocInfo.Keywords = u16(keywords_);
    engine_.DocInfo.Creator = u16(creator_);
    ApplySharedPages();
    ApplyPages();
    return true;
}

void TEngineSetupDlg::accept()
{
    if (Apply())
        QDialog::accept();
}

QFormLayout* TEngineSetupDlg::AddPage(const QString& caption)
{
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    pages_->addTab(page, caption);
    return form;
}

QCheckBox* TEngineSetupDlg::AddCheck(QFormLayout* page, const char* name, const QString& caption, bool value)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(value);
    page->addRow(box);
    return box;
}

QComboBox* TEngineSetupDlg::AddChoice(
    QFormLayout* page, const char* name, const QString& caption, const QStringList& items, int index)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(index);
    page->addRow(caption, box);
    return box;
}

QSpinBox* TEngineSetupDlg::AddNumber(
    QFormLayout* page, const char* name, const QString& caption, int min, int max, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    page->addRow(caption, box);
    return box;
}

QDoubleSpinBox* TEngineSetupDlg::AddDecimal(
    QFormLayout* page, const char* name, const QString& caption, double min, double max, double value)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setRange(min, max);
    box->setValue(value);
    page->addRow(caption, box);
    return box;
}

const QStringList& TEngineSetupDlg::PixelFormatNames()
{
    static const QStringList names
        = { "Device", "1 bit", "4 bit", "8 bit", "15 bit", "16 bit", "24 bit", "32 bit", "Custom" };
    return names;
}

QString TEngineSetupDlg::ColorName(Color c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)).name(); }

QLineEdit* TEngineSetupDlg::AddText(QFormLayout* page, const char* name, const QString& caption, const QString& value)
{
    auto* edit = new QLineEdit(value);
    edit->setObjectName(name);
    page->addRow(caption, edit);
    return edit;
}

}  // namespace lumatype::app
