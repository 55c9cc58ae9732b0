#include "app/OptionsDlg.h"
#include "AppTestSupport.h"
#include "app/CodeIndentDlg.h"
#include "app/LookAndFeel.h"
#include "app/PageDecorationPage.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// The convert group's commands of a window.
QList<QAction*> convertCommands(TMainForm& form)
{
    QList<QAction*> list;
    for (const char* name : { "ConvertToHTML", "ConvertToPDF", "ConvertToRTF", "ConvertToLotus", "ConvertToBitmap",
             "ConvertToPNG", "ConvertToJPG", "ConvertToSVG", "ConvertToQuattroPro", "ConvertToExcel" })
        list << form.action(name);
    return list;
}

// Opens the window's Options dialog and plays it: `play` runs once the dialog is shown.
void playOptions(Window& w, const std::function<void(TOptionsDlg&)>& play)
{
    bool played = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        played = true;
        play(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    w.trigger("Options");
    EXPECT_TRUE(played);
}

void select(QListWidget* list, const QString& name)
{
    auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found[0]);
}

bool hasRedPixelIn(const QImage& image, QRect rows)
{
    for (int y = rows.top(); y <= rows.bottom() && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

}  // namespace

TEST(OptionsDialog, LoadsTheSettingsAndOkWritesThemBack)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"),
        "[General]\nStart Minimized=1\nIndent HotKey=Ctrl+Shift+F11\nConvert HotKey=\nPDF Page Width=700\n"
        "PDF Page Height=900\nShow Setup Dialog=1\nDefault Export Format=5\nOpen After Export=0\n");
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), false);
    // The Conversion page is loaded but not shown; the first page is selected.
    EXPECT_FALSE(dialog.PageControl->isTabVisible(2));
    EXPECT_EQ(dialog.PageControl->currentIndex(), 0);
    EXPECT_EQ(dialog.ListBox->count(), 2);
    EXPECT_TRUE(dialog.cbMinimized->isChecked());
    EXPECT_EQ(TOptionsDlg::shortcutText(dialog.HotKey1).toStdString(), "Ctrl+Shift+F11");
    EXPECT_EQ(TOptionsDlg::shortcutText(dialog.HotKey2).toStdString(), "");
    EXPECT_EQ(TOptionsDlg::shortcutText(dialog.HotKey3).toStdString(), "Ctrl+$");  // missing key: its default
    // Settings that hold the PDF text area keep it.
    EXPECT_FALSE(dialog.cbFollowPage->isChecked());
    EXPECT_EQ(dialog.Edit_Width->value(), 700);
    EXPECT_EQ(dialog.Edit_Height->value(), 900);
    EXPECT_TRUE(dialog.Edit_Width->isEnabled());
    EXPECT_TRUE(dialog.cbSetupDialog->isChecked());
    EXPECT_EQ(dialog.cbDefaultExportFormat->currentText().toStdString(), "PNG");
    EXPECT_FALSE(dialog.cbOpenAfterExport->isChecked());
    // Without an X11 display the dialog says where the hot keys' actions are instead.
    EXPECT_FALSE(dialog.HotKeyNotice->isHidden());

    dialog.cbMinimized->setChecked(false);
    dialog.HotKey2->setKeySequence(QKeySequence("Alt+*"));
    dialog.Edit_Width->setValue(640);
    dialog.cbOpenAfterExport->setChecked(true);
    dialog.cbDefaultExportFormat->setCurrentIndex(9);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const std::string options = readFile(data.file("Options.ini"));
    for (const char* line : { "Start Minimized=0", "Indent HotKey=Ctrl+Shift+F11", "Convert HotKey=Alt+*",
             "Activation HotKey=Ctrl+$", "PDF Page Width=640", "PDF Page Height=900", "Show Setup Dialog=1",
             "Default Export Format=9", "Open After Export=1" })
        EXPECT_NE(options.find(line), std::string::npos) << line << "\n" << options;
    IniFile hotKeys(data.file("HotKeys.ini"));
    EXPECT_EQ(hotKeys.ReadString("HotKeys", "ConvertToHTML", "?"), "F5");
    EXPECT_EQ(hotKeys.ReadString("HotKeys", "ConvertToExcel", "?"), "");
    EXPECT_EQ(readFile(data.file("config/html/config-files.txt")).find("standard"), 0u);
}

