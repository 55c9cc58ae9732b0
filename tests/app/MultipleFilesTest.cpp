// The Multiple Files tab: the batch list's rules, the folder file list and its drags, Delete,
// projects and the recent-projects prompts, and the batch dialog over the list (live while it
// runs, its Stop, its summary and the output folder).
#include "AppTestSupport.h"
#include "app/BatchList.h"
#include "app/BatchListBox.h"
#include "app/BatchOutputFolder.h"
#include "app/MultipleFilesTab.h"
#include "app/SourceEditor.h"
#include "app/Wait.h"
#include "convert/ProjectFile.h"

#include <QAction>
#include <QFileSystemModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QStringList entries(Window& w) { return BatchEntries(*w.form->batchList()); }

// The batch highlights a source with the scheme of its extension.
void addSchemes(const TestDataFolder& data)
{
    for (const char* scheme : { "php.sch", "css.sch", "js.sch" })
        writeFile(data.file(scheme), readFile(sourceDir() + "/data/" + scheme));
}

std::string page(const std::string& mark) { return "<html>\n<body>\n<p>" + mark + "</p>\n</body>\n</html>\n"; }

}  // namespace

TEST(BatchList, AcceptsWebPagesByTheWholePathWithoutRegardToCase)
{
    struct Case {
        const char* path;
        bool accepted;
    } cases[] = {
        { "/w/index.htm", true },
        { "/w/Index.HTML", true },
        { "/w/page.php5", true },
        { "/w/page.aspx", true },
        { "/w/page.ASP", true },
        { "/w/page.shtml", true },
        { "/w/notes.txt", false },
        { "/w/page.aspx.bak", false },
        { "/w/site.html/notes.txt", true },  // the folder's name matches
        { "/w/style.css", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedFile(c.path), c.accepted) << c.path;
}

TEST(MultipleFilesTab, AddFilesKeepsOrderTrimsAndSkipsCaseDuplicates)
{
    TestDataFolder data;
    Window w;
    w.dialogs->openAnswers.push_back({ "/a/index.htm", " /a/b.php ", "/a/notes.txt", "/a/c.aspx", "/a/d.shtml" });
    w.trigger("AddFile");
    EXPECT_EQ(entries(w), (QStringList { "/a/index.htm", "/a/b.php", "/a/c.aspx", "/a/d.shtml" }));
    EXPECT_TRUE(w.form->multipleFiles()->ProjectModified);
    w.dialogs->openAnswers.push_back({ "/A/Index.HTM", "/site.html/notes.txt" });
    w.trigger("AddFile");
    EXPECT_EQ(
        entries(w), (QStringList { "/a/index.htm", "/a/b.php", "/a/c.aspx", "/a/d.shtml", "/site.html/notes.txt" }));
}

TEST(MultipleFilesTab, TheTabsKeysWorkWhileItShows)
{
    TestDataFolder data;
    Window w;
    auto key = [&](const char* name) { return w.form->action(name)->shortcut().toString().toStdString(); };
    w.form->pageControl()->setCurrentIndex(0);
    EXPECT_EQ(key("SaveFile"), "Ctrl+S");
    EXPECT_EQ(key("Delete"), "Del");
    EXPECT_EQ(key("SaveProject"), "");
    w.form->pageControl()->setCurrentIndex(1);
    EXPECT_EQ(key("SaveProject"), "Ctrl+S");
    EXPECT_EQ(key("DeleteFileBtn"), "Del");
    EXPECT_EQ(key("NewProject"), "Ctrl+N");
    EXPECT_EQ(key("SaveFile"), "");
    EXPECT_EQ(key("Delete"), "");
    w.form->pageControl()->setCurrentIndex(0);
    EXPECT_EQ(key("SaveFile"), "Ctrl+S");
    EXPECT_EQ(key("Delete"), "Del");
    EXPECT_EQ(key("DeleteFileBtn"), "");
}

// Indent on an empty list says so in the status bar; no progress window flashes up.
TEST(MultipleFilesTab, IndentWithAnEmptyListShowsNoDialog)
{
    TestDataFolder data;
    Window w;
    w.form->pageControl()->setCurrentIndex(1);
    ASSERT_EQ(w.form->batchList()->count(), 0);
    bool shown = false;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            shown = shown || (top->objectName() == "Wait2Dlg" && top->isVisible());
    });
    look.start();
    w.trigger("IndentCode");
    look.stop();
    EXPECT_FALSE(shown);
    EXPECT_EQ(w.form->statusHint().toStdString(), "Nothing to indent: the list of files is empty");
}

