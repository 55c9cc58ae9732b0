/*
 * Serializes one page item to a compact JSON object on a single line. A small builder, Json,
 * appends keys, numbers, booleans, escaped strings and nested containers to one string. Helper
 * functions write the shared pen, brush, font, point and rectangle sub-objects. ItemToJson chooses
 * the fields for each item class through VisitItem and returns the finished text; no raw line
 * break is emitted, because str escapes them.
 */
#include "engine/gtItemJson.h"

#include "engine/gtPage.h"
#include "platform/CodePage.h"

#include <cmath>
#include <cstdio>

namespace lumatype {

namespace {

// Appends JSON text to one string. first_ records that the current container has no member yet:
// key and sep write a comma only when it is false, open sets it, and close clears it, so a closed
// container counts as a member of its parent. One flag suffices instead of a stack, because a
// container that has just closed always holds at least that member. Callers must put keys in
// objects, call sep before each array element and match every open with a close; nothing is
// checked.
class Json {
public:
    // The key is copied without escaping, so it must not contain quotes or backslashes.
    Json& key(const char* k)
    {
        out_ += first_ ? "" : ",";
        first_ = false;
        out_ += '"';
        out_ += k;
        out_ += "\":";
        return *this;
    }
    Json& num(double v)
    {
        // NaN and infinities have no JSON form, so they are written as null.
        if (!std::isfinite(v)) {
            out_ += "null";
            return *this;
        }
        char buf[32];
        // Four significant digits: 3.14159 gives 3.142, 96 gives 96 and 0.5 gives 0.5.
        std::snprintf(buf, sizeof buf, "%.4g", v);
        // At these magnitudes %.4g switches to exponent form (12345.6 gives 1.235e+04), so the
        // value is rewritten with two decimals: 12345.60.
        if (std::fabs(v) >= 1e4)
            std::snprintf(buf, sizeof buf, "%.2f", v);
        out_ += buf;
        return *this;
    }
    Json& boolean(bool b)
    {
        out_ += b ? "true" : "false";
        return *this;
    }
    Json& str(std::string_view s)
    {
        out_ += '"';
        // Taken as unsigned, so the bytes of UTF-8 sequences compare above 0x20 and pass through
        // unchanged.
        for (unsigned char c : s) {
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else
                    out_ += static_cast<char>(c);
            }
        }
        out_ += '"';
        return *this;
    }
    // Converts to UTF-8 first, then escapes the result as str does.
    Json& wide(std::u16string_view s) { return str(Utf16ToUtf8(s)); }
    Json& open(char c)
    {
        out_ += c;
        first_ = true;
        return *this;
    }
    Json& close(char c)
    {
        out_ += c;
        first_ = false;
        return *this;
    }
    // Array elements.
    Json& sep()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        return *this;
    }
    // Moves the text out; call it once, after the outermost container is closed.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool first_ = true;
};

Json& color(Json& j, Color c)
{
    char buf[16];
    // Lowercase hex of the red, green and blue components: 255, 0, 0 gives "#ff0000".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return j.str(buf);
}

void pen(Json& j, const Pen& p)
{
    j.key("pen").open('{');
    j.key("style").num(p.kind()).key("width").num(p.width).key("color");
    color(j, p.color);
    j.close('}');
}

void brush(Json& j, const Brush& b)
{
    j.key("brush").open('{');
    j.key("style").num(b.style).key("color");
    color(j, b.color);
    // The hatch index is written only for hatched brushes.
    if (b.style == BS_HATCHED)
        j.key("hatch").num(b.hatch);
    j.close('}');
}

void font(Json& j, const Font& f)
{
    j.key("font").open('{');
    j.key("name").str(f.name).key("height").num(f.height).key("size").num(f.size(96));
    j.key("bold").boolean(f.bold()).key("italic").boolean(f.italic).key("underline").boolean(f.underline);
    // Only the low two bits of pitchAndFamily, the pitch, are written; the family bits are
    // dropped.
    j.key("strikeOut").boolean(f.strikeOut).key("charset").num(f.charset).key("pitch").num(f.pitchAndFamily & 3);
    j.key("color");
    color(j, f.color);
    j.close('}');
}

void points(Json& j, const std::vector<PointF>& pts)
{
    // Each point becomes a two-number array, for example "points":[[1,2],[3,4]]; the sep before
    // each inner open separates the pairs.
    j.key("points").open('[');
    for (const PointF& p : pts) {
        j.sep().open('[');
        j.sep().num(p.x).sep().num(p.y);
        j.close(']');
    }
    j.close(']');
}

void rect(Json& j, const char* k, double l, double t, double r, double b)
{
    j.key(k).open('[');
    j.sep().num(l).sep().num(t).sep().num(r).sep().num(b);
    j.close(']');
}

// Writes the fields shared by text and text-box items into the enclosing object; the clip
// rectangle appears only when HasClipRect is set, and each line is converted from UTF-16.
void text(Json& j, const TgtTextItem& t)
{
    j.key("x").num(t.X).key("y").num(t.Y).key("angle").num(t.Angle);
    j.key("lines").open('[');
    for (const auto& l : t.Lines)
        j.sep().wide(l);
    j.close(']');
    font(j, t.Font);
    brush(j, t.Brush);
    if (t.HasClipRect)
        rect(j, "clip", t.ClipRect.left, t.ClipRect.top, t.ClipRect.right, t.ClipRect.bottom);
    j.key("alignment").num(t.Alignment).key("fromMetafile").boolean(t.FromMetafile);
    j.key("advances").open('[');
    for (double a : t.CharAdvances)
        j.sep().num(a);
    j.close(']');
}

}  // namespace

