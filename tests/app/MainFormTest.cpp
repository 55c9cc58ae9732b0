/*
 * Exercises the main window through a test harness. Each test first builds a data folder, then
 * opens a Window around the form, fires actions by name, and checks titles, editor text, written
 * files, status hints, and the errors, notices and questions the harness records. Settings files
 * must be written before the Window is built, because startup reads them then. The one exception
 * is the default convert command, which reads Options.ini on each call. Dialog answers are queued
 * on the harness before the action that asks, and a save with no queued answer is treated as
 * cancelled.
 */
#include "app/MainForm.h"
#include "AppTestSupport.h"
#include "app/SourceEditor.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

TEST(MainFormStartup, FirstRunWithoutSettings)
{
    // The default data folder gives a clean first run: no settings files, so startup uses built-in
    // defaults and reports nothing.
    TestDataFolder data;
    Window w;
    // The bare product title means no file is loaded; a loaded file adds " - [path]", as
    // CommandLineActions checks.
    EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0");
    EXPECT_EQ(w.form->pageControl()->currentIndex(), 0);
    EXPECT_FALSE(w.form->isMinimized());
    // QStringList equality is ordered, so "standard" must come before "compact" as well as both
    // being present.
    EXPECT_EQ(w.form->indentConfigurations(), (QStringList { "standard", "compact" }));
    // The three hot keys are attempted: grabbed on an X11 display, failing quietly (0) elsewhere.
    const bool x11 = QGuiApplication::platformName() == "xcb";
    EXPECT_EQ(w.form->activationHotKeyId() != 0, x11);
    EXPECT_EQ(w.form->indentHotKeyId() != 0, x11);
    EXPECT_EQ(w.form->convertHotKeyId() != 0, x11);
    EXPECT_TRUE(w.errors.empty());
    // With nothing to report, the status hint shows just the product name; conversions replace it
    // with what they saved.
    EXPECT_EQ(w.form->statusHint().toStdString(), "HTML Lumatype");
}

TEST(MainFormStartup, MissingConfigurationListIsReportedAndTheWindowStillOpens)
{
    TestDataFolder data(false);
    // Last Tab=1 is written only to show it is ignored. With the folder built by
    // TestDataFolder(false), one error naming config-files.txt is raised, the tab is not restored,
    // and the window still shows.
    writeFile(data.file("Options.ini"), "[General]\nLast Tab=1\n");
    Window w;
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].toStdString().find("config-files.txt"), std::string::npos);
    EXPECT_EQ(w.form->pageControl()->currentIndex(), 0);  // the settings steps were skipped
    EXPECT_TRUE(w.form->isVisible());
}

TEST(MainFormStartup, MissingSchemeIsReportedAndTheWindowStillOpens)
{
    TestDataFolder data;
    // Deleting only the scheme file must give exactly one error, and that error must name the
    // file. The message is streamed so a failure shows the actual text.
    std::filesystem::remove(data.file("html.sch"));
    Window w;
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].toStdString().find("html.sch"), std::string::npos) << w.errors[0].toStdString();
    EXPECT_TRUE(w.form->isVisible());
}

TEST(MainFormStartup, LastTabSelectsMultipleFilesAndSwitchesMenus)
{
    TestDataFolder data;
    // Windows State=2 is written here and the test expects a non-maximized window. Last Tab=1
    // opens the Multiple Files tab.
    writeFile(data.file("Options.ini"), "[General]\nLast Tab=1\nWindows State=2\n");
    Window w;
    // Tab 1 shows the batch menu and hides the single-file and edit menus and the edit toolbar.
    // Switching to tab 0 swaps them back, so visibility follows every tab change and not just
    // startup.
    EXPECT_EQ(w.form->pageControl()->currentIndex(), 1);
    EXPECT_FALSE(w.form->isMaximized());
    EXPECT_TRUE(w.form->menu("MultipleFilesMenu")->menuAction()->isVisible());
    EXPECT_FALSE(w.form->menu("SingleFileMenu")->menuAction()->isVisible());
    EXPECT_FALSE(w.form->menu("EditMenu")->menuAction()->isVisible());
    EXPECT_FALSE(w.form->toolbar("EditToolbar")->isVisible());
    w.form->pageControl()->setCurrentIndex(0);
    EXPECT_TRUE(w.form->menu("EditMenu")->menuAction()->isVisible());
    EXPECT_FALSE(w.form->menu("MultipleFilesMenu")->menuAction()->isVisible());
}