TEST(OptionsDialog, FirstOpeningWithoutOptionsIniShowsTheDesignValues)
{
    TestDataFolder data;
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    // New settings: the PDF's text area follows the page; the explicit values wait, with their unit.
    EXPECT_TRUE(dialog.cbFollowPage->isChecked());
    EXPECT_FALSE(dialog.Edit_Width->isEnabled());
    EXPECT_EQ(dialog.Edit_Width->value(), 600);
    EXPECT_EQ(dialog.Edit_Height->value(), 800);
    EXPECT_EQ(dialog.Edit_Width->text().toStdString(), "600 px");
    EXPECT_EQ(dialog.Combo_UI->currentText().toStdString(), "Office 2003");
    EXPECT_TRUE(dialog.HotKeyNotice->isHidden());
    // OK keeps the keys start-up registered without settings.
    dialog.OKBtnClick();
    IniFile options(data.file("Options.ini"));
    EXPECT_EQ(options.ReadString("General", "Indent HotKey", ""), "Ctrl+*");
    EXPECT_EQ(options.ReadString("General", "Convert HotKey", ""), "Alt+*");
    EXPECT_EQ(options.ReadString("General", "Activation HotKey", ""), "Ctrl+$");
    EXPECT_FALSE(options.ValueExists("General", "PDF Page Width"));
    EXPECT_FALSE(options.ValueExists("General", "PDF Page Height"));
}

TEST(OptionsDialog, AnExplicitTextAreaMustFitThePageAndFollowingThePageTakesItOut)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"), "[General]\nPDF Page Width=700\nPDF Page Height=900\n");
    // Landscape A4 is 1123 × 794 pixels: 900 does not fit across it.
    writeFile(data.file("Properties.ini"), "[ComponentPrinter]\nOrientation=1\n");
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    {
        TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), false);
        dialog.OKBtnClick();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].toStdString().find("does not fit the page of 1122 x 793 px"), std::string::npos)
            << w.errors[0].toStdString();
        EXPECT_EQ(IniFile(data.file("Options.ini")).ReadInteger("General", "PDF Page Height", 0), 900);

        dialog.Edit_Height->setValue(700);
        dialog.OKBtnClick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(IniFile(data.file("Options.ini")).ReadInteger("General", "PDF Page Height", 0), 700);
    }
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), false);
    dialog.cbFollowPage->setChecked(true);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(IniFile(data.file("Options.ini")).ValueExists("General", "PDF Page Width"));
}

TEST(OptionsDialog, DeleteWarnsForTheLastConfigurationOfTheWindowsList)
{
    TestDataFolder data;
    Window w;
    // The window's list holds one entry while the dialog's list (from the file) shows two.
    QStringList mainList { "compact" };
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    ASSERT_EQ(dialog.ListBox->count(), 2);
    select(dialog.ListBox, "compact");
    dialog.DeleteBtnClick();
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].caption.toStdString(), "HTML Lumatype need at least one configuration set.");
    EXPECT_EQ(w.notices[0].text.toStdString(),
        "You can't delete the last config. HTML Lumatype need at least one config file in order to properly indent "
        "your code.");
    EXPECT_TRUE(w.questions.empty());
    EXPECT_TRUE(std::filesystem::exists(data.file("config/html/compact.ini")));
}

TEST(OptionsDialog, DeleteRefusesTheDefaultConfigurationInAnyCase)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"), "[General]\nDefault Config=COMPACT\n");
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    select(dialog.ListBox, "compact");
    dialog.DeleteBtnClick();
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].caption.toStdString(), "You cannot delete default config!");
    EXPECT_EQ(w.notices[0].text.toStdString(), "Sorry, you can't delete default config");
    // Nothing selected: nothing happens.
    dialog.ListBox->clearSelection();
    dialog.DeleteBtnClick();
    EXPECT_EQ(w.notices.size(), 1u);
    EXPECT_TRUE(w.questions.empty());
}

TEST(OptionsDialog, CancelAfterDeleteKeepsTheConfigurationDeleted)
{
    TestDataFolder data;
    Window w;
    ASSERT_TRUE(std::filesystem::exists(data.file("config/html/compact.ini")));
    // "No" keeps it; "Yes" deletes it, then the dialog is cancelled.
    w.dialogs->answers = { QMessageBox::No, QMessageBox::Yes };
    playOptions(w, [&](TOptionsDlg& dialog) {
        select(dialog.ListBox, "compact");
        dialog.DeleteBtnClick();
        EXPECT_TRUE(std::filesystem::exists(data.file("config/html/compact.ini")));
        EXPECT_EQ(dialog.ListBox->count(), 2);
        dialog.DeleteBtnClick();
        dialog.CancelBtn->click();
    });
    ASSERT_EQ(w.questions.size(), 2u);
    EXPECT_EQ(w.questions[1].caption.toStdString(), "Are you sure?");
    EXPECT_EQ(w.questions[1].text.toStdString(),
        "This action cannot be undone. Are you sure you want to delete this configuration?");
    EXPECT_FALSE(std::filesystem::exists(data.file("config/html/compact.ini")));
    EXPECT_EQ(readFile(data.file("config/html/config-files.txt")), "standard\n");
    EXPECT_EQ(w.form->indentConfigurations(), QStringList { "standard" });
    QStringList menuNames;
    for (QAction* a : w.form->menu("IndentConfigurationsMenu")->actions())
        menuNames << a->text();
    EXPECT_EQ(menuNames, QStringList { "standard" });
}

