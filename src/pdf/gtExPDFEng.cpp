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
    acroForm_ = metadata_ = docActions_ = 0;
    fieldRefs_.clear();
    TgtCustomPDFEngine::BeginDoc();
}

std::string TgtExPDFEngine::CatalogAdditions()
{
    // Numbers are reserved when the catalog first needs them, whenever that is (the catalog is
    // written again at the end when one is needed after the first page was written); the objects
    // themselves are written at the end, from what the document holds then.
    pdf::PdfDocument& d = Doc();
    if (!metadata_ && pdf::HasXmpEntries(DocInfo))
        metadata_ = d.objects.allocate();
    if (!acroForm_ && (!FormFields.empty() || !fieldRefs_.empty()))
        acroForm_ = d.objects.allocate();
    if (!docActions_ && !DocEventJSAction.Empty())
        docActions_ = d.objects.allocate();
    std::string additions;
    if (metadata_)
        additions += " /Metadata " + pdf::PdfRef(metadata_);
    if (acroForm_)
        additions += " /AcroForm " + pdf::PdfRef(acroForm_);
    if (docActions_)
        additions += " /AA " + pdf::PdfRef(docActions_);
    return additions;
}

void TgtExPDFEngine::WriteDocumentExtras()
{
    pdf::PdfDocument& d = Doc();
    if (metadata_) {
        // The XMP metadata, alongside the information dictionary, written uncompressed so that
        // tools that do not read PDF streams can find it.
        pdf::PdfOutput plain = d.output(Compression);
        plain.compression.Enabled = false;
        plain.WriteStreamWithLengthObject(
            "/Type /Metadata /Subtype /XML\r\n", metadata_, pdf::XmpPacket(DocInfo, d.creationDate));
    }
    if (docActions_) {
        const std::pair<const char*, const std::string*> actions[] = {
            { "/WP", &DocEventJSAction.BeforePrint },
            { "/DP", &DocEventJSAction.AfterPrint },
            { "/WS", &DocEventJSAction.BeforeSave },
            { "/DS", &DocEventJSAction.AfterSave },
            { "/WC", &DocEventJSAction.BeforeClose },
        };
        // Scripts are strings of this object: encrypted with its key like every other string.
        const pdf::PdfOutput out = d.output(Compression);
        std::string body;
        for (const auto& [key, script] : actions)
            if (!script->empty())
                body += std::string(key) + " "
                    + pdf::ActionDictionary({ TgtPDFActionKind::akJavaScript, *script }, out, docActions_) + "\r\n";
        d.objects.writeObject(body.empty() ? "<<>>" : body, docActions_);
    }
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
        const int target = action.Kind == TgtPDFActionKind::akGoTo ? DestinationPage(action.Page) : 0;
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
