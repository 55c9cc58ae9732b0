#pragma once
// The page of every paged export and of printing: paper, orientation and margins as Page Setup
// keeps them in Properties.ini ("ComponentPrinter"). The text area of the PDF, the page images,
// SVG and print alike is the paper in its orientation less the margins, so a preview and an
// export lay out the same pages; Options.ini's "PDF Page Width"/"PDF Page Height", when present,
// still set the PDF's text area explicitly.
#include "platform/Geometry.h"

#include <optional>
#include <string>
#include <utility>

namespace lumatype {

class IniFile;

struct PageSetup {
    // Margins of a page setup nobody has chosen, when no printer tells its printable area.
    static constexpr double kDefaultMarginMm = 10;

    std::string paper = "A4";                        // the paper's name; empty for a size of its own
    double paperWidthMm = 210, paperHeightMm = 297;  // portrait
    bool landscape = false;
    double marginLeftMm = kDefaultMarginMm, marginTopMm = kDefaultMarginMm;
    double marginRightMm = kDefaultMarginMm, marginBottomMm = kDefaultMarginMm;

    // The page in its orientation.
    double PageWidthMm() const { return landscape ? paperHeightMm : paperWidthMm; }
    double PageHeightMm() const { return landscape ? paperWidthMm : paperHeightMm; }
    double PageWidthPx(int ppi) const;
    double PageHeightPx(int ppi) const;
    // The text area in pixels at `ppi` (page coordinates: left, top, right, bottom edges), each
    // edge rounded to a whole pixel as the engines lay text out.
    Rect TextAreaPx(int ppi) const;
    // The same on a page of the size given (pixels at `ppi`).
    Rect TextAreaOn(double pageWidthPx, double pageHeightPx, int ppi) const;

    // True when the margins leave room for text on the paper.
    bool Fits() const;

    // The setup saved in the "ComponentPrinter" section; none when the section is absent. An entry
    // missing or unreadable keeps `defaults`' value; margins that leave no room keep its margins.
    static std::optional<PageSetup> Read(const IniFile& properties, const PageSetup& defaults);
    static std::optional<PageSetup> Read(const IniFile& properties);
    void Write(IniFile& properties) const;
};

// The text area of a paged export on a page of `pageWidthPx` × `pageHeightPx` (pixels at `ppi`):
// the page less the setup's margins, or, when Options.ini holds both "PDF Page Width" and "PDF
// Page Height" as numbers and `explicitAllowed`, 25, 25 to those right and bottom edges. Throws
// lumatype::Error, saying what to change, for an explicit area that leaves the page.
Rect PagedTextArea(const PageSetup& setup, const IniFile& options, bool explicitAllowed, double pageWidthPx,
    double pageHeightPx, int ppi);

// Where an explicit text area starts on the page (pixels from the left and top edges).
inline constexpr int kExplicitOrigin = 25;

// Why an explicit text area to `right`, `bottom` does not fit a page of the size given (pixels);
// empty when it fits.
std::string ExplicitTextAreaProblem(int right, int bottom, double pageWidthPx, double pageHeightPx);

// Options.ini's explicit text area (right and bottom edges in pixels), when both keys hold numbers.
std::optional<std::pair<int, int>> ExplicitTextArea(const IniFile& options);

}  // namespace lumatype
