#pragma once
// Small metafiles for the interpreter's tests: drawn on the recorder, or written record by
// record (for records the recorder never writes), and interpreted into a writer's items.
#include "RecordingWriter.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/emf/EmfRecordTypes.h"
#include "platform/emf/EmfRecorder.h"
#include "platform/emf/EmfWriter.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace lumatype::test {

// A metafile of what `draw` does on a recorder of 400 × 300 pixels.
inline std::vector<std::uint8_t> recordEmf(const std::function<void(Canvas&)>& draw)
{
    emf::EmfRecorder rec(400, 300);
    draw(rec);
    return rec.finish();
}

// A metafile written record by record: a header, what `body` writes, the end-of-file record.
inline std::vector<std::uint8_t> handEmf(const std::function<void(emf::EmfWriter&)>& body)
{
    emf::EmfWriter w;
    w.begin(emf::EMR_HEADER);
    w.rect({ 0, 0, 399, 299 });
    w.rect({ 0, 0, 10583, 7937 });
    w.u32(0x464D4520);
    w.u32(0x10000);
    w.u32(0);  // bytes, patched
    w.u32(0);  // records, patched
    w.u16(16);
    w.u16(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.size({ 1024, 768 });
    w.size({ 271, 203 });
    w.end();
    body(w);
    w.record(emf::EMR_EOF, { 0, 16, 20 });
    w.patchAt(48, static_cast<std::uint32_t>(w.data().size()));
    w.patchAt(52, w.recordCount());
    return w.take();
}

// The items the interpreter makes of a metafile for the writer (offsets x, y).
inline TgtItemList interpret(RecordingWriter& writer, const std::vector<std::uint8_t>& emf, double x = 0, double y = 0)
{
    writer.CurrentItems().clear();
    writer.CurrentTextItems().clear();
    TgtMetafileProcessor(writer).Process(emf, x, y);
    TgtItemList all = writer.CurrentItems();
    if (writer.KeepsTextSeparate())
        all.insert(all.end(), writer.CurrentTextItems().begin(), writer.CurrentTextItems().end());
    return all;
}

template <class T> std::vector<T*> itemsOf(const TgtItemList& list)
{
    std::vector<T*> out;
    for (const auto& p : list)
        if (auto* t = dynamic_cast<T*>(p.get()))
            out.push_back(t);
    return out;
}

inline std::string num(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// A compact description of the items (without the end-of-file item).
inline std::string describe(const TgtItemList& items)
{
    std::string out;
    for (const auto& p : items) {
        std::string d;
        if (auto* s = dynamic_cast<TgtShapeItem*>(p.get())) {
            d = "shape" + std::to_string(int(s->Kind));
            for (const auto& pt : s->Points)
                d += " " + num(pt.x) + "," + num(pt.y);
        } else if (auto* pp = dynamic_cast<TgtPolyPolygonItem*>(p.get())) {
            d = "polypolygon";
            for (int c : pp->Counts)
                d += " " + std::to_string(c);
        } else if (auto* ps = dynamic_cast<TgtPolyShapeItem*>(p.get())) {
            d = "polyshape " + std::to_string(ps->Shapes.size());
        } else if (auto* path = dynamic_cast<TgtPathItem*>(p.get())) {
            d = "path" + std::to_string(int(path->Operation));
        } else if (auto* clip = dynamic_cast<TgtClipItem*>(p.get())) {
            d = clip->ResetClip ? "clip reset" : "clip " + std::to_string(clip->RectCount());
        } else if (auto* img = dynamic_cast<TgtImageItem*>(p.get())) {
            d = "image " + num(img->X) + "," + num(img->Y) + " " + num(img->Width) + "x" + num(img->Height);
        } else if (auto* t = dynamic_cast<TgtTextItem*>(p.get())) {
            d = "text " + num(t->X) + "," + num(t->Y) + " " + std::string(t->Lines[0].begin(), t->Lines[0].end());
        } else if (auto* pd = dynamic_cast<TgtPolyDrawItem*>(p.get())) {
            d = "polydraw " + std::to_string(pd->PointCount());
        } else if (dynamic_cast<TgtEOFItem*>(p.get())) {
            continue;
        } else {
            d = "other";
        }
        out += (out.empty() ? "" : " | ") + d;
    }
    return out;
}

}  // namespace lumatype::test
