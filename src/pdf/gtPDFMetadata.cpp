/*
 * Builds the XMP packet from the document information. Each text is trimmed, converted to UTF-8
 * and escaped by xmlText, then wrapped by element into one RDF line, or into nothing when it is
 * empty. XmpPacket joins those lines inside a fixed envelope. XmpDate turns the PDF date text into
 * the XMP form used for both dates, and HasXmpEntries tells whether any text the document sets
 * would appear.
 */
#include "pdf/gtPDFMetadata.h"

#include "platform/CodePage.h"

namespace lumatype::pdf {
namespace {

std::u16string trimmed(const std::u16string& text)
{
    // Both ends are searched for a character other than space, tab, CR and LF; when none exists a
    // is npos, the text is all blank, and an empty text is returned.
    const std::size_t a = text.find_first_not_of(u" \t\r\n"), b = text.find_last_not_of(u" \t\r\n");
    return a == std::u16string::npos ? std::u16string() : text.substr(a, b - a + 1);
}

std::string xmlText(const std::u16string& text)
{
    const std::string utf8 = Utf16ToUtf8(trimmed(text));
    std::string out;
    // Works byte by byte on the UTF-8: the bytes of multi-byte sequences are all 0x80 or above, so
    // they pass the control-character test unchanged.
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters other than tab, line feed and carriage return are not XML.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

std::string element(const char* name, const std::string& value, const char* container = nullptr)
{
    // An empty value yields no line at all, which is how blank entries are left out of the packet.
    if (value.empty())
        return {};
    if (!container)
        return "   <" + std::string(name) + ">" + value + "</" + name + ">\n";
    // Only alternative-language containers get the default language tag; a sequence such as the
    // creator list has none.
    const bool alt = std::string_view(container) == "rdf:Alt";
    return "   <" + std::string(name) + "><" + container + "><rdf:li" + (alt ? " xml:lang=\"x-default\"" : "") + ">"
        + value + "</rdf:li></" + container + "></" + name + ">\n";
}

}  // namespace

bool HasXmpEntries(const TgtDocInfo& info)
{
    // Producer and dates are not looked at: only texts the document itself sets count.
    for (const std::u16string* s : { &info.Title, &info.Author, &info.Subject, &info.Keywords, &info.Creator })
        if (!trimmed(*s).empty())
            return true;
    return false;
}

std::string XmpDate(std::string_view d)
{
    // Needs "D:" followed by fourteen digits at positions 2 to 15; anything shorter or non-numeric
    // gives an empty text, which drops both XMP dates.
    if (d.size() < 16 || d.substr(0, 2) != "D:")
        return {};
    for (std::size_t i = 2; i < 16; ++i)
        if (d[i] < '0' || d[i] > '9')
            return {};
    // Slices fixed positions: 2–5 year, 6–7 month, 8–9 day, 10–11 hour, 12–13 minute, 14–15
    // second.
    std::string out = std::string(d.substr(2, 4)) + "-" + std::string(d.substr(6, 2)) + "-"
        + std::string(d.substr(8, 2)) + "T" + std::string(d.substr(10, 2)) + ":" + std::string(d.substr(12, 2)) + ":"
        + std::string(d.substr(14, 2));
    // Zone: +HH'mm' or -HH'mm' or Z.
    if (d.size() >= 22 && (d[16] == '+' || d[16] == '-'))
        out += std::string(1, d[16]) + std::string(d.substr(17, 2)) + ":" + std::string(d.substr(20, 2));
    else if (d.size() > 16 && d[16] == 'Z')
        out += "Z";
    // A zone needs at least 22 characters: the sign at 16, hours at 17–18, a skipped apostrophe at
    // 19 and minutes at 20–21. Without a zone the time is left unqualified.
    return out;
}

std::string XmpPacket(const TgtDocInfo& info, std::string_view pdfDate)
{
    // The one converted date serves as both the creation and the modification date; when it is
    // empty both are omitted.
    const std::string date = XmpDate(pdfDate);
    std::string body;
    body += element("dc:title", xmlText(info.Title), "rdf:Alt");
    body += element("dc:creator", xmlText(info.Author), "rdf:Seq");
    body += element("dc:description", xmlText(info.Subject), "rdf:Alt");
    body += element("pdf:Keywords", xmlText(info.Keywords));
    // The producer comes from the constant, not the document, so this line is present in every
    // packet.
    body += element("pdf:Producer", xmlText(kPdfProducer));
    body += element("xmp:CreatorTool", xmlText(info.Creator));
    body += element("xmp:CreateDate", date);
    body += element("xmp:ModifyDate", date);
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        + body
        + "  </rdf:Description>\n"
          " </rdf:RDF>\n"
          "</x:xmpmeta>\n"
          "<?xpacket end=\"w\"?>";
}

}  // namespace lumatype::pdf
