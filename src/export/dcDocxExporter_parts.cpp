// The parts of the Word package around the document's body: styles, settings, header and
// footer, core properties, content types and relationships.
#include "export/dcDocxExporter.h"

#include "office/XmlText.h"

namespace lumatype {
namespace {

// Every part starts with this declaration and is written as UTF-8.
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The w and r namespaces for each root element that holds w: elements; r carries the r:id
// references written in sectionProperties.
constexpr const char* kWordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string attr(std::string_view name, std::string_view value)
{
    // Example: attr("w:ascii", "Courier New") gives a leading blank and w:ascii="Courier New",
    // with the value escaped by XmlText.
    return " " + std::string(name) + "=\"" + XmlText(value) + "\"";
}

std::string val(std::string_view element, long value)
{
    // Example: val("w:sz", 20) gives <w:sz w:val="20"/>.
    return "<" + std::string(element) + " w:val=\"" + std::to_string(value) + "\"/>";
}

// The region of an East Asian language tag, as the word processor names its languages.
std::string eastAsianLanguage(std::string_view tag)
{
    // Bare ja and ko get their region added, while zh is accepted only when it already carries its
    // region. Any other tag, plain zh included, gives an empty string, and stylesPart then writes
    // no East Asian language.
    if (tag == "ja")
        return "ja-JP";
    if (tag == "ko")
        return "ko-KR";
    if (tag == "zh-CN" || tag == "zh-TW")
        return std::string(tag);
    return {};
}

}  // namespace

std::string TDCDocxExporter::stylesPart()
{
    // The document defaults take the base look, so text outside any character style gets its font
    // and size.
    const TDCRunLook base = baseLook();
    auto fonts = [&](const std::string& font) {
        // Each font is named for all four script slots; the East Asian and complex-script faces
        // are derived from the same font name by eastAsianFace and complexFace.
        return "<w:rFonts" + attr("w:ascii", font) + attr("w:hAnsi", font) + attr("w:eastAsia", eastAsianFace(font))
            + attr("w:cs", complexFace(font)) + "/>";
    };
    std::string out = kXmlHead;
    out += "<w:styles ";
    out += kWordNs;
    // Word sizes are in half-points, so a 10 pt font gives w:sz 20; the 2L factor makes the
    // product a long, matching val's parameter.
    out += "><w:docDefaults><w:rPrDefault><w:rPr>" + fonts(base.font) + val("w:sz", 2L * base.size)
        + val("w:szCs", 2L * base.size);
    const std::string eastAsia = eastAsianLanguage(language());
    if (!eastAsia.empty())
        out += "<w:lang w:eastAsia=\"" + eastAsia + "\"/>";
    // Spacing before and after each paragraph is zero, and line spacing is auto at 240 (single),
    // so consecutive source lines have no gaps between them.
    out += "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
           "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
           "</w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
           "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
           "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/></w:style>";
    // Style ids L1, L2 … match the rStyle that writeRun emits for looks 0, 1 …, and each style's
    // display name is Code 1, Code 2 ….
    for (size_t i = 0; i < looks().size(); ++i) {
        const TDCRunLook& look = looks()[i];
        const std::string n = std::to_string(i + 1);
        out += "<w:style w:type=\"character\" w:customStyle=\"1\" w:styleId=\"L" + n + "\"><w:name w:val=\"Code " + n
            + "\"/><w:rPr>" + fonts(look.font);
        if (look.bold)
            out += "<w:b/><w:bCs/>";
        if (look.italic)
            out += "<w:i/><w:iCs/>";
        if (look.strikeOut)
            out += "<w:strike/>";
        out += "<w:color w:val=\"" + hexColor(look.color) + "\"/>" + val("w:sz", 2L * look.size)
            + val("w:szCs", 2L * look.size);
        if (look.underline)
            out += "<w:u w:val=\"single\"/>";
        if (look.hasBack)
            out += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + hexColor(look.back) + "\"/>";
        out += "</w:rPr></w:style>";
    }
    out += "</w:styles>";
    return out;
}

std::string TDCDocxExporter::settingsPart()
{
    std::string out = kXmlHead;
    out += "<w:settings ";
    out += kWordNs;
    out += ">";
    // Without this flag the w:background written by startBody would not be shown; it is added
    // under the same non-white test.
    if (pageColor() != clWhite)
        out += "<w:displayBackgroundShape/>";
    // The default tab stop is in twips, a twentieth of a point.
    out += val("w:defaultTabStop", tabStopTwips());
    out += "<w:characterSpacingControl w:val=\"doNotCompress\"/><w:compat><w:compatSetting "
           "w:name=\"compatibilityMode\" "
           "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>";
    return out;
}

std::string TDCDocxExporter::sectionProperties(bool header, bool footer) const
{
    const TDCOfficeSetup& s = setup();
    std::string out = "<w:sectPr>";
    // These r:id values must equal the Ids that documentRelsPart gives the header and footer
    // relationships.
    if (header)
        out += "<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>";
    if (footer)
        out += "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>";
    // Width, height and margins are converted from millimetres by twips. Landscape only adds the
    // orientation attribute; the width and height are written exactly as the setup holds them.
    out += "<w:pgSz w:w=\"" + std::to_string(twips(s.pageWidthMm)) + "\" w:h=\"" + std::to_string(twips(s.pageHeightMm))
        + "\"" + (s.landscape ? " w:orient=\"landscape\"" : "") + "/>";
    // The header and footer sit in the middle of their margins.
    out += "<w:pgMar w:top=\"" + std::to_string(twips(s.marginTopMm)) + "\" w:right=\""
        + std::to_string(twips(s.marginRightMm)) + "\" w:bottom=\"" + std::to_string(twips(s.marginBottomMm))
        + "\" w:left=\"" + std::to_string(twips(s.marginLeftMm)) + "\" w:header=\""
        + std::to_string(twips(s.marginTopMm / 2)) + "\" w:footer=\"" + std::to_string(twips(s.marginBottomMm / 2))
        + "\" w:gutter=\"0\"/>";
    // Line numbering counts every line, continuing through the whole document without restarting.
    if (s.lineNumbers)
        out += "<w:lnNumType w:countBy=\"1\" w:restart=\"continuous\"/>";
    out += "</w:sectPr>";
    return out;
}

std::string TDCDocxExporter::bandPart(const TDCBandParts& band, bool header)
{
    const TDCOfficeSetup& s = setup();
    const std::string runLook = "<w:rPr><w:rFonts" + attr("w:ascii", s.bandFont) + attr("w:hAnsi", s.bandFont)
        + attr("w:eastAsia", eastAsianFace(s.bandFont)) + attr("w:cs", complexFace(s.bandFont)) + "/>"
        + val("w:sz", 2L * s.bandSize) + val("w:szCs", 2L * s.bandSize) + "</w:rPr>";
    // Both tab stops derive from the text width: for a width of 9000 twips the centre stop sits at
    // 4500 and the right stop at 9000.
    const long width = textWidthTwips();
    std::string out = kXmlHead;
    out += header ? "<w:hdr " : "<w:ftr ";
    out += kWordNs;
    // Left, centre and right parts on one line: a centred and a right tab stop between them.
    // The format's line numbering counts the text's lines only.
    out += "><w:p><w:pPr><w:suppressLineNumbers/><w:tabs><w:tab w:val=\"center\" w:pos=\"" + std::to_string(width / 2)
        + "\"/><w:tab w:val=\"right\" w:pos=\"" + std::to_string(width) + "\"/></w:tabs>" + runLook + "</w:pPr>";
    // Each part after the first is preceded by a tab run, which moves it to the next stop. A band
    // with a single part therefore stays at the left.
    for (size_t part = 0; part < band.size(); ++part) {
        if (part > 0)
            out += "<w:r>" + runLook + "<w:tab/></w:r>";
        for (const TDCBandPiece& piece : band[part]) {
            if (piece.kind == TDCBandPiece::Text) {
                // Band text keeps its blanks with xml:space preserve, so a separator such as " of
                // " is not trimmed at its ends.
                out += "<w:r>" + runLook + "<w:t xml:space=\"preserve\">";
                appendEscaped(out, piece.text);
                out += "</w:t></w:r>";
            } else {
                // Every piece that is not text becomes a field: PageNumber gives PAGE, and any
                // other kind gives NUMPAGES. The 1 inside is only the displayed value until the
                // reader updates the field.
                const char* field = piece.kind == TDCBandPiece::PageNumber ? " PAGE " : " NUMPAGES ";
                out += std::string("<w:fldSimple w:instr=\"") + field + "\"><w:r>" + runLook
                    + "<w:t>1</w:t></w:r></w:fldSimple>";
            }
        }
    }
    out += header ? "</w:p></w:hdr>" : "</w:p></w:ftr>";
    return out;
}

std::string TDCDocxExporter::corePart()
{
    std::string out = kXmlHead;
    out += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    // Title and author are written only when set, but the part itself is always added, since
    // _rels/.rels always points to it.
    if (!setup().title.empty()) {
        out += "<dc:title>";
        appendEscaped(out, setup().title);
        out += "</dc:title>";
    }
    if (!setup().author.empty()) {
        out += "<dc:creator>";
        appendEscaped(out, setup().author);
        out += "</dc:creator>";
    }
    out += "</cp:coreProperties>";
    return out;
}

std::string TDCDocxExporter::contentTypesPart(bool header, bool footer) const
{
    // The shared prefix of the WordprocessingML content types.
    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    auto part = [](const std::string& name, const std::string& type) {
        return "<Override PartName=\"" + name + "\" ContentType=\"" + type + "\"/>";
    };
    std::string out = kXmlHead;
    // The two defaults cover every .rels and .xml part; the overrides give the main parts their
    // specific types.
    out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    out += part("/word/document.xml", wml + "document.main+xml");
    out += part("/word/styles.xml", wml + "styles+xml");
    out += part("/word/settings.xml", wml + "settings+xml");
    // The header and footer overrides follow the same flags as the parts that writePackage adds.
    if (header)
        out += part("/word/header1.xml", wml + "header+xml");
    if (footer)
        out += part("/word/footer1.xml", wml + "footer+xml");
    out += part("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    out += "</Types>";
    return out;
}

std::string TDCDocxExporter::documentRelsPart(bool header, bool footer) const
{
    // Relationship targets are relative to the word folder, where document.xml lives.
    const std::string kind = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    auto rel = [&](const char* id, const char* type, const char* target) {
        return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kind + type + "\" Target=\"" + target + "\"/>";
    };
    std::string out = kXmlHead;
    out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // The styles and settings relationships are written every time, because writePackage always
    // adds both parts.
    out += rel("rIdStyles", "styles", "styles.xml");
    out += rel("rIdSettings", "settings", "settings.xml");
    // rIdHeader and rIdFooter must equal the r:id values written by sectionProperties, and their
    // targets must match the part names used in writePackage.
    if (header)
        out += rel("rIdHeader", "header", "header1.xml");
    if (footer)
        out += rel("rIdFooter", "footer", "footer1.xml");
    out += "</Relationships>";
    return out;
}

}  // namespace lumatype