TEST(OptionsDialog, SetAsDefaultNeedsTheKeyAndMovesTheRedBoldRow)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"), "[General]\nStart Minimized=0\n");
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect first = dialog.ListBox->visualItemRect(dialog.ListBox->item(0));
    const QRect second = dialog.ListBox->visualItemRect(dialog.ListBox->item(1));
    auto image = [&] { return dialog.ListBox->viewport()->grab().toImage(); };
    // Without "Default Config" the default is "standard" (row 0), and Set As Default writes nothing.
    select(dialog.ListBox, "compact");
    dialog.SetAsDefBtnClick();
    EXPECT_EQ(readFile(data.file("Options.ini")), "[General]\nStart Minimized=0\n");
    EXPECT_TRUE(hasRedPixelIn(image(), first));
    EXPECT_FALSE(hasRedPixelIn(image(), second));

    writeFile(data.file("Options.ini"), "[General]\nDefault Config=Standard\n");
    select(dialog.ListBox, "compact");
    dialog.SetAsDefBtnClick();
    EXPECT_EQ(IniFile(data.file("Options.ini")).ReadString("General", "Default Config", ""), "compact");
    EXPECT_FALSE(hasRedPixelIn(image(), first));
    EXPECT_TRUE(hasRedPixelIn(image(), second));
}

TEST(OptionsDialog, AddCreatesAConfigurationFromTheDefaultOne)
{
    TestDataFolder data;
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    bool shown = false;
    dialog.ShowCodeIndent = [&](TCodeIndentDlg& codeIndent) {
        shown = true;
        EXPECT_TRUE(codeIndent.nameBox()->isEnabled());
        EXPECT_TRUE(codeIndent.nameBox()->text().isEmpty());
        EXPECT_FALSE(codeIndent.okButton()->isEnabled());
        codeIndent.nameBox()->setText("mine");
        codeIndent.OKBtnClick();
    };
    dialog.AddBtnClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(dialog.ListBox->count(), 3);
    EXPECT_EQ(dialog.ListBox->item(2)->text().toStdString(), "mine");
    EXPECT_TRUE(std::filesystem::exists(data.file("config/html/mine.ini")));
    EXPECT_EQ(readFile(data.file("config/html/config-files.txt")), "standard\ncompact\nmine\n");
}

TEST(OptionsDialog, AssignGivesAConvertCommandItsKeyAndOkSavesIt)
{
    TestDataFolder data;
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), true);
    dialog.ListBox1->setCurrentRow(0);
    dialog.ListBox1Change();
    EXPECT_EQ(dialog.HotKey4->keySequence().toString().toStdString(), "F5");
    dialog.ListBox1->setCurrentRow(1);
    dialog.ListBox1Change();
    EXPECT_TRUE(dialog.HotKey4->keySequence().isEmpty());
    dialog.HotKey4->setKeySequence(QKeySequence("Ctrl+Shift+P"));
    dialog.AssignHKBtnClick();
    EXPECT_EQ(w.form->action("ConvertToPDF")->shortcut().toString().toStdString(), "Ctrl+Shift+P");
    dialog.OKBtnClick();
    EXPECT_EQ(IniFile(data.file("HotKeys.ini")).ReadString("HotKeys", "ConvertToPDF", ""), "Ctrl+Shift+P");
}

// Assign gives the key at once; cancelled afterwards, the window still settles a key two commands
// share, so one of them runs on it rather than neither.
TEST(OptionsDialog, CancelAfterAssignLeavesNoKeyToTwoCommands)
{
    TestDataFolder data;
    Window w;
    const QKeySequence shared = w.form->action("ConvertToHTML")->shortcut();  // F5, which Convert has too
    ASSERT_FALSE(shared.isEmpty());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ListBox1->setCurrentRow(1);  // Convert To PDF
        dialog->ListBox1Change();
        dialog->HotKey4->setKeySequence(shared);
        dialog->AssignHKBtnClick();
        dialog->CancelBtn->click();
    });
    w.trigger("Options");
    EXPECT_EQ(w.form->action("ConvertToPDF")->shortcut(), shared);
    int live = 0;
    for (QAction* a : w.form->findChildren<QAction*>())
        live += a->shortcut() == shared && a->shortcutContext() != Qt::WidgetShortcut;
    EXPECT_EQ(live, 1);
}

