/*
 * Builds the WordprocessingML body of the Word export as runs arrive, then packages it together
 * with the other parts. writeRun and writeLineBreak append to body_: startBody writes the
 * document's opening on first use, and lineOpen_ tracks whether the current line's paragraph is
 * open. documentPart closes the last paragraph, adds the section properties and moves body_ out.
 * writePackage calls it once, after all text has been written, and zips every part to the stream.
 */
#include "export/dcDocxExporter.h"

#include "office/ZipPackage.h"

namespace lumatype {

TDCDocxExporter::TDCDocxExporter(std::ostream& stream, TDCOfficeSetup setup)
    : TDCOfficeExporter(stream, std::move(setup))
{
}

namespace {

// Whether a piece of a run needs its blanks kept explicitly (a reader trims them at its ends).
bool needsPreserve(std::string_view piece)
{
    // Only non-empty pieces are passed here, because front and back need a character. Example: "a
    // b" needs preserve for its double blank, while "ab" does not.
    return piece.front() == ' ' || piece.back() == ' ' || piece.find("  ") != std::string_view::npos;
}

}  // namespace

void TDCDocxExporter::startBody()
{
    // The opening is written only once, whichever of writeRun, writeLineBreak or documentPart
    // reaches it first.
    if (started_)
        return;
    started_ = true;
    body_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    // A non-white page colour is written as the document background; settingsPart makes it shown
    // under the same test.
    if (pageColor() != clWhite)
        body_ += "<w:background w:color=\"" + hexColor(pageColor()) + "\"/>";
    body_ += "<w:body>";
}

void TDCDocxExporter::writeRun(int look, std::string_view text)
{
    startBody();
    if (!lineOpen_) {
        body_ += "<w:p>";
        lineOpen_ = true;
    }
    body_ += "<w:r><w:rPr><w:rStyle w:val=\"L";
    // Style ids are 1-based, so look 0 names style L1, which is the id stylesPart gives the first
    // look.
    body_ += std::to_string(look + 1);
    body_ += "\"/></w:rPr>";
    // A tab is an element of its own between the run's texts.
    size_t from = 0;
    while (from < text.size()) {
        const size_t tab = text.find('\t', from);
        // For "a\tb" the pieces are "a" and "b" with one <w:tab/> between them. A leading or
        // doubled tab gives an empty piece, which is skipped so that no empty <w:t> is written.
        const std::string_view piece = text.substr(from, tab == std::string_view::npos ? text.npos : tab - from);
        if (!piece.empty()) {
            body_ += needsPreserve(piece) ? "<w:t xml:space=\"preserve\">" : "<w:t>";
            appendEscaped(body_, piece);
            body_ += "</w:t>";
        }
        if (tab == std::string_view::npos)
            break;
        body_ += "<w:tab/>";
        from = tab + 1;
    }
    body_ += "</w:r>";
}

void TDCDocxExporter::writeLineBreak()
{
    startBody();
    // A break with no run since the last one writes an empty paragraph, so an empty source line
    // still takes a paragraph of its own.
    body_ += lineOpen_ ? "</w:p>" : "<w:p/>";
    lineOpen_ = false;
}

std::string TDCDocxExporter::documentPart()
{
    const bool header = TDCOfficeSetup::HasBand(setup().header);
    const bool footer = TDCOfficeSetup::HasBand(setup().footer);
    // The body is the part: it is finished in place and handed over, never copied.
    startBody();
    // The last line is closed the same way a break would close it: the open paragraph is ended, or
    // an empty one is written if none is open.
    body_ += lineOpen_ ? "</w:p>" : "<w:p/>";
    lineOpen_ = false;
    body_ += sectionProperties(header, footer);
    body_ += "</w:body></w:document>";
    // started_ is reset so that a later startBody writes the opening again.
    started_ = false;
    return std::move(body_);
}

void TDCDocxExporter::writePackage(std::ostream& out)
{
    const bool header = TDCOfficeSetup::HasBand(setup().header);
    const bool footer = TDCOfficeSetup::HasBand(setup().footer);
    // Both flags come from the setup, as they do in documentPart. The content types, relationships
    // and section references follow the same flags as the header and footer parts, so the package
    // names only the parts it holds.
    ZipPackage package;
    package.Add("[Content_Types].xml", contentTypesPart(header, footer));
    package.Add("_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/>"
        "</Relationships>");
    package.Add("word/document.xml", documentPart());
    package.Add("word/_rels/document.xml.rels", documentRelsPart(header, footer));
    package.Add("word/styles.xml", stylesPart());
    package.Add("word/settings.xml", settingsPart());
    // A band is packaged only when HasBand reports content for it; otherwise no part is added.
    if (header)
        package.Add("word/header1.xml", bandPart(setup().header, true));
    if (footer)
        package.Add("word/footer1.xml", bandPart(setup().footer, false));
    package.Add("docProps/core.xml", corePart());
    package.WriteTo(out);
}

}  // namespace lumatype
