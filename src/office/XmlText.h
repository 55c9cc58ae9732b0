#pragma once
// The one way text goes into the XML of the office packages (.docx, .odt, .xlsx): the five
// markup characters escaped, and what XML 1.0 cannot hold at all (the C0 controls other than
// tab, line feed and carriage return, U+FFFE, U+FFFF, and bytes that are no UTF-8) left out and
// counted, so the loss is reported instead of making a file the office programs refuse.
#include <string>
#include <string_view>

namespace lumatype {

// Appends `utf8` to `out`, escaped for element content and attribute values alike; each
// character left out adds one to `dropped`.
void AppendXmlText(std::string& out, std::string_view utf8, long long& dropped);

// The same without counting, for text the program makes itself (names, settings).
std::string XmlText(std::string_view utf8);

}  // namespace lumatype
