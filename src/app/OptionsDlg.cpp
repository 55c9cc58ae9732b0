#include "app/OptionsDlg.h"

#include "app/Mnemonics.h"

#include "app/CodeIndentDlg.h"
#include "app/HotKeyManager.h"
#include "app/PageDecorationPage.h"
#include "app/PrintPageSetup.h"
#include "app/UserDialogs.h"
#include "convert/PageSetup.h"
#include "formatter/FormatterFiles.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace lumatype::app {
namespace {

const char* const kLooks[] = { "Office 97", "Office 2000", "Office XP", "Office 2003", "Windows XP" };
const char* const kExportFormats[] = { "HTML", "PDF", "RTF", "Lotus", "Bitmap", "PNG", "JPG", "SVG", "QuattroPro",
    "Excel", "Word", "OpenDocument Text", "Excel Workbook" };

std::string optionsFile() { return DataFolder() + "Options.ini"; }

// Every row on the window colour, without a selection highlight; the default configuration in
// red bold, the others in the window text colour.
class ConfigurationRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString name = index.data().toString();
        const bool isDefault = name.compare(QString::fromStdString(GetDefaultConfigName()), Qt::CaseInsensitive) == 0;
        painter->save();
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        QFont font = option.font;
        font.setBold(isDefault);
        painter->setFont(font);
        painter->setPen(isDefault ? QColor(Qt::red) : option.palette.color(QPalette::Text));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, name);
        painter->restore();
    }
};

// A hot-key box that keeps one key: a second key press replaces the first.
QKeySequenceEdit* hotKeyBox(QWidget* parent, const char* text = "")
{
    auto* box = new QKeySequenceEdit(QKeySequence(text, QKeySequence::PortableText), parent);
    QObject::connect(box, &QKeySequenceEdit::keySequenceChanged, box, [box](const QKeySequence& keys) {
        if (keys.count() > 1)
            box->setKeySequence(QKeySequence(keys[keys.count() - 1]));
    });
    return box;
}

QSpinBox* sizeBox(int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 10000);
    box->setSuffix(" px");
    box->setValue(value);
    return box;
}

}  // namespace