TEST(MainFormStartup, CommandLineActions)
{
    TestDataFolder data;
    std::string page = data.file("page.html");
    writeFile(page, "<p>hello</p>\n");
    const QString path = QString::fromStdString(page);
    // Says what each command line should do after the load: open a print preview, fill the output
    // editor, or nothing.
    enum class Then { Nothing, Preview, Output };
    // The args list starts with an extra first item, as an application's argument list does. A
    // first item of "IDE" in any case stops the command and the load. The " Convert " row shows
    // each argument is trimmed before use.
    struct Row {
        QStringList args;
        bool loads;
        Then then;
    } rows[] = {
        { { "x", "Print", path }, true, Then::Preview },
        { { "x", "Indent", path }, true, Then::Output },
        { { " x ", " Convert ", " " + path + " " }, true, Then::Output },  // Convert dispatch: HTML by default
        { { "IDE", "Print", path }, false, Then::Nothing },
        { { "ide", "Print", path }, false, Then::Nothing },
        { { "x", "Indent", QString::fromStdString(data.file("missing.html")) }, false, Then::Nothing },
    };
    for (const auto& r : rows) {
        // A new Window per row means no loaded file, output or dialog record carries from one row
        // to the next.
        Window w(r.args);
        // SCOPED_TRACE adds the joined arguments to every failure in this iteration, so a failing
        // row can be identified.
        SCOPED_TRACE(r.args.join(' ').toStdString());
        // A command line naming a missing file is expected to raise no error at all; the file is
        // simply not loaded.
        EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors[0].toStdString());
        if (r.loads) {
            EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0 - [" + page + "]");
            // The loaded text must come through byte for byte, trailing newline included.
            EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>hello</p>\n");
        } else {
            EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0");
            EXPECT_TRUE(w.form->inputEditor()->isEmptyText());
        }
        // Print previews the file loaded.
        EXPECT_EQ(w.dialogs->printDialogsShown,
            r.then == Then::Preview ? std::vector<QString> { "Preview" } : std::vector<QString> {});
        // For each row, the harness's unavailable list must stay empty.
        EXPECT_TRUE(w.unavailable.empty());
        std::string output = w.form->outputEditor()->text().toStdString();
        if (r.then == Then::Output) {
            // Indent and Convert both leave a full page in the output editor here, so both the
            // source text and an <html tag must appear.
            EXPECT_NE(output.find("hello"), std::string::npos) << output;
            EXPECT_NE(output.find("<html"), std::string::npos) << output;
        } else {
            EXPECT_TRUE(output.empty()) << output;
        }
    }
    // Neither run leaves its scratch files behind, only the conversion's page.
    EXPECT_FALSE(std::filesystem::exists(data.file("Indent.html")));
    EXPECT_FALSE(std::filesystem::exists(data.file("err.txt")));
}

TEST(MainFormStartup, PropertiesAreSavedAtShutdownAndRestoredWithoutArguments)
{
    TestDataFolder data;
    {
        Window w;
        // The tab switches and the split happen on tab 0, and the last switch leaves tab 1
        // current. Last Tab must record the tab in use at shutdown, not the one where the split
        // was chosen.
        w.form->pageControl()->setCurrentIndex(1);
        w.form->pageControl()->setCurrentIndex(0);
        w.trigger("SplitHorizontal");
        w.form->pageControl()->setCurrentIndex(1);
    }
    // The Window was destroyed at the end of the inner block, and that is when Options.ini and
    // Properties.ini are written, so they are read only now.
    IniFile options(data.file("Options.ini"));
    EXPECT_EQ(options.ReadInteger("General", "Last Tab", -1), 1);
    EXPECT_EQ(options.ReadInteger("General", "Windows State", -1), 0);
    IniFile props(data.file("Properties.ini"));
    EXPECT_TRUE(props.ReadBool("SplitHorizontal", "Down", false));
    // Reading with a default of true means the expected false can only come from a stored false.
    // This proves the unchosen split was saved too, not just left out.
    EXPECT_FALSE(props.ReadBool("SplitVertical", "Down", true));

    {
        // A Window built without arguments restores the saved split: the action is checked and the
        // splitter is oriented again.
        Window restored;
        EXPECT_TRUE(restored.form->action("SplitHorizontal")->isChecked());
        auto* splitter = qobject_cast<QSplitter*>(restored.form->outputPanel()->parentWidget());
        // SplitHorizontal stacks the panels, which gives the splitter Qt::Vertical orientation;
        // SplitVertical gives Qt::Horizontal.
        EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    }
    {
        Window withArgs({ "IDE" });  // any first argument skips the restore
        EXPECT_FALSE(withArgs.form->action("SplitHorizontal")->isChecked());
    }
}

TEST(MainFormStartup, HotKeysIniSetsConvertShortcuts)
{
    TestDataFolder data;
    // HotKeys.ini has three cases. A value replaces an action's shortcut. An empty value clears
    // it. A key that is absent, such as ConvertToHTML, keeps the built-in shortcut.
    writeFile(data.file("HotKeys.ini"), "[HotKeys]\nConvertToPDF=Ctrl+Shift+F9\nConvertToRTF=\n");
    Window w;
    EXPECT_EQ(w.form->action("ConvertToPDF")->shortcut().toString().toStdString(), "Ctrl+Shift+F9");
    EXPECT_TRUE(w.form->action("ConvertToRTF")->shortcut().isEmpty());
    EXPECT_EQ(w.form->action("ConvertToHTML")->shortcut().toString().toStdString(), "F5");
}

