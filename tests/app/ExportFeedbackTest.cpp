// What the window tells the user around an export: the page being written out of how many, the
// time taken, Cancel by button, Esc or a real click, nothing left of a cancelled export, where a
// finished one was saved with links to it, and save dialogs that start where the user was.
#include "AppTestSupport.h"
#include "X11Input.h"
#include "app/BackgroundJob.h"
#include "app/PageProgress.h"
#include "app/SourceEditor.h"
#include "platform/richedit/RichTextPages.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

std::string largePage() { return corpusDir() + "/whatwg-html/large.html"; }

bool folderIsEmpty(const std::string& folder) { return fs::is_empty(folder); }

// Puts a folder first on PATH for the test's length: a stand-in program there is found first.
class PathPrefix {
public:
    explicit PathPrefix(const std::string& folder)
        : old_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        setenv("PATH", (folder + ":" + old_).c_str(), 1);
    }
    ~PathPrefix() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

}  // namespace

TEST(ExportFeedback, PageProgressSaysThePageOfTheCountOrItsEstimate)
{
    struct Case {
        int page, laidOutPages, reached, length;
        bool finished;
        const char* text;
        int permille;  // -1: a busy bar
    };
    const Case cases[] = {
        { 1, 0, 0, 1000, false, "Writing page 1...", -1 },  // nothing laid out yet
        { 3, 8, 100, 10000, false, "Writing page 3 of about 800...", 2 },
        { 62, 70, 64700, 1000000, false, "Writing page 62 of about 1,082...", 56 },
        { 1075, 1082, 1000000, 1000000, true, "Writing page 1,075 of 1,082...", 992 },
        { 5, 2, 500, 1000, false, "Writing page 5 of about 5...", 800 },  // never fewer than the page
    };
    for (const Case& c : cases) {
        RichTextLayoutProgress layout;
        layout.Reset(0, c.length);
        layout.pages = c.laidOutPages;
        layout.reached = c.reached;
        layout.finished = c.finished;
        JobProgress progress;
        ReportPageProgress(progress, c.page, layout);
        EXPECT_EQ(progress.text().toStdString(), c.text);
        EXPECT_EQ(progress.permille(), c.permille) << c.text;
    }
}

// Cancel by its button and by Esc: the export stops at its next page, the page images it had
// written are removed, and the status bar says so.
TEST(ExportFeedback, CancelStopsALongExportLeavesNoPagesAndSaysSo)
{
    for (const char* how : { "button", "escape" }) {
        SCOPED_TRACE(how);
        TestDataFolder data;
        Window w;
        ASSERT_TRUE(w.form->loadInput(QString::fromStdString(largePage())));
        const std::string out = data.file("out");
        fs::create_directories(out);
        w.dialogs->saveAnswers.push_back(QString::fromStdString(out + "/large.png"));
        QString label;
        int value = -1, maximum = -1;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QProgressDialog* d = visibleJobDialog();
            if (!d || !label.isEmpty())
                return;
            static const QRegularExpression third(R"(^Writing page ([3-9]|\d\d+) of )");
            if (!third.match(d->labelText()).hasMatch())
                return;
            label = d->labelText();
            value = d->value();
            maximum = d->maximum();
            if (std::string(how) == "button")
                d->findChild<QPushButton*>()->click();
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        look.start();
        w.trigger("ConvertToPNG");
        look.stop();
        EXPECT_TRUE(QRegularExpression(R"(^Writing page [\d,]+ of (about )?[\d,]+\.\.\.\nElapsed 0:\d\d$)")
                        .match(label)
                        .hasMatch())
            << label.toStdString();
        EXPECT_EQ(maximum, 1000);
        EXPECT_GT(value, 0);
        EXPECT_EQ(w.form->statusHint().toStdString(), "Cancelled; nothing written");
        EXPECT_TRUE(folderIsEmpty(out));
        EXPECT_TRUE(w.errors.empty());
        EXPECT_FALSE(w.form->findChild<QLabel*>("SavedLinks")->isVisibleTo(w.form.get()));
    }
}