TOptionsDlg::TOptionsDlg(UserDialogs& dialogs, QStringList& mainConfigurations, QList<QAction*> convertCommands,
    bool hotKeysAvailable, QWidget* parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , mainConfigurations_(mainConfigurations)
    , convertCommands_(std::move(convertCommands))
{
    setObjectName("OptionsDlg");
    setWindowTitle("Options");
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    buildGeneralPage();
    buildAdvancedPage(hotKeysAvailable);
    buildConversionPage();
    DecorationPage = new PageDecorationPage;
    PageControl->addTab(DecorationPage, "&Pages");
    OKBtn = new QPushButton("&OK", this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TOptionsDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    MakeMnemonicsUnique(*this);
}

void TOptionsDlg::buildGeneralPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* listLabel = new QLabel("Code Indent Con&figurations:", page);
    ListBox = new QListWidget(page);
    ListBox->setObjectName("ListBox");
    ListBox->setItemDelegate(new ConfigurationRowDelegate(ListBox));
    listLabel->setBuddy(ListBox);
    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* caption, void (TOptionsDlg::*handler)()) {
        auto* b = new QPushButton(caption, page);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    AddBtn = button("&Add", &TOptionsDlg::AddBtnClick);
    EditBtn = button("&Edit", &TOptionsDlg::EditBtnClick);
    CopyBtn = button("Co&py", &TOptionsDlg::CopyBtnClick);
    SetAsDefBtn = button("&Set As Default", &TOptionsDlg::SetAsDefBtnClick);
    DeleteBtn = button("&Delete", &TOptionsDlg::DeleteBtnClick);
    buttons->addStretch(1);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TOptionsDlg::EditBtnClick);
    cbMinimized = new QCheckBox("Start Main Window &Minimized", page);
    auto* lookLabel = new QLabel("&Look And Feel:", page);
    Combo_UI = new QComboBox(page);
    Combo_UI->setObjectName("Combo_UI");
    for (const char* look : kLooks)
        Combo_UI->addItem(look);
    Combo_UI->setCurrentIndex(3);
    lookLabel->setBuddy(Combo_UI);
    grid->addWidget(listLabel, 0, 0);
    grid->addWidget(ListBox, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(cbMinimized, 2, 0, 1, 2);
    grid->addWidget(lookLabel, 3, 0, 1, 2);
    grid->addWidget(Combo_UI, 4, 0);
    PageControl->addTab(page, "Ge&neral");
}

void TOptionsDlg::buildAdvancedPage(bool hotKeysAvailable)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The PDF's text area follows the page setup (paper less margins) unless given here: right
    // and bottom edges in pixels at 96 per inch, from 25, 25.
    cbFollowPage = new QCheckBox("PDF Text Area &Follows The Page (Paper And Margins Of Page Setup)", page);
    cbFollowPage->setChecked(true);
    Edit_Width = sizeBox(600, page);
    Edit_Height = sizeBox(800, page);
    form->addRow(cbFollowPage);
    form->addRow("PDF Page &Width :", Edit_Width);
    form->addRow("PDF Page &Height :", Edit_Height);
    auto followPage = [this](bool follow) {
        Edit_Width->setEnabled(!follow);
        Edit_Height->setEnabled(!follow);
    };
    connect(cbFollowPage, &QCheckBox::toggled, this, followPage);
    followPage(true);
    cbSetupDialog = new QCheckBox("Show Advanced &Setup Dialog On Export", page);
    cbOpenAfterExport = new QCheckBox("&Launch Associated Application After Conversion (Single File Only)", page);
    form->addRow(cbSetupDialog);
    form->addRow(cbOpenAfterExport);
    // Without settings the boxes show the keys start-up registers, so that OK keeps them.
    HotKey1 = hotKeyBox(page, kDefaultIndentHotKey);
    HotKey2 = hotKeyBox(page, kDefaultConvertHotKey);
    HotKey3 = hotKeyBox(page, kDefaultActivationHotKey);
    form->addRow("&Indent Clipboard HotKey :", HotKey1);
    form->addRow("Con&vert Clipboard HotKey :", HotKey2);
    form->addRow("Ac&tivation HotKey :", HotKey3);
    // Under Wayland no program may grab keys for the whole desktop: the same actions are in
    // the tray icon's menu.
    HotKeyNotice = new QLabel("System-wide hot keys are not available on this desktop (they need an X11 "
                              "session). Use the tray icon's menu to indent or convert the clipboard and to "
                              "bring the window forward.",
        page);
    HotKeyNotice->setWordWrap(true);
    HotKeyNotice->setVisible(!hotKeysAvailable);
    form->addRow(HotKeyNotice);
    PageControl->addTab(page, "Ad&vanced");
}

void TOptionsDlg::buildConversionPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    cbDefaultExportFormat = new QComboBox(page);
    ListBox1 = new QListWidget(page);
    for (const char* name : kExportFormats) {
        cbDefaultExportFormat->addItem(name);
        ListBox1->addItem(name);
    }
    cbDefaultExportFormat->setCurrentIndex(0);
    HotKey4 = hotKeyBox(page);
    AssignHKBtn = new QPushButton("A&ssign", page);
    form->addRow("&Default Export Format:", cbDefaultExportFormat);
    form->addRow("&Export Code HotKeys:", ListBox1);
    form->addRow(HotKey4);
    form->addRow(AssignHKBtn);
    connect(ListBox1, &QListWidget::itemClicked, this, &TOptionsDlg::ListBox1Change);
    connect(AssignHKBtn, &QPushButton::clicked, this, &TOptionsDlg::AssignHKBtnClick);
    PageControl->addTab(page, "&Conversion");
}

