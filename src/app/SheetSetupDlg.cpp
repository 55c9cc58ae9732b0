#include "app/SheetSetupDlg.h"

#include "sheets/gtCstSpdEng.h"
#include "sheets/gtCstXLSEng.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

namespace lumatype::app {
TSheetSetupDlg::TSheetSetupDlg(TgtCustomSpreadSheetEngine& engine, QWidget* parent)
    : TEngineSetupDlg(engine, "Spreadsheet Setup", parent)
    , sheet_(engine)
{
    const TgtSpreadSheetPreferences& prefs = engine.Preferences();
    QFormLayout* cells = AddPage("&Cells");
    autoFormat_ = AddCheck(cells, "AutoFormatCells", "&AutoFormat Cells", prefs.AutoFormatCells);
    alignment_ = AddCheck(cells, "ApplyAlignment", "Apply A&lignment", prefs.ApplyAlignment);
    multiPass_ = AddCheck(cells, "MultiPass", "&Multiple Passes", prefs.MultiPass);
    wordWrap_ = AddCheck(cells, "WordWrap", "&Word Wrap", prefs.WordWrap);
    defaultPalette_ = AddCheck(cells, "UseDefaultPalette", "Use &Default Palette", prefs.UseDefaultPalette);
    continuous_ = AddCheck(cells, "ContinuousSheet", "Co&ntinuous Sheet", prefs.ContinuousSheet);
    const TgtSheetFormatting& f = engine.Formatting;
    columnSpacing_ = AddNumber(cells, "ColumnSpacing", "C&olumn Spacing (-1: measured) :", -1, 255, f.ColumnSpacing);
    rowSpacing_ = AddNumber(cells, "RowSpacing", "&Row Spacing (-1: measured) :", -1, 255, f.RowSpacing);
    scaleX_ = AddDecimal(cells, "ScaleX", "Scale &X :", 0.1, 10, f.ScaleX);
    scaleY_ = AddDecimal(cells, "ScaleY", "Scale &Y :", 0.1, 10, f.ScaleY);

    if (auto* excel = dynamic_cast<TgtExcelPreferences*>(&engine.Preferences())) {
        QFormLayout* sheets = AddPage("&Excel");
        pagesPerSheet_ = AddNumber(
            sheets, "PagesPerWorksheet", "&Pages per Worksheet (0: all) :", 0, 10000, excel->PagesPerWorksheet);
        gridLines_ = AddCheck(sheets, "PrintGridLines", "Print &Grid Lines", excel->PrintGridLines);
        pageMargins_ = AddCheck(sheets, "PageMargins", "Page &Margins", excel->PageMargins);
    }
}

void TSheetSetupDlg::ApplyPages()
{
    TgtSpreadSheetPreferences& prefs = sheet_.Preferences();
    prefs.AutoFormatCells = autoFormat_->isChecked();
    prefs.ApplyAlignment = alignment_->isChecked();
    prefs.MultiPass = multiPass_->isChecked();
    prefs.WordWrap = wordWrap_->isChecked();
    prefs.UseDefaultPalette = defaultPalette_->isChecked();
    prefs.ContinuousSheet = continuous_->isChecked();
    TgtSheetFormatting& f = sheet_.Formatting;
    f.ColumnSpacing = std::int16_t(columnSpacing_->value());
    f.RowSpacing = std::int16_t(rowSpacing_->value());
    f.ScaleX = float(scaleX_->value());
    f.ScaleY = float(scaleY_->value());
    if (auto* excel = dynamic_cast<TgtExcelPreferences*>(&sheet_.Preferences()); excel && pagesPerSheet_) {
        excel->PagesPerWorksheet = pagesPerSheet_->value();
        excel->PrintGridLines = gridLines_->isChecked();
        excel->PageMargins = pageMargins_->isChecked();
    }
}

}  // namespace lumatype::app
