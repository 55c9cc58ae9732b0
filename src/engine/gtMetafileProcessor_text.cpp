// The metafile interpreter's text records: one text item per record, placed at the top-left of
// its text cell according to the text alignment and the font's angle.
#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "engine/gtMetafileProcessor.h"
#include "engine/gtTextItemPool.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/FontManager.h"

#include <cmath>
#include <numbers>

namespace lumatype {

using namespace emf::records;

namespace {

// Moves the reference point (x, y) to the text cell's top-left for the alignment flags.
// w, h: the text's extent; s: the baseline's distance from the top (font size less descent
// term); a: the angle in radians.
void toTopLeft(int flags, double w, double h, double s, double a, double& x, double& y)
{
    const bool left = flags & taLeft, right = flags & taRight, centre = flags & taCentre;
    const bool top = flags & taTop, bottom = flags & taBottom, baseline = flags & taBaseline;
    auto polar = [&](double dy, double dx) {
        // r = hypot(dy, dx), b = a - arctan(dy / dx); Y += r·sin b; X -= r·cos b.
        const double r = std::hypot(dy, dx);
        const double b = a - std::atan2(dy, dx);
        y += r * std::sin(b);
        x -= r * std::cos(b);
    };
    if (left) {
        if (baseline) {
            y -= s * std::cos(a);
            x -= s * std::sin(a);
        } else if (bottom) {
            y -= h * std::cos(a);
            x -= h * std::sin(a);
        }
    } else if (centre) {
        if (top) {
            y += (w / 2) * std::sin(a);
            x -= (w / 2) * std::cos(a);
        } else if (baseline)
            polar(s, w / 2);
        else if (bottom)
            polar(h, w / 2);
    } else if (right) {
        if (top) {
            y += w * std::sin(a);
            x -= w * std::cos(a);
        } else if (baseline)
            polar(s, w);
        else if (bottom)
            polar(h, w);
    }
}

}  // namespace

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrExtTextOut& t)
{
    if (!textEnabled_ || t.chars == 0)
        return;
    // Characters, with their advances; NUL characters are dropped. Both are written in place
    // into room for every recorded character, and cut to the characters kept.
    std::u16string text;
    std::vector<int>& dx = advances_;
    const std::size_t recorded = t.wide ? t.text16.size() : t.text8.size();  // bounded by the record
    text.resize(recorded);
    dx.resize(recorded);
    const bool pdy = t.options & ETO_PDY;
    const std::size_t step = pdy ? 2 : 1;
    std::size_t kept = 0;
    bool haveAllAdvances = true;
    auto keep = [&](char16_t c, std::size_t i) {
        text[kept] = c;
        if (i * step < t.dx.size()) {
            dx[kept] = t.dx[i * step];
        } else {
            haveAllAdvances = false;
            dx[kept] = 0;
        }
        ++kept;
    };
    if (t.wide) {
        for (std::size_t i = 0; i < t.text16.size(); ++i) {
            char16_t c = t.text16[i];
            // A symbol font's characters recorded in the private-use block count by their low byte.
            if (symbolFont_ && (c & 0xFF00) == 0xF000)
                c &= 0xFF;
            if (c != 0)
                keep(c, i);
        }
    } else {
        const int cp = CharsetCodePage(font_.charset);
        for (std::size_t i = 0; i < t.text8.size(); ++i) {
            const char b = static_cast<char>(t.text8[i]);
            if (b == 0)
                continue;
            std::u16string c = CodePageToUnicode(std::string_view(&b, 1), cp);
            keep(c.empty() ? char16_t(static_cast<unsigned char>(b)) : c[0], i);
        }
    }
    text.resize(kept);
    dx.resize(kept);
    if (text.empty())
        return;

    std::shared_ptr<TgtTextItem> item
        = target_.TextItemPool ? target_.TextItemPool->Take() : std::make_shared<TgtTextItem>();
    item->FromMetafile = true;
    item->RightToLeft = t.options & ETO_RTLREADING;
    item->Font = font_;
    item->Font.color = textColor_;
    const bool scaled = scaledMapping();
    FontManager& fm = FontManager::instance();
    if (haveAllAdvances) {
        const double scale = scaled ? scaleY_ : 1.0;
        item->CharAdvances.resize(dx.size());
        for (std::size_t i = 0; i < dx.size(); ++i)
            item->CharAdvances[i] = dx[i] * xform_.eM11 * scale;
    } else {
        item->CharAdvances.reserve(text.size());
        // The producer left the advances out: the font's own advances stand in.
        for (int a : fm.charAdvances(item->Font, text))
            item->CharAdvances.push_back(a);
    }

    const bool updateCP = (textAlign_ & taUpdate) && UseCurrentPosition;
    PointF ref = updateCP ? transform(curPos_.x, curPos_.y) : transform(t.reference.x, t.reference.y);
    if (updateCP)
        ref.x += runningAdvance_;
    if (t.options & ETO_CLIPPED) {
        item->HasClipRect = true;
        item->ClipRect = transformRect(t.rect);
    }
    item->Angle = static_cast<int>(std::nearbyint(font_.escapement / 10.0));

    const Size extent = fm.measureText(text, item->Font);
    item->MeasuredExtent = extent;
    if (updateCP)
        runningAdvance_ += (textAlign_ & taRight) ? -extent.cx : extent.cx;
    const TextMetrics tm = fm.metrics(item->Font);
    const double size = std::abs(item->Font.size(ppi_));
    const double descentTerm = -static_cast<double>(ppi_ > 0 ? tm.descent / ppi_ : 0) * 72;
    double x = ref.x, y = ref.y;
    toTopLeft(textAlign_, extent.cx, extent.cy, size - descentTerm, item->Angle * std::numbers::pi / 180.0, x, y);
    item->X = x;
    item->Y = y;
    item->Brush = Brush::solid(bkColor_);
    if (bkMode_ == 1)
        item->Brush.style = BS_NULL;
    item->Lines.push_back(std::move(text));
    textTarget_->push_back(std::move(item));
}

}  // namespace lumatype