TEST(MainFormCommands, CaptionsShortcutsAndHints)
{
    TestDataFolder data;
    Window w;
    struct Row {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* hint;
    } rows[] = {
        { "ExportSingleFile", "Con&vert To HTML", "F5", "Convert" },
        { "IndentCode", "&Indent", "F6", "Indent" },
        { "OpenFile", "&Open File", "Ctrl+O", "Open File" },
        { "Cut", "C&ut", "Ctrl+X", "Cut selected items to clipboard" },
        { "ToogleFocus", "To&ggle Focus", "F4", "Toggle Focus between Tabs listbox and Selected Tab inspector" },
        { "ExitBtn", "E&xit", "Alt+X", "Exit" },
    };
    // Each row pairs an action's object name with its caption (& marks the mnemonic), shortcut
    // text and status tip.
    for (const auto& r : rows) {
        QAction* a = w.form->action(r.name);
        // ASSERT ends the test on a missing action, so the lines below never dereference a null
        // pointer.
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text().toStdString(), r.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), r.shortcut);
        EXPECT_EQ(a->statusTip().toStdString(), r.hint);
    }
    // The Indent command is the only one here shown in bold; Open File keeps the normal font.
    EXPECT_TRUE(w.form->action("IndentCode")->font().bold());
    EXPECT_FALSE(w.form->action("OpenFile")->font().bold());
    // The File menu opens and saves; Ctrl+O on the Single File tab is Open File.
    const QList<QAction*> file = w.form->menu("FileMenu")->actions();
    EXPECT_TRUE(file.contains(w.form->action("OpenFile")) && file.contains(w.form->action("SaveFile")));
}

// F5's menu item names the default export format; the Open dialog offers every source the window
// highlights.
TEST(MainFormCommands, ConvertNamesTheDefaultFormatAndOpenOffersEverySource)
{
    TestDataFolder data;
    // Format 1 renames the F5 item to PDF. This matches the mapping of 1 to ConvertToPDF in
    // ConvertDispatchByDefaultFormat.
    writeFile(data.file("Options.ini"), "[General]\nDefault Export Format=1\n");
    Window w;
    EXPECT_EQ(w.form->action("ExportSingleFile")->text().toStdString(), "Con&vert To PDF");
    // The checks run on the QtFilter form of kOpenSourceFilter, which must include each listed
    // pattern.
    const QString filter = QtFilter(kOpenSourceFilter);
    for (const char* pattern : { "*.css", "*.js", "*.php*", "*.htm*" })
        EXPECT_TRUE(filter.contains(pattern)) << pattern;
}

TEST(MainFormEditing, OutputEditorGreysChangingCommandsAndRefuses)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("abc");
    w.form->outputEditor()->setText("out");
    // The editor with focus decides which editing commands are enabled. Commands that change text
    // are greyed for the output editor.
    w.focus(w.form->outputEditor());
    for (const char* name : { "Undo", "Redo", "Cut", "Paste", "Delete", "Replace" })
        EXPECT_FALSE(w.form->action(name)->isEnabled()) << name;
    EXPECT_TRUE(w.form->action("CopyBtn")->isEnabled());
    // Copy stays enabled in the output editor, but triggering it raises exactly one notice with
    // this caption and text. The text uses \r\n pairs.
    w.trigger("CopyBtn");
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].caption.toStdString(), "Output is read-only!");
    EXPECT_EQ(w.notices[0].text.toStdString(),
        "The Output Panel's editor is read-only.\r\n\r\nThe HTML Lumatype is not an IDE/Editor.\r\n\r\n"
        "After indenting your code (or converting it to html), you should save it and then open it in your favorite "
        "IDE/editor.");
    // Select All still works on the read-only output and selects all of it.
    w.trigger("SelectAll");
    EXPECT_EQ(w.form->outputEditor()->selectedText().toStdString(), "out");

    w.focus(w.form->inputEditor());
    for (const char* name : { "Undo", "Redo", "Cut", "Paste", "Delete", "Replace" })
        EXPECT_TRUE(w.form->action(name)->isEnabled()) << name;
    w.trigger("SelectAll");
    // Cut puts the text on the system clipboard and empties the editor. Undo then brings it back,
    // so the cut is on the editor's undo stack.
    w.trigger("Cut");
    EXPECT_TRUE(w.form->inputEditor()->isEmptyText());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "abc");
    w.trigger("Undo");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "abc");
}