TEST(MultipleFilesTab, DeleteAsksOnlyWithASelection)
{
    TestDataFolder data;
    Window w;
    w.form->multipleFiles()->AddFilesToList({ "/a/one.html", "/a/two.html", "/a/three.html" });
    w.form->multipleFiles()->DeleteFileBtnClick();
    EXPECT_TRUE(w.questions.empty());
    w.form->batchList()->item(1)->setSelected(true);
    w.dialogs->answers.push_back(QMessageBox::No);
    w.form->multipleFiles()->DeleteFileBtnClick();
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption, "Are you sure ?");
    EXPECT_EQ(w.questions[0].text, "Are you sure to delete the selected items ?");
    EXPECT_EQ(entries(w).size(), 3);
    w.dialogs->answers.push_back(QMessageBox::Yes);
    w.form->multipleFiles()->DeleteFileBtnClick();
    EXPECT_EQ(entries(w), (QStringList { "/a/one.html", "/a/three.html" }));
}

TEST(MultipleFilesTab, FolderFileListShowsPagesAndDragsThemInNameOrder)
{
    TestDataFolder data;
    TempDir dir;
    for (const char* name : { "z.html", "a.php", "m.htm", "B.php", "notes.txt" })
        writeFile(dir.file(name), "x");
    fs::create_directories(dir.file("folder.html"));
    Window w;
    TMultipleFilesTab& tab = *w.form->multipleFiles();
    tab.showFolder(q(dir.path().string()));
    QAbstractItemModel* model = tab.ShellListView->model();
    auto shown = [&] {
        QStringList names;
        QModelIndex root = tab.ShellListView->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->index(row, 0, root).data().toString();
        return names;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 4; }, 5000)) << shown().join(",").toStdString();
    EXPECT_EQ(shown(), (QStringList { "a.php", "B.php", "m.htm", "z.html" }));  // by name, whatever the case

    // Selected bottom up, they arrive in the order shown.
    QModelIndex root = tab.ShellListView->rootIndex();
    for (int row : { 3, 1, 0, 2 })
        tab.ShellListView->selectionModel()->select(model->index(row, 0, root), QItemSelectionModel::Select);
    auto& list = *static_cast<TBatchListBox*>(w.form->batchList());
    EXPECT_TRUE(list.acceptsDrag(tab.ShellListView, nullptr));
    EXPECT_FALSE(list.acceptsDrag(w.form->inputEditor(), nullptr));
    tab.ListBoxDragDrop();
    EXPECT_EQ(entries(w),
        (QStringList { q(dir.file("a.php")), q(dir.file("B.php")), q(dir.file("m.htm")), q(dir.file("z.html")) }));

    // Files dropped by another program.
    QMimeData uris;
    uris.setUrls({ QUrl::fromLocalFile("/b/drop.html"), QUrl::fromLocalFile("/b/drop.txt") });
    EXPECT_TRUE(list.acceptsDrag(nullptr, &uris));
    emit list.filesDropped({ "/b/drop.html", "/b/drop.txt" });
    EXPECT_EQ(entries(w).last(), "/b/drop.html");
}

TEST(MultipleFilesTab, AFolderMadeAfterTheStartAppearsInTheTree)
{
    TestDataFolder data;
    TempDir dir;
    fs::create_directories(dir.file("old"));
    Window w;
    TMultipleFilesTab& tab = *w.form->multipleFiles();
    auto* model = qobject_cast<QFileSystemModel*>(tab.ShellTreeView->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(q(dir.path().string()));
    ASSERT_TRUE(folder.isValid());
    tab.ShellTreeView->expand(folder);
    model->fetchMore(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 1; }, 5000));
    fs::create_directories(dir.file("made later"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 2; }, 5000));
}

