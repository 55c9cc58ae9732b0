#pragma once
// TDCDocxExporter: the highlighted text as a Word document (WordprocessingML in a zip package).
// Each look of the text is a character style ("Code 1", "Code 2" …) that its runs name, so a
// user recolours every keyword by changing one style; each source line is a paragraph. The page
// size, margins, header and footer (page number and count as fields) and the format's own line
// numbering come from the setup, the title and author go into the package's core properties.
#include "export/dcOfficeExporter.h"

namespace lumatype {

class TDCDocxExporter : public TDCOfficeExporter {
public:
    TDCDocxExporter(std::ostream& stream, TDCOfficeSetup setup);

protected:
    void writeRun(int look, std::string_view text) override;
    void writeLineBreak() override;
    void writePackage(std::ostream& out) override;

private:
    std::string stylesPart();
    std::string settingsPart();
    std::string documentPart();
    std::string bandPart(const TDCBandParts& band, bool header);
    std::string corePart();
    std::string contentTypesPart(bool header, bool footer) const;
    std::string documentRelsPart(bool header, bool footer) const;
    std::string sectionProperties(bool header, bool footer) const;

    // The document part's opening, before the first paragraph (the page colour is known by then).
    void startBody();

    std::string body_;  // the document part so far, the last paragraph open
    bool started_ = false;
    bool lineOpen_ = false;  // a paragraph of the current line is open
};

}  // namespace lumatype
