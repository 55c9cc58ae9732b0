#include "app/ImageSetupDlg.h"

#include "images/gtBMPEng.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

namespace lumatype::app {

TImageSetupDlg::TImageSetupDlg(TgtCustomGraphicsEngine& engine, QWidget* parent)
    : TEngineSetupDlg(engine, "Image Setup", parent)
    , image_(engine)
{
    QFormLayout* quality = AddPage("&Quality and Scaling");
    scaleX_ = AddDecimal(quality, "ScaleX", "Scale &X :", 0.1, 10, engine.ScaleX);
    scaleY_ = AddDecimal(quality, "ScaleY", "Scale &Y :", 0.1, 10, engine.ScaleY);
    if (auto* bmp = dynamic_cast<TgtBMPEngine*>(&engine)) {
        pixelFormat_ = AddChoice(quality, "PixelFormat", "&Pixel Format :", PixelFormatNames(), int(bmp->PixelFormat));
        monochrome_ = AddCheck(quality, "Monochrome", "&Monochrome", bmp->Monochrome);
    } else if (auto* jpeg = dynamic_cast<TgtJPEGEngine*>(&engine)) {
        pixelFormat_ = AddChoice(quality, "PixelFormat", "&Pixel Format :", PixelFormatNames(), int(jpeg->PixelFormat));
        monochrome_ = AddCheck(quality, "Monochrome", "&Monochrome", jpeg->Monochrome);
        quality_ = AddNumber(quality, "Quality", "&Quality :", 1, 100, jpeg->Quality);
        progressive_ = AddCheck(quality, "ProgressiveEncoding", "P&rogressive Encoding", jpeg->ProgressiveEncoding);
    } else if (auto* png = dynamic_cast<TgtPNGEngine*>(&engine)) {
        QFormLayout* advanced = AddPage("&Advanced");
        colorType_ = AddChoice(advanced, "ColorType",
            "&Colour Type :", { "Grayscale", "RGB", "RGB with Alpha", "Grayscale with Alpha" }, int(png->ColorType));
        dimensions_ = AddCheck(advanced, "PixelDimensions", "Pixel &Dimensions", png->PixelDimensions.Enabled);
        const int most = std::numeric_limits<int>::max();
        xPixels_ = AddNumber(
            advanced, "XPixelsPerUnit", "&X Pixels per Unit :", 1, most, int(png->PixelDimensions.XPixelsPerUnit));
        yPixels_ = AddNumber(
            advanced, "YPixelsPerUnit", "&Y Pixels per Unit :", 1, most, int(png->PixelDimensions.YPixelsPerUnit));
        unit_ = AddChoice(
            advanced, "UnitSpecifier", "&Unit :", { "None", "Metre" }, int(png->PixelDimensions.UnitSpecifier));
        transparency_ = AddCheck(advanced, "Transparency", "&Transparency", png->Transparency.Enabled());
        alpha_ = AddNumber(advanced, "ImageAlpha", "Image &Alpha (%) :", 0, 100, png->Transparency.ImageAlpha());
        transColor_ = AddText(
            advanced, "TransColor", "Transparency C&olour (#rrggbb) :", ColorName(png->Transparency.TransColor));
    }
}

bool TImageSetupDlg::Validate()
{
    if (transColor_ && !QColor(transColor_->text()).isValid()) {
        Warn("\"" + transColor_->text() + "\" is not a colour: give it as #rrggbb.");
        transColor_->setFocus();
        return false;
    }
    return true;
}

void TImageSetupDlg::ApplyPages()
{
    image_.ScaleX = scaleX_->value();
    image_.ScaleY = scaleY_->value();
    if (auto* bmp = dynamic_cast<TgtBMPEngine*>(&image_)) {
        bmp->PixelFormat = TgtPixelFormat(pixelFormat_->currentIndex());
        bmp->Monochrome = monochrome_->isChecked();
    } else if (auto* jpeg = dynamic_cast<TgtJPEGEngine*>(&image_)) {
        jpeg->PixelFormat = TgtPixelFormat(pixelFormat_->currentIndex());
        jpeg->Monochrome = monochrome_->isChecked();
        jpeg->Quality = quality_->value();
        jpeg->ProgressiveEncoding = progressive_->isChecked();
    } else if (auto* png = dynamic_cast<TgtPNGEngine*>(&image_)) {
        png->ColorType = TgtPNGColorType(colorType_->currentIndex());
        png->PixelDimensions.Enabled = dimensions_->isChecked();
        png->PixelDimensions.XPixelsPerUnit = std::uint32_t(xPixels_->value());
        png->PixelDimensions.YPixelsPerUnit = std::uint32_t(yPixels_->value());
        png->PixelDimensions.UnitSpecifier = TgtPNGUnitSpecifier(unit_->currentIndex());
        png->Transparency.SetEnabled(transparency_->isChecked());
        png->Transparency.SetImageAlpha(alpha_->value());
        const QColor c(transColor_->text());
        png->Transparency.TransColor = RGBColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
    }
}

}  // namespace lumatype::app