TEST(MultipleFilesTab, ProjectIsSavedReopenedAndListedInRecentProjects)
{
    TestDataFolder data;
    TempDir dir;
    fs::create_directories(dir.file("site/pages"));
    const std::string project = dir.file("site/work.lpj");
    Window w;
    TMultipleFilesTab& tab = *w.form->multipleFiles();
    tab.AddFilesToList({ q(dir.file("site/pages/a.html")), "/elsewhere/b.php" });
    w.dialogs->saveAnswers.push_back(q(dir.file("site/work")));
    w.trigger("SaveProject");
    ASSERT_TRUE(w.errors.empty()) << w.errors[0].toStdString();
    EXPECT_EQ(readFile(project), "[Files]\r\nFile1=pages/a.html\r\nFile2=/elsewhere/b.php\r\n");
    EXPECT_FALSE(tab.ProjectModified);
    EXPECT_EQ(tab.CurrentProject, q(project));

    w.trigger("NewProject");
    EXPECT_TRUE(entries(w).isEmpty());
    EXPECT_TRUE(w.questions.empty());
    w.dialogs->openAnswers.push_back({ q(project) });
    w.trigger("OpenProject");
    EXPECT_EQ(entries(w), (QStringList { q(dir.file("site/pages/a.html")), "/elsewhere/b.php" }));
    EXPECT_EQ(tab.recentProjects().Entries(), (std::vector<std::string> { project }));
    ASSERT_GE(tab.MRUList->actions().size(), 1);
    EXPECT_EQ(tab.MRUList->actions()[0]->text(), q(project));

    // The list survives a restart of the window.
    Window again;
    EXPECT_EQ(again.form->multipleFiles()->recentProjects().Entries(), (std::vector<std::string> { project }));
}

TEST(MultipleFilesTab, AddFolderAddsItsPagesWithOrWithoutSubfolders)
{
    TestDataFolder data;
    TempDir dir;
    for (const char* name : { "site/a.html", "site/sub/B.php", "site/sub/deep/c.htm", "site/notes.txt" })
        writeFile(dir.file(name), "x");
    fs::create_directory_symlink(dir.file("site"), dir.file("site/sub/loop"));  // not followed
    Window w;
    EXPECT_EQ(w.form->action("AddFolder")->property("tabKey").value<QKeySequence>(), QKeySequence("Ctrl+Ins"));
    w.form->pageControl()->setCurrentIndex(1);
    w.dialogs->folderAnswers = { { q(dir.file("site")), false }, { q(dir.file("site")), true }, { "", true } };
    w.trigger("AddFolder");
    EXPECT_EQ(entries(w), (QStringList { q(dir.file("site/a.html")) }));
    w.trigger("AddFolder");
    EXPECT_EQ(entries(w),
        (QStringList {
            q(dir.file("site/a.html")), q(dir.file("site/sub/B.php")), q(dir.file("site/sub/deep/c.htm")) }));
    EXPECT_TRUE(w.form->multipleFiles()->ProjectModified);
    w.trigger("AddFolder");  // cancelled
    EXPECT_EQ(entries(w).size(), 3);
}

TEST(MultipleFilesTab, SaveProjectAsAndClosingWithAModifiedProject)
{
    TestDataFolder data;
    TempDir dir;
    Window w;
    TMultipleFilesTab& tab = *w.form->multipleFiles();
    tab.AddFilesToList({ q(dir.file("a.html")) });
    w.dialogs->saveAnswers = { q(dir.file("first")), q(dir.file("second.lpj")) };
    w.trigger("SaveProject");
    w.trigger("SaveProjectAs");
    EXPECT_TRUE(fs::exists(dir.file("first.lpj")));
    EXPECT_EQ(readFile(dir.file("second.lpj")), "[Files]\r\nFile1=a.html\r\n");
    EXPECT_EQ(tab.CurrentProject, q(dir.file("second.lpj")));

    // Closing the window with a modified project asks; Cancel keeps the window and the list.
    tab.AddFilesToList({ q(dir.file("b.php")) });
    w.dialogs->answers = { QMessageBox::Cancel };
    EXPECT_FALSE(w.form->close());
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption, "Save Current Project ?");
    EXPECT_EQ(entries(w).size(), 2);
    // Yes saves it and closes.
    w.dialogs->answers = { QMessageBox::Yes };
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(readFile(dir.file("second.lpj")), "[Files]\r\nFile1=a.html\r\nFile2=b.php\r\n");
}