TEST(LookAndFeel, TheFiveLooksDiffer)
{
    test::application();
    const QStringList looks { "Office 97", "Office 2000", "Office XP", "Office 2003", "Windows XP" };
    for (int i = 0; i < looks.size(); ++i)
        for (int j = i + 1; j < looks.size(); ++j) {
            const QPalette a = LookPalette(looks[i]), b = LookPalette(looks[j]);
            EXPECT_TRUE(a.color(QPalette::Window) != b.color(QPalette::Window)
                || a.color(QPalette::Highlight) != b.color(QPalette::Highlight))
                << looks[i].toStdString() << " / " << looks[j].toStdString();
        }
    // Exact names only: a different letter case keeps the Office 2003 look.
    EXPECT_EQ(LookOf("office xp").toStdString(), "Office 2003");
    EXPECT_EQ(LookOf("Office XP").toStdString(), "Office XP");
}

TEST(LookAndFeel, ChosenInOptionsItAppliesAtOnceAndIsSaved)
{
    TestDataFolder data;
    Window w;
    auto choose = [&](const char* look) {
        playOptions(w, [&](TOptionsDlg& dialog) {
            dialog.Combo_UI->setCurrentText(look);
            dialog.OKBtnClick();
        });
        QApplication::processEvents();  // the widgets take the application's new palette
    };
    choose("Windows XP");
    const QColor xpFace = w.form->palette().color(QPalette::Window);
    EXPECT_EQ(xpFace, LookPalette("Windows XP").color(QPalette::Window));
    EXPECT_EQ(QApplication::style()->name().toStdString(), "fusion");
    EXPECT_TRUE(w.form->pageControl()->documentMode());  // flat tabs
    EXPECT_FALSE(w.form->statusBar()->isSizeGripEnabled());
    EXPECT_EQ(IniFile(data.file("Options.ini")).ReadString("Layout", "Look And Feel", ""), "Windows XP");

    choose("Office 97");
    EXPECT_NE(w.form->palette().color(QPalette::Window), xpFace);
    EXPECT_EQ(QApplication::style()->name().toStdString(), "windows");

    choose("Office 2003");
    EXPECT_FALSE(w.form->pageControl()->documentMode());
    EXPECT_TRUE(w.form->statusBar()->isSizeGripEnabled());
    EXPECT_EQ(IniFile(data.file("Options.ini")).ReadString("Layout", "Look And Feel", ""), "Office 2003");
    // The dialog opens on the window's current look.
    playOptions(w, [](TOptionsDlg& dialog) { EXPECT_EQ(dialog.Combo_UI->currentText().toStdString(), "Office 2003"); });
}

TEST(OptionsDialog, PagesPageRoundTripsThroughOptionsIni)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"),
        "[Page Decoration]\nHeader=<%FileName%>||<%ShortDate%>\nFooter=|Page <%Pg#%> of <%PgCnt%>|\nLine Numbers=1\n");
    Window w;
    QStringList mainList = w.form->indentConfigurations();
    TOptionsDlg dialog(*w.dialogs, mainList, convertCommands(*w.form), false);
    ASSERT_NE(dialog.DecorationPage, nullptr);
    EXPECT_EQ(dialog.PageControl->indexOf(dialog.DecorationPage), 3);
    EXPECT_TRUE(dialog.PageControl->isTabVisible(3));
    EXPECT_EQ(dialog.DecorationPage->Edit_Header->text().toStdString(), "<%FileName%>||<%ShortDate%>");
    EXPECT_EQ(dialog.DecorationPage->Edit_Footer->text().toStdString(), "|Page <%Pg#%> of <%PgCnt%>|");
    EXPECT_TRUE(dialog.DecorationPage->cbLineNumbers->isChecked());

    dialog.DecorationPage->Edit_Header->setText("a \\| b|<%FilePath%>");
    dialog.DecorationPage->Edit_Footer->clear();
    dialog.DecorationPage->cbLineNumbers->setChecked(false);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const PageDecoration saved = ReadPageDecoration(IniFile(data.file("Options.ini")));
    EXPECT_EQ(saved, (PageDecoration { "a \\| b|<%FilePath%>", "", false }));

    // Opened again, the dialog shows what was saved; without the section everything is off.
    TOptionsDlg again(*w.dialogs, mainList, convertCommands(*w.form), false);
    EXPECT_EQ(again.DecorationPage->decoration(), saved);
    writeFile(data.file("Options.ini"), "[General]\nStart Minimized=0\n");
    TOptionsDlg fresh(*w.dialogs, mainList, convertCommands(*w.form), false);
    EXPECT_EQ(fresh.DecorationPage->decoration(), PageDecoration {});
}
