#pragma once
// The raster writers' setup dialog (BMP, JPEG, PNG): scaling, and the writer's own options —
// pixel format and monochrome (BMP, JPEG), quality and progressive encoding (JPEG), and PNG's
// advanced page (colour type, pixel dimensions, transparency).
#include "app/EngineSetupDlg.h"

namespace lumatype {
class TgtCustomGraphicsEngine;
}

namespace lumatype::app {

class TImageSetupDlg : public TEngineSetupDlg {
    Q_OBJECT
public:
    TImageSetupDlg(TgtCustomGraphicsEngine& engine, QWidget* parent = nullptr);

protected:
    bool Validate() override;
    void ApplyPages() override;

private:
    TgtCustomGraphicsEngine& image_;
    QDoubleSpinBox *scaleX_, *scaleY_;
    QComboBox* pixelFormat_ = nullptr;
    QCheckBox *monochrome_ = nullptr, *progressive_ = nullptr;
    QSpinBox* quality_ = nullptr;
    // PNG's advanced page.
    QComboBox *colorType_ = nullptr, *unit_ = nullptr;
    QCheckBox *dimensions_ = nullptr, *transparency_ = nullptr;
    QSpinBox *xPixels_ = nullptr, *yPixels_ = nullptr, *alpha_ = nullptr;
    QLineEdit* transColor_ = nullptr;
};

}  // namespace lumatype::app
