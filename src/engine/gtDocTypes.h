#pragma once
// The small settings objects an engine publishes and its items copy: document information,
// text effects, page and paragraph borders, frames around boxes and images, image settings,
// and the paragraph and table settings of the direct drawing operations.
#include "platform/Color.h"
#include "platform/DrawingTools.h"

#include <cstdint>
#include <string>

namespace lumatype {

struct TgtDocInfo {
    std::u16string Author, Subject, Creator, Title, Keywords;
    bool operator==(const TgtDocInfo&) const = default;
};

enum class TgtTextRenderMode { trmFill, trmStroke, trmFillStroke };
enum class TgtTextRise { trNormal, trSuperscript, trSubscript };

struct TgtTextEffects {
    TgtTextRenderMode TextRenderMode = TgtTextRenderMode::trmFill;
    TgtTextRise TextRise = TgtTextRise::trNormal;
    bool operator==(const TgtTextEffects&) const = default;
};

// A border drawn along some sides of a page (or a paragraph).
struct TgtBorder {
    bool DrawLeft = false, DrawRight = false, DrawTop = false, DrawBottom = false;
    lumatype::Color Color = 0;
    std::uint32_t Style = PS_SOLID;
    int Width = 1;
    bool AnySide() const { return DrawLeft || DrawRight || DrawTop || DrawBottom; }
    bool operator==(const TgtBorder&) const = default;
};
using TgtParaBorder = TgtBorder;

// Which sides of a box are framed, and the insets of its content. Insets are kept in the
// measurement unit and read in pixels (multiplied by the engine's UnitFactor).
struct TgtFrame {
    bool IsLeft = true, IsRight = true, IsTop = true, IsBottom = true;
    double LeftInset = 0, TopInset = 0, RightInset = 0, BottomInset = 0;
    double UnitFactor = 1.0;
    double LeftPx() const { return LeftInset * UnitFactor; }
    double TopPx() const { return TopInset * UnitFactor; }
    double RightPx() const { return RightInset * UnitFactor; }
    double BottomPx() const { return BottomInset * UnitFactor; }
    bool operator==(const TgtFrame&) const = default;
};

enum class TgtOutputImageFormat { ifBMP, ifJPEG, ifGIF, ifPNG, ifMetafile, ifCCITT3, ifCCITT4 };
enum class TgtPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

struct TgtImageSettings {
    int SourceDPI = 96;
    TgtOutputImageFormat OutputImageFormat = TgtOutputImageFormat::ifBMP;
    TgtPixelFormat ImagePixelFormat = TgtPixelFormat::pf24bit;
    int JPEGQuality = 100;  // 1..100
    // Placement of an image in its rectangle.
    bool Center = false, ActualSize = false, Stretch = false, Transparent = false, KeepAspectRatio = false,
         DrawFrame = false;
    int Rotation = 0;  // degrees, for the raster writers
    bool operator==(const TgtImageSettings&) const = default;
};

// How paragraphs are laid out. Lengths are stored in pixels together with the engine's unit
// factor; the accessors speak the measurement unit, the *Px ones pixels.
class TgtTextFormatting {
public:
    double UnitFactor = 1.0;
    double LineSpacing = 1.0;    // a factor of the line height
    std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre, 3 justified
    TgtParaBorder Border;

    double SpaceBefore() const { return spaceBefore_ / UnitFactor; }
    double LeftIndent() const { return leftIndent_ / UnitFactor; }
    double RightIndent() const { return rightIndent_ / UnitFactor; }
    double FirstLineIndent() const { return firstLineIndent_ / UnitFactor; }
    void SetSpaceBefore(double v) { spaceBefore_ = v * UnitFactor; }
    void SetLeftIndent(double v) { leftIndent_ = v * UnitFactor; }
    void SetRightIndent(double v) { rightIndent_ = v * UnitFactor; }
    void SetFirstLineIndent(double v) { firstLineIndent_ = v * UnitFactor; }
    double SpaceBeforePx() const { return spaceBefore_; }
    double LeftIndentPx() const { return leftIndent_; }
    double RightIndentPx() const { return rightIndent_; }
    double FirstLineIndentPx() const { return firstLineIndent_; }
    bool operator==(const TgtTextFormatting&) const = default;

private:
    double spaceBefore_ = 0, leftIndent_ = 0, rightIndent_ = 0, firstLineIndent_ = 0;
};

// How tables are laid out: default sizes, cell insets, auto-width columns and a title row.
// Lengths are stored in pixels together with the engine's unit factor.
class TgtTableSettings {
public:
    double UnitFactor = 1.0;
    bool AutoWidth = false;   // cell text is not wrapped and its column widens to fit it
    bool ShowTitles = false;  // a row of column titles opens the table

    double DefaultColumnWidth() const { return columnWidth_ / UnitFactor; }
    double DefaultRowHeight() const { return rowHeight_ / UnitFactor; }
    double TitleHeight() const { return titleHeight_ / UnitFactor; }
    // Cell insets in the order left, top, right, bottom.
    double CellInset(int side) const { return insets_[side & 3] / UnitFactor; }
    void SetDefaultColumnWidth(double v) { columnWidth_ = v * UnitFactor; }
    void SetDefaultRowHeight(double v) { rowHeight_ = v * UnitFactor; }
    void SetTitleHeight(double v) { titleHeight_ = v * UnitFactor; }
    void SetCellInsets(double left, double top, double right, double bottom)
    {
        insets_[0] = left * UnitFactor;
        insets_[1] = top * UnitFactor;
        insets_[2] = right * UnitFactor;
        insets_[3] = bottom * UnitFactor;
    }
    double DefaultColumnWidthPx() const { return columnWidth_; }
    double DefaultRowHeightPx() const { return rowHeight_; }
    double TitleHeightPx() const { return titleHeight_; }
    double CellInsetPx(int side) const { return insets_[side & 3]; }
    void SetDefaultRowHeightPx(double v) { rowHeight_ = v; }
    bool operator==(const TgtTableSettings&) const = default;

private:
    double columnWidth_ = 0, rowHeight_ = 0, titleHeight_ = 0;
    double insets_[4] = { 0, 0, 0, 0 };
};

}  // namespace lumatype
