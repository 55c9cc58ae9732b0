#pragma once
// The small settings objects an engine publishes and its items copy: document information,
// text effects, page and paragraph borders, frames around boxes and images, image settings.
#include "platform/Color.h"
#include "platform/DrawingTools.h"

#include <string>

namespace lumatype {

struct TgtDocInfo {
    std::u16string Author, Subject, Creator, Title, Keywords;
    bool operator==(const TgtDocInfo&) const = default;
};

// E-mail information the setup dialogs show and keep for the run; the engine never sends mail and
// never stores it.
struct TgtEmailInfo {
    std::u16string Server, Sender, Recipients, Subject, Message, User, Password;
    int Port = 25;
    bool Authentication = false;
    bool operator==(const TgtEmailInfo&) const = default;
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

}  // namespace lumatype