TEST(MainFormFiles, OpenSaveCloseWithTheQuestions)
{
    TestDataFolder data;
    Window w;
    std::string page = data.file("a.html");
    writeFile(page, "one");
    // Each queued entry is the list of paths one Open dialog returns; OpenFile consumes the first
    // entry.
    w.dialogs->openAnswers.push_back(QStringList { QString::fromStdString(page) });
    w.trigger("OpenFile");
    EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0 - [" + page + "]");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "one");

    // Save writes the current file.
    w.form->inputEditor()->setText("two");
    // A file that is already named saves in place without a dialog, and the modified flag is
    // cleared.
    w.trigger("SaveFile");
    EXPECT_EQ(readFile(page), "two");
    EXPECT_FALSE(w.form->inputEditor()->modified());

    // Close asks when modified; Cancel keeps everything.
    w.form->inputEditor()->setText("three");
    // The Cancel answer is queued before the close that asks. The question names the file by its
    // base name only, and Cancel leaves text and file unchanged.
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    w.trigger("CloseThisFile");
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption.toStdString(), "Save this file?");
    EXPECT_EQ(w.questions[0].text.toStdString(), "Save changes to a.html?");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "three");

    // Yes saves, then closes.
    w.dialogs->answers.push_back(QMessageBox::Yes);
    w.trigger("CloseThisFile");
    EXPECT_EQ(readFile(page), "three");
    EXPECT_TRUE(w.form->inputEditor()->isEmptyText());
    EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0");
    EXPECT_TRUE(w.form->currentFile().isEmpty());
}

TEST(MainFormFiles, StatusBarShowsTheEncodingAFileWasReadIn)
{
    TestDataFolder data;
    Window w;
    struct Case {
        const char* name;
        std::string bytes;
        const char* shown;
    } cases[] = {
        { "utf8.html", "<p>caf\xc3\xa9</p>", "UTF-8" },
        { "declared.html", "<meta charset=\"windows-1251\"><p>\xcf\xf0\xe8\xe2\xe5\xf2</p>", "windows-1251" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One Window opens both files in turn, so the second open must replace the encoding label
        // set by the first.
        writeFile(data.file(c.name), c.bytes);
        w.dialogs->openAnswers.push_back(QStringList { QString::fromStdString(data.file(c.name)) });
        w.trigger("OpenFile");
        // The encoding label is found by object name among the status bar's children. The ASSERT
        // stops the iteration if it is missing.
        auto* panel = w.form->statusBar()->findChild<QLabel*>("EncodingPanel");
        ASSERT_NE(panel, nullptr);
        // The comparison ignores case, so the label may spell the encoding name in any case. For
        // the second file, the label must show the charset declared in its meta tag.
        EXPECT_EQ(panel->text().toLower().toStdString(), QString(c.shown).toLower().toStdString());
    }
}

TEST(MainFormFiles, SaveOfNewTextAsksForANameEachTime)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("new text");
    // The answer has no extension, and the file is written as named.html, so .html is appended.
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("named")));
    w.trigger("SaveFile");
    EXPECT_EQ(readFile(data.file("named.html")), "new text");
    // The title stays bare: saving new text does not make the chosen path the current file. That
    // is why the next save asks for a name again.
    EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0");
    w.trigger("SaveFile");  // asks again (cancelled)
    // saveFilters gains one entry per Save dialog shown. Two entries prove the second save opened
    // a dialog, which found no queued answer.
    EXPECT_EQ(w.saveFilters.size(), 2u);
}

TEST(MainFormFiles, FailedSaveKeepsOldFileAndModifiedText)
{
    TestDataFolder data;
    Window w;
    std::string blocked = data.file("file");
    writeFile(blocked, "old");
    w.form->inputEditor()->setText("typed");
    // A path under an existing regular file cannot be created, so the save fails. The result must
    // be one error, the blocking file untouched, and the editor still modified.
    w.dialogs->saveAnswers.push_back(QString::fromStdString(blocked + "/x.html"));
    w.trigger("SaveFile");
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_EQ(readFile(blocked), "old");
    EXPECT_TRUE(w.form->inputEditor()->modified());
    // Close with Yes and a failing save keeps the text too.
    w.dialogs->answers.push_back(QMessageBox::Yes);
    // With no current file, Yes on close opens a Save dialog. When that save fails, the close is
    // abandoned and the typed text stays.
    w.dialogs->saveAnswers.push_back(QString::fromStdString(blocked + "/y.html"));
    w.trigger("CloseThisFile");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "typed");
}

TEST(MainFormFiles, PreviewWritesBesideTheFileAndCloseRemovesIt)
{
    TestDataFolder data;
    Window w;
    std::string page = data.file("web/a.html");
    writeFile(page, "<p>x</p>");
    // loadInput is called directly, so no Open dialog answer is needed.
    w.form->loadInput(QString::fromStdString(page));
    w.form->outputEditor()->setText("<p>out</p>");
    w.trigger("Preview");
    // The preview is written as ~preview.html in the folder of the current file, here the web
    // subfolder.
    std::string preview = data.file("web/~preview.html");
    EXPECT_EQ(readFile(preview), "<p>out</p>");
    w.trigger("CloseThisFile");
    // Closing the file deletes the preview it produced.
    EXPECT_FALSE(std::filesystem::exists(preview));
    // Without a current file the preview goes to the data folder.
    w.form->outputEditor()->setText("<p>two</p>");
    w.trigger("Preview");
    // After the close there is no current file, so the next preview goes to the data folder root.
    EXPECT_EQ(readFile(data.file("~preview.html")), "<p>two</p>");
}

