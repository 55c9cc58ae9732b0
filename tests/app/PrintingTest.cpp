#include "AppTestSupport.h"
#include "app/RichTextPrinter.h"
#include "app/SourceEditor.h"
#include "app/WindowArguments.h"
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "export/dcMemo.h"
#include "platform/IniFile.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// Print dialogs played by the test: page setup gives `layout`, the preview and the print
// dialog send the pages into PDF files.
struct ScriptedPrintDialogs : PrintDialogs {
    std::optional<QPageLayout> layout;  // none: Cancel
    QString previewFile, printFile;     // empty print file: Cancel
    // What the print dialog (the system's, or the preview's own) is left at.
    int from = 0, to = 0, copies = 1;
    bool collate = false;
    int* shown;

    explicit ScriptedPrintDialogs(int* counter)
        : shown(counter)
    {
    }
    bool pageSetup(QWidget*, QPageLayout& l) override
    {
        ++*shown;
        if (layout)
            l = *layout;
        return layout.has_value();
    }
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
    {
        ++*shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewFile);
        choose(printer);
        paint(&printer);
    }
    bool print(QWidget*, QPrinter& printer) override
    {
        ++*shown;
        if (printFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        choose(printer);
        return true;
    }
    void choose(QPrinter& printer) const
    {
        if (from > 0 || to > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
    }
};

std::string run(const std::string& program, const QStringList& args)
{
    QProcess p;
    p.start(QString::fromStdString(program), args);
    if (!p.waitForFinished(20000))
        return {};
    return p.readAllStandardOutput().toStdString();
}

std::string pdfText(const std::string& pdf) { return run("pdftotext", { QString::fromStdString(pdf), "-" }); }

std::string pdfInfo(const std::string& pdf) { return run("pdfinfo", { QString::fromStdString(pdf) }); }

int pdfPages(const std::string& pdf)
{
    std::smatch m;
    const std::string info = pdfInfo(pdf);
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : 0;
}

// The first numbered line ("Line N") on each page of a PDF.
std::vector<int> firstLines(const std::string& pdf)
{
    std::vector<int> firsts;
    for (int page = 1; page <= pdfPages(pdf); ++page) {
        const std::string text = run("pdftotext",
            { "-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-" });
        std::smatch m;
        firsts.push_back(std::regex_search(text, m, std::regex("Line (\\d+)")) ? std::stoi(m[1]) : 0);
    }
    return firsts;
}

// `count` numbered lines after a heading outside ASCII: several pages.
QString numberedLines(int count)
{
    QString text = "Überschrift – ключ\n";
    for (int i = 1; i <= count; ++i)
        text += QString("Line %1\n").arg(i);
    return text;
}

// Page 1 as grey pixels at `dpi` (pdftoppm), row by row.
std::vector<unsigned char> pageOne(const std::string& pdf, int& width, int& height, int dpi = 24)
{
    std::string pgm = run("pdftoppm",
        { "-f", "1", "-l", "1", "-r", QString::number(dpi), "-gray", "-aa", "yes", QString::fromStdString(pdf) });
    // "P5\n<w> <h>\n255\n" then the pixels.
    std::istringstream in(pgm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    std::vector<unsigned char> pixels(std::size_t(std::max(0, width * height)));
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    return magic == "P5" && in ? pixels : std::vector<unsigned char> {};
}

const char* kPage = "<html>\n<body>\n<p class=\"note\">Printed words</p>\n</body>\n</html>\n";

struct PrintWindow {
    TestDataFolder data;
    Window w;
    int dialogsShown = 0;
    ScriptedPrintDialogs* dialogs = nullptr;
    TempDir out;

    PrintWindow()
    {
        auto d = std::make_unique<ScriptedPrintDialogs>(&dialogsShown);
        dialogs = d.get();
        w.form->printer().setDialogs(std::move(d));
        w.form->inputEditor()->setText(kPage);
        w.focus(w.form->inputEditor());
    }
    std::string file(const char* name) { return out.file(name); }
};

}  // namespace

TEST(Printing, PrintsTheFocusedEditorThroughThePrintDialog)
{
    PrintWindow p;
    const std::string pdf = p.file("printed.pdf");
    p.dialogs->printFile = QString::fromStdString(pdf);
    p.w.trigger("Print");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(pdfText(pdf).find("Printed words"), std::string::npos);
    EXPECT_TRUE(p.w.errors.empty());

    // The output editor, focused, prints its own text.
    p.w.form->outputEditor()->setText("<b>Output side</b>\n");
    p.w.focus(p.w.form->outputEditor());
    const std::string second = p.file("output.pdf");
    p.dialogs->printFile = QString::fromStdString(second);
    p.w.trigger("Print");
    const std::string text = pdfText(second);
    EXPECT_NE(text.find("Output side"), std::string::npos);
    EXPECT_EQ(text.find("Printed words"), std::string::npos);
    // Nothing of the print run is left in the data folder.
    EXPECT_FALSE(std::filesystem::exists(p.data.file("Printer/print.rtf")));
}

TEST(Printing, NothingIsPrintedOnTheMultipleFilesTabOrWithoutAFocusedEditor)
{
    PrintWindow p;
    p.dialogs->printFile = QString::fromStdString(p.file("never.pdf"));
    p.w.form->pageControl()->setCurrentIndex(1);
    for (const char* command : { "Print", "PrintPreview", "PageSetup" })
        p.w.trigger(command);
    p.w.form->pageControl()->setCurrentIndex(0);
    p.w.form->inputEditor()->clearFocus();
    p.w.focus(p.w.form->pageControl());
    p.w.trigger("Print");
    EXPECT_EQ(p.dialogsShown, 0);
    EXPECT_FALSE(std::filesystem::exists(p.file("never.pdf")));
}

TEST(Printing, PageSetupChangesThePrintedPagesAndIsKept)
{
    PrintWindow p;
    QPageLayout letter(
        QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(30, 40, 30, 40), QPageLayout::Millimeter);
    p.dialogs->layout = letter;
    p.w.trigger("PageSetup");
    const std::string pdf = p.file("letter.pdf");
    p.dialogs->printFile = QString::fromStdString(pdf);
    p.w.trigger("Print");
    EXPECT_NE(pdfInfo(pdf).find("792 x 612 pts"), std::string::npos) << pdfInfo(pdf);
    // The text starts at the new margins: 30 mm from the left edge and 40 mm from the top (at
    // 72 px per inch 30 mm ≈ 85 px, 40 mm ≈ 113 px; the default margins are about 19 px).
    int w = 0, h = 0;
    auto pixels = pageOne(pdf, w, h, 72);
    ASSERT_FALSE(pixels.empty());
    int firstX = w, firstY = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[std::size_t(y * w + x)] < 200) {
                firstX = std::min(firstX, x);
                firstY = std::min(firstY, y);
            }
    EXPECT_GE(firstX, 84);
    EXPECT_LE(firstX, 90);
    EXPECT_GE(firstY, 112);
    EXPECT_LE(firstY, 122);

    // Kept in Properties.ini and read back by the next window's printer.
    IniFile ini(p.data.file("Properties.ini"));
    EXPECT_EQ(ini.ReadInteger("ComponentPrinter", "Orientation", 0), 1);
    EXPECT_EQ(ini.ReadInteger("ComponentPrinter", "Margin Left", 0), 3000);
    PrintPageSetup again = PrintPageSetup::Load(QString::fromStdString(p.data.file("Properties.ini")));
    EXPECT_EQ(again.layout.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(again.layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(again.layout.margins(QPageLayout::Millimeter).top(), 40, 0.01);

    // Cancel keeps the setup.
    p.dialogs->layout.reset();
    p.w.trigger("PageSetup");
    EXPECT_EQ(p.w.form->printer().pageSetup().layout.orientation(), QPageLayout::Landscape);
}

TEST(Printing, ThePreviewShowsThePagesOfThePdfExport)
{
    PrintWindow p;
    const std::string preview = p.file("preview.pdf");
    p.dialogs->previewFile = QString::fromStdString(preview);
    p.w.trigger("PrintPreview");
    ASSERT_TRUE(std::filesystem::exists(preview));

    DocumentExporter exporter;
    TDCMemo memo;
    memo.SetSyntaxParser(&p.w.form->inputParser());
    memo.SetText(kPage);
    const std::string exported = p.file("export.pdf");
    exporter.ExportMemo(memo, *FindExportFormat("pdf"), exported);

    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    auto a = pageOne(preview, w1, h1);
    auto b = pageOne(exported, w2, h2);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Both are A4; the sizes in points may round to one pixel apart.
    EXPECT_LE(std::abs(w1 - w2), 1);
    EXPECT_LE(std::abs(h1 - h2), 1);
    int inkA = 0, differ = 0;
    for (int y = 0; y < std::min(h1, h2); ++y)
        for (int x = 0; x < std::min(w1, w2); ++x) {
            const int pa = a[std::size_t(y * w1 + x)], pb = b[std::size_t(y * w2 + x)];
            inkA += pa < 200;
            differ += std::abs(pa - pb) > 96;
        }
    EXPECT_GT(inkA, 20);              // the page has text
    EXPECT_LT(differ, inkA / 4 + 4);  // and it is where the export has it
}

TEST(Printing, TheWindowProgramPrintsACommandLineFileIntoAPdf)
{
    TestDataFolder data;
    TempDir out;
    const std::string page = out.file("page.html");
    writeFile(page, kPage);
    const std::string pdf = out.file("out.pdf");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LUMATYPE_DATA");
    auto start = [&](const QStringList& args) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString(binDir() + "/lumatype"),
            QStringList { "--data", QString::fromStdString(data.path()) } + args);
        EXPECT_TRUE(program.waitForFinished(30000));
        return std::make_pair(program.exitCode(), program.readAllStandardError().toStdString());
    };
    auto [code, err]
        = start({ "--print-to-file", QString::fromStdString(pdf), "x", "Print", QString::fromStdString(page) });
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(pdfText(pdf).find("Printed words"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));

    auto [missingCode, missingErr] = start(
        { "--print-to-file", QString::fromStdString(out.file("none.pdf")), "x", "Print", "/no/such/file.html" });
    EXPECT_EQ(missingCode, 1);
    EXPECT_NE(missingErr.find("/no/such/file.html"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.file("none.pdf")));
}

