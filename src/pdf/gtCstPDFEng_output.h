#pragma once
// What every part of the PDF writer needs to put an object into the file: the object writer,
// the compression setting and the encryption hooks (no encryption object: hooks do nothing).
#include "pdf/gtCstPDFEng_objects.h"
#include "pdf/gtPDFCompression.h"
#include "pdf/gtPDFCrypt.h"

#include <string>
#include <string_view>

namespace lumatype::pdf {

struct PdfOutput {
    PdfObjectWriter& objects;
    TgtCompression compression;
    const TgtBasePDFCrypt* crypt = nullptr;

    // The string-encryption hook: RC4 under the object's key, or the text unchanged.
    std::string EncryptString(std::string_view text, int number) const;
    // The stream-encryption hook.
    std::string EncryptStream(std::string data, int number) const { return EncryptString(data, number); }
    // "<" + hex of (UTF-16BE with mark, after the string hook) + ">".
    std::string EncodeInfoString(std::u16string_view text, int number) const;

    // A stream whose length is the separate object `lengthNumber`, written right after it:
    // dictionary + "/Length\r\n" + L + " 0 R" (+ "/Filter/FlateDecode" when compressing).
    // The data is compressed (when on) and encrypted here.
    void WriteStreamWithLengthObject(const std::string& dictionary, int number, std::string_view data);
};

// A name object's characters: delimiters, '#', blanks and bytes outside ! .. ~ as #xx.
std::string PdfName(std::string_view name);

}  // namespace lumatype::pdf
