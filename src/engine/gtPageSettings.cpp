/*
 * Maps paper sizes to portrait inches and keeps a page's size in pixels. SetPaperSize converts the
 * inches with the ppi given at construction and swaps them for landscape. SetOrientation swaps the
 * stored sizes only on a real change. SetWidth and SetHeight convert from the user unit with
 * UnitFactor and turn the paper Custom. The constructor starts from A4 through SetPaperSize, so a
 * new object already holds pixel sizes.
 */
#include "engine/gtPageSettings.h"

#include <utility>

namespace lumatype {

PaperInches PaperSizeInches(TgtPaperSize size)
{
    using P = TgtPaperSize;
    switch (size) {
    case P::Letter:
    case P::LetterSmall:
    case P::Note:
        return { 8.5, 11 };
    case P::Tabloid:
        return { 11, 17 };
    case P::Ledger:
        return { 17, 11 };
    case P::Legal:
        return { 8.5, 14 };
    case P::Statement:
        return { 5.5, 8.5 };
    case P::Executive:
        return { 7.25, 10.5 };
    case P::A3:
        return { 11.6929, 16.5354 };
    case P::A4:
    case P::A4Small:
        return { 8.2677, 11.6929 };
    case P::A5:
        return { 5.8267, 8.2677 };
    case P::B4:
    case P::EnvB4:
    case P::ISOB4:
        return { 9.8425, 13.8976 };
    case P::B5:
    case P::EnvB5:
        return { 6.9291, 9.8425 };
    case P::Folio:
        return { 8.5, 13 };
    case P::Quarto:
        return { 8.4645, 10.8267 };
    case P::ps10X14:
        return { 10, 14 };
    case P::ps11X17:
        return { 10, 17 };
    case P::Env10:
        return { 4.125, 9.5 };
    case P::Env11:
        return { 4.5, 10.375 };
    case P::Env12:
        return { 4.75, 11 };
    case P::Env14:
        return { 5, 11.5 };
    case P::CSheet:
        return { 17, 22 };
    case P::DSheet:
        return { 22, 34 };
    case P::ESheet:
        return { 34, 44 };
    case P::EnvDL:
        return { 4.3307, 8.6614 };
    case P::EnvC5:
        return { 6.3779, 9.0157 };
    case P::EnvC3:
        return { 12.7559, 18.0314 };
    case P::EnvC4:
        return { 9.1057, 12.7559 };
    case P::EnvC6:
        return { 4.4881, 6.3779 };
    case P::EnvC65:
        return { 4.4881, 9.0157 };
    case P::EnvB6:
        return { 6.9291, 4.9212 };
    case P::EnvItaly:
        return { 4.3307, 9.0551 };
    case P::EnvMonarch:
        return { 3.875, 7.5 };
    case P::EnvPersonal:
        return { 3.625, 6.5 };
    case P::FanfoldUS:
        return { 14.875, 11 };
    case P::FanfoldStdGerman:
        return { 8.5, 12 };
    case P::Custom:
        break;
    }
    // Custom, and any value not listed above, falls through to {0, 0}.
    return { 0, 0 };
}

TgtPageSettings::TgtPageSettings(int ppi)
    : ppi_(ppi)
{
    // orientation_ is already portrait from its initializer here, so at 96 ppi A4 gives about
    // 793.7 × 1122.5 pixels.
    SetPaperSize(TgtPaperSize::A4);
}

void TgtPageSettings::SetPaperSize(TgtPaperSize size)
{
    paperSize_ = size;
    // Custom keeps the current width and height, so a size typed through SetWidth or SetHeight
    // survives choosing Custom again.
    if (size == TgtPaperSize::Custom)
        return;
    PaperInches in = PaperSizeInches(size);
    // Example: Letter at 96 ppi gives 816 × 1056, and in landscape the swap below makes it 1056 ×
    // 816.
    width_ = in.width * ppi_;
    height_ = in.height * ppi_;
    if (orientation_ == poLandscape)
        std::swap(width_, height_);
}

void TgtPageSettings::SetOrientation(TgtPageOrientation o)
{
    // Setting the orientation it already has leaves the sizes alone; only a change swaps them.
    if (o != orientation_)
        std::swap(width_, height_);
    orientation_ = o;
}

void TgtPageSettings::SetWidth(double v)
{
    // UnitFactor is pixels per user unit: with 96, SetWidth(8.5) stores 816 pixels.
    width_ = v * UnitFactor;
    paperSize_ = TgtPaperSize::Custom;
}

void TgtPageSettings::SetHeight(double v)
{
    height_ = v * UnitFactor;
    paperSize_ = TgtPaperSize::Custom;
}

}  // namespace lumatype
