#include "app/CodeIndentDlg.h"
#include "AppTestSupport.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

const char* kConfig = "[Categories]\n0=General\n1=Advanced\n"
                      "[indent-spaces]\nCategory=1\nEditor Type=numeric\nValue=\nDefault Value=4\nDescription=Spaces\n"
                      "[wrap]\nCategory=0\nEditor Type=boolean\nValue=true\nDescription=Wrap lines\n"
                      "[doctype]\nCategory=0\nEditor Type=string\nValue= auto \nDescription=Doctype\n";

struct Dialog {
    std::vector<ScriptedDialogs::Asked> questions, notices;
    std::vector<QString> errors, filters;
    ScriptedDialogs dialogs { &questions, &notices, &errors, &filters };
    TestDataFolder data;
    std::vector<std::string> list { "standard", "compact" };
    std::unique_ptr<TCodeIndentDlg> dlg;

    Dialog()
    {
        writeFile(data.file("config/html/house.ini"), kConfig);
        dlg = std::make_unique<TCodeIndentDlg>(dialogs, data.path());
        dlg->ConfigurationList = &list;
        dlg->LoadConfiguration("house");
    }
    // The model row of the option with this caption.
    size_t row(const char* caption)
    {
        const auto& rows = dlg->model().Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].caption == caption)
                return i;
        ADD_FAILURE() << caption;
        return 0;
    }
};

}  // namespace

TEST(CodeIndentDlg, ShowsCategoriesWithTheirOptionsAndLocksTheName)
{
    Dialog d;
    QTreeWidget* grid = d.dlg->grid();
    ASSERT_EQ(grid->topLevelItemCount(), 2);
    EXPECT_EQ(grid->topLevelItem(0)->text(0).toStdString(), "General");
    ASSERT_EQ(grid->topLevelItem(0)->childCount(), 2);
    // Each option's name beside its description.
    EXPECT_EQ(grid->topLevelItem(0)->child(0)->text(0).toStdString(), "wrap: Wrap lines");
    EXPECT_EQ(grid->topLevelItem(1)->child(0)->text(0).toStdString(), "indent-spaces: Spaces");
    EXPECT_EQ(qobject_cast<QSpinBox*>(d.dlg->editorOf(d.row("Spaces")))->value(), 4);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(d.dlg->editorOf(d.row("Wrap lines")))->isChecked());
    EXPECT_EQ(d.dlg->nameBox()->text().toStdString(), "house");
    EXPECT_FALSE(d.dlg->nameBox()->isEnabled());
    EXPECT_TRUE(d.dlg->okButton()->isEnabled());
}

TEST(CodeIndentDlg, OkWithoutChangesWritesNothingAndAfterAChangeWritesEveryValue)
{
    Dialog d;
    std::string before = readFile(d.data.file("config/html/house.ini"));
    d.dlg->OKBtnClick();
    EXPECT_EQ(readFile(d.data.file("config/html/house.ini")), before);
    EXPECT_FALSE(d.dlg->Saved());

    Dialog e;
    qobject_cast<QLineEdit*>(e.dlg->editorOf(e.row("Doctype")))->setText("strict");
    qobject_cast<QLineEdit*>(e.dlg->editorOf(e.row("Doctype")))->setModified(true);
    emit qobject_cast<QLineEdit*>(e.dlg->editorOf(e.row("Doctype")))->editingFinished();
    e.dlg->OKBtnClick();
    EXPECT_TRUE(e.dlg->Saved());
    IniFile ini(e.data.file("config/html/house.ini"));
    EXPECT_EQ(ini.ReadString("doctype", "Value", ""), "strict");
    EXPECT_EQ(ini.ReadString("indent-spaces", "Value", ""), "4");
    EXPECT_EQ(ini.ReadString("wrap", "Value", ""), "1");
}

TEST(CodeIndentDlg, CancelWithChangesAsksAndNoWritesNothing)
{
    Dialog d;
    std::string before = readFile(d.data.file("config/html/house.ini"));
    qobject_cast<QCheckBox*>(d.dlg->editorOf(d.row("Wrap lines")))->setChecked(false);
    d.dialogs.answers.push_back(QMessageBox::No);
    d.dlg->CancelBtnClick();
    ASSERT_EQ(d.questions.size(), 1u);
    EXPECT_EQ(d.questions[0].caption.toStdString(), "Save Current Configuration?");
    EXPECT_EQ(readFile(d.data.file("config/html/house.ini")), before);
}

