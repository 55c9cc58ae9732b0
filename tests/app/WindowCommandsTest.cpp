#include "AppTestSupport.h"
#include "app/Mnemonics.h"
#include "app/SourceEditor.h"
#include "app/Wait2.h"
#include "app/WindowArguments.h"
#include "buildinfo/BuildInfo.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QClipboard>
#include <QSet>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

TEST(MainFormShortcuts, ConvertToHtmlKeyFromHotKeysIniWorks)
{
    TestDataFolder data;
    writeFile(data.file("HotKeys.ini"), "[HotKeys]\nConvertToHTML=Ctrl+Shift+H\n");
    writeFile(data.file("Options.ini"), "[General]\nDefault Export Format=2\n");  // F5 converts to RTF
    Window w;
    if (!QTest::qWaitForWindowActive(w.form.get()))
        GTEST_SKIP() << "the window cannot become active here (no window manager): keys reach no shortcut";
    w.form->inputEditor()->setText("<p>keyed</p>\n");
    w.focus(w.form->inputEditor());
    QTest::keyClick(w.form->inputEditor(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(w.form->outputEditor()->text().toStdString().find("keyed"), std::string::npos);
    EXPECT_TRUE(w.saveFilters.empty());
    // F5 stays with the toolbar's Convert, here Convert To RTF, which asks for a file name.
    QTest::keyClick(w.form->inputEditor(), Qt::Key_F5);
    EXPECT_EQ(w.saveFilters.size(), 1u);
    EXPECT_TRUE(w.errors.empty());
}

TEST(MainFormShortcuts, AConvertKeyAnotherCommandHasStaysWithThatCommand)
{
    TestDataFolder data;
    writeFile(data.file("HotKeys.ini"), "[HotKeys]\nConvertToPDF=Ctrl+S\n");
    Window w;
    if (!QTest::qWaitForWindowActive(w.form.get()))
        GTEST_SKIP() << "the window cannot become active here (no window manager): keys reach no shortcut";
    w.form->inputEditor()->setText("<p>kept</p>\n");
    w.focus(w.form->inputEditor());
    // Save File keeps its key (it asks for a name: the text is new) and PDF shows it in its menu.
    QTest::keyClick(w.form->inputEditor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(w.saveFilters.size(), 1u);
    EXPECT_TRUE(w.saveFilters[0].startsWith("HTML Documents")) << w.saveFilters[0].toStdString();
    EXPECT_EQ(w.form->action("ConvertToPDF")->shortcut().toString().toStdString(), "Ctrl+S");
}

TEST(MainFormStatusBar, LockKeyPanelsFollowTheLockKeys)
{
    TestDataFolder data;
    Window w;
    if (QGuiApplication::platformName() == "xcb")
        GTEST_SKIP() << "the X server's own lock state is shown here";
    auto panel = [&](const char* name) { return w.form->statusBar()->findChild<QLabel*>(name)->text().toStdString(); };
    EXPECT_EQ(panel("CapsPanel"), "");
    EXPECT_EQ(panel("NumPanel"), "");
    EXPECT_EQ(panel("ScrollPanel"), "");
    w.focus(w.form->inputEditor());
    QTest::keyClick(w.form->inputEditor(), Qt::Key_CapsLock);
    QTest::keyClick(w.form->inputEditor(), Qt::Key_NumLock);
    QTest::keyClick(w.form->inputEditor(), Qt::Key_ScrollLock);
    EXPECT_EQ(panel("CapsPanel"), "CAPS");
    EXPECT_EQ(panel("NumPanel"), "NUM");
    EXPECT_EQ(panel("ScrollPanel"), "SCRL");
    QTest::keyClick(w.form->inputEditor(), Qt::Key_CapsLock);
    EXPECT_EQ(panel("CapsPanel"), "");
    EXPECT_EQ(panel("NumPanel"), "NUM");
}

TEST(MainFormStartup, CentredOnFirstStartThenWhereItWasLeft)
{
    TestDataFolder data;
    {
        Window w;
        const QPoint centre = w.form->screen()->availableGeometry().center();
        const QPoint own = w.form->geometry().center();
        EXPECT_LE(std::abs(own.x() - centre.x()), 2) << own.x() << " " << centre.x();
        EXPECT_LE(std::abs(own.y() - centre.y()), 2) << own.y() << " " << centre.y();
        w.form->move(w.form->pos() + QPoint(-7, -5));
        QApplication::processEvents();
    }
    IniFile props(data.file("Properties.ini"));
    const int left = props.ReadInteger("MainForm", "Left", -1), top = props.ReadInteger("MainForm", "Top", -1);
    Window again;
    EXPECT_EQ(again.form->geometry().left(), left);
    EXPECT_EQ(again.form->geometry().top(), top);
}

TEST(MainFormEditors, BlockIndentIsFourWithEightColumnTabs)
{
    TestDataFolder data;
    Window w;
    for (SourceEditor* ed : { w.form->inputEditor(), w.form->outputEditor() }) {
        EXPECT_EQ(ed->indentationWidth(), 4);
        EXPECT_EQ(ed->tabWidth(), 8);
    }
    SourceEditor* ed = w.form->inputEditor();
    ed->setText("<p>\n<b>\n");
    ed->indent(0);
    EXPECT_EQ(ed->indentation(0), 4);
    ed->indent(0);
    EXPECT_EQ(ed->text().toStdString(), "\t<p>\n<b>\n");  // two steps make one tab
}

TEST(MainFormFiles, PasteFromClipboardReplacesTheSelectionAndEndsAfterThePaste)
{
    TestDataFolder data;
    Window w;
    SourceEditor* ed = w.form->inputEditor();
    ed->setText("one TWO three");
    ed->setSelection(0, 4, 0, 7);
    QApplication::clipboard()->setText("a\nbcd");
    w.trigger("PasteFromClipBoard");  // "Clear Content?" is answered No, the default
    EXPECT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(ed->text().toStdString(), "one a\nbcd three");
    int line = -1, index = -1;
    ed->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(ed->hasSelectedText());
    EXPECT_TRUE(ed->modified());
}

TEST(Wait2Dlg, CancelKeepsTheDialogUntilTheRunEnds)
{
    application();
    TWait2Dlg dialog;
    bool shownAfterCancel = false;
    bool ended = false;
    dialog.Command = [&](const std::function<void(int)>& progress) {
        dialog.cancelButton()->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        progress(1);
        QApplication::processEvents();
        shownAfterCancel = dialog.isVisible();
        ended = true;
    };
    dialog.RunModal();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(shownAfterCancel);
    EXPECT_FALSE(dialog.cancelButton()->isEnabled());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(MainFormHelp, AboutNamesTheVersionAndTheCommit)
{
    TestDataFolder data;
    Window w;
    w.trigger("AboutBtn");
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].caption.toStdString(), "About");
    const std::string text = w.notices[0].text.toStdString();
    EXPECT_NE(text.find("Version 1.0.0 (commit " + std::string(BuildCommit()) + ")"), std::string::npos) << text;
    EXPECT_NE(std::string(BuildCommit()), "");
}

TEST(WindowArguments, DataOptionIsTakenOutOfTheCommandLine)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    struct Row {
        QStringList args;
        QStringList line;
        QString data;
        bool error;
    } rows[] = {
        { {}, {}, {}, false },
        { { "x", "Indent", "/a b.html" }, { "x", "Indent", "/a b.html" }, {}, false },
        { { "--data", folder, "x", "Print", "/f.html" }, { "x", "Print", "/f.html" }, folder, false },
        { { "x", "Print", "/f.html", "--data=" + folder }, { "x", "Print", "/f.html" }, folder, false },
        { { "--data" }, {}, {}, true },
        { { "--data=" }, {}, {}, true },
        { { "--data", folder + "/missing" }, {}, {}, true },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        WindowArguments parsed = ParseWindowArguments(r.args);
        EXPECT_EQ(!parsed.error.isEmpty(), r.error) << parsed.error.toStdString();
        if (r.error)
            continue;
        EXPECT_EQ(parsed.commandLine, r.line);
        EXPECT_EQ(parsed.dataFolder, r.data);
    }
}

TEST(WindowArguments, TheWindowProgramWorksInTheDataFolderGiven)
{
    // The window started with --data and a command line indents the file: the run writes its
    // formatter configuration into that data folder (and into no other).
    TestDataFolder data;
    std::string page = data.file("page.html");
    writeFile(page, "<p>x</p>\n");
    // Other tests' runs may have left the configuration text in the data folder copied here.
    std::string generated = data.file("config/html/standard.txt");
    std::filesystem::remove(generated);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LUMATYPE_DATA");
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(binDir() + "/lumatype"),
        { "--data", QString::fromStdString(data.path()), "test", "Indent", QString::fromStdString(page) });
    ASSERT_TRUE(program.waitForStarted(5000)) << program.errorString().toStdString();
    bool written = QTest::qWaitFor([&] { return std::filesystem::exists(generated); }, 15000);
    program.kill();
    program.waitForFinished(5000);
    EXPECT_TRUE(written) << program.readAllStandardError().toStdString();

    QProcess bad;
    bad.setProcessEnvironment(env);
    bad.start(QString::fromStdString(binDir() + "/lumatype"), { "--data" });
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_EQ(bad.exitCode(), 2);
    EXPECT_TRUE(bad.readAllStandardError().contains("--data"));
}

