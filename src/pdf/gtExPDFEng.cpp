#include "pdf/gtExPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"

namespace lumatype {

void TgtExPDFEngine::BeginDoc()
{
    if (DocumentInProgress())
        return;
    DocEventJSAction = {};
    PageActions.clear();
    TgtCustomPDFEngine::BeginDoc();
}

std::string TgtExPDFEngine::CatalogAdditions()
{
    if (DocEventJSAction.Empty())
        return {};
    // The document actions object is written at once, before the first page.
    const std::pair<const char*, const std::string*> actions[] = {
        { "/WP", &DocEventJSAction.BeforePrint },
        { "/DP", &DocEventJSAction.AfterPrint },
        { "/WS", &DocEventJSAction.BeforeSave },
        { "/DS", &DocEventJSAction.AfterSave },
        { "/WC", &DocEventJSAction.BeforeClose },
    };
    std::string body;
    for (const auto& [key, script] : actions)
        if (!script->empty())
            body += std::string(key) + " << /S /JavaScript/JS (" + pdf::EscapePdfString(*script) + ") >>\r\n";
    const int number = Doc().objects.allocate();
    Doc().objects.writeObject(body, number);
    return " /AA " + pdf::PdfRef(number);
}

std::string TgtExPDFEngine::PageAdditions(int pageNo)
{
    auto it = PageActions.find(pageNo);
    if (it == PageActions.end() || (it->second.OpenAction.empty() && it->second.CloseAction.empty()))
        return {};
    std::string aa = "/AA << ";
    if (!it->second.OpenAction.empty())
        aa += "/O <</S " + it->second.OpenAction + ">>";
    if (!it->second.CloseAction.empty())
        aa += "/C <</S " + it->second.CloseAction + ">>";
    return aa + " >>";
}

}  // namespace lumatype
