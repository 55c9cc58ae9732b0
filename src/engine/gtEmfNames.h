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
using emf::kStockObjectFlag;
using emf::PointArray;
using emf::PointL;
using emf::RectL;
using enum emf::RecordType;

}  // namespace lumatype::emf::records