TEST(MainFormCommands, ConvertDispatchByDefaultFormat)
{
    TestDataFolder data;
    Window w;
    struct Row {
        const char* options;
        const char* command;
    } rows[] = {
        { nullptr, "ConvertToHTML" },
        { "[Layout]\nx=1\n", "ConvertToHTML" },
        { "[General]\nDefault Export Format=1\n", "ConvertToPDF" },
        { "[General]\nDefault Export Format=2\n", "ConvertToRTF" },
        { "[General]\nDefault Export Format=9\n", "ConvertToExcel" },
        { "[General]\nDefault Export Format=10\n", "ConvertToWord" },
        { "[General]\nDefault Export Format=11\n", "ConvertToOpenDocument" },
        { "[General]\nDefault Export Format=12\n", "ConvertToExcelWorkbook" },
        { "[General]\nDefault Export Format=13\n", "ConvertToHTML" },
        { "[General]\nDefault Export Format=abc\n", "ConvertToHTML" },
    };
    for (const auto& r : rows) {
        // defaultConvertCommand is called on the same Window after Options.ini is rewritten, so it
        // must read the file each time. Removing the file first makes the nullptr row a true
        // no-file case.
        std::filesystem::remove(data.file("Options.ini"));
        if (r.options)
            writeFile(data.file("Options.ini"), r.options);
        // The rows map format numbers to commands: no file, no General section, 13 and "abc" all
        // give ConvertToHTML. For example, "abc" is not a number, so it falls back to HTML just as
        // a missing key does.
        EXPECT_EQ(w.form->defaultConvertCommand().toStdString(), r.command) << (r.options ? r.options : "none");
    }
}

TEST(MainFormLayout, SplitsAndMaximize)
{
    TestDataFolder data;
    Window w;
    // The output panel's parent widget is the splitter whose orientation the split commands
    // change.
    auto* splitter = qobject_cast<QSplitter*>(w.form->outputPanel()->parentWidget());
    w.form->pageControl()->setCurrentIndex(1);
    w.trigger("SplitHorizontal");  // works on any tab
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    // On tab 1, SplitVertical changes neither the orientation nor its own checked state.
    // SplitHorizontal, in contrast, acts on any tab.
    w.trigger("SplitVertical");  // does nothing on the Multiple Files tab
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_FALSE(w.form->action("SplitVertical")->isChecked());
    w.form->pageControl()->setCurrentIndex(0);
    w.trigger("SplitVertical");
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_TRUE(w.form->action("SplitVertical")->isChecked());
    // The two split actions are exclusive: checking SplitVertical unchecks SplitHorizontal.
    EXPECT_FALSE(w.form->action("SplitHorizontal")->isChecked());

    w.trigger("MaximizeInputPanel");
    // Both maximize actions share one checked state. Triggering either one toggles the output
    // panel, as the second trigger shows by bringing it back.
    EXPECT_TRUE(w.form->action("MaximizeInputPanel2")->isChecked());
    EXPECT_FALSE(w.form->outputPanel()->isVisible());
    w.trigger("MaximizeInputPanel2");
    EXPECT_TRUE(w.form->outputPanel()->isVisible());
}

TEST(MainFormEditors, InputIsHighlightedByTheScheme)
{
    TestDataFolder data;
    Window w;
    SourceEditor* ed = w.form->inputEditor();
    ed->setText("<p class=\"a\">text</p>\n<!-- note\nstill comment -->\n");
    // SCI_COLOURISE over 0 to -1 styles the whole text now, so the style reads below see lexer
    // results.
    ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    auto styleAt = [ed](const char* needle) {
        // Scintilla positions count bytes, so the needle is found in the UTF-8 bytes and not in
        // QString characters.
        long pos = ed->text().toUtf8().indexOf(needle);
        return ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos);
    };
    // Tag, attribute and comment text must each get a style that differs from the plain text
    // between tags.
    EXPECT_NE(styleAt("p class"), styleAt("text"));
    EXPECT_NE(styleAt("class"), styleAt("text"));
    EXPECT_NE(styleAt("note"), styleAt("text"));
    // The comment's state carries to the next line.
    EXPECT_EQ(styleAt("still"), styleAt("note"));
    for (const char* n : { "p class", "text", "note", "still" })
        EXPECT_FALSE(styleAt(n) >= 32 && styleAt(n) < 40) << n;
}