TEST(ExportFeedback, AFinishedExportSaysWhereWithLinksAndDialogsStartWhereTheUserWas)
{
    TestDataFolder data;
    // A stand-in for the desktop's opener notes what it was asked to open.
    const std::string bin = data.file("bin");
    const std::string opened = data.file("opened.txt");
    fs::create_directories(bin);
    writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    const PathPrefix path(bin);

    const std::string source = data.file("site/page.html");
    fs::create_directories(data.file("site"));
    fs::create_directories(data.file("out"));
    writeFile(source, "<p>Ünïcode – ключ</p>\n");
    {
        Window w;
        ASSERT_TRUE(w.form->loadInput(QString::fromStdString(source)));
        w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/page.svg")));
        w.trigger("ConvertToSVG");
        ASSERT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
        // The save dialog offered the source's name with the target's extension.
        ASSERT_EQ(w.dialogs->dialogStarts.size(), 1u);
        EXPECT_EQ(w.dialogs->dialogStarts[0].toStdString(), data.file("site/page.svg"));
        const std::string page = data.file("out/page1.svg");
        EXPECT_EQ(w.form->statusHint().toStdString(), "Saved 1 page to " + page);
        // An SVG page is titled with the source's name and its page.
        EXPECT_NE(readFile(page).find("<title> page.html, page 1 </title>"), std::string::npos);

        auto* links = w.form->findChild<QLabel*>("SavedLinks");
        ASSERT_TRUE(links->isVisibleTo(w.form.get()));
        emit links->linkActivated("file");
        emit links->linkActivated("folder");
        // The two openers run side by side: either may note its file first.
        auto openedLines = [&] {
            QStringList lines = fs::exists(opened) ? QString::fromStdString(readFile(opened)).split('\n', Qt::SkipEmptyParts)
                                                   : QStringList();
            lines.sort();
            return lines;
        };
        const QStringList both { QString::fromStdString(data.file("out")), QString::fromStdString(page) };
        EXPECT_TRUE(QTest::qWaitFor([&] { return openedLines() == both; }, 5000))
            << openedLines().join(" | ").toStdString();

        // The next conversion's dialog starts in the folder just used.
        w.trigger("ConvertToPDF");  // cancelled: no answer
        EXPECT_EQ(w.dialogs->dialogStarts.back().toStdString(), data.file("out/page.pdf"));
        // A hint (the pointer over a button) leaves them; the next command's message takes them away.
        w.form->statusBar()->showMessage("a hint");
        EXPECT_TRUE(links->isVisibleTo(w.form.get()));
        w.form->showStatus("other");
        EXPECT_FALSE(links->isVisibleTo(w.form.get()));
    }
    // And after a restart, so does the Open dialog.
    Window again;
    again.trigger("OpenFile");
    EXPECT_EQ(again.dialogs->dialogStarts.back().toStdString(), data.file("out"));
}

// Under an X server: a real click on Cancel and a real Esc reach the progress window (the input
// held back from the main window while a job runs must not hold back the dialog's own) and end the
// export within a second.
TEST(X11ExportFeedback, ARealClickOrEscCancelsTheExportWithinASecond)
{
    application();
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server (run by the app_x11 test under Xvfb)";
    for (const char* how : { "click", "escape" }) {
        SCOPED_TRACE(how);
        TestDataFolder data;
        Window w;
        ASSERT_TRUE(w.form->loadInput(QString::fromStdString(largePage())));
        fs::create_directories(data.file("out"));
        w.dialogs->saveAnswers.push_back(QString::fromStdString(data.file("out/large.png")));
        QElapsedTimer sinceInput;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QProgressDialog* d = visibleJobDialog();
            if (!d || sinceInput.isValid() || !d->labelText().startsWith("Writing page"))
                return;
            if (std::string(how) == "click") {
                auto* cancel = d->findChild<QPushButton*>();
                x11Click(cancel->mapToGlobal(cancel->rect().center()));
            } else if (!d->isActiveWindow()) {
                d->activateWindow();  // the key goes to the window with the focus
                return;
            } else {
                x11Press({ 0xFF1B });  // Escape
            }
            sinceInput.start();
        });
        look.start();
        w.trigger("ConvertToPNG");
        look.stop();
        ASSERT_TRUE(sinceInput.isValid()) << "the progress window never showed a page";
        EXPECT_LE(sinceInput.elapsed(), kStopWithinMs);
        EXPECT_EQ(w.form->statusHint().toStdString(), "Cancelled; nothing written");
        EXPECT_TRUE(folderIsEmpty(data.file("out")));
    }
}
