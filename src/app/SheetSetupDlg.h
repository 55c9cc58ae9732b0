#pragma once
// The spreadsheet writers' setup dialog (Excel, Lotus 1-2-3, Quattro Pro): the cell options and
// layout tuning every spreadsheet writer shares, and Excel's worksheet options.
#include "app/EngineSetupDlg.h"

namespace lumatype {
class TgtCustomSpreadSheetEngine;
}

namespace lumatype::app {

class TSheetSetupDlg : public TEngineSetupDlg {
    Q_OBJECT
public:
    TSheetSetupDlg(TgtCustomSpreadSheetEngine& engine, QWidget* parent = nullptr);

protected:
    void ApplyPages() override;

private:
    TgtCustomSpreadSheetEngine& sheet_;
    QCheckBox *autoFormat_, *alignment_, *multiPass_, *wordWrap_, *defaultPalette_, *continuous_;
    QSpinBox *columnSpacing_, *rowSpacing_;
    QDoubleSpinBox *scaleX_, *scaleY_;
    // Excel only (null for the other writers).
    QSpinBox* pagesPerSheet_ = nullptr;
    QCheckBox *gridLines_ = nullptr, *pageMargins_ = nullptr;
};

}  // namespace lumatype::app
