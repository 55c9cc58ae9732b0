#pragma once
// TgtQuattroProEngine: writes the laid-out cells as a Quattro Pro for Windows notebook (.wb1):
// one sheet, every page below the one before, with its fonts, palette and cell styles.
#include "sheets/gtCstSpdEng.h"

#include <string>

namespace lumatype {

class TgtQuattroProEngine : public TgtCustomSpreadSheetEngine {
public:
    TgtQuattroProEngine();

    static constexpr int kMaxRows = 65536;  // the 16-bit row field
    static constexpr std::size_t kMaxLabelBytes = 250;
    // The file names no code page; LibreOffice reads its text in code page 437 (Gnumeric in
    // ISO 8859-1, which shares only ASCII with it).
    static constexpr int kLabelCodePage = 437;

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void RenderText(TgtTextItem& item) override;

private:
    std::string cells_;
};

}  // namespace lumatype