void TOptionsDlg::FormCreate()
{
    // The Conversion page is kept (its values are saved) but not shown.
    PageControl->setTabVisible(2, false);
    PageControl->setCurrentIndex(0);
    const std::string data = DataFolder();
    if (QFileInfo::exists(QString::fromStdString(ConfigListFile(data)))) {
        try {
            for (const auto& name : LoadConfigurationList(data))
                ListBox->addItem(QString::fromStdString(name));
        } catch (const std::exception& e) {
            dialogs_.error(this, QString::fromStdString(e.what()));
        }
    }
    IniFile options(optionsFile());
    DecorationPage->setDecoration(ReadPageDecoration(options));
    if (!options.SectionExists("General"))
        return;
    auto text = [&](const char* key, const char* def) {
        return QString::fromStdString(options.ReadString("General", key, def));
    };
    cbMinimized->setChecked(options.ReadBool("General", "Start Minimized", false));
    HotKey1->setKeySequence(QKeySequence(text("Indent HotKey", kDefaultIndentHotKey), QKeySequence::PortableText));
    HotKey2->setKeySequence(QKeySequence(text("Convert HotKey", kDefaultConvertHotKey), QKeySequence::PortableText));
    HotKey3->setKeySequence(
        QKeySequence(text("Activation HotKey", kDefaultActivationHotKey), QKeySequence::PortableText));
    // Settings that hold both edges as numbers keep that text area; otherwise it follows the page.
    const auto area = ExplicitTextArea(options);
    cbFollowPage->setChecked(!area);
    if (area) {
        Edit_Width->setValue(area->first);
        Edit_Height->setValue(area->second);
    }
    cbSetupDialog->setChecked(options.ReadBool("General", "Show Setup Dialog", false));
    int format = options.ReadInteger("General", "Default Export Format", 0);
    cbDefaultExportFormat->setCurrentIndex(format >= 0 && format < cbDefaultExportFormat->count() ? format : 0);
    cbOpenAfterExport->setChecked(options.ReadBool("General", "Open After Export", false));
}

QString TOptionsDlg::shortcutText(const QKeySequenceEdit* box)
{
    const QKeySequence keys = box->keySequence();
    return keys.isEmpty() ? QString() : QKeySequence(keys[0]).toString(QKeySequence::PortableText);
}

QStringList TOptionsDlg::listLines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox->count(); ++i)
        lines << ListBox->item(i)->text();
    return lines;
}

std::vector<std::string> TOptionsDlg::listNames() const
{
    std::vector<std::string> names;
    for (const QString& name : listLines())
        names.push_back(name.toStdString());
    return names;
}

QString TOptionsDlg::selectedName() const
{
    QListWidgetItem* item = ListBox->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TOptionsDlg::OKBtnClick()
{
    try {
        writeSettings();
    } catch (const std::exception& e) {
        // A settings file that cannot be written: the dialog stays so nothing typed is lost.
        dialogs_.error(this, QString::fromStdString(e.what()));
        return;
    }
    accept();
}

void TOptionsDlg::writeSettings()
{
    if (!cbFollowPage->isChecked()) {
        // Refused before anything is written: text past the page's edge would be cut off.
        const PageSetup page = PrintPageSetup::Load(QString::fromStdString(DataFolder() + "Properties.ini")).Plain();
        const std::string problem = ExplicitTextAreaProblem(
            Edit_Width->value(), Edit_Height->value(), page.PageWidthPx(screenPPI()), page.PageHeightPx(screenPPI()));
        if (!problem.empty())
            throw Error(problem);
    }
    // 1. The configuration list, here and in the window.
    SaveConfigurationList(DataFolder(), listNames());
    mainConfigurations_ = listLines();
    // 2. and 4. Options.ini (the window registers the hot keys again once the dialog closes).
    IniFile options(optionsFile());
    options.BeginUpdate();
    options.WriteBool("General", "Start Minimized", cbMinimized->isChecked());
    options.WriteString("General", "Indent HotKey", shortcutText(HotKey1).toStdString());
    options.WriteString("General", "Convert HotKey", shortcutText(HotKey2).toStdString());
    options.WriteString("General", "Activation HotKey", shortcutText(HotKey3).toStdString());
    if (cbFollowPage->isChecked()) {
        options.DeleteKey("General", "PDF Page Width");
        options.DeleteKey("General", "PDF Page Height");
    } else {
        options.WriteInteger("General", "PDF Page Width", Edit_Width->value());
        options.WriteInteger("General", "PDF Page Height", Edit_Height->value());
    }
    options.WriteInteger("General", "Default Export Format", cbDefaultExportFormat->currentIndex());
    options.WriteBool("General", "Show Setup Dialog", cbSetupDialog->isChecked());
    options.WriteBool("General", "Open After Export", cbOpenAfterExport->isChecked());
    WritePageDecoration(options, DecorationPage->decoration());
    options.EndUpdate();
    // 5. The convert commands' shortcuts.
    IniFile hotKeys(DataFolder() + "HotKeys.ini");
    hotKeys.BeginUpdate();
    for (QAction* command : convertCommands_)
        hotKeys.WriteString("HotKeys", command->objectName().toStdString(),
            command->shortcut().toString(QKeySequence::PortableText).toStdString());
    hotKeys.EndUpdate();
}

void TOptionsDlg::showCodeIndent(TCodeIndentDlg& dialog, std::vector<std::string>& list)
{
    dialog.ConfigurationList = &list;
    if (ShowCodeIndent)
        ShowCodeIndent(dialog);
    else
        dialog.exec();
    if (!dialog.Saved())
        return;
    // A saved new configuration is on the list (and in config-files.txt) now.
    ListBox->clear();
    for (const auto& name : list)
        ListBox->addItem(QString::fromStdString(name));
}

void TOptionsDlg::EditBtnClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    std::vector<std::string> list = listNames();
    TCodeIndentDlg dialog(dialogs_, DataFolder(), this);
    dialog.LoadConfiguration(name);
    showCodeIndent(dialog, list);
}