TEST(WindowArguments, PrintToFileIsTakenOut)
{
    auto parsed = ParseWindowArguments({ "--print-to-file=/tmp/a.pdf", "x", "Print", "f.html" });
    EXPECT_EQ(parsed.printToFile, "/tmp/a.pdf");
    EXPECT_EQ(parsed.commandLine, QStringList({ "x", "Print", "f.html" }));
    EXPECT_FALSE(ParseWindowArguments({ "x", "--print-to-file" }).error.isEmpty());
}

// Print draws the same header, footer and line numbers as the PDF export: every page carries
// the file's name and "Page n of N", and each source line its number once.
TEST(Printing, PrintToFileShowsHeaderFooterAndLineNumbers)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"),
        "[Page Decoration]\nHeader=<%FileName%>||right \\| side\nFooter=|Page <%Pg#%> of <%PgCnt%>|\n"
        "Line Numbers=1\n");
    TempDir out;
    const std::string page = out.file("long-line.html");
    writeFile(page, readFile(fixturesDir() + "/decoration/long-line.html"));
    const std::string pdf = out.file("out.pdf");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LUMATYPE_DATA");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(binDir() + "/lumatype"),
        { "--data", QString::fromStdString(data.path()), "--print-to-file", QString::fromStdString(pdf), "x", "Print",
            QString::fromStdString(page) });
    ASSERT_TRUE(program.waitForFinished(30000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const std::string text = run("pdftotext", { "-layout", QString::fromStdString(pdf), "-" });
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string p; std::getline(in, p, '\f');)
        if (p.find_first_not_of(" \n") != std::string::npos)
            pages.push_back(p);
    ASSERT_GE(pages.size(), 2u);
    const std::string count = std::to_string(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(pages[i].find("long-line.html"), std::string::npos) << i;
        EXPECT_NE(pages[i].find("right | side"), std::string::npos) << i;
        EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1) + " of " + count), std::string::npos) << pages[i];
    }
    // The numbers: line 3 wraps, and its rows after the first carry none.
    const std::regex numbered("(^|\\n)\\s*(\\d+)\\s+<p>line (\\d+)</p>");
    int rows = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), numbered), end; m != end; ++m, ++rows)
        EXPECT_EQ((*m)[2].str(), (*m)[3].str());
    EXPECT_EQ(rows, 124);  // lines 6 to 129
    EXPECT_NE(text.find("3 <p>word0 word1"), std::string::npos);
    EXPECT_EQ(std::regex_search(text, std::regex("\\n\\s*\\d+\\s+word\\d")), false);
}

