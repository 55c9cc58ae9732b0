#pragma once
// TgtLotusEngine: writes the laid-out cells as a Lotus 1-2-3 worksheet (.wk1): one sheet, every
// page below the one before, labels and numbers only.
#include "sheets/gtCstSpdEng.h"

#include <string>

namespace lumatype {

class TgtLotusEngine : public TgtCustomSpreadSheetEngine {
public:
    TgtLotusEngine();

    static constexpr int kMaxRows = 65536;  // the 16-bit row field
    static constexpr std::size_t kMaxLabelBytes = 240;
    static constexpr int kLmbcsDefaultCodePage = 850;

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void RenderText(TgtTextItem& item) override;

private:
    std::string cells_;
};

}  // namespace lumatype
