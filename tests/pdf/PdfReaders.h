#pragma once
// Independent readers run on the PDF files the tests write: qpdf, pdftotext, pdffonts, pdftoppm.
#include <array>
#include <string>
#include <vector>

namespace lumatype::test {

struct ReaderResult {
    int status = -1;
    std::string out;  // standard output and error together
};

// `qpdf --check` (with a password when given); status 0 and no "WARNING" mean the file is sound.
ReaderResult QpdfCheck(const std::string& file, const std::string& password = {});
// `qpdf --show-encryption`.
ReaderResult QpdfShowEncryption(const std::string& file, const std::string& password = {});
// The page text by `pdftotext -layout`, or the error; the password as the user's or the owner's.
ReaderResult PdfToText(const std::string& file, const std::string& password = {}, bool owner = false);
// The `pdffonts` table.
ReaderResult PdfFonts(const std::string& file);
// The uncompressed, decrypted file by `qpdf --qdf` (for reading operators back).
ReaderResult QpdfUncompressed(const std::string& file, const std::string& password = {});

bool HavePdfReaders();

// qpdf --check passes without a warning and pdftotext finds `text` (a test expectation).
void ExpectReadable(const std::string& file, const std::string& text);

// A page as poppler's pdftoppm draws it (RGB, top row first); empty when it fails.
struct PageRaster {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Red, green and blue of pixel (x, y).
    std::array<int, 3> at(int x, int y) const;
};
PageRaster RenderPage(const std::string& file, int page, int dpi);

// The standard output of a program run with arguments (empty when it fails to start).
std::string RunProgramText(const std::string& program, const std::vector<std::string>& args);

}  // namespace lumatype::test
