// Long work off the window's thread (progress dialog, Cancel, the event loop turning), hand-overs
// that wait for a busy window, unsaved edits that are never dropped, highlighting that styles only
// what is asked, and the first-start layout.
#include "AppTestSupport.h"
#include "app/BackgroundJob.h"
#include "app/SourceEditor.h"
#include "platform/Error.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// The longest the event loop may pause while a big page converts. A sanitizer build measures its
// own instrumentation of every step on the window's thread, three to five times slower while the
// suite runs beside it (695 ms seen once with a 600 ms bound, which it meets when run alone).
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kLongestPauseMs = 1000;
#else
constexpr qint64 kLongestPauseMs = 200;
#endif

// The longest pause of the event loop while `body` runs.
template <class F> qint64 longestPause(F&& body)
{
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    since.start();
    tick.start();
    body();
    tick.stop();
    return std::max(longest, since.elapsed());
}

}  // namespace

TEST(BackgroundJob, ShowsItsProgressAndCancelStopsTheWork)
{
    application();
    QWidget parent;
    parent.show();
    std::atomic<bool> sawCancel { false };
    QString shownText;
    // Cancel is pressed as soon as the dialog shows, after it has said what is happening.
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (QProgressDialog* d = visibleJobDialog(); d && d->labelText().startsWith("Counting lines\nElapsed 0:0")) {
            shownText = d->labelText().section('\n', 0, 0);
            d->findChild<QPushButton*>()->click();
        }
    });
    press.start();
    auto outcome = RunBackgroundJob(&parent, "Counting", [&](JobProgress& progress) {
        progress.setText("Counting lines");
        for (int i = 0; i < 1000; ++i) {  // at most 10 s
            progress.setFraction(i, 1000);
            if (progress.cancelled())
                sawCancel = true;
            progress.checkCancelled();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    EXPECT_EQ(outcome, JobOutcome::Cancelled);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(shownText.toStdString(), "Counting lines");
    EXPECT_FALSE(BackgroundJobRunning());
    EXPECT_EQ(visibleJobDialog(), nullptr);
}

TEST(BackgroundJob, AFailureReachesTheCallerAndAQuickJobShowsNoDialog)
{
    application();
    bool dialogSeen = false;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] { dialogSeen = dialogSeen || visibleJobDialog(); });
    look.start();
    EXPECT_THROW(
        RunBackgroundJob(nullptr, "Failing", [](JobProgress&) { throw Error("Cannot open file \"x\"."); }), Error);
    EXPECT_EQ(RunBackgroundJob(nullptr, "Quick", [](JobProgress&) {}), JobOutcome::Done);
    EXPECT_FALSE(dialogSeen);
}

TEST(LongWork, TheEventLoopKeepsTurningWhileTheLargePageConverts)
{
    TestDataFolder data;
    Window w;
    const QString page = QString::fromStdString(corpusDir() + "/whatwg-html/large.html");
    qint64 openPause = longestPause([&] { ASSERT_TRUE(w.form->loadInput(page)); });
    qint64 convertPause = longestPause([&] { w.form->runConvertCommand("ConvertToHTML"); });
    EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
    EXPECT_GT(w.form->outputEditor()->length(), w.form->inputEditor()->length());
    EXPECT_LT(convertPause, kLongestPauseMs);
    // Showing the page in the editor is the one step on the window's thread; it stays short.
    EXPECT_LT(openPause, 1000);
    // The converted page is highlighted as it is shown, from its first line.
    SourceEditor* out = w.form->outputEditor();
    out->repaint();
    QApplication::processEvents();
    EXPECT_GT(out->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), 200L);
    std::set<long> styles;
    for (long pos = 0; pos < 200; ++pos)
        styles.insert(out->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos));
    EXPECT_GE(styles.size(), 3u);  // tags, attributes, text
}