std::string ItemToJson(const TgtDocumentItem& item)
{
    // The outer object is opened here and closed after dispatch; each visitor writes "class"
    // first, then its fields.
    Json j;
    j.open('{');
    // Shared by image and image-stream items, which differ here only in the class name written; a
    // stream's encoded Data is not written.
    auto image = [&](const TgtImageItem& img, const char* name) {
        j.key("class").str(name);
        j.key("x").num(img.X).key("y").num(img.Y).key("width").num(img.Width).key("height").num(img.Height);
        j.key("imageIndex").num(img.ImageIndex);
        j.key("stretch").boolean(img.ImageSettings.Stretch).key("center").boolean(img.ImageSettings.Center);
        rect(j, "bounds", img.Bounds.left, img.Bounds.top, img.Bounds.right, img.Bounds.bottom);
    };
    // VisitItem passes the item as its listed class, and overload resolution prefers the exact
    // match. A text box therefore reaches the TgtTextBoxItem lambda rather than the TgtTextItem
    // one, and an image stream reaches the TgtImageStream lambda.
    VisitItem(item,
        TgtOverloaded {
            [&](const TgtTextBoxItem& box) {
                j.key("class").str("TgtTextBoxItem");
                // text writes position, lines, font, brush and advances first; width, height,
                // alignments and pen follow.
                text(j, box);
                j.key("width").num(box.Width).key("height").num(box.Height);
                j.key("horzAlignment").num(box.HorzAlignment).key("vertAlignment").num(box.VertAlignment);
                pen(j, box.Pen);
            },
            [&](const TgtTextItem& t) {
                j.key("class").str("TgtTextItem");
                text(j, t);
            },
            [&](const TgtImageStream& img) { image(img, "TgtImageStream"); },
            [&](const TgtImageItem& img) { image(img, "TgtImageItem"); },
            [&](const TgtShapeItem& s) {
                // Kind is written as its number, for example 3 for an ellipse.
                j.key("class").str("TgtShapeItem").key("kind").num(static_cast<int>(s.Kind));
                points(j, s.Points);
                pen(j, s.Pen);
                brush(j, s.Brush);
            },
            [&](const TgtPolyShapeItem& ps) {
                j.key("class").str("TgtPolyShapeItem").key("alternateFill").boolean(ps.AlternateFill);
                j.key("shapes").open('[');
                for (const auto& m : ps.Shapes) {
                    j.sep().open('{');
                    j.key("kind").num(static_cast<int>(m.Kind));
                    points(j, m.Points);
                    j.close('}');
                }
                j.close(']');
                // Pen and brush come from the first shape only, and both are left out when there
                // are no shapes.
                if (!ps.Shapes.empty()) {
                    pen(j, ps.Shapes.front().Pen);
                    brush(j, ps.Shapes.front().Brush);
                }
            },
            [&](const TgtPolyPolygonItem& pp) {
                j.key("class").str("TgtPolyPolygonItem").key("alternateFill").boolean(pp.AlternateFill);
                // Counts[0] is the total, so the array has one more entry than there are polygons.
                j.key("counts").open('[');
                for (int c : pp.Counts)
                    j.sep().num(c);
                j.close(']');
                points(j, pp.Points);
                pen(j, pp.Pen);
                brush(j, pp.Brush);
            },
            [&](const TgtClipItem& c) {
                j.key("class").str("TgtClipItem").key("resetClip").boolean(c.ResetClip).key("mode").num(c.Mode);
                j.key("rects").open('[');
                // Each rectangle is written as [left, top, right, bottom]; the first is the
                // region's bounding rectangle.
                for (const Rect& r : c.Rects) {
                    j.sep().open('[');
                    j.sep().num(r.left).sep().num(r.top).sep().num(r.right).sep().num(r.bottom);
                    j.close(']');
                }
                j.close(']');
            },
            [&](const TgtPathItem& p) {
                // The operation is written as its number, for example 4 for a fill and 7 for
                // selecting a clip path.
                j.key("class").str("TgtPathItem").key("operation").num(static_cast<int>(p.Operation));
                j.key("clipMode").num(p.ClipMode).key("alternateFill").boolean(p.AlternateFill);
                pen(j, p.Pen);
                brush(j, p.Brush);
            },
            [&](const TgtEOFItem& e) { j.key("class").str("TgtEOFItem").key("value").num(e.Value); },
            [&](const TgtPolyDrawItem& d) {
                // Types is written parallel to the points, one number per point.
                j.key("class").str("TgtPolyDrawItem");
                points(j, d.Points);
                j.key("types").open('[');
                for (auto t : d.Types)
                    j.sep().num(t);
                j.close(']');
            },
            // Paragraphs, tables and items of other classes.
            [&](const TgtDocumentItem&) { j.key("class").str("TgtDocumentItem"); },
        });
    // Closes the outer object opened at the start, so take returns the complete single-line text.
    j.close('}');
    return j.take();
}

}  // namespace lumatype