TEST(Printing, PrintedPagesFollowTheRangeAndTheCopies)
{
    struct Case {
        int from, to, copies;
        bool collate;
        std::vector<int> pages;
    } cases[] = {
        { 0, 0, 1, false, { 1, 2, 3, 4 } }, { 2, 3, 1, false, { 2, 3 } }, { 2, 3, 2, false, { 2, 2, 3, 3 } },
        { 2, 3, 2, true, { 2, 3, 2, 3 } }, { 3, 9, 1, true, { 3, 4 } },         // to the end
        { 0, 0, 2, true, { 1, 2, 3, 4, 1, 2, 3, 4 } }, { 5, 6, 1, false, {} },  // past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedPages(4, c.from, c.to, c.copies, c.collate), c.pages) << c.from << "-" << c.to;
}

TEST(Printing, PrintAndPrintFromThePreviewHonourTheChosenPagesAndCopies)
{
    PrintWindow p;
    p.w.form->inputEditor()->setText(numberedLines(300));
    p.w.focus(p.w.form->inputEditor());
    const std::string all = p.file("all.pdf");
    p.dialogs->printFile = QString::fromStdString(all);
    p.w.trigger("Print");
    const std::vector<int> starts = firstLines(all);
    ASSERT_GE(starts.size(), 4u);

    // Pages 2 to 3, two copies each, not collated; into a file, where nobody else makes copies.
    p.dialogs->from = 2;
    p.dialogs->to = 3;
    p.dialogs->copies = 2;
    const std::string range = p.file("range.pdf");
    p.dialogs->printFile = QString::fromStdString(range);
    p.w.trigger("Print");
    EXPECT_EQ(firstLines(range), (std::vector<int> { starts[1], starts[1], starts[2], starts[2] }));

    // Printing from the preview goes through the same pages, collated this time.
    p.dialogs->collate = true;
    const std::string fromPreview = p.file("preview.pdf");
    p.dialogs->previewFile = QString::fromStdString(fromPreview);
    p.w.trigger("PrintPreview");
    EXPECT_EQ(firstLines(fromPreview), (std::vector<int> { starts[1], starts[2], starts[1], starts[2] }));

    // A range past the last page prints nothing and says so.
    p.dialogs->from = 40;
    p.dialogs->to = 41;
    p.dialogs->printFile = QString::fromStdString(p.file("none.pdf"));
    p.w.trigger("Print");
    ASSERT_EQ(p.w.errors.size(), 1u);
    EXPECT_NE(p.w.errors[0].toStdString().find("not in the document"), std::string::npos)
        << p.w.errors[0].toStdString();
}

TEST(Printing, ExportsTakeThePageSetupAndThePreviewsPageCount)
{
    PrintWindow p;
    p.w.form->inputEditor()->setText(numberedLines(300));
    p.w.focus(p.w.form->inputEditor());
    p.dialogs->layout = QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    p.w.trigger("PageSetup");
    const std::string preview = p.file("preview.pdf");
    p.dialogs->previewFile = QString::fromStdString(preview);
    p.w.trigger("PrintPreview");

    const std::string pdf = p.file("export.pdf");
    p.w.dialogs->saveAnswers.push_back(QString::fromStdString(pdf));
    p.w.trigger("ConvertToPDF");
    ASSERT_TRUE(p.w.errors.empty()) << p.w.errors[0].toStdString();
    EXPECT_NE(pdfInfo(pdf).find("Page size:       841.89 x 595.276 pts"), std::string::npos) << pdfInfo(pdf);
    EXPECT_GT(pdfPages(pdf), 4);
    EXPECT_EQ(pdfPages(pdf), pdfPages(preview));
    EXPECT_EQ(firstLines(pdf), firstLines(preview));
}

TEST(Printing, TheFirstPageSetupIsA4WithinThePrintableArea)
{
    const QPageLayout layout = PrintPageSetup::DefaultLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer known: small even margins.
        for (double side : { m.left(), m.top(), m.right(), m.bottom() })
            EXPECT_NEAR(side, PageSetup::kDefaultMarginMm, 0.01);
    } else {
        EXPECT_LT(std::max({ m.left(), m.top(), m.right(), m.bottom() }), 25.0);
    }
}
