#include "support/ReaderText.h"

#include "platform/CodePage.h"

#include <charconv>
#include <filesystem>
#include <gtest/gtest.h>

namespace lumatype::test {
namespace {

constexpr const char* kSystemPersonalities = "/usr/share/unrtf";

// "&#N;" and "&amp;" back to the text; units of a surrogate pair meet again in UTF-16.
std::string decodeReferences(const std::string& text)
{
    std::string out;
    std::u16string units;
    auto flush = [&] {
        out += Utf16ToUtf8(units);
        units.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "&#") == 0) {
            unsigned unit = 0;
            auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + text.size(), unit);
            if (error == std::errc() && end != text.data() + text.size() && *end == ';' && unit <= 0xFFFF) {
                units += static_cast<char16_t>(unit);
                i = static_cast<size_t>(end - text.data()) + 1;
                continue;
            }
        }
        flush();
        if (text.compare(i, 5, "&amp;") == 0) {
            out += '&';
            i += 5;
        } else {
            out += text[i++];
        }
    }
    flush();
    return out;
}

}  // namespace

std::string unrtfText(const std::string& rtfPath)
{
    TempDir personality;
    writeFile(personality.file("text.conf"),
        readFile(std::string(kSystemPersonalities) + "/text.conf") + "\nunisymbol_print\n\t&#%;\n38\n\t&amp;\n");
    RunOutput r
        = runProgram("unrtf", { "-P", personality.path().string() + ":" + kSystemPersonalities, "--text", rtfPath });
    EXPECT_EQ(r.status, 0) << r.err;
    // The document follows the banner's rule.
    const std::string rule = "-----------------\n";
    size_t at = r.out.find(rule);
    return decodeReferences(at == std::string::npos ? r.out : r.out.substr(at + rule.size()));
}

std::vector<std::string> writerText(const std::vector<std::string>& files, const TempDir& scratch)
{
    const std::string outDir = scratch.file("writer-text");
    std::vector<std::string> args = { "-env:UserInstallation=file://" + scratch.file("writer-profile"), "--headless",
        "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir };
    args.insert(args.end(), files.begin(), files.end());
    RunOutput r = runProgram("soffice", args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> texts;
    for (const std::string& file : files) {
        const std::string txt = outDir + "/" + std::filesystem::path(file).stem().string() + ".txt";
        if (!std::filesystem::exists(txt)) {
            ADD_FAILURE() << "LibreOffice wrote no text for " << file << "\n" << r.out << r.err;
            texts.emplace_back();
            continue;
        }
        std::string text = readFile(txt);
        if (text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);  // the byte order mark it starts UTF-8 text with
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace lumatype::test
