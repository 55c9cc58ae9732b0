#pragma once
// The metafile reader's names the interpreter uses, gathered for its source files (the reader's
// namespace also has names that clash with the canvas's, so it is not opened whole).
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRecords.h"

namespace lumatype::emf::records {

using emf::Bytes;
using emf::EmfReader;
using emf::EmfRecord;
using emf::EmrBitmap;
using emf::EmrHeader;
using emf::PointArray;
using emf::PointL;
using emf::RectL;
using emf::parseArc;
using emf::parseBitmap;
using emf::parseComment;
using emf::parseCreateBrush;
using emf::parseCreateDibBrush;
using emf::parseCreateFont;
using emf::parseCreatePalette;
using emf::parseCreatePen;
using emf::parseExtCreatePen;
using emf::parseExtSelectClipRgn;
using emf::parseExtTextOut;
using emf::parsePoint;
using emf::parsePoly;
using emf::parsePolyDraw;
using emf::parsePolyPoly;
using emf::parseRect;
using emf::parseRegionRecord;
using emf::parseRoundRect;
using emf::parseScaleExtent;
using emf::parseTransform;
using emf::parseValue;
using emf::kStockObjectFlag;
using enum emf::RecordType;

} // namespace lumatype::emf::records
