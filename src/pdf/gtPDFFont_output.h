#pragma once
// Writes a document's fonts at its end: font dictionaries, descriptors, composite fonts with
// their code maps, and embedded (or subset) font programs.
#include "pdf/gtCstPDFEng_output.h"
#include "pdf/gtPDFFont.h"

#include <string>
#include <vector>

namespace lumatype::pdf {

struct PdfFontSettings {
    TgtTTFontEmbedding embed = etfNone;
    TgtPDFFontEncoding encoding = feWinAnsiEncoding;
    std::vector<std::string> excludeList;  // font names never embedded
};

// True when the font's program goes into the file.
bool EmbedsProgram(const TgtPDFFont& font, const PdfFontSettings& settings);

// Writes the font (resource name "/F" + index) and everything it refers to.
void WriteFont(PdfOutput& out, TgtPDFFont& font, int index, const PdfFontSettings& settings);

// The Identity-H code map of a composite font (glyph numbers to Unicode codes).
std::string IdentityCMap(const TgtPDFFont& font);

}  // namespace lumatype::pdf
