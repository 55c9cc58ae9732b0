#pragma once
// The PDF writer's setup dialog: fonts and their embedding, encoding, compression, encryption
// with both passwords (each confirmed) and the user permissions, page layout and mode, the hide
// options and the page transition.
#include "app/EngineSetupDlg.h"

#include <array>

namespace lumatype {
class TgtCustomPDFEngine;
}

namespace lumatype::app {

class TPDFSetupDlg : public TEngineSetupDlg {
    Q_OBJECT
public:
    TPDFSetupDlg(TgtCustomPDFEngine& engine, QWidget* parent = nullptr);

protected:
    bool Validate() override;
    void ApplyPages() override;

private:
    TgtCustomPDFEngine& pdf_;
    QCheckBox *activeLinks_, *compress_, *encrypt_, *hideMenuBar_, *hideToolBar_, *hideWindowUI_;
    QComboBox *embedding_, *encoding_, *compressionLevel_, *encryptionLevel_, *pageLayout_, *pageMode_, *transition_;
    QLineEdit *owner_, *ownerConfirm_, *user_, *userConfirm_;
    std::array<QCheckBox*, 8> permissions_ {};
    QSpinBox* duration_;
};

}  // namespace lumatype::app
