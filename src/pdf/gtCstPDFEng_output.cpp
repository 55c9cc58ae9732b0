#include "pdf/gtCstPDFEng_output.h"

#include "pdf/gtCstPDFEng_format.h"

#include <cstdio>

namespace lumatype::pdf {

std::string PdfOutput::EncryptString(std::string_view text, int number) const
{
    return crypt ? crypt->EncryptString(text, number) : std::string(text);
}

std::string PdfOutput::EncodeInfoString(std::u16string_view text, int number) const
{
    return "<" + HexString(EncryptString(Utf16BEWithMark(text), number)) + ">";
}

void PdfOutput::WriteStreamWithLengthObject(const std::string& dictionary, int number, std::string_view data)
{
    const int length = objects.allocate();
    std::string dict = dictionary + "/Length\r\n" + PdfRef(length);
    if (compression.Enabled)
        dict += "/Filter/FlateDecode";
    const std::string packed = EncryptStream(Compress(data, compression), number);
    objects.writeStreamObject(dict, number, packed);
    objects.writeObject(std::to_string(packed.size()), length);
}

std::string PdfName(std::string_view name)
{
    std::string out;
    for (unsigned char c : name) {
        if (c < '!' || c > '~'
            || std::string_view("()<>[]{}/%#").find(static_cast<char>(c)) != std::string_view::npos) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "#%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace lumatype::pdf