TEST(MainFormEditors, TheInputSchemeFollowsTheFileExtension)
{
    TestDataFolder data;
    for (const char* name : { "css.sch", "js.sch", "php.sch" })
        writeFile(data.file(name), readFile(sourceDir() + "/data/" + name));
    Window w;
    const std::string text = "/* note */\nbody { color: red; }\n";
    auto styleAt = [&](const char* needle) {
        SourceEditor* ed = w.form->inputEditor();
        ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(text.find(needle)));
    };
    writeFile(data.file("site.CSS"), text);
    writeFile(data.file("page.html"), text);
    w.form->loadInput(QString::fromStdString(data.file("site.CSS")));
    EXPECT_NE(styleAt("note"), styleAt("body"));  // a CSS comment
    w.form->loadInput(QString::fromStdString(data.file("page.html")));
    EXPECT_EQ(styleAt("note"), styleAt("body"));  // plain text in a page
    w.form->loadInput(QString::fromStdString(data.file("site.CSS")));
    w.trigger("CloseThisFile");
    w.form->inputEditor()->setText(QString::fromStdString(text));
    EXPECT_EQ(styleAt("note"), styleAt("body"));  // back to the page scheme
    EXPECT_TRUE(w.errors.empty());
}

// A file without an extension is highlighted by its "#!" line, and the Language menu ticks its
// language; choosing another language highlights the open text with that scheme instead.
TEST(MainFormEditors, TheLanguageMenuShowsAndOverridesTheChosenScheme)
{
    TestDataFolder data;
    for (const char* name : { "python.sch", "json.sch" })
        writeFile(data.file(name), readFile(sourceDir() + "/data/" + name));
    Window w;
    const std::string text = "#!/usr/bin/env python3\nx = 1  # note\n";
    auto styleAt = [&](const char* needle) {
        SourceEditor* ed = w.form->inputEditor();
        ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(text.find(needle)));
    };
    auto* menu = w.form->findChild<QMenu*>("LanguageMenu");
    ASSERT_NE(menu, nullptr);
    auto entry = [&](const QString& language) -> QAction* {
        for (QAction* a : menu->actions())
            if (QString(a->text()).remove('&') == language)
                return a;
        return nullptr;
    };
    // Alt reaches each entry by a letter of its own, where its name has one left.
    QSet<QChar> letters;
    qsizetype marked = 0;
    for (QAction* a : menu->actions())
        if (const QChar letter = MnemonicOf(a->text()); !letter.isNull()) {
            ++marked;
            letters.insert(letter);
        }
    EXPECT_EQ(letters.size(), marked) << "two entries share a letter";
    EXPECT_GE(marked, menu->actions().size() - 2);
    ASSERT_NE(entry("Python"), nullptr);
    ASSERT_NE(entry("JSON"), nullptr);
    EXPECT_TRUE(entry("HTML")->isChecked());  // the scheme loaded at start-up
    writeFile(data.file("tool"), text);
    w.form->loadInput(QString::fromStdString(data.file("tool")));
    EXPECT_TRUE(entry("Python")->isChecked());
    EXPECT_FALSE(entry("HTML")->isChecked());
    EXPECT_NE(styleAt("note"), styleAt("x"));  // a Python comment
    entry("JSON")->trigger();
    EXPECT_TRUE(entry("JSON")->isChecked());
    EXPECT_FALSE(entry("Python")->isChecked());
    EXPECT_EQ(styleAt("note"), styleAt("x"));  // two words to the JSON scheme
    EXPECT_TRUE(w.errors.empty());
}
