#pragma once
// Page size, orientation and margins of an engine's pages. Lengths are stored in internal
// pixels; the public getters and setters speak the owning engine's measurement unit.
#include <array>

namespace lumatype {

enum class TgtPaperSize {
    Letter,
    LetterSmall,
    Tabloid,
    Ledger,
    Legal,
    Statement,
    Executive,
    A3,
    A4,
    A4Small,
    A5,
    B4,
    B5,
    Folio,
    Quarto,
    ps10X14,
    ps11X17,
    Note,
    Env10,
    Env11,
    Env12,
    Env14,
    CSheet,
    DSheet,
    ESheet,
    EnvDL,
    EnvC5,
    EnvC3,
    EnvC4,
    EnvC6,
    EnvC65,
    EnvB4,
    EnvB5,
    EnvB6,
    EnvItaly,
    EnvMonarch,
    EnvPersonal,
    FanfoldUS,
    FanfoldStdGerman,
    ISOB4,
    Custom
};
inline constexpr int kPaperSizeCount = 41;

enum class TgtPageOrientation { poPortrait, poLandscape };
using enum TgtPageOrientation;

struct PaperInches {
    double width;
    double height;
};
// The portrait size of a paper in inches; Custom has none ({0, 0}).
PaperInches PaperSizeInches(TgtPaperSize size);

class TgtPageSettings {
public:
    // A4 portrait with zero margins at the given screen resolution.
    explicit TgtPageSettings(int ppi = 96);

    // Pixels per user unit; the engine copies its UnitFactor here when its unit changes.
    double UnitFactor = 1.0;

    TgtPaperSize PaperSize() const { return paperSize_; }
    // Sets the size of the paper (in the current orientation); Custom keeps the size.
    void SetPaperSize(TgtPaperSize size);
    TgtPageOrientation Orientation() const { return orientation_; }
    // Changing the orientation swaps width and height.
    void SetOrientation(TgtPageOrientation o);
    int BinNumber = 0;

    // In the measurement unit. Setting Width or Height makes the paper Custom.
    double Width() const { return width_ / UnitFactor; }
    double Height() const { return height_ / UnitFactor; }
    double LeftMargin() const { return left_ / UnitFactor; }
    double RightMargin() const { return right_ / UnitFactor; }
    double TopMargin() const { return top_ / UnitFactor; }
    double BottomMargin() const { return bottom_ / UnitFactor; }
    double HeaderHeight() const { return header_ / UnitFactor; }
    double FooterHeight() const { return footer_ / UnitFactor; }
    void SetWidth(double v);
    void SetHeight(double v);
    void SetLeftMargin(double v) { left_ = v * UnitFactor; }
    void SetRightMargin(double v) { right_ = v * UnitFactor; }
    void SetTopMargin(double v) { top_ = v * UnitFactor; }
    void SetBottomMargin(double v) { bottom_ = v * UnitFactor; }
    void SetHeaderHeight(double v) { header_ = v * UnitFactor; }
    void SetFooterHeight(double v) { footer_ = v * UnitFactor; }

    // The same lengths in internal pixels, for the engine and the writers.
    double WidthPx() const { return width_; }
    double HeightPx() const { return height_; }
    double LeftMarginPx() const { return left_; }
    double RightMarginPx() const { return right_; }
    double TopMarginPx() const { return top_; }
    double BottomMarginPx() const { return bottom_; }
    double HeaderHeightPx() const { return header_; }
    double FooterHeightPx() const { return footer_; }

    bool operator==(const TgtPageSettings&) const = default;

private:
    int ppi_;
    TgtPaperSize paperSize_ = TgtPaperSize::A4;
    TgtPageOrientation orientation_ = poPortrait;
    double width_ = 0, height_ = 0;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, header_ = 0, footer_ = 0;
};

}  // namespace lumatype
