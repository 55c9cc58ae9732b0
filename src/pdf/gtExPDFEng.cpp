#include "pdf/gtExPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFMetadata.h"

namespace lumatype {

void TgtExPDFEngine::BeginDoc()
{
    if (DocumentInProgress())
        return;
    DocEventJSAction = {};
    PageActions.clear();
    TextAnnotations.clear();
    LinkAnnotations.clear();
    FormFields.clear();
    Thumbnails.clear();
    acroForm_ = 0;
    fieldRefs_.clear();
    TgtCustomPDFEngine::BeginDoc();
}

std::string TgtExPDFEngine::CatalogAdditions()
{
    // The XMP metadata, alongside the information dictionary when the document has entries of its
    // own (written uncompressed, so that tools that do not read PDF streams can find it).
    std::string additions;
    if (pdf::HasXmpEntries(DocInfo)) {
        pdf::PdfOutput plain = Doc().output(Compression);
        plain.compression.Enabled = false;
        const int metadata = Doc().objects.allocate();
        plain.WriteStreamWithLengthObject(
            "/Type /Metadata /Subtype /XML\r\n", metadata, pdf::XmpPacket(DocInfo, Doc().creationDate));
        additions = " /Metadata " + pdf::PdfRef(metadata);
    }
    if (!FormFields.empty()) {
        acroForm_ = Doc().objects.allocate();
        additions += " /AcroForm " + pdf::PdfRef(acroForm_);
    }
    if (DocEventJSAction.Empty())
        return additions;
    // The document actions object is written at once, before the first page.
    const std::pair<const char*, const std::string*> actions[] = {
        { "/WP", &DocEventJSAction.BeforePrint },
        { "/DP", &DocEventJSAction.AfterPrint },
        { "/WS", &DocEventJSAction.BeforeSave },
        { "/DS", &DocEventJSAction.AfterSave },
        { "/WC", &DocEventJSAction.BeforeClose },
    };
    // Scripts are strings of this object: encrypted with its key like every other string.
    const int number = Doc().objects.allocate();
    const pdf::PdfOutput out = Doc().output(Compression);
    std::string body;
    for (const auto& [key, script] : actions)
        if (!script->empty())
            body += std::string(key) + " "
                + pdf::ActionDictionary({ TgtPDFActionKind::akJavaScript, *script }, out, number) + "\r\n";
    Doc().objects.writeObject(body, number);
    return additions + " /AA " + pdf::PdfRef(number);
}

std::string TgtExPDFEngine::PageAdditions(int pageNo)
{
    // Annotations reach /Annots with the link annotations when those are on, else here.
    std::string annots
        = (pageAnnotRefs_.empty() ? "" : "/Annots [" + pageAnnotRefs_.substr(1) + "]") + WriteThumbnail(pageNo);
    auto it = PageActions.find(pageNo);
    if (it == PageActions.end() || (it->second.OpenAction.Empty() && it->second.CloseAction.Empty()))
        return annots;
    // The actions' strings belong to the page object.
    pdf::PdfDocument& d = Doc();
    const pdf::PdfOutput out = d.output(Compression);
    auto dictionary = [&](const TgtPDFAction& action) {
        const bool known = action.Page >= 1 && std::size_t(action.Page) <= d.pages.size();
        const int target = known ? d.pages[std::size_t(action.Page - 1)].ObjectNumber : 0;
        return pdf::ActionDictionary(action, out, d.page.pageObject, target);
    };
    std::string aa = "/AA << ";
    if (!it->second.OpenAction.Empty())
        aa += "/O " + dictionary(it->second.OpenAction);
    if (!it->second.CloseAction.Empty())
        aa += " /C " + dictionary(it->second.CloseAction);
    return annots + aa + " >>";
}

}  // namespace lumatype