TEST(MainFormConvert, RtfAndPdfWriteTheChosenFiles)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("<p class=\"x\">Lumatype converts</p>\n");
    // The answer "out/page" has no extension, and the file read back is out/page.rtf, so the
    // format's extension is appended.
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page")));
    w.trigger("ConvertToRTF");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    std::string rtf = readFile(data.file("out/page.rtf"));
    // rfind with a start position of 0 is a starts-with test; the file must begin with the RTF
    // header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("converts"), std::string::npos);

    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.pdf")));
    w.trigger("ConvertToPDF");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    EXPECT_EQ(readFile(data.file("out/page.pdf")).rfind("%PDF-1.4", 0), 0u);
    // A PDF conversion must leave no Printer/print.rtf behind.
    EXPECT_FALSE(std::filesystem::exists(data.file("Printer/print.rtf")));
    // The text check runs only when pdftotext is installed; the header check above always runs.
    if (haveProgram("pdftotext")) {
        RunOutput text = runProgram("pdftotext", { data.file("out/page.pdf"), "-" });
        EXPECT_NE(text.out.find("Lumatype converts"), std::string::npos) << text.out;
    }

    // An empty editor converts nothing and asks nothing.
    w.form->inputEditor()->clear();
    // saveFilters is recorded before the trigger. An unchanged count shows that no Save dialog
    // opened for the empty editor.
    size_t asked = w.saveFilters.size();
    w.trigger("ConvertToPDF");
    EXPECT_EQ(w.saveFilters.size(), asked);
}

// What a document could not keep of the text is said in the status bar; the file is written.
TEST(MainFormConvert, TextAFormatCannotHoldIsReportedInTheStatusBar)
{
    TestDataFolder data;
    Window w;
    // The fixture is loaded from the shared fixtures folder. Its text is meant to include
    // characters that a code page export cannot hold.
    ASSERT_TRUE(w.form->loadInput(QString::fromStdString(fixturesDir() + "/scripts/every-script.html")));
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.xls")));
    w.trigger("ConvertToExcel");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    EXPECT_TRUE(std::filesystem::exists(data.file("out/page.xls")));
    // The file is still written. The lost characters are reported only in the status hint, not as
    // an error.
    EXPECT_NE(
        w.form->statusHint().toStdString().find("characters could not be written in code page"), std::string::npos)
        << w.form->statusHint().toStdString();

    // A page every format holds says nothing of the kind.
    w.form->inputEditor()->setText("<p>plain</p>\n");
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/plain.xls")));
    w.trigger("ConvertToExcel");
    // For one page the hint reads exactly "Saved 1 page to <path>", with the singular "page".
    EXPECT_EQ(w.form->statusHint().toStdString(), "Saved 1 page to " + data.file("out/plain.xls"));
}

// After a conversion the status bar says what was saved where: the pages of one file, or the
// files of the page images.
TEST(MainFormConvert, TheStatusBarSaysWhatWasSaved)
{
    TestDataFolder data;
    Window w;
    std::string text;
    // 150 lines of text, each with non-ASCII characters, are enough to spread the PDF over more
    // than one page.
    for (int line = 1; line <= 150; ++line)
        text += "<p>ligne " + std::to_string(line) + " — été</p>\n";
    w.form->inputEditor()->setText(QString::fromStdString(text));
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.pdf")));
    w.trigger("ConvertToPDF");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    const std::string said = w.form->statusHint().toStdString();
    const std::string tail = " pages to " + data.file("out/page.pdf");
    ASSERT_TRUE(said.starts_with("Saved ") && said.ends_with(tail)) << said;
    // substr(6) skips "Saved ", and stoi stops at the space before "pages". So "Saved 3 pages to
    // …" gives 3.
    const int pages = std::stoi(said.substr(6));
    EXPECT_GT(pages, 1);
    // The page count in the PDF page tree must equal the number the status hint reports.
    EXPECT_EQ(readFile(data.file("out/page.pdf")).find("/Type/Pages/Count " + std::to_string(pages) + "/")
            != std::string::npos,
        true);

    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.png")));
    w.trigger("ConvertToPNG");
    // Image formats write one file per page, numbered from 1. The hint gives the count, the first
    // file and the last, joined by an ellipsis. For 3 pages: "Saved 3 files …/page1.png …
    // …/page3.png".
    EXPECT_EQ(w.form->statusHint().toStdString(),
        "Saved " + std::to_string(pages) + " files " + data.file("out/page1.png") + " \u2026 "
            + data.file("out/page" + std::to_string(pages) + ".png"));
}