TEST(MultipleFilesTab, RecentProjectsPrompts)
{
    TestDataFolder data;
    TempDir dir;
    const std::string gone = dir.file("gone.lpj"), kept = dir.file("kept.lpj");
    SaveProjectFile(kept, { "/k/one.html" });
    {
        RecentProjects recent(data.file("RecentProjects.ini"));
        recent.Add(kept);
        recent.Add(gone);
    }
    Window w;
    TMultipleFilesTab& tab = *w.form->multipleFiles();
    // A missing entry, answer No: nothing further is asked while nothing was changed.
    w.dialogs->answers.push_back(QMessageBox::No);
    tab.MRUListClick(q(gone));
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption, "File not found");
    EXPECT_EQ(w.questions[0].text, q(gone) + " was not found, would you like to remove it from history?");
    EXPECT_EQ(tab.recentProjects().Entries().size(), 2u);
    // Yes removes it.
    w.dialogs->answers.push_back(QMessageBox::Yes);
    tab.MRUListClick(q(gone));
    EXPECT_EQ(tab.recentProjects().Entries(), (std::vector<std::string> { kept }));

    // A changed list is offered for saving first; Cancel opens nothing.
    tab.AddFilesToList({ "/n/new.html" });
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    tab.MRUListClick(q(kept));
    ASSERT_EQ(w.questions.size(), 3u);
    EXPECT_EQ(w.questions[2].caption, "Save Current Project ?");
    EXPECT_EQ(entries(w), (QStringList { "/n/new.html" }));
    // No opens it without saving.
    w.dialogs->answers.push_back(QMessageBox::No);
    tab.MRUListClick(q(kept));
    EXPECT_EQ(entries(w), (QStringList { "/k/one.html" }));
    // The current project again: nothing.
    tab.MRUListClick(q(kept).toUpper());
    EXPECT_EQ(w.questions.size(), 4u);

    // Clear History asks, No as the default.
    tab.ClearHistoryClick();
    EXPECT_EQ(w.questions.back().text, "Are you sure to clear history ?");
    EXPECT_EQ(tab.recentProjects().Entries().size(), 1u);
    w.dialogs->answers.push_back(QMessageBox::Yes);
    tab.ClearHistoryClick();
    EXPECT_TRUE(tab.recentProjects().Entries().empty());
}

TEST(BatchDialog, CountIsTheListPositionAndMissingFilesAreSkipped)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    for (const char* name : { "a.html", "b.php", "d.htm" })
        writeFile(dir.file(name), page(name));
    Window w;
    QStringList list { q(dir.file("a.html")), q(dir.file("b.php")), q(dir.file("c.html")), q(dir.file("d.htm")) };
    TWaitDlg dialog(*FindExportCommand("ConvertToRTF"), list, *w.dialogs, w.form.get());
    EXPECT_EQ(dialog.windowTitle(), "Exporting Files...");
    EXPECT_EQ(dialog.Label_Count->text(), "0 of 4");
    dialog.exec();
    EXPECT_EQ(dialog.Label_Count->text(), "4 of 4");
    EXPECT_EQ(dialog.Label_File->text(), q(dir.file("d.htm")));
    for (const char* name : { "a.rtf", "b.rtf", "d.rtf" })
        EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    EXPECT_FALSE(fs::exists(dir.file("c.rtf")));
    EXPECT_TRUE(w.errors.empty());
}

TEST(BatchDialog, StopDuringTheSecondOfFiveKeepsNothingOfIt)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    QStringList list;
    for (int i = 1; i <= 5; ++i) {
        list << q(dir.file("p" + std::to_string(i) + ".php"));
        writeFile(list.back().toStdString(), page("file " + std::to_string(i)));
    }
    Window w;
    TWaitDlg dialog(*FindExportCommand("ConvertToPDF"), list, *w.dialogs, w.form.get());
    QObject::connect(&dialog, &TWaitDlg::fileStarted, [&](int position) {
        if (position == 2)
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_TRUE(dialog.StopRequested);
    EXPECT_EQ(dialog.Label_Count->text(), "1 of 5");
    EXPECT_EQ(readFile(dir.file("p1.pdf")).rfind("%PDF-", 0), 0u);
    for (const char* name : { "p2.pdf", "p3.pdf", "p4.pdf", "p5.pdf" })
        EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    EXPECT_TRUE(w.errors.empty());
}

TEST(BatchDialog, AnErrorIsShownAndTheDialogWaitsForStop)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    for (const char* name : { "a.php", "b.php", "c.php" })
        writeFile(dir.file(name), page(name));
    fs::create_directories(dir.file("b.pdf"));
    Window w;
    TWaitDlg dialog(*FindExportCommand("ConvertToPDF"),
        { q(dir.file("a.php")), q(dir.file("b.php")), q(dir.file("c.php")) }, *w.dialogs, w.form.get());
    bool stillOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!w.errors.empty() && dialog.isVisible()) {
            stillOpen = true;
            dialog.CancelBtn->click();
        }
    });
    poll.start(20);
    dialog.exec();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_TRUE(w.errors[0].contains("b.php")) << w.errors[0].toStdString();
    EXPECT_TRUE(fs::exists(dir.file("a.pdf")));
    EXPECT_FALSE(fs::exists(dir.file("c.pdf")));
}

