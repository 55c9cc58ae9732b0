// Every dialog's mnemonics (the letters Alt reaches) are unique where they work at once: among the
// dialog's own controls and tab captions, and the controls of the tab page shown with them. A
// duplicate makes Alt+letter reach the wrong control (in the PDF setup Alt+T untied "Render text"
// instead of reaching "Title").
#include "app/Mnemonics.h"
#include "AppTestSupport.h"
#include "app/AddFolderDlg.h"
#include "app/CodeIndentDlg.h"
#include "app/EditorOptionsDlg.h"
#include "app/EditorTextStyles.h"
#include "app/EngineSetupDialogs.h"
#include "app/EngineSetupDlg.h"
#include "app/FindReplaceDlg.h"
#include "app/OptionsDlg.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"
#include "images/gtSVGEng.h"
#include "pdf/gtExPDFEng.h"
#include "sheets/gtExXLSEng.h"
#include "sheets/gtLotusEng.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

// A taken letter moves to the next free one of the caption; "&&" stays a plain '&'; tab captions
// keep theirs first, and controls on different pages may share a letter.
TEST(Mnemonics, ATakenLetterMovesToTheNextFreeOne)
{
    application();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "&Text");
    tabs->addTab(second, "&Images");
    auto* title = new QCheckBox("&Title", first);
    auto* render = new QCheckBox("Render &text", &dialog);
    auto* both = new QCheckBox("&Tab && Space", &dialog);
    auto* page2 = new QCheckBox("T&abs", second);
    auto* none = new QPushButton("&R", &dialog);
    layout->addWidget(tabs);
    for (QWidget* w : { static_cast<QWidget*>(render), static_cast<QWidget*>(both), static_cast<QWidget*>(none) })
        layout->addWidget(w);
    MakeMnemonicsUnique(dialog);
    EXPECT_EQ(tabs->tabText(0), "&Text");
    EXPECT_EQ(render->text(), "&Render text");
    EXPECT_EQ(both->text(), "T&ab && Space");
    EXPECT_EQ(none->text(), "R");  // no letter left
    EXPECT_EQ(title->text(), "Tit&le");  // t and i are the dialog's own (&Images)
    EXPECT_EQ(page2->text(), "Ta&bs");  // 'a' is the dialog's own
    EXPECT_TRUE(MnemonicClashes(dialog).isEmpty()) << MnemonicClashes(dialog).join("; ").toStdString();
}

TEST(Mnemonics, EveryDialogHasEachLetterOnce)
{
    TestDataFolder data;
    Window w;
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> dialogs;
    TgtPDFEngine pdf;
    TgtExcelEngine excel;
    TgtLotusEngine lotus;
    TgtPNGEngine png;
    TgtJPEGEngine jpeg;
    TgtSVGEngine svg;
    dialogs.emplace_back("PDF setup", MakeEngineSetupDialog(pdf, nullptr));
    dialogs.emplace_back("Excel setup", MakeEngineSetupDialog(excel, nullptr));
    dialogs.emplace_back("Lotus setup", MakeEngineSetupDialog(lotus, nullptr));
    dialogs.emplace_back("PNG setup", MakeEngineSetupDialog(png, nullptr));
    dialogs.emplace_back("JPEG setup", MakeEngineSetupDialog(jpeg, nullptr));
    dialogs.emplace_back("SVG setup", MakeEngineSetupDialog(svg, nullptr));
    QStringList configurations = w.form->indentConfigurations();
    QList<QAction*> convert;
    for (const char* name : { "ConvertToHTML", "ConvertToPDF", "ConvertToRTF" })
        convert << w.form->action(name);
    dialogs.emplace_back("Options", std::make_unique<TOptionsDlg>(*w.dialogs, configurations, convert, true));
    dialogs.emplace_back("Code Formatting Options", std::make_unique<TCodeIndentDlg>(*w.dialogs, data.path()));
    dialogs.emplace_back("Editor Options", std::make_unique<TEditorOptionsDlg>(*w.dialogs, DefaultTextStyles()));
    for (auto mode : { TFindReplaceDlg::Mode::Find, TFindReplaceDlg::Mode::Replace })
        dialogs.emplace_back(
            "Find/Replace", std::make_unique<TFindReplaceDlg>(mode, SearchOptions {}, SearchHandler {}));
    dialogs.emplace_back("Add Folder", std::make_unique<TAddFolderDlg>(QString()));
    for (auto& [name, dialog] : dialogs) {
        ASSERT_NE(dialog, nullptr) << name;
        for (const QString& clash : MnemonicClashes(*dialog))
            ADD_FAILURE() << name << ": " << clash.toStdString();
    }
}