// The Options dialog's Pages settings reach the window's own conversions.
TEST(MainFormConvert, RtfAndPdfFollowThePagesSettings)
{
    TestDataFolder data;
    // The footer uses the page-number and page-count placeholders, and Line Numbers=1 turns on
    // line numbering for both formats.
    writeFile(data.file("Options.ini"), "[Page Decoration]\nFooter=|Page <%Pg#%> of <%PgCnt%>|\nLine Numbers=1\n");
    Window w;
    w.form->inputEditor()->setText("<p>one</p>\n<p>two</p>\n");
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.rtf")));
    w.trigger("ConvertToRTF");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    const std::string rtf = readFile(data.file("out/page.rtf"));
    EXPECT_NE(rtf.find(" 1\\tab}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(" 2\\tab}"), std::string::npos) << rtf;

    // An early return instead of a skip keeps the RTF checks counted when pdftotext is absent.
    if (!haveProgram("pdftotext"))
        return;
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.pdf")));
    w.trigger("ConvertToPDF");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    RunOutput text = runProgram("pdftotext", { "-layout", data.file("out/page.pdf"), "-" });
    // With -layout, each number must appear before its line of text on the same line, in order.
    EXPECT_TRUE(std::regex_search(text.out, std::regex("(^|\\n)\\s*1\\s+<p>one</p>\\s*\\n\\s*2\\s+<p>two</p>")))
        << text.out;
    // The two short lines fit on one page, so the footer must read "Page 1 of 1".
    EXPECT_NE(text.out.find("Page 1 of 1"), std::string::npos) << text.out;
}

// Word and OpenDocument text are written from the editor's highlighted text, with the Options
// dialog's footer as a field and the format's own line numbering.
TEST(MainFormConvert, WordProcessorFormatsAskWithTheirFilterAndWriteTheText)
{
    if (!haveProgram("unzip"))
        GTEST_SKIP() << "unzip is not installed";
    TestDataFolder data;
    writeFile(data.file("Options.ini"), "[Page Decoration]\nFooter=|Page <%Pg#%>|\nLine Numbers=1\n");
    Window w;
    w.form->inputEditor()->setText("<p>один</p>\n");
    struct Case {
        const char* command;
        const char* filter;
        const char* written;
        const char* part;
        const char* numbering;  // in the part
        const char* footerPart;
        const char* pageField;
    } cases[] = {
        { "ConvertToWord", "Word Documents (*.docx)|*.docx|All Files (*.*)|*.*", "out/page.docx", "word/document.xml",
            "<w:lnNumType", "word/footer1.xml", "PAGE" },
        { "ConvertToOpenDocument", "OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*", "out/page.odt", "styles.xml",
            "text:number-lines=\"true\"", "styles.xml", "<text:page-number" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page")));
        w.trigger(c.command);
        ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
        EXPECT_EQ(w.saveFilters.back().toStdString(), c.filter);
        const std::string file = data.file(c.written);
        // unzip -p writes the named part to stdout. A nonzero status means that part is missing
        // from the container.
        RunOutput part = runProgram("unzip", { "-p", file, c.part });
        ASSERT_EQ(part.status, 0) << part.err;
        EXPECT_NE(part.out.find(c.numbering), std::string::npos) << part.out;
        RunOutput text = runProgram(
            "unzip", { "-p", file, std::string(c.written).ends_with("docx") ? "word/document.xml" : "content.xml" });
        EXPECT_NE(text.out.find("один"), std::string::npos) << text.out;
        RunOutput footer = runProgram("unzip", { "-p", file, c.footerPart });
        // The footer must hold the format's own page field, not a fixed number.
        EXPECT_NE(footer.out.find(c.pageField), std::string::npos) << footer.out;
    }
}

TEST(MainFormConvert, EngineFormatsAskWithTheirFilterAndWriteTheirFiles)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("<p class=\"x\">Lumatype converts</p>\n");
    struct Case {
        const char* command;
        const char* filter;
        const char* written;  // the first file the engine writes for the answer "out/page"
    } cases[] = {
        { "ConvertToLotus", "Lotus Documents (*.wk1)|*.wk1|All Files (*.*)|*.*", "out/page.wk1" },
        { "ConvertToBitmap", "Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*", "out/page1.bmp" },
        { "ConvertToPNG", "PNG Images (*.png)|*.png|All Files (*.*)|*.*", "out/page1.png" },
        { "ConvertToJPG", "JPG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*", "out/page1.jpg" },
        { "ConvertToSVG", "SVG Documents (*.svg)|*.svg|All Files (*.*)|*.*", "out/page1.svg" },
        { "ConvertToQuattroPro", "QuattroPro Documents (*.wb1)|*.wb1|All Files (*.*)|*.*", "out/page.wb1" },
        { "ConvertToExcel", "Excel Documents (*.xls)|*.xls|All Files (*.*)|*.*", "out/page.xls" },
        { "ConvertToExcelWorkbook", "Excel Workbooks (*.xlsx)|*.xlsx|All Files (*.*)|*.*", "out/page.xlsx" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page")));
        w.trigger(c.command);
        ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
        EXPECT_EQ(w.saveFilters.back().toStdString(), c.filter);
        // A non-empty first file shows the engine wrote output. Image formats number their files
        // from 1; spreadsheet formats write a single file.
        EXPECT_GT(std::filesystem::file_size(data.file(c.written)), 0u);
    }
}

TEST(MainFormFiles, SaveOutputConvertsFirstWhenTheOutputIsEmpty)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("<p>saved output</p>\n");
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("result")));
    // The output editor is empty, so SaveOutput first runs Convert To HTML and then asks where to
    // save. The answer "result" becomes result.html.
    w.trigger("SaveOutput");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    std::string saved = readFile(data.file("result.html"));
    EXPECT_NE(saved.find("saved"), std::string::npos);
    EXPECT_NE(saved.find("<html"), std::string::npos);
    // After Convert To HTML the dialog offers the converted-page filter.
    ASSERT_EQ(w.saveFilters.size(), 1u);
    EXPECT_EQ(w.saveFilters[0].toStdString(),
        "HTML Documents (*.htm*;*.php;*.asp*;*.shtm*)|*.htm*;*.php;*.asp*;*.shtm*|All Files (*.*)|*.*");
    // With nothing to convert, nothing is asked.
    w.form->inputEditor()->clear();
    w.form->outputEditor()->clear();
    // With both editors empty, nothing is converted and no dialog opens, so the filter count stays
    // at 1.
    w.trigger("SaveOutput");
    EXPECT_EQ(w.saveFilters.size(), 1u);
}

