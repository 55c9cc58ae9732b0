// What the window keeps over a restart: each case closes (destroys) the window and reads the
// settings back in a new one. Run under Xvfb by ctest as well as offscreen.
#include "AppTestSupport.h"
#include "app/MultipleFilesTab.h"
#include "app/RichTextPrinter.h"
#include "app/SourceEditor.h"
#include "app/SplitRestore.h"
#include "platform/IniFile.h"

#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// Page Setup answered with a chosen layout.
struct ChosenPageSetup : PrintDialogs {
    QPageLayout layout;
    explicit ChosenPageSetup(QPageLayout l)
        : layout(std::move(l))
    {
    }
    bool pageSetup(QWidget*, QPageLayout& l) override { return l = layout, true; }
    void preview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override { }
    bool print(QWidget*, QPrinter&) override { return false; }
};

QSplitter* splitterOf(Window& w) { return qobject_cast<QSplitter*>(w.form->outputPanel()->parentWidget()); }

// The output panel's width once the restored split has been applied.
int settledOutputWidth(Window& w)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return SplitRestore::Pending(*splitterOf(w)) < 0; }, 3000));
    return w.form->outputPanel()->width();
}

}  // namespace

TEST(X11Restart, PageSetupIsKeptWhenTheWindowCloses)
{
    TestDataFolder data;
    const QPageLayout letter(
        QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(12, 14, 16, 18), QPageLayout::Millimeter);
    {
        Window w;
        w.form->printer().setDialogs(std::make_unique<ChosenPageSetup>(letter));
        w.form->inputEditor()->setText("<p>Ünïcode – ключ</p>\n");
        w.focus(w.form->inputEditor());
        w.trigger("PageSetup");
    }
    // The window's own properties were saved beside it.
    IniFile props(data.file("Properties.ini"));
    EXPECT_TRUE(props.SectionExists("MainForm"));
    Window again;
    const QPageLayout kept = again.form->printer().pageSetup().layout;
    EXPECT_EQ(kept.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(kept.orientation(), QPageLayout::Landscape);
    const QMarginsF m = kept.margins(QPageLayout::Millimeter);
    EXPECT_NEAR(m.left(), 12, 0.01);
    EXPECT_NEAR(m.top(), 14, 0.01);
    EXPECT_NEAR(m.right(), 16, 0.01);
    EXPECT_NEAR(m.bottom(), 18, 0.01);
}

TEST(X11Restart, TheSplitComesBackAsItWasLeft)
{
    TestDataFolder data;
    int left = 0;
    {
        Window w;
        QSplitter* splitter = splitterOf(w);
        const int total = splitter->width() - splitter->handleWidth();
        left = total * 4 / 10;  // not the split of a first start
        ASSERT_GT(left, SplitRestore::kUsableWidth);
        splitter->setSizes({ total - left, left });
        QApplication::processEvents();
        left = w.form->outputPanel()->width();
    }
    {
        Window again;
        EXPECT_NEAR(settledOutputWidth(again), left, 2);
        // Left on the Multiple Files tab: the next start never shows the split.
        again.form->pageControl()->setCurrentIndex(1);
    }
    {
        Window hidden;
        ASSERT_EQ(hidden.form->pageControl()->currentIndex(), 1);
    }
    {
        Window shown;
        shown.form->pageControl()->setCurrentIndex(0);
        EXPECT_NEAR(settledOutputWidth(shown), left, 2);
    }
    // A sliver of a panel comes back usable.
    IniFile props(data.file("Properties.ini"));
    props.WriteInteger("JzOutput", "Width", 40);
    Window narrow;
    EXPECT_GE(settledOutputWidth(narrow), SplitRestore::kUsableWidth);
}

// The list of files to convert shows at a usable width, an added file is visible in it, and its
// width comes back as it was left.
TEST(X11Restart, TheListOfFilesShowsAndComesBackAsItWasLeft)
{
    TestDataFolder data;
    auto listSplitter = [](Window& w) { return w.form->findChild<QSplitter*>("MultipleFilesSplitter"); };
    auto settledListWidth = [&](Window& w) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return SplitRestore::Pending(*listSplitter(w)) < 0; }, 3000));
        return w.form->batchList()->parentWidget()->width();
    };
    int width = 0;
    {
        Window w;
        w.form->pageControl()->setCurrentIndex(1);
        EXPECT_GE(settledListWidth(w), SplitRestore::kUsableWidth);
        w.form->multipleFiles()->AddFilesToList({ "/site/página.html" });
        QListWidget& list = *w.form->batchList();
        const QRect item = list.visualItemRect(list.item(0));
        EXPECT_TRUE(list.viewport()->rect().intersects(item)) << item.width() << "x" << item.height();
        QSplitter* splitter = listSplitter(w);
        const int total = splitter->width() - splitter->handleWidth();
        splitter->setSizes({ total - 300, 300 });
        QApplication::processEvents();
        width = w.form->batchList()->parentWidget()->width();
    }
    Window again;
    again.form->pageControl()->setCurrentIndex(1);
    EXPECT_NEAR(settledListWidth(again), width, 2);
}
