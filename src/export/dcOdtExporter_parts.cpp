// The parts of the OpenDocument package around the text: font faces, styles with the page
// layout, header, footer and line numbering, and the meta part.
#include "export/dcOdtExporter.h"

#include "office/XmlText.h"

#include <algorithm>
#include <cstdio>

namespace lumatype {
namespace {

// The styles part's namespace declarations, the same set the content part opens with.
constexpr const char* kNamespaces
    = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
      "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.3\"";

// Two decimals and the unit: 25.4 gives "25.40mm".
std::string mm(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fmm", value);
    return text;
}

// 1440 twips make an inch of 25.4 mm, so 720 twips give "12.70mm".
std::string twipsToMm(long twips) { return mm(twips * 25.4 / 1440.0); }

// A language tag's language and country attributes for East Asian text ("ja" → ja, JP).
std::string asianLanguage(std::string_view tag)
{
    // Only the four tags below get attributes; any other returns an empty string, and the default
    // style then names no East Asian language.
    auto pair = [](const char* language, const char* country) {
        return std::string(" style:language-asian=\"") + language + "\" style:country-asian=\"" + country + "\"";
    };
    if (tag == "ja")
        return pair("ja", "JP");
    if (tag == "ko")
        return pair("ko", "KR");
    if (tag == "zh-CN")
        return pair("zh", "CN");
    if (tag == "zh-TW")
        return pair("zh", "TW");
    return {};
}

}  // namespace

std::string TDCOdtExporter::fontFaces()
{
    // Every base, look and band font is declared with its East Asian and complex faces, each name
    // once and in first-seen order, so every name textProperties writes has a declaration. A face
    // equal to its font is dropped as a duplicate.
    std::vector<std::string> names;
    auto add = [&](const std::string& font) {
        for (const std::string& name : { font, eastAsianFace(font), complexFace(font) })
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    };
    add(baseLook().font);
    for (const TDCRunLook& look : looks())
        add(look.font);
    add(setup().bandFont);
    std::string out = "<office:font-face-decls>";
    for (const std::string& name : names) {
        const std::string escaped = XmlText(name);
        // The escaped name serves as the style name and, quoted with &apos;, as the family, so a
        // name with blanks stays one family.
        out += "<style:font-face style:name=\"" + escaped + "\" svg:font-family=\"&apos;" + escaped + "&apos;\"/>";
    }
    out += "</office:font-face-decls>";
    return out;
}

std::string TDCOdtExporter::textProperties(const std::string& font, int size)
{
    // One size for all three scripts, in whole points: 10 gives "10pt".
    const std::string points = std::to_string(size) + "pt";
    return "style:font-name=\"" + XmlText(font) + "\" style:font-name-asian=\"" + XmlText(eastAsianFace(font))
        + "\" style:font-name-complex=\"" + XmlText(complexFace(font)) + "\" fo:font-size=\"" + points
        + "\" style:font-size-asian=\"" + points + "\" style:font-size-complex=\"" + points + "\"";
}

std::string TDCOdtExporter::bandContent(const TDCBandParts& band)
{
    // Band parts are joined by tabs that land on the Band style's centre and right stops, giving
    // left, centre and right on one line.
    std::string out = "<text:p text:style-name=\"Band\">";
    bool afterLetter = false;
    for (size_t part = 0; part < band.size(); ++part) {
        if (part > 0) {
            out += "<text:tab/>";
            afterLetter = false;
        }
        for (const TDCBandPiece& piece : band[part]) {
            if (piece.kind == TDCBandPiece::Text) {
                appendKeepingBlanks(out, piece.text, afterLetter);
                continue;
            }
            // The 1 inside each field is only the text shown until the reader computes the page
            // number or count.
            out += piece.kind == TDCBandPiece::PageNumber
                ? "<text:page-number text:select-page=\"current\">1</text:page-number>"
                : "<text:page-count>1</text:page-count>";
            // A field counts as a letter, so a single blank after it stays a plain blank.
            afterLetter = true;
        }
    }
    out += "</text:p>";
    return out;
}

std::string TDCOdtExporter::stylesPart()
{
    const TDCOfficeSetup& s = setup();
    const TDCRunLook base = baseLook();
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles ";
    out += kNamespaces;
    out += ">";
    out += fontFaces();
    // The default paragraph style carries the tab stop spacing, the base font and any East Asian
    // language, which every paragraph inherits.
    out += "<office:styles><style:default-style style:family=\"paragraph\"><style:paragraph-properties "
           "style:tab-stop-distance=\""
        + twipsToMm(tabStopTwips()) + "\"/><style:text-properties " + textProperties(base.font, base.size)
        + asianLanguage(language()) + "/></style:default-style>";
    // Source paragraphs have no top or bottom margin, so source lines follow each other without
    // gaps.
    out += "<style:style style:name=\"Source\" style:display-name=\"Source\" style:family=\"paragraph\">"
           "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\"/></style:style>";
    for (size_t i = 0; i < looks().size(); ++i) {
        const TDCRunLook& look = looks()[i];
        const std::string n = std::to_string(i + 1);
        // Look i becomes Code_20_(i + 1), the name writeRun puts on its spans; look 0 shows as
        // "Code 1".
        out += "<style:style style:name=\"Code_20_" + n + "\" style:display-name=\"Code " + n
            + "\" style:family=\"text\"><style:text-properties " + textProperties(look.font, look.size)
            + " fo:color=\"#" + hexColor(look.color) + "\"";
        if (look.bold)
            out += " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"";
        if (look.italic)
            out += " fo:font-style=\"italic\" style:font-style-asian=\"italic\" style:font-style-complex=\"italic\"";
        if (look.underline)
            out += " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
                   "style:text-underline-color=\"font-color\"";
        if (look.strikeOut)
            out += " style:text-line-through-style=\"solid\"";
        if (look.hasBack)
            out += " fo:background-color=\"#" + hexColor(look.back) + "\"";
        out += "/></style:style>";
    }
    // With line numbers every line is counted, empty ones too; without them a configuration is
    // still written with numbering off.
    if (s.lineNumbers)
        out += "<text:linenumbering-configuration text:number-lines=\"true\" text:offset=\"2.5mm\" "
               "style:num-format=\"1\" text:number-position=\"left\" text:increment=\"1\" "
               "text:count-empty-lines=\"true\" text:count-in-text-boxes=\"false\" text:restart-on-page=\"false\"/>";
    else
        out += "<text:linenumbering-configuration text:number-lines=\"false\" style:num-format=\"1\" "
               "text:number-position=\"left\" text:increment=\"5\"/>";
    out += "</office:styles>";

    // With a header the page margin is half the setup's top margin and the header's spacing a
    // quarter: a 20 mm top margin gives a 10.00mm page margin and 5.00mm below the header. The
    // footer is treated the same at the bottom.
    const bool header = TDCOfficeSetup::HasBand(s.header), footer = TDCOfficeSetup::HasBand(s.footer);
    // The text width places the band tab stops: 9360 twips put the centre stop at 82.55mm and the
    // right stop at 165.10mm.
    const long width = textWidthTwips();
    out += "<office:automatic-styles><style:page-layout style:name=\"Page\"><style:page-layout-properties "
           "fo:page-width=\""
        + mm(s.pageWidthMm) + "\" fo:page-height=\"" + mm(s.pageHeightMm) + "\" style:print-orientation=\""
        + (s.landscape ? "landscape" : "portrait") + "\" fo:margin-top=\""
        + mm(header ? s.marginTopMm / 2 : s.marginTopMm) + "\" fo:margin-bottom=\""
        + mm(footer ? s.marginBottomMm / 2 : s.marginBottomMm) + "\" fo:margin-left=\"" + mm(s.marginLeftMm)
        + "\" fo:margin-right=\"" + mm(s.marginRightMm) + "\"";
    // A page background is written only when it is not white.
    if (pageColor() != clWhite)
        out += " fo:background-color=\"#" + hexColor(pageColor()) + "\"";
    out += "/>";
    // The header's and footer's height (with their spacing) fills the other half of the margin,
    // so the text starts where the setup's margin says.
    if (header)
        out += "<style:header-style><style:header-footer-properties fo:min-height=\"0mm\" fo:margin-bottom=\""
            + mm(s.marginTopMm / 4) + "\" style:dynamic-spacing=\"false\"/></style:header-style>";
    if (footer)
        out += "<style:footer-style><style:header-footer-properties fo:min-height=\"0mm\" fo:margin-top=\""
            + mm(s.marginBottomMm / 4) + "\" style:dynamic-spacing=\"false\"/></style:footer-style>";
    out += "</style:page-layout>";
    // Left, centre and right parts on one line: a centred and a right tab stop between them.
    out += "<style:style style:name=\"Band\" style:family=\"paragraph\"><style:paragraph-properties><style:tab-stops>"
           "<style:tab-stop style:position=\""
        + twipsToMm(width / 2) + "\" style:type=\"center\"/><style:tab-stop style:position=\"" + twipsToMm(width)
        + "\" style:type=\"right\"/></style:tab-stops></style:paragraph-properties><style:text-properties "
        + textProperties(s.bandFont, s.bandSize) + "/></style:style>";
    // The master page Standard uses the Page layout and carries the header and footer bands when
    // they are set.
    out += "</office:automatic-styles><office:master-styles><style:master-page style:name=\"Standard\" "
           "style:page-layout-name=\"Page\">";
    if (header)
        out += "<style:header>" + bandContent(s.header) + "</style:header>";
    if (footer)
        out += "<style:footer>" + bandContent(s.footer) + "</style:footer>";
    out += "</style:master-page></office:master-styles></office:document-styles>";
    return out;
}

std::string TDCOdtExporter::metaPart()
{
    // The generator is always written; the title and author only when set.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.3\"><office:meta>"
                      "<meta:generator>Lumatype</meta:generator>";
    if (!setup().title.empty()) {
        out += "<dc:title>";
        appendEscaped(out, setup().title);
        out += "</dc:title>";
    }
    if (!setup().author.empty()) {
        out += "<meta:initial-creator>";
        appendEscaped(out, setup().author);
        // The author is written both as initial creator and as creator.
        out += "</meta:initial-creator><dc:creator>";
        appendEscaped(out, setup().author);
        out += "</dc:creator>";
    }
    out += "</office:meta></office:document-meta>";
    return out;
}

}  // namespace lumatype
