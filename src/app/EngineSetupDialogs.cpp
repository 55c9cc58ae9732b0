#include "app/EngineSetupDialogs.h"

#include "app/ImageSetupDlg.h"
#include "app/Mnemonics.h"
#include "app/PdfSetupDlg.h"
#include "app/SheetSetupDlg.h"
#include "engine/gtCstPlnEng.h"
#include "images/gtCstGfxEng.h"
#include "pdf/gtCstPDFEng.h"
#include "sheets/gtCstSpdEng.h"

#include <QCheckBox>
#include <QFormLayout>

namespace lumatype::app {
namespace {

// The pages every writer shares, plus active hyperlinks for the page-based writers (SVG).
class TDocumentSetupDlg : public TEngineSetupDlg {
public:
    TDocumentSetupDlg(TgtCustomDocumentEngine& engine, QWidget* parent)
        : TEngineSetupDlg(engine, "Setup", parent)
    {
        if (auto* prefs = dynamic_cast<TgtPlainSheetPreferences*>(&engine.Preferences()))
            links_ = AddCheck(AddPage("&Links"), "ActiveHyperLinks", "Active &hyperlinks", prefs->ActiveHyperLinks);
    }

protected:
    void ApplyPages() override
    {
        if (auto* prefs = dynamic_cast<TgtPlainSheetPreferences*>(&engine_.Preferences()); prefs && links_)
            prefs->ActiveHyperLinks = links_->isChecked();
    }

private:
    QCheckBox* links_ = nullptr;
};

}  // namespace

std::unique_ptr<TEngineSetupDlg> MakeEngineSetupDialog(TgtCustomDocumentEngine& engine, QWidget* parent)
{
    std::unique_ptr<TEngineSetupDlg> dialog;
    if (auto* pdf = dynamic_cast<TgtCustomPDFEngine*>(&engine))
        dialog = std::make_unique<TPDFSetupDlg>(*pdf, parent);
    else if (auto* sheet = dynamic_cast<TgtCustomSpreadSheetEngine*>(&engine))
        dialog = std::make_unique<TSheetSetupDlg>(*sheet, parent);
    else if (auto* image = dynamic_cast<TgtCustomGraphicsEngine*>(&engine))
        dialog = std::make_unique<TImageSetupDlg>(*image, parent);
    else
        dialog = std::make_unique<TDocumentSetupDlg>(engine, parent);
    // The shared pages and each writer's own share letters: each reaches one control.
    MakeMnemonicsUnique(*dialog);
    return dialog;
}

TgtModalResult ShowEngineSetupDialog(TgtCustomDocumentEngine& engine, QWidget* parent)
{
    auto dialog = MakeEngineSetupDialog(engine, parent);
    dialog->setObjectName("EngineSetupDialog");
    return dialog->exec() == QDialog::Accepted ? TgtModalResult::mrOK : TgtModalResult::mrCancel;
}

}  // namespace lumatype::app