// The progress window of an export is titled with the command's caption, not its internal name.
TEST(LongWork, AnExportsProgressIsTitledWithTheCommandsCaption)
{
    TestDataFolder data;
    Window w;
    ASSERT_TRUE(w.form->loadInput(QString::fromStdString(corpusDir() + "/whatwg-html/large.html")));
    w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/large.png")));
    QString title;
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (QProgressDialog* d = visibleJobDialog()) {
            title = d->windowTitle();
            d->findChild<QPushButton*>()->click();
        }
    });
    press.start();
    w.trigger("ConvertToPNG");
    press.stop();
    EXPECT_EQ(title.toStdString(), "Convert To PNG");
}

TEST(LongWork, CancelStopsAConversionAndLeavesTheOutputAsItWas)
{
    TestDataFolder data;
    Window w;
    ASSERT_TRUE(w.form->loadInput(QString::fromStdString(corpusDir() + "/whatwg-html/large.html")));
    w.form->outputEditor()->setText("earlier output");
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (QProgressDialog* d = visibleJobDialog())
            d->findChild<QPushButton*>()->click();
    });
    press.start();
    w.form->runConvertCommand("ConvertToHTML");
    press.stop();
    // The run stopped before it finished: nothing of it is left in the data folder.
    EXPECT_TRUE(w.errors.empty());
    EXPECT_EQ(w.form->outputEditor()->text().toStdString(), "earlier output");
    EXPECT_FALSE(std::filesystem::exists(data.file("tdy.html")));
}

TEST(LongWork, AHandOverWaitsUntilTheRunningJobHasEnded)
{
    TestDataFolder data;
    Window w;
    const std::string page = data.file("handed.html");
    writeFile(page, "<p>handed over</p>\n");
    std::atomic<bool> release { false };
    QString fileDuringJob = "unset";
    QTimer::singleShot(50, w.form.get(), [&] {
        w.form->handOver({ "x", "Open", QString::fromStdString(page) });
        // The hand-over is kept, not acted on, while the job runs.
        QTimer::singleShot(300, w.form.get(), [&] {
            fileDuringJob = w.form->currentFile();
            release = true;
        });
    });
    RunBackgroundJob(w.form.get(), "Busy", [&](JobProgress&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_EQ(fileDuringJob.toStdString(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form->currentFile() == QString::fromStdString(page); }, 5000));
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>handed over</p>\n");
}

TEST(UnsavedEdits, ClosingAndOpeningAskAndTheTitleMarksEdits)
{
    TestDataFolder data;
    Window w;
    const std::string first = data.file("first.html");
    const std::string second = data.file("second.html");
    writeFile(first, "one\n");
    writeFile(second, "two\n");
    ASSERT_TRUE(w.form->loadInput(QString::fromStdString(first)));
    w.form->outputEditor()->setText("output of first");
    const std::string title = "HTML Lumatype v1.0.0 - [" + first + "]";
    EXPECT_EQ(w.form->windowTitle().toStdString(), title);
    w.form->inputEditor()->insert("edited ");
    EXPECT_EQ(w.form->windowTitle().toStdString(), title + " *");

    // Closing the window asks; Cancel keeps it open with the edits.
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    QCloseEvent close;
    QApplication::sendEvent(w.form.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].caption.toStdString(), "Save this file?");

    // Opening another file asks too; Cancel keeps the edited file.
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    w.dialogs->openAnswers.push_back(QStringList { QString::fromStdString(second) });
    w.trigger("OpenFile");
    EXPECT_EQ(w.questions.size(), 2u);
    EXPECT_EQ(w.form->currentFile().toStdString(), first);
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "edited one\n");

    // Yes saves the edits, then the other file opens with an empty output.
    w.dialogs->answers.push_back(QMessageBox::Yes);
    w.dialogs->openAnswers.push_back(QStringList { QString::fromStdString(second) });
    w.trigger("OpenFile");
    EXPECT_EQ(readFile(first), "edited one\n");
    EXPECT_EQ(w.form->currentFile().toStdString(), second);
    EXPECT_TRUE(w.form->outputEditor()->isEmptyText());
    EXPECT_EQ(w.form->windowTitle().toStdString(), "HTML Lumatype v1.0.0 - [" + second + "]");

    // Exit with unmodified text closes without a question.
    QCloseEvent exitClose;
    QApplication::sendEvent(w.form.get(), &exitClose);
    EXPECT_TRUE(exitClose.isAccepted());
    EXPECT_EQ(w.questions.size(), 3u);
}

