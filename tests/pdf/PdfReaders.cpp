#include "PdfReaders.h"

#include "support/TestPaths.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>

namespace lumatype::test {
namespace {

ReaderResult Run(const std::string& program, const std::vector<std::string>& args)
{
    RunOutput r = runProgram(program, args);
    return { r.status, r.out + r.err };
}

std::vector<std::string> PasswordArg(const std::string& password) { return { "--password=" + password }; }

}  // namespace

ReaderResult QpdfCheck(const std::string& file, const std::string& password)
{
    auto args = PasswordArg(password);
    args.insert(args.end(), { "--check", file });
    return Run("qpdf", args);
}

ReaderResult QpdfShowEncryption(const std::string& file, const std::string& password)
{
    auto args = PasswordArg(password);
    args.insert(args.end(), { "--show-encryption", file });
    return Run("qpdf", args);
}

ReaderResult PdfToText(const std::string& file, const std::string& password, bool owner)
{
    std::vector<std::string> args;
    if (!password.empty())
        args = { owner ? "-opw" : "-upw", password };
    args.insert(args.end(), { "-layout", file, "-" });
    return Run("pdftotext", args);
}

ReaderResult PdfFonts(const std::string& file) { return Run("pdffonts", { file }); }

ReaderResult QpdfUncompressed(const std::string& file, const std::string& password)
{
    std::string out = file + ".qdf";
    auto args = PasswordArg(password);
    args.insert(args.end(), { "--qdf", "--object-streams=disable", "--decrypt", file, out });
    ReaderResult r = Run("qpdf", args);
    if (r.status == 0 || r.status == 3) {
        r.out = readFile(out);
        std::filesystem::remove(out);
    }
    return r;
}

void ExpectReadable(const std::string& file, const std::string& text)
{
    const ReaderResult check = QpdfCheck(file);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    const ReaderResult shown = PdfToText(file);
    EXPECT_NE(shown.out.find(text), std::string::npos) << text << " in " << shown.out;
}

std::array<int, 3> PageRaster::at(int x, int y) const
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return { rgb[i], rgb[i + 1], rgb[i + 2] };
}

PageRaster RenderPage(const std::string& file, int page, int dpi)
{
    // pdftoppm's default output is a binary PPM: "P6", width, height, 255, then the pixels.
    const std::string base = file + ".page";
    const std::string n = std::to_string(page);
    PageRaster raster;
    if (Run("pdftoppm", { "-r", std::to_string(dpi), "-f", n, "-l", n, "-singlefile", file, base }).status != 0)
        return raster;
    const std::string ppm = readFile(base + ".ppm");
    std::filesystem::remove(base + ".ppm");
    size_t at = 0;
    auto field = [&] {
        while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at])))
            ++at;
        const size_t start = at;
        while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at])))
            ++at;
        return ppm.substr(start, at - start);
    };
    if (field() != "P6")
        return raster;
    const int w = std::stoi(field()), h = std::stoi(field());
    field();  // the largest sample value, 255
    ++at;     // the one white-space character before the pixels
    if (ppm.size() - at < static_cast<size_t>(w) * static_cast<size_t>(h) * 3)
        return raster;
    raster.width = w;
    raster.height = h;
    raster.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(at), ppm.end());
    return raster;
}

std::string RunProgramText(const std::string& program, const std::vector<std::string>& args)
{
    return runProgram(program, args).out;
}

bool HavePdfReaders() { return haveProgram("qpdf") && haveProgram("pdftotext") && haveProgram("pdffonts"); }

}  // namespace lumatype::test
