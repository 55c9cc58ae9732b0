/*
 * Builds the content part of an OpenDocument text from the runs and line breaks the base exporter
 * hands over, then packs it with the styles, meta and manifest parts into a zip. Each writeRun
 * opens a Source paragraph when none is open and appends a span named after its look;
 * writeLineBreak closes the paragraph. body_ grows across these calls, and contentPart closes it
 * and moves it out, so writePackage has to run after the last run.
 */
#include "export/dcOdtExporter.h"

#include "office/ZipPackage.h"

namespace lumatype {

TDCOdtExporter::TDCOdtExporter(std::ostream& stream, TDCOfficeSetup setup)
    : TDCOfficeExporter(stream, std::move(setup))
{
}

// afterLetter carries across calls, so a blank at the start of one span after a letter ending the
// previous span stays a plain blank. Example: after "a", three blanks give a blank then <text:s
// text:c="2"/>; a lone blank at a paragraph's start gives <text:s/>.
void TDCOdtExporter::appendKeepingBlanks(std::string& out, std::string_view text, bool& afterLetter)
{
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\t') {
            out += "<text:tab/>";
            afterLetter = false;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            size_t n = 0;
            while (i + n < text.size() && text[i + n] == ' ')
                ++n;
            i += n;
            // A single blank after a letter stays a blank; any other is written as space elements.
            if (afterLetter) {
                out += ' ';
                --n;
            }
            if (n == 1)
                out += "<text:s/>";
            else if (n > 1)
                out += "<text:s text:c=\"" + std::to_string(n) + "\"/>";
            afterLetter = false;
            continue;
        }
        // A piece runs to the next blank or tab, or to the end of the text.
        const size_t end = text.find_first_of(" \t", i);
        const std::string_view piece = text.substr(i, end == std::string_view::npos ? text.npos : end - i);
        appendEscaped(out, piece);
        afterLetter = true;
        i += piece.size();
    }
}

void TDCOdtExporter::startBody()
{
    if (started_)
        return;
    started_ = true;
    // The text's styles and their faces are all in the styles part.
    body_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
             "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
             "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.3\">"
             "<office:body><office:text>";
}

void TDCOdtExporter::writeRun(int look, std::string_view text)
{
    startBody();
    if (!lineOpen_) {
        body_ += "<text:p text:style-name=\"Source\">";
        lineOpen_ = true;
        // afterLetter_ is reset at each paragraph start, so leading blanks become space elements.
        afterLetter_ = false;
    }
    // Look 0 names style Code_20_1, the name stylesPart gives the first look, shown as "Code 1".
    body_ += "<text:span text:style-name=\"Code_20_";
    body_ += std::to_string(look + 1);
    body_ += "\">";
    appendKeepingBlanks(body_, text, afterLetter_);
    body_ += "</text:span>";
}

void TDCOdtExporter::writeLineBreak()
{
    startBody();
    // An empty source line still becomes an empty Source paragraph.
    body_ += lineOpen_ ? "</text:p>" : "<text:p text:style-name=\"Source\"/>";
    lineOpen_ = false;
}

std::string TDCOdtExporter::contentPart()
{
    // The body is the part: it is finished in place and handed over, never copied.
    startBody();
    body_ += lineOpen_ ? "</text:p>" : "<text:p text:style-name=\"Source\"/>";
    lineOpen_ = false;
    body_ += "</office:text></office:body></office:document-content>";
    // started_ is cleared so a later run starts a fresh content part.
    started_ = false;
    return std::move(body_);
}

void TDCOdtExporter::writePackage(std::ostream& out)
{
    // contentPart is taken before the other parts; it closes the last paragraph and ends the body.
    ZipPackage package;
    // First and stored: a reader knows the format from the archive's first bytes.
    package.Add("mimetype", "application/vnd.oasis.opendocument.text", ZipPackage::Stored);
    package.Add("content.xml", contentPart());
    package.Add("styles.xml", stylesPart());
    package.Add("meta.xml", metaPart());
    package.Add("META-INF/manifest.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>");
    package.WriteTo(out);
}

}  // namespace lumatype
