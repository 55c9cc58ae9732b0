#pragma once
// The document's XMP metadata packet: the information dictionary's entries (title, author,
// subject, keywords, creator, producer, dates) as an RDF/XML packet for the catalog's
// /Metadata stream, which readers that do not parse the information dictionary use.
#include "engine/gtDocTypes.h"

#include <string>
#include <string_view>

namespace lumatype::pdf {

// The producer named in the information dictionary and the metadata.
inline constexpr char16_t kPdfProducer[] = u"Veltrane Pagewright V2.11";

// "D:YYYYMMDDHHmmSS+HH'mm'" → "YYYY-MM-DDTHH:mm:SS+HH:mm"; empty when the date is not of that form.
std::string XmpDate(std::string_view pdfDate);

// True when the document has an entry of its own (title, author, subject, keywords, creator).
bool HasXmpEntries(const TgtDocInfo& info);

// The packet in UTF-8; empty entries are left out, texts are trimmed and escaped for XML.
std::string XmpPacket(const TgtDocInfo& info, std::string_view pdfDate);

}  // namespace lumatype::pdf