TEST(CodeIndentDlg, SavingUnderANewNameAddsItToTheList)
{
    Dialog d;
    d.dlg->UnlockName();
    EXPECT_FALSE(d.dlg->okButton()->isEnabled());
    d.dlg->nameBox()->setText("mine");
    EXPECT_TRUE(d.dlg->okButton()->isEnabled());
    d.dlg->OKBtnClick();
    EXPECT_TRUE(std::filesystem::exists(d.data.file("config/html/mine.ini")));
    EXPECT_EQ(d.list.back(), "mine");
    EXPECT_NE(readFile(d.data.file("config/html/config-files.txt")).find("mine"), std::string::npos);
}

TEST(CodeIndentDlg, EnterMovesToTheNextCellAndEscAsksAsCancelDoes)
{
    Dialog d;
    d.dlg->show();
    d.dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.dlg.get()));
    auto* doctype = qobject_cast<QLineEdit*>(d.dlg->editorOf(d.row("Doctype")));
    auto* spaces = d.dlg->editorOf(d.row("Spaces"));
    auto* wrap = d.dlg->editorOf(d.row("Wrap lines"));
    auto holdsFocus = [](QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    };
    doctype->setFocus();
    doctype->selectAll();
    QTest::keyClicks(doctype, "strict");
    // Enter keeps the dialog open, takes the typed value and moves down the grid: Doctype is the
    // last row of General, Spaces the row of Advanced, and after the last row comes the first.
    QTest::keyClick(doctype, Qt::Key_Return);
    EXPECT_TRUE(d.dlg->isVisible());
    EXPECT_EQ(d.dlg->result(), 0);
    EXPECT_EQ(d.dlg->model().Rows()[d.row("Doctype")].value, "strict");
    EXPECT_TRUE(holdsFocus(spaces));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_TRUE(holdsFocus(wrap));
    EXPECT_TRUE(d.dlg->isVisible());

    // Esc runs Cancel's rule: the change is offered for saving; No writes nothing.
    std::string before = readFile(d.data.file("config/html/house.ini"));
    d.dialogs.answers.push_back(QMessageBox::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(d.questions.size(), 1u);
    EXPECT_EQ(d.questions[0].caption.toStdString(), "Save Current Configuration?");
    EXPECT_FALSE(d.dlg->isVisible());
    EXPECT_EQ(d.dlg->result(), QDialog::Rejected);
    EXPECT_EQ(readFile(d.data.file("config/html/house.ini")), before);
}

TEST(CodeIndentDlg, WholeDescriptionsAndTheFormattersChoicesInADropDown)
{
    Dialog d;
    writeFile(d.data.file("config/html/choices.ini"),
        "[Categories]\n0=General\n"
        "[newline]\nCategory=0\nEditor Type=text\nAllowed Values=LF, CRLF, CR\nValue=CRLF\n"
        "Description=The line ending written for every line of the output, whatever the input used\n"
        "[alt-text]\nCategory=0\nEditor Type=text\nAllowed Values=\nValue=\nDescription=Alt text\n");
    d.dlg->LoadConfiguration("choices");
    QTreeWidget* grid = d.dlg->grid();
    // The description column wraps and can be widened; the header shows what each column is.
    EXPECT_TRUE(grid->wordWrap());
    EXPECT_FALSE(grid->isHeaderHidden());
    EXPECT_EQ(grid->header()->sectionResizeMode(0), QHeaderView::Interactive);
    QTreeWidgetItem* newline = grid->topLevelItem(0)->child(0);
    EXPECT_EQ(newline->toolTip(0).toStdString(),
        "newline\n\nThe line ending written for every line of the output, whatever the input used");

    auto* combo = qobject_cast<QComboBox*>(
        d.dlg->editorOf(d.row("The line ending written for every line of the output, whatever the input used")));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText().toStdString(), "CRLF");
    combo->setCurrentIndex(0);
    EXPECT_TRUE(d.dlg->model().Modified());
    // An option without listed choices keeps its text box.
    EXPECT_NE(qobject_cast<QLineEdit*>(d.dlg->editorOf(d.row("Alt text"))), nullptr);

    d.dlg->OKBtnClick();
    EXPECT_EQ(IniFile(d.data.file("config/html/choices.ini")).ReadString("newline", "Value", ""), "LF");
}
