#include "pdf/gtCstPDFEng.h"

#include "engine/gtPageRange.h"
#include "pdf/gtCstPDFEng_bidi.h"
#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFFont_output.h"
#include "pdf/gtPDFMetadata.h"
#include "platform/Error.h"

#include <thread>

namespace lumatype {

using namespace pdf;

namespace {

// Bytes into the file the engine created.
class OutputFileSink : public ByteSink {
public:
    explicit OutputFileSink(TgtOutputFile& file)
        : file_(file)
    {
    }
    void write(std::string_view bytes) override { file_.Write(bytes); }

private:
    TgtOutputFile& file_;
};

const char* const kTransitionPieces[] = {
    "/R",
    "/Split/Dm/H/M/I",
    "/Split/Dm/H/M/O",
    "/Split/Dm/V/M/I",
    "/Split/Dm/V/M/O",
    "/Blinds/Dm/H",
    "/Blinds/Dm/V",
    "/Box/M/I",
    "/Box/M/O",
    "/Wipe/Di 0",
    "/Wipe/Di 90",
    "/Wipe/Di 180",
    "/Wipe/Di 270",
    "/Dissolve",
    "/Glitter/Di 0",
    "/Glitter/Di 270",
    "/Glitter/Di 315",
};

}  // namespace

TgtCustomPDFEngine::TgtCustomPDFEngine()
{
    FileExtension = "pdf";
    FileDescription = "Adobe PDF Files";
    SetPreferencesObject(std::make_unique<TgtPDFPreferences>());
    SetEngineCapabilities(ecText | ecImage | ecShape | ecImageNativeSize | ecImageNoUpscale | ecMetafileAnyInputRes);
}

TgtCustomPDFEngine::~TgtCustomPDFEngine() = default;

TgtPDFPreferences& TgtCustomPDFEngine::Preferences()
{
    return static_cast<TgtPDFPreferences&>(TgtCustomDocumentEngine::Preferences());
}

const TgtPDFPreferences& TgtCustomPDFEngine::Preferences() const
{
    return static_cast<const TgtPDFPreferences&>(TgtCustomDocumentEngine::Preferences());
}

bool TgtCustomPDFEngine::IsImageFormatSupported(TgtOutputImageFormat format, std::string& message)
{
    using enum TgtOutputImageFormat;
    if (format == ifBMP || format == ifJPEG || format == ifCCITT3 || format == ifCCITT4)
        return true;
    message = "The PDF Engine does not support image format";
    return false;
}

std::u16string TgtCustomPDFEngine::ReorderBidiText(const std::u16string& text) { return pdf::ReorderBidiText(text); }

double TgtCustomPDFEngine::X(double x) const { return x * PTS() * InputXRes / PPI(); }

double TgtCustomPDFEngine::Y(double y) const
{
    const double scale = static_cast<double>(InputYRes) / PPI();
    const int n = CurrentPage();
    const double h = doc_ && n >= 1 && n <= static_cast<int>(doc_->pages.size()) ? doc_->pages[n - 1].Height : 0;
    return h == 0 ? y * PTS() * scale : h * scale - y * PTS() * scale;
}

int TgtCustomPDFEngine::DestinationPage(int n)
{
    PdfDocument& d = *doc_;
    if (n >= 1 && static_cast<size_t>(n) <= d.pages.size() && d.pages[static_cast<size_t>(n - 1)].ObjectNumber > 0)
        return d.pages[static_cast<size_t>(n - 1)].ObjectNumber;
    return n > CurrentPage() && PageSelected(PagesToRender, n) ? d.pageObject(n) : 0;
}

void TgtCustomPDFEngine::AppendPoint(PdfContent& c, double x, double y) const { c.point(X(x), Y(y)); }

void TgtCustomPDFEngine::BeginDocumentOutput()
{
    std::unique_ptr<ByteSink> sink;
    std::string fileName = FileName() + "." + FileExtension;
    if (Preferences().OutputToUserStream) {
        if (!UserStream)
            throw Error("The PDF Engine has no output stream");
        sink = std::make_unique<OstreamSink>(*UserStream);
    } else {
        sink = std::make_unique<OutputFileSink>(CreateOutputFile(fileName));
    }
    doc_ = std::make_unique<PdfDocument>(std::move(sink));
    doc_->fileName = fileName;
    doc_->creationDate = CreationDateString();
    doc_->objects.setBackground(CompressInBackground && Compression.Enabled && std::thread::hardware_concurrency() > 1);
    doc_->objects.write("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
}

std::string TgtCustomPDFEngine::CatalogBody()
{
    const auto& vp = ViewerPreferences;
    std::string body = "/Type/Catalog/Pages " + PdfRef(objPages);
    if (!TOCList().empty()) {
        if (!doc_->outlineRoot)
            doc_->outlineRoot = doc_->objects.allocate();
        body += "/Outlines " + PdfRef(doc_->outlineRoot);
    }
    static const char* const modes[] = { "/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen" };
    static const char* const layouts[] = { "/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight" };
    body += std::string("/PageMode") + modes[vp.PageMode] + "/PageLayout" + layouts[vp.PageLayout]
        + "/ViewerPreferences <<";
    if (vp.CenterWindow)
        body += "/CenterWindow true";
    if (vp.FitWindow)
        body += "/FitWindow true";
    if (vp.HideWindowUI)
        body += "/HideWindowUI true";
    if (vp.HideMenuBar)
        body += "/HideMenubar true";
    if (vp.HideToolBar)
        body += "/HideToolbar true";
    if (vp.PageMode == pmFullScreen) {
        static const char* const nonFull[] = { "/UseNone", "/UseOutlines", "/UseThumbs" };
        body += std::string("/NonFullScreenPageMode") + nonFull[vp.NonFullScreenPageMode];
    }
    body += " >>";
    return body + CatalogAdditions();
}

void TgtCustomPDFEngine::BeginPage()
{
    PdfDocument& d = *doc_;
    const int n = CurrentPage();
    // Encryption starts with the first page written, whichever page that is.
    if (Encryption.Enabled && !d.crypt)
        d.crypt = std::make_unique<TgtPDFEncryption>(Encryption, d.fileName, d.creationDate);
    if (d.catalog.empty()) {
        // The catalog is the first object of the file; the numbers it names are reserved here.
        d.catalog = CatalogBody();
        d.objects.writeObject(d.catalog + "\r\n", objCatalog);
    }
    d.page = PdfPage {};
    PdfContent& c = d.page.content;
    // The page's scale from the input resolution, closed in EndPage.
    c.op("q").num(static_cast<double>(PPI()) / InputXRes).integer(0).integer(0);
    c.num(static_cast<double>(PPI()) / InputYRes).integer(0).integer(0).op("cm").newline();

    TgtPageInfo info;
    info.ObjectNumber = d.page.pageObject = d.takePageObject(n);
    const TgtPageItem* page = n >= 1 && n <= static_cast<int>(PageList().size()) ? PageList()[n - 1].get() : nullptr;
    const TgtPageSettings& settings = page ? page->Settings : Page();
    info.Width = settings.WidthPx() * PTS();
    info.Height = settings.HeightPx() * PTS();
    if (static_cast<int>(d.pages.size()) < n)
        d.pages.resize(static_cast<size_t>(n));
    d.pages[static_cast<size_t>(n - 1)] = info;
    d.page.contentsObject = d.objects.allocate();
    d.page.lengthObject = d.objects.allocate();

    // The background.
    c.newline().op("q").newline().color(BackgroundColor).op("rg").op("n");
    c.point(0, 0).point(info.Width, info.Height).op("re").op("f").raw(" ").newline().op("Q");
    DrawBackgroundImage(c, settings.WidthPx(), settings.HeightPx(), info.Height);
}

void TgtCustomPDFEngine::EndPage()
{
    PdfDocument& d = *doc_;
    PdfPage& p = d.page;
    const int n = CurrentPage();
    const TgtPageInfo& info = d.pages[static_cast<size_t>(n - 1)];
    const auto& pm = ViewerPreferences.PresentationMode;
    std::string page = "/Type/Page/Parent " + PdfRef(objPages) + "/MediaBox [0 0 " + FormatPdfNumber(info.Width) + " "
        + FormatPdfNumber(info.Height) + "]/Resources " + PdfRef(objResources) + "/Contents "
        + PdfRef(p.contentsObject);
    if (Preferences().ActiveHyperLinks && !p.annotRefs.empty())
        page += "/Annots [" + p.annotRefs.substr(1) + "]";
    page += "/Dur " + std::to_string(pm.Duration) + "/Trans <</Type/Trans/D " + std::to_string(pm.Duration) + "/S"
        + kTransitionPieces[pm.TransitionEffect] + " >>";
    page += PageAdditions(n);
    d.objects.writeObject(page + "\r\n", p.pageObject);

    p.closeClips();
    p.content.newline().op("Q").newline();
    std::string dict = "/Length " + PdfRef(p.lengthObject);
    if (Compression.Enabled)
        dict += "/Filter /FlateDecode";
    // The content stream is compressed (perhaps while the next page is laid out), then
    // encrypted and written with its length and the page's image objects.
    auto compress = [text = std::make_shared<PdfBuffer>(p.content.takeBuffer()), compression = Compression] {
        return Compress(text->view(), compression);
    };
    auto write
        = [out = d.output(Compression), dict = dict + "\r\n", contents = p.contentsObject, length = p.lengthObject,
              side = std::move(p.sideObjects), sideOffsets = std::move(p.sideOffsets)](std::string packed) {
              const std::string data = out.EncryptStream(std::move(packed), contents);
              out.objects.writeStreamObject(dict, contents, data);
              out.objects.writeObject(std::to_string(data.size()), length);
              const uint64_t base = out.objects.position();
              for (const auto& [offset, number] : sideOffsets)
                  out.objects.recordOffset(number, base + offset);
              out.objects.write(side);
          };
    d.objects.defer(std::move(compress), std::move(write));
    p = PdfPage {};
}

void TgtCustomPDFEngine::EndDocumentOutput()
{
    PdfDocument& d = *doc_;
    PdfOutput out = d.output(Compression);
    // An outline, a form or document scripts added after the first page was written (pages
    // written as they close) reserve their numbers now; the catalog is then written again, and
    // the cross-reference table names that later copy.
    const std::string catalog = CatalogBody();
    if (!TOCList().empty())
        WriteOutlines(d.outlineRoot);
    if (catalog != d.catalog) {
        d.catalog = catalog;
        d.objects.writeObject(d.catalog + "\r\n", objCatalog);
    }

    // Pages left out by PagesToRender have no object: the tree holds the written ones.
    std::string kids;
    int count = 0;
    for (const auto& p : d.pages) {
        if (p.ObjectNumber <= 0)
            continue;
        if (!kids.empty())
            kids += ' ';
        kids += PdfRef(p.ObjectNumber);
        ++count;
    }
    d.objects.writeObject("/Type/Pages/Count " + std::to_string(count) + "/Kids [" + kids + "]\r\n", objPages);

    std::string res;
    if (!d.patterns.empty()) {
        res += "/ColorSpace <</CSP [/Pattern /DeviceRGB]>>\r\n/Pattern <<";
        for (const auto& [name, number] : d.patterns)
            res += "/" + name + " " + PdfRef(number);
        res += ">>\r\n";
    }
    if (!d.fonts.empty()) {
        res += "/Font <<";
        for (size_t i = 0; i < d.fonts.size(); ++i)
            res += "/F" + std::to_string(i) + " " + PdfRef(d.fonts[i]->Info().ObjectNumber) + " ";
        res += ">>\r\n";
    }
    res += "/ProcSet " + PdfRef(objProcSet);
    if (!d.imageVariants.empty()) {
        res += "/XObject <<";
        for (const auto& [index, variants] : d.imageVariants)
            for (const auto& v : variants)
                res += "/Img" + v.Name + " " + PdfRef(v.Number);
        res += " >>";
    }
    d.objects.writeObject(res + "\r\n", objResources);
    d.objects.writeObject(
        std::string("[/PDF") + (ItemsToRender.irText ? " /Text" : "") + (ItemsToRender.irImage ? " /ImageC" : "") + "]",
        objProcSet);

    static const std::pair<const char*, const char*> kPatterns[] = {
        { "PH", "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l S" },
        { "PV", "2 J 2 j 0.3 w 2.5 0 m 2.5 5 l S" },
        { "PFD", "2 J 2 j 0.3 w 0 2.5 m 2.5 0 l 5 2.5 m 2.5 5 l S" },
        { "PBD", "2 J 2 j 0.3 w 0 2.5 m 2.5 5 l 2.5 0 m 5 2.5 l S" },
        { "PC", "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l 2.5 0 m 2.5 5 l S" },
        { "PDC", "2 J 2 j 0.3 w 2.5 0 m 5 2.5 l 2.5 5 l 0 2.5 l s" },
    };
    auto writePattern = [&](const std::string& dict, int number, std::string_view content) {
        if (Compression.Enabled) {
            out.WriteStreamWithLengthObject(dict, number, content);
        } else {
            const std::string data = out.EncryptStream(std::string(content), number);
            d.objects.writeStreamObject(dict + "/Length " + std::to_string(data.size()), number, data);
        }
    };
    for (const auto& [name, number] : d.patterns) {
        for (const auto& [pname, pcontent] : kPatterns)
            if (name == pname)
                writePattern("/Type /Pattern\r\n/Resources << /ProcSet [/PDF ] >>\r\n/PatternType 1\r\n"
                             "/PaintType 2\r\n/TilingType 1\r\n/BBox [0 0 5 5]\r\n/XStep 5\r\n/YStep 5\r\n",
                    number, pcontent);
        // The tiled background picture: the picture drawn once in each tile.
        for (const auto& t : d.tilePatterns)
            if (name == t.name) {
                const std::string w = FormatPdfNumber(t.width), h = FormatPdfNumber(t.height);
                const int picture = d.imageVariants.at(-1).front().Number;
                writePattern("/Type/Pattern/PatternType 1/PaintType 1/Resources << /ProcSet [/PDF /ImageC] /XObject "
                             "<< /Img0 "
                        + PdfRef(picture) + " >> \r\n>>/TilingType 1/BBox [0 0 " + w + " " + h + "]/Matrix [1 0 0 1 "
                        + FormatPdfNumber(0) + " " + FormatPdfNumber(t.offsetY) + "]/XStep " + w + "/YStep " + h,
                    number, "\r\nq\r\n" + w + " 0 0 " + h + " 0 0 cm\r\n/Img0 Do\r\nQ");
            }
    }

    PdfFontSettings fontSettings { Preferences().EmbedTrueTypeFonts, FontEncoding, FontEmbedExcludeList };
    for (size_t i = 0; i < d.fonts.size(); ++i)
        WriteFont(out, *d.fonts[i], static_cast<int>(i), fontSettings);

    std::string trailerExtra;
    if (d.crypt) {
        const int encrypt = d.objects.allocate();
        d.objects.writeObject(d.crypt->DictionaryBody(), encrypt);
        trailerExtra = d.crypt->TrailerAdditions(encrypt);
    }

    const std::string date = "<" + HexString(out.EncryptString(d.creationDate, objInfo)) + ">";
    std::string info
        = "/CreationDate " + date + "/ModDate " + date + "/Producer " + out.EncodeInfoString(kPdfProducer, objInfo);
    auto trimmed = [](const std::u16string& s) {
        size_t a = s.find_first_not_of(u" \t\r\n"), b = s.find_last_not_of(u" \t\r\n");
        return a == std::u16string::npos ? std::u16string() : s.substr(a, b - a + 1);
    };
    const std::pair<const char*, const std::u16string*> entries[]
        = { { "/Author ", &DocInfo.Author }, { "/Keywords ", &DocInfo.Keywords }, { "/Creator ", &DocInfo.Creator },
              { "/Title ", &DocInfo.Title }, { "/Subject ", &DocInfo.Subject } };
    for (const auto& [key, value] : entries)
        if (!trimmed(*value).empty())
            info += key + out.EncodeInfoString(*value, objInfo);
    d.fonts.clear();
    d.lastFontIndex = {};
    d.objects.writeObject(info + "\r\n", objInfo);

    d.objects.writeXrefAndTrailer(trailerExtra);
    doc_.reset();
}

}  // namespace lumatype
