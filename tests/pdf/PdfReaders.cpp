#include "PdfReaders.h"

#include "support/TestPaths.h"

#include <filesystem>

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

std::string RunProgramText(const std::string& program, const std::vector<std::string>& args)
{
    return runProgram(program, args).out;
}

bool HavePdfReaders() { return haveProgram("qpdf") && haveProgram("pdftotext") && haveProgram("pdffonts"); }

}  // namespace lumatype::test