TEST(WindowLayout, AtThreeQuartersOfA1400PixelScreenFindAndReplaceShowAndTheCaretIsInTheStatusBar)
{
    TestDataFolder data;
    Window w;
    w.form->resize(1050, 650);
    QApplication::processEvents();
    QToolBar* edit = w.form->toolbar("EditToolbar");
    for (const char* name : { "Find", "Replace" }) {
        QWidget* button = edit->widgetForAction(w.form->action(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name << " is behind the toolbar's overflow";
    }

    // Both editors share the width: neither wraps at a few words.
    for (SourceEditor* editor : { w.form->inputEditor(), w.form->outputEditor() })
        EXPECT_GT(editor->width(), w.form->width() * 2 / 5);

    SourceEditor* ed = w.form->inputEditor();
    ed->setText("first line\n\tsecond\n");
    w.focus(ed);
    ed->setCursorPosition(1, 3);
    auto* caret = w.form->findChild<QLabel*>("CaretPanel");
    ASSERT_NE(caret, nullptr);
    // The editor tells of caret moves as it repaints.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caret->text() != "Ln 1, Col 1"; }, 1000));
    EXPECT_EQ(caret->text().toStdString(), "Ln 2, Col 11");  // the tab counts as the 8 columns it shows
}

TEST(SchemeLexer, StylesOnlyTheAskedLinesAndFollowsAnEditAbove)
{
    TestDataFolder data;
    Window w;
    SourceEditor* ed = w.form->inputEditor();
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "<p>line " + std::to_string(i) + "</p>\n";
    ed->setText(QString::fromStdString(text));
    auto lineStart = [ed](long line) { return ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line); };
    ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, lineStart(10));
    // Styled up to the asked lines, not on to the end of the text.
    EXPECT_LE(ed->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), lineStart(11));

    ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    auto styleOfLine
        = [&](long line) { return ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lineStart(line) + 4); };
    const long plain = styleOfLine(150);
    // A comment opened at the top reaches the lines below once they are styled again.
    ed->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "<!-- ");
    ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    EXPECT_NE(styleOfLine(150), plain);
    EXPECT_EQ(styleOfLine(150), ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1L));
}

// A title is coloured by the line under it: editing the underline restyles the title above it.
TEST(SchemeLexer, ATitleFollowsTheUnderlineBelowIt)
{
    TestDataFolder data;
    writeFile(data.file("markdown.sch"), readFile(sourceDir() + "/data/markdown.sch"));
    writeFile(data.file("notes.md"), "intro\nTitle – Überschrift\n===\nbody\n");
    Window w;
    w.form->loadInput(QString::fromStdString(data.file("notes.md")));
    SourceEditor* ed = w.form->inputEditor();
    auto lineStart = [ed](long line) { return ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line); };
    auto styleOfLine = [&](long line) {
        ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        return ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, lineStart(line) + 1);
    };
    auto setLine = [&](long line, const char* text) {
        ed->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, lineStart(line),
            ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        ed->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, -1L, text);
    };
    const long heading = styleOfLine(2);
    EXPECT_NE(heading, styleOfLine(0));
    EXPECT_EQ(styleOfLine(1), heading);
    setLine(2, "no underline");
    EXPECT_EQ(styleOfLine(1), styleOfLine(0));
    setLine(2, "--");
    EXPECT_EQ(styleOfLine(1), heading);
    EXPECT_EQ(styleOfLine(2), heading);
    EXPECT_TRUE(w.errors.empty());
}
