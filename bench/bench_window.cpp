// Opening and converting the corpus pages in the main window, offscreen: the time until the page
// is shown highlighted (loadInput and the first paint), Convert To HTML until the output is shown,
// and lumatype-cli's conversion of the same page for comparison. While the window converts, the
// longest gap between two turns of its event loop is measured too, and so is scrolling the opened
// page a screen at a time (Page Down and the repaint that shows the new lines).
// Goals: the 2 MB page opens in under 1 s, scrolls a page in under 16 ms, converts within 1.2 x
// the command line's time, every figure close to linear in the page size, and no gap in the event
// loop over 200 ms.
#include "ChildRun.h"
#include "app/MainForm.h"
#include "app/SourceEditor.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace lumatype;
namespace fs = std::filesystem;

namespace {

// Answers every question with its default and prints the errors.
class QuietDialogs : public app::UserDialogs {
public:
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
        QMessageBox::StandardButton def) override
    {
        return def == QMessageBox::Yes ? QMessageBox::No : def;
    }
    void information(QWidget*, const QString&, const QString&) override { }
    void error(QWidget*, const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    std::optional<QStringList> openFiles(QWidget*, const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override { return {}; }
    void find(QWidget*, app::SearchOptions&, const app::SearchHandler&) override { }
    void replace(QWidget*, app::SearchOptions&, const app::SearchHandler&) override { }
    QColor chooseColor(QWidget*, const QColor&) override { return {}; }
    bool editorOptions(QWidget*, app::EditorTextStyles&) override { return false; }
};

template <class F> double seconds(F&& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Paints the editor now, as a shown window would.
void paint(QWidget* w)
{
    w->repaint();
    QApplication::processEvents();
}

// Milliseconds per Page Down until the new lines are painted, mean and slowest over `pages` pages
// from the top.
std::pair<double, double> scrollMs(app::SourceEditor* editor, int pages)
{
    editor->SendScintilla(QsciScintilla::SCI_DOCUMENTSTART);
    paint(editor);
    double total = 0, slowest = 0;
    for (int i = 0; i < pages; ++i) {
        // The repaint alone: idle-time wrapping of the rest of the page is the event loop's, not
        // the scroll's.
        double s = seconds([&] {
            editor->SendScintilla(QsciScintilla::SCI_PAGEDOWN);
            editor->viewport()->repaint();
        });
        total += s;
        slowest = std::max(slowest, s);
    }
    return { total / pages * 1000, slowest * 1000 };
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window writes its settings on shutdown: give it a copy of the data folder.
    const fs::path data = fs::temp_directory_path() / "lumatype-bench-window";
    fs::remove_all(data);
    fs::copy(LUMATYPE_DATA_DIR, data, fs::copy_options::recursive);
    SetDataFolder(data.string() + "/");
    const std::string cli = std::string(LUMATYPE_BIN_DIR) + "/lumatype-cli";

    std::printf("%-12s %9s %8s %14s %10s %8s %7s %10s\n", "page", "bytes", "open s", "scroll ms", "convert s", "cli s",
        "ratio", "max gap ms");
    for (const char* name : { "small.html", "medium.html", "large.html" }) {
        const std::string page = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/" + name;
        if (!fs::exists(page)) {
            std::printf("%-12s missing\n", name);
            continue;
        }
        app::TMainForm window({}, std::make_unique<QuietDialogs>());
        window.resize(1200, 760);
        window.show();
        QApplication::processEvents();
        double open = seconds([&] {
            window.loadInput(QString::fromStdString(page));
            paint(window.inputEditor());
        });
        const auto [scrollMean, scrollMax] = scrollMs(window.inputEditor(), 40);
        // The event loop's longest pause while the conversion runs.
        QElapsedTimer sinceTick;
        qint64 maxGap = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] { maxGap = std::max(maxGap, sinceTick.restart()); });
        double convert = seconds([&] {
            sinceTick.start();
            tick.start();
            window.runConvertCommand("ConvertToHTML");
            paint(window.outputEditor());
            tick.stop();
        });
        maxGap = std::max(maxGap, sinceTick.elapsed());
        const std::string out = (data / (std::string("cli-") + name)).string();
        bench::Timing viaCli = bench::RunSteps({ { cli, "convert", "--to", "html", "--out", out, page } });
        std::printf("%-12s %9zu %8.2f %6.1f/%-7.1f %10.2f %8.2f %7.2f %10lld%s\n", name,
            static_cast<size_t>(fs::file_size(page)), open, scrollMean, scrollMax, convert,
            viaCli.ok ? viaCli.seconds : -1.0, viaCli.ok ? convert / viaCli.seconds : 0.0,
            static_cast<long long>(maxGap), window.outputEditor()->isEmptyText() ? "  (no output)" : "");
        window.inputEditor()->setModifiedFlag(false);
    }
    fs::remove_all(data);
    return 0;
}
