#pragma once
// Page items as JSON objects (one line each), for listings and tests: the item's class and
// fields, points, font, brush, pen, lines and character advances.
#include "engine/gtItems.h"

#include <string>

namespace lumatype {

std::string ItemToJson(const TgtDocumentItem& item);

}  // namespace lumatype
