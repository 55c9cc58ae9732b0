#pragma once
// A readable listing of a metafile's records: one line per record with its index, type name
// and number, size and main fields; malformed records are flagged with the reason.
#include "platform/emf/EmfReader.h"

#include <string>

namespace lumatype::emf {

// The main fields of a sound record ("at (10, 20) options 0x4 \"Hello\" dx 5"), or "" when
// the record has nothing worth showing.
std::string describeRecord(const EmfRecord& r);

// "12 EMR_EXTTEXTOUTW (84) 100 bytes: at (10, 20) …" or "… MALFORMED: reason".
std::string recordLine(const EmfRecord& r);

// The whole listing: a line per record, then a line per note ("note: …").
std::string dumpMetafile(const EmfReader& reader);

}  // namespace lumatype::emf
