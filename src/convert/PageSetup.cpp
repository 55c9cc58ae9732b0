#include "convert/PageSetup.h"

#include "platform/Error.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>

namespace lumatype {
namespace {

const char* kSection = "ComponentPrinter";

// Lengths are stored in hundredths of a millimetre.
int hundredths(double mm) { return int(std::lround(mm * 100)); }

}  // namespace

Rect PageSetup::TextAreaPx(int ppi) const { return TextAreaOn(PageWidthPx(ppi), PageHeightPx(ppi), ppi); }

Rect PageSetup::TextAreaOn(double pageWidthPx, double pageHeightPx, int ppi) const
{
    auto at = [ppi](double mm) { return mm / 25.4 * ppi; };
    return { int(std::lround(at(marginLeftMm))), int(std::lround(at(marginTopMm))),
        int(std::lround(pageWidthPx - at(marginRightMm))), int(std::lround(pageHeightPx - at(marginBottomMm))) };
}

double PageSetup::PageWidthPx(int ppi) const { return PageWidthMm() / 25.4 * ppi; }

double PageSetup::PageHeightPx(int ppi) const { return PageHeightMm() / 25.4 * ppi; }

bool PageSetup::Fits() const
{
    return marginLeftMm >= 0 && marginTopMm >= 0 && marginRightMm >= 0 && marginBottomMm >= 0
        && marginLeftMm + marginRightMm < PageWidthMm() && marginTopMm + marginBottomMm < PageHeightMm();
}

std::optional<PageSetup> PageSetup::Read(const IniFile& properties, const PageSetup& defaults)
{
    if (!properties.SectionExists(kSection))
        return std::nullopt;
    PageSetup s = defaults;
    const int width = properties.ReadInteger(kSection, "Paper Width", 0);
    const int height = properties.ReadInteger(kSection, "Paper Height", 0);
    if (width > 0 && height > 0) {
        s.paper = properties.ReadString(kSection, "Paper", "");
        s.paperWidthMm = std::min(width, height) / 100.0;
        s.paperHeightMm = std::max(width, height) / 100.0;
    }
    s.landscape = properties.ReadInteger(kSection, "Orientation", defaults.landscape ? 1 : 0) == 1;
    auto margin = [&](const char* name, double fallback) {
        const int v = properties.ReadInteger(kSection, name, -1);
        return v >= 0 ? v / 100.0 : fallback;
    };
    s.marginLeftMm = margin("Margin Left", defaults.marginLeftMm);
    s.marginTopMm = margin("Margin Top", defaults.marginTopMm);
    s.marginRightMm = margin("Margin Right", defaults.marginRightMm);
    s.marginBottomMm = margin("Margin Bottom", defaults.marginBottomMm);
    if (!s.Fits()) {
        s.marginLeftMm = defaults.marginLeftMm;
        s.marginTopMm = defaults.marginTopMm;
        s.marginRightMm = defaults.marginRightMm;
        s.marginBottomMm = defaults.marginBottomMm;
    }
    return s;
}

std::optional<PageSetup> PageSetup::Read(const IniFile& properties) { return Read(properties, PageSetup {}); }

void PageSetup::Write(IniFile& properties) const
{
    properties.BeginUpdate();
    properties.WriteString(kSection, "Paper", paper);
    properties.WriteInteger(kSection, "Paper Width", hundredths(paperWidthMm));
    properties.WriteInteger(kSection, "Paper Height", hundredths(paperHeightMm));
    properties.WriteInteger(kSection, "Orientation", landscape ? 1 : 0);
    properties.WriteInteger(kSection, "Margin Left", hundredths(marginLeftMm));
    properties.WriteInteger(kSection, "Margin Top", hundredths(marginTopMm));
    properties.WriteInteger(kSection, "Margin Right", hundredths(marginRightMm));
    properties.WriteInteger(kSection, "Margin Bottom", hundredths(marginBottomMm));
    properties.EndUpdate();
}

std::optional<std::pair<int, int>> ExplicitTextArea(const IniFile& options)
{
    int right = 0, bottom = 0;
    if (IniFile::ParseInteger(options.ReadString("General", "PDF Page Width", ""), right)
        && IniFile::ParseInteger(options.ReadString("General", "PDF Page Height", ""), bottom))
        return std::make_pair(right, bottom);
    return std::nullopt;
}

std::string ExplicitTextAreaProblem(int right, int bottom, double pageWidthPx, double pageHeightPx)
{
    const int pageWidth = int(std::floor(pageWidthPx)), pageHeight = int(std::floor(pageHeightPx));
    if (right > kExplicitOrigin && bottom > kExplicitOrigin && right <= pageWidth && bottom <= pageHeight)
        return {};
    return "The PDF text area of Options, Advanced (from 25, 25 to PDF Page Width " + std::to_string(right)
        + " px and PDF Page Height " + std::to_string(bottom) + " px) does not fit the page of "
        + std::to_string(pageWidth) + " x " + std::to_string(pageHeight)
        + " px: make it smaller, or let the text area follow the page";
}

Rect PagedTextArea(const PageSetup& setup, const IniFile& options, bool explicitAllowed, double pageWidthPx,
    double pageHeightPx, int ppi)
{
    if (const auto area = explicitAllowed ? ExplicitTextArea(options) : std::nullopt) {
        const auto [right, bottom] = *area;
        const std::string problem = ExplicitTextAreaProblem(right, bottom, pageWidthPx, pageHeightPx);
        if (!problem.empty())
            throw Error(problem);
        return { kExplicitOrigin, kExplicitOrigin, right, bottom };
    }
    // The page setup's margins on the engine's page (its size may come from a setup dialog).
    return setup.TextAreaOn(pageWidthPx, pageHeightPx, ppi);
}

}  // namespace lumatype
