#include "images/gtSVGEng.h"

#include "engine/gtOutputFile.h"
#include "images/gtSVGFormat.h"
#include "platform/CodePage.h"
#include "platform/Error.h"

#include <cmath>

namespace lumatype {

using svg::N;

namespace {

// The line without blanks and control characters at either end.
std::u16string trimmed(const std::u16string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] <= u' ')
        ++a;
    while (b > a && s[b - 1] <= u' ')
        --b;
    return s.substr(a, b - a);
}

std::u16string withoutLineEnd(std::u16string s)
{
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, u"\r\n") == 0)
        s.resize(s.size() - 2);
    return s;
}

bool startsWith(const std::u16string& s, std::u16string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A turn by `angle` degrees counter-clockwise about (x, y), as a transform attribute.
std::string rotate(int angle, double x, double y)
{
    return " transform=\"rotate(" + std::to_string(360 - angle) + " " + N(x) + " " + N(y) + ")\"";
}

}  // namespace

TgtSVGEngine::TgtSVGEngine()
{
    FileExtension = "svg";
    FileDescription = "Scalable Vector Graphics";
    SetEngineCapabilities(ecText | ecImage | ecShape | ecImageNativeSize | ecImageNoUpscale);
    ImageSettings.OutputImageFormat = TgtOutputImageFormat::ifJPEG;
}

TgtSVGEngine::~TgtSVGEngine() = default;

bool TgtSVGEngine::IsImageFormatSupported(TgtOutputImageFormat format, std::string& message)
{
    if (format == TgtOutputImageFormat::ifJPEG || format == TgtOutputImageFormat::ifPNG)
        return true;
    message = "The SVG supports only JPEG and PNG image formats";
    return false;
}

void TgtSVGEngine::BeginDocumentOutput()
{
    variants_.clear();
    patterns_.clear();
    definitions_.clear();
}

void TgtSVGEngine::EndDocumentOutput()
{
    variants_.clear();
    page_ = nullptr;
}

void TgtSVGEngine::Write(std::string_view text) { pageText_ += text; }

void TgtSVGEngine::BeginPage()
{
    page_ = nullptr;
    pageText_.clear();
    if (Preferences().OutputToUserStream) {
        if (!UserStream)
            throw Error("The SVG pages have no output stream");
    } else {
        pageName_ = FileName() + std::to_string(CurrentPage()) + "." + FileExtension;
        page_ = &CreateOutputFile(pageName_);
    }
    const TgtPageSettings& settings = PageList()[static_cast<std::size_t>(CurrentPage() - 1)]->Settings;
    // Declared as UTF-8 and in the SVG namespace, so that browsers, librsvg and editors show it.
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    Write("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
          "xml:space=\"preserve\" width=\""
        + N(settings.WidthPx()) + "\" height=\"" + N(settings.HeightPx()) + "\">\r\n");
    Write("<title> " + svg::EscapeText(DocInfo.Title) + " </title>\r\n");
    Write("<desc> " + svg::EscapeText(DocInfo.Subject) + " </desc>\r\n");
    patterns_.clear();
    definitions_.clear();
    rotation_ = {};
}

void TgtSVGEngine::EndPage()
{
    if (!patterns_.empty())
        Write("<defs>\r\n" + definitions_ + "\r\n</defs>\r\n");
    Write("</svg>");
    if (Preferences().OutputToUserStream) {
        if (UserStream)
            UserStream->write(pageText_.data(), static_cast<std::streamsize>(pageText_.size()));
        return;
    }
    if (!page_)
        return;
    TgtOutputFile* page = page_;
    page_ = nullptr;
    try {
        page->Write(pageText_);
    } catch (const Error&) {
        OutputFileFailed(pageName_);
    }
    CloseOutputFileLater(*page);
}

void TgtSVGEngine::Element(const char* name, const std::string& attributes)
{
    Write(std::string("<") + name + attributes + " />\r\n");
}

std::string TgtSVGEngine::TakeRotation()
{
    const Rotation r = rotation_;
    rotation_ = {};
    return r.angle == 0 ? std::string() : rotate(r.angle, r.x, r.y);
}

// ---- Text -------------------------------------------------------------------------------------

std::string TgtSVGEngine::TextContent(const std::u16string& line)
{
    if (!Preferences().ActiveHyperLinks)
        return svg::EscapeText(line);
    const std::u16string text = trimmed(line);
    std::string out;
    std::size_t done = 0;  // characters of `line` already written
    int start = 0;
    for (;;) {
        int pos = start;
        std::u16string link = FindLink(text, pos);
        if (link.empty() || pos < 1 || link == u"\r\n")
            break;
        const std::size_t found = link.size();
        if (link.back() == u'&' || link.back() == u'\'' || link.back() == u'<' || link.back() == u'>')
            link.pop_back();
        const std::size_t at = link.empty() ? std::u16string::npos : line.find(link, done);
        if (at != std::u16string::npos) {
            const bool hasScheme = startsWith(link, u"http:") || startsWith(link, u"ftp:");
            const std::u16string href = hasScheme ? link : u"http://" + link;
            out += svg::EscapeText(std::u16string_view(line).substr(done, at - done));
            out += "<a xlink:href=\"" + svg::EscapeAttribute(href) + "\">" + svg::EscapeText(link) + "</a>";
            done = at + link.size();
        }
        start = pos + static_cast<int>(found);
        if (start > static_cast<int>(text.size()))
            break;
    }
    return out + svg::EscapeText(std::u16string_view(line).substr(done));
}

void TgtSVGEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    const std::u16string line = withoutLineEnd(ExpandVariables(item.Lines.front(), true));
    const Size extent = MeasureText(line, item.Font);
    rotation_ = { item.Angle, item.X, item.Y };
    RenderRectangle(
        lumatype::Pen { PS_NULL, 1, clBlack }, item.Brush, item.X, item.Y, item.X + extent.cx, item.Y + extent.cy);

    const lumatype::Font& font = item.Font;
    const int points = std::abs(font.size(PPI()));
    // A right-to-left run starts at its right end; the reader orders and shapes its characters.
    Write("<text x=\"");
    Write(N(item.RightToLeft ? item.X + extent.cx : item.X));
    Write("\" y=\"");
    Write(N(item.Y + points * PPI() / 72.0));
    Write("\"");
    if (item.Angle != 0)
        Write(rotate(item.Angle, item.X, item.Y));
    Write(" style=\"");
    if (item.RightToLeft)
        Write("direction: rtl; unicode-bidi: embed; ");
    if (font.italic)
        Write("font-style: italic; ");
    if (font.bold())
        Write("font-weight: bold; ");
    if (font.name != familyName_) {
        familyName_ = font.name;
        familyAttribute_ = svg::EscapeAttribute(std::string_view(font.name));
    }
    Write("font-family: ");
    Write(familyAttribute_);
    Write("; font-size: ");
    Write(std::to_string(points));
    Write("pt");
    if (font.underline || font.strikeOut) {
        Write("; text-decoration:");
        if (font.underline)
            Write(" underline");
        if (font.strikeOut)
            Write(" line-through");
    }
    Write("; fill: ");
    Write(svg::C(font.color));
    Write("\">");
    Write(TextContent(line));
    Write("</text>\r\n");
}

}  // namespace lumatype
