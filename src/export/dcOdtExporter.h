#pragma once
// TDCOdtExporter: the highlighted text as an OpenDocument text (.odt): content, styles and meta
// parts with their manifest in a zip package whose uncompressed "mimetype" comes first. Each
// look of the text is a named text style ("Code 1" …) that its spans name; each source line is
// a paragraph, its blanks kept as the format's space elements and its tabs as tab elements. The
// page, header and footer (page number and count as fields) and line numbering come from the
// setup, the title and author go into the meta part.
#include "export/dcOfficeExporter.h"

namespace lumatype {

class TDCOdtExporter : public TDCOfficeExporter {
public:
    TDCOdtExporter(std::ostream& stream, TDCOfficeSetup setup);

protected:
    void writeRun(int look, std::string_view text) override;
    void writeLineBreak() override;
    void writePackage(std::ostream& out) override;

private:
    // Text with its blanks and tabs as the format keeps them (white space in a paragraph is
    // otherwise collapsed), into `out`.
    void appendKeepingBlanks(std::string& out, std::string_view text, bool& afterLetter);
    std::string contentPart();
    std::string stylesPart();
    std::string metaPart();
    std::string fontFaces();
    std::string textProperties(const std::string& font, int size);
    std::string bandContent(const TDCBandParts& band);

    // The content part's opening, before the first paragraph.
    void startBody();

    std::string body_;  // the content part so far, the last paragraph open
    bool started_ = false;
    bool lineOpen_ = false;
    bool afterLetter_ = false;  // the line's last character written is no blank or tab
};

}  // namespace lumatype