void TOptionsDlg::newConfigurationFrom(const QString& source)
{
    std::vector<std::string> list = listNames();
    TCodeIndentDlg dialog(dialogs_, DataFolder(), this);
    dialog.LoadConfiguration(source);
    dialog.UnlockName();
    showCodeIndent(dialog, list);
}

void TOptionsDlg::AddBtnClick() { newConfigurationFrom(QString::fromStdString(GetDefaultConfigName())); }

void TOptionsDlg::CopyBtnClick()
{
    const QString name = selectedName();
    if (!name.isEmpty())
        newConfigurationFrom(name);
}

void TOptionsDlg::DeleteBtnClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    if (mainConfigurations_.size() <= 1) {
        dialogs_.warning(this, "HTML Lumatype need at least one configuration set.",
            "You can't delete the last config. HTML Lumatype need at least one config file in order to properly "
            "indent your code.");
        return;
    }
    if (name.compare(QString::fromStdString(GetDefaultConfigName()), Qt::CaseInsensitive) == 0) {
        dialogs_.warning(this, "You cannot delete default config!", "Sorry, you can't delete default config");
        return;
    }
    if (dialogs_.question(this, "Are you sure?",
            "This action cannot be undone. Are you sure you want to delete this configuration?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    try {
        // A name that would leave the configuration folder is refused here (ConfigurationFile throws).
        std::error_code ec;
        std::filesystem::remove(ConfigurationFile(DataFolder(), name.toStdString(), ".ini"), ec);
        delete ListBox->takeItem(ListBox->currentRow());
        mainConfigurations_.removeAll(name);
        SaveConfigurationList(DataFolder(), listNames());
        mainConfigurations_ = listLines();
    } catch (const std::exception& e) {
        dialogs_.error(this, QString::fromStdString(e.what()));
    }
}

void TOptionsDlg::SetAsDefBtnClick()
{
    const QString name = selectedName();
    IniFile options(optionsFile());
    if (name.isEmpty() || !options.SectionExists("General"))
        return;
    const QString current = QString::fromStdString(options.ReadString("General", "Default Config", ""));
    if (current.isEmpty())
        return;
    if (name.compare(current, Qt::CaseInsensitive) != 0) {
        try {
            options.WriteString("General", "Default Config", name.toStdString());
        } catch (const std::exception& e) {
            dialogs_.error(this, QString::fromStdString(e.what()));
        }
    }
    ListBox->viewport()->update();
}

void TOptionsDlg::ListBox1Change()
{
    const int row = ListBox1->currentRow();
    if (row == lastReportedRow_)
        return;
    lastReportedRow_ = row;
    if (row >= 0 && row < convertCommands_.size())
        HotKey4->setKeySequence(convertCommands_[row]->shortcut());
}

void TOptionsDlg::AssignHKBtnClick()
{
    const int row = ListBox1->currentRow();
    if (row >= 0 && row < convertCommands_.size())
        convertCommands_[row]->setShortcut(HotKey4->keySequence());
}

}  // namespace lumatype::app