// "lumatype x Convert FILE" handed to a window that came back on the Multiple Files tab converts
// FILE, not the list.
TEST(BatchDialog, ACommandLineConvertIsAboutItsFileWhateverTheTab)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    writeFile(dir.file("listed.php"), page("listed"));
    writeFile(dir.file("given.php"), page("given über"));
    Window w;
    w.form->pageControl()->setCurrentIndex(1);
    w.form->multipleFiles()->AddFilesToList({ q(dir.file("listed.php")) });
    w.form->handOver({ "x", "Convert", q(dir.file("given.php")) });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.form->outputEditor()->isEmptyText(); }, 20000)) << w.errors.size();
    EXPECT_TRUE(w.form->outputEditor()->text().contains("given&nbsp;über"))
        << w.form->outputEditor()->text().toStdString();
    EXPECT_EQ(w.form->pageControl()->currentIndex(), 0);
    EXPECT_EQ(w.form->currentFile().toStdString(), dir.file("given.php"));
    EXPECT_FALSE(fs::exists(dir.file("listed.html")));
}

TEST(BatchDialog, ConvertCommandsOnTheMultipleFilesTabRunTheBatch)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    writeFile(dir.file("page.PHP"), page("php page"));
    const std::string own = page("own page");
    writeFile(dir.file("index.html"), own);
    Window w;
    w.form->pageControl()->setCurrentIndex(1);
    w.form->multipleFiles()->AddFilesToList({ q(dir.file("page.PHP")), q(dir.file("index.html")) });
    w.trigger("ConvertToPDF");
    EXPECT_EQ(readFile(dir.file("page.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(readFile(dir.file("index.pdf")).rfind("%PDF-", 0), 0u);  // an HTML source is converted like any other

    // The HTML batch skips a source that is its own target and names it in the summary.
    w.trigger("ConvertToHTML");
    EXPECT_EQ(readFile(dir.file("index.html")), own);
    EXPECT_EQ(readFile(dir.file("page.html")).rfind("<!DOCTYPE html>", 0), 0u);
    ASSERT_EQ(w.notices.size(), 2u);
    EXPECT_EQ(w.notices[0].text, "2 converted, 0 skipped, 0 failed \u2014 in " + q(dir.path().string()));
    EXPECT_EQ(w.notices[1].caption, "Exporting Files...");
    EXPECT_EQ(w.notices[1].text,
        "1 converted, 1 skipped (target is a file of the list), 0 failed \u2014 in " + q(dir.path().string())
            + "\nSkipped (target is a file of the list): " + q(dir.file("index.html")) + "  \u2192  "
            + q(dir.file("index.html")));
    EXPECT_TRUE(w.errors.empty());
    EXPECT_TRUE(w.unavailable.empty());
}

// The output folder is typed into the tab, kept for the next start, and takes the targets: an
// HTML batch then converts .html pages too, leaving the sources as they were.
TEST(BatchDialog, TheOutputFolderIsKeptAndTakesTheTargets)
{
    TestDataFolder data;
    addSchemes(data);
    TempDir dir;
    fs::create_directories(dir.file("out"));
    const std::string own = page("größe");
    writeFile(dir.file("index.html"), own);
    writeFile(dir.file("page.php"), page("php"));
    {
        Window w;
        w.form->pageControl()->setCurrentIndex(1);
        QLineEdit* field = w.form->multipleFiles()->OutputFolder->OutputFolderEdit;
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }, 2000));
        w.focus(field);
        QTest::keyClicks(field, q(dir.file("out")));
        QTest::keyClick(field, Qt::Key_Return);
    }
    Window w;
    EXPECT_EQ(w.form->multipleFiles()->OutputFolder->Folder(), q(dir.file("out")));
    w.form->pageControl()->setCurrentIndex(1);
    w.form->multipleFiles()->AddFilesToList({ q(dir.file("index.html")), q(dir.file("page.php")) });
    w.trigger("ConvertToHTML");
    EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
    EXPECT_EQ(readFile(dir.file("index.html")), own);
    const std::string converted = readFile(dir.file("out/index.html"));
    EXPECT_EQ(converted.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(converted.find("größe"), std::string::npos);
    EXPECT_EQ(readFile(dir.file("out/page.html")).rfind("<!DOCTYPE html>", 0), 0u);
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].text, "2 converted, 0 skipped, 0 failed \u2014 in " + q(dir.file("out")));

    // A folder that is not there is refused before anything is written.
    w.form->multipleFiles()->OutputFolder->OutputFolderEdit->setText(q(dir.file("missing")));
    w.trigger("ConvertToPDF");
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_TRUE(w.errors[0].contains(q(dir.file("missing"))));
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_FALSE(fs::exists(dir.file("index.pdf")));
    EXPECT_EQ(w.notices.size(), 1u);
}

