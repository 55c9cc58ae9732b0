#include "PdfEngineSupport.h"

#include <regex>

namespace lumatype::test {

std::unique_ptr<TgtPDFEngine> MakePdfEngine(const TempDir& dir, const std::string& name)
{
    auto engine = std::make_unique<TgtPDFEngine>();
    engine->SetMeasurementUnit(muPixels);
    engine->Preferences().ShowSetupDialog = false;
    engine->Preferences().OpenAfterCreate = false;
    engine->SetFileName(dir.file(name + ".pdf"));
    return engine;
}

lumatype::Font CourierFont(int points)
{
    lumatype::Font font = lumatype::Font::make("Courier New", points);
    font.charset = ANSI_CHARSET;
    font.color = clBlack;
    return font;
}

std::shared_ptr<TgtTextItem> TextItem(const std::u16string& text, double x, double y, const lumatype::Font& font)
{
    auto item = std::make_shared<TgtTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines = { text };
    item->Font = font;
    item->Brush = lumatype::Brush::clear();
    return item;
}

std::vector<int> ObjectOrder(const std::string& pdf)
{
    std::vector<int> order;
    static const std::regex obj("(^|\n)(\\d+) 0 obj\r\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), obj); it != std::sregex_iterator(); ++it)
        order.push_back(std::stoi((*it)[2]));
    return order;
}

std::string ObjectBody(const std::string& pdf, int number)
{
    const std::string head = std::to_string(number) + " 0 obj\r\n";
    size_t at = 0;
    while ((at = pdf.find(head, at)) != std::string::npos) {
        if (at == 0 || pdf[at - 1] == '\n') {
            const size_t start = at + head.size();
            return pdf.substr(start, pdf.find("endobj", start) - start);
        }
        ++at;
    }
    return {};
}

}  // namespace lumatype::test