TEST(MainFormFiles, PasteFromClipboardAsksBeforeClearing)
{
    TestDataFolder data;
    Window w;
    QApplication::clipboard()->setText("pasted");
    // Pasting into an empty editor asks nothing and puts the clipboard text in.
    w.trigger("PasteFromClipBoard");  // empty editor: no question
    EXPECT_TRUE(w.questions.empty());
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "pasted");

    w.dialogs->answers.push_back(QMessageBox::No);  // keep the content
    w.trigger("PasteFromClipBoard");
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption.toStdString(), "Clear Content?");
    // No keeps the content and pastes into it, which doubles the text.
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "pastedpasted");

    // Clear: the modified text is first offered for saving; Cancel stops the whole command.
    w.dialogs->answers.push_back(QMessageBox::Yes);
    // Answers are used in order. Yes answers "Clear Content?". Then, because the text is modified,
    // "Save this file?" is asked, and Cancel stops the whole paste.
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    w.trigger("PasteFromClipBoard");
    EXPECT_EQ(w.questions.back().caption.toStdString(), "Save this file?");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "pastedpasted");
}

TEST(MainFormFiles, AnsiFilesAreSavedBackAsReadAndTypedTextIsNeverLost)
{
    TestDataFolder data;
    Window w;
    std::string page = data.file("ansi.html");
    writeFile(page, "<p>caf\xE9</p>");  // code page 1252
    w.form->loadInput(QString::fromStdString(page));
    // The editor holds the text as UTF-8 no matter how the file was encoded.
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>caf\xC3\xA9</p>");
    w.trigger("SaveFile");
    // A file read in a code page is saved back in that code page, byte for byte.
    EXPECT_EQ(readFile(page), "<p>caf\xE9</p>");
    w.form->inputEditor()->append(QString::fromUtf8("\xD0\x96"));  // a character 1252 cannot hold
    w.trigger("SaveFile");
    // Once the text holds a character the code page cannot hold, the save switches to UTF-8 so the
    // typed text is kept.
    EXPECT_EQ(readFile(page), "<p>caf\xC3\xA9</p>\xD0\x96");
}

TEST(MainFormFormat, BatchIndentRewritesTheListAndNamesFilesLeftOut)
{
    TestDataFolder data;
    Window w;
    std::string good = data.file("good.html"), binary = data.file("binary.html");
    writeFile(good, "<html><head><title>t</title></head><body><p>indent me</p></body></html>\n");
    // The byte count is given because a plain literal would end at the embedded NUL; std::string
    // with a length keeps all 8 bytes.
    writeFile(binary, std::string("<p>\0\xff</p>", 8));
    w.form->batchList()->addItem(QString::fromStdString(good));
    w.form->batchList()->addItem(QString::fromStdString(binary));
    // Tab 1 is selected, so the indent applies to the batch list and not to the input editor.
    w.form->pageControl()->setCurrentIndex(1);
    w.form->IndentWithConfiguration("standard");
    EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors[0].toStdString());
    EXPECT_NE(readFile(good), "<html><head><title>t</title></head><body><p>indent me</p></body></html>\n");
    EXPECT_NE(readFile(good).find("indent me"), std::string::npos);
    // The binary file is left byte-identical. It is named in a single notice, not reported as an
    // error.
    EXPECT_EQ(readFile(binary), std::string("<p>\0\xff</p>", 8));
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_NE(w.notices[0].text.toStdString().find("binary.html"), std::string::npos);
}