// A batch of the 2 MB page among ten small ones runs off the window's thread: the dialog repaints
// and counts "N of 11" throughout, Stop clicked while the big page converts ends the run within a
// second keeping nothing of that page, and the summary names every file not converted.
TEST(BatchDialog, ALargeBatchKeepsTheDialogLiveAndStopsWithinASecond)
{
    TestDataFolder data;
    TempDir dir;
    fs::create_directories(dir.file("out"));
    QStringList list;
    for (int i = 1; i <= 10; ++i) {
        list << q(dir.file("small" + std::to_string(i) + ".html"));
        writeFile(list.back().toStdString(), page("small page " + std::to_string(i)));
    }
    const QString large = q(corpusDir() + "/whatwg-html/large.html");
    list.insert(5, large);
    Window w;
    w.form->pageControl()->setCurrentIndex(1);
    w.form->multipleFiles()->AddFilesToList(list);
    w.form->multipleFiles()->OutputFolder->OutputFolderEdit->setText(q(dir.file("out")));

    QElapsedTimer since, sinceStop, onLarge;
    qint64 longestPause = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] { longestPause = std::max(longestPause, since.restart()); });
    QStringList counts;
    QTimer watch;  // the dialog as the user sees it; Stop a tenth of a second into the large page
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TWaitDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (counts.isEmpty() || counts.back() != dialog->Label_Count->text())
            counts << dialog->Label_Count->text();
        if (dialog->Label_File->text() != large)
            onLarge.invalidate();
        else if (!onLarge.isValid())
            onLarge.start();
        else if (onLarge.elapsed() >= 100 && !sinceStop.isValid()) {
            sinceStop.start();
            QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
        }
    });
    since.start();
    tick.start();
    watch.start();
    w.trigger("ConvertToPDF");
    const qint64 stopTook = sinceStop.isValid() ? sinceStop.elapsed() : -1;
    tick.stop();
    watch.stop();

    ASSERT_TRUE(sinceStop.isValid()) << "the large page never showed as the current file";
    EXPECT_LE(stopTook, kStopWithinMs);
    EXPECT_LE(longestPause, 200);
    EXPECT_EQ(counts.back(), "5 of 11");
    EXPECT_TRUE(w.errors.empty());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(readFile(dir.file("out/small" + std::to_string(i) + ".pdf")).rfind("%PDF-", 0), 0u) << i;
    for (const auto& entry : fs::directory_iterator(dir.file("out"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("small", 0) == 0 && name.size() == 10) << name;  // small1.pdf … small5.pdf
    }
    ASSERT_EQ(w.notices.size(), 1u);
    const QString summary = w.notices[0].text;
    EXPECT_TRUE(summary.startsWith(
        "5 converted, 0 skipped, 0 failed, 6 not converted (stopped) \u2014 in " + q(dir.file("out")) + "\n"))
        << summary.toStdString();
    for (int i = 5; i < list.size(); ++i)
        EXPECT_TRUE(summary.contains("Not converted (stopped): " + list[i] + "\n") || summary.endsWith(list[i]))
            << list[i].toStdString();
}
