#pragma once
// TgtExPDFEngine: the PDF writer with document extras — the XMP metadata stream, document
// JavaScript actions, page actions, text notes, bordered links, form fields, page thumbnails,
// and the catalog and page hooks that name them. The extras are cleared when a document starts:
// they are added to the document in progress.
#include "pdf/gtCstPDFEng.h"
#include "pdf/gtPDFAction.h"
#include "pdf/gtPDFAnnotations.h"

#include <map>
#include <memory>
#include <string>

namespace lumatype {

struct TgtDocEventJSAction {
    std::string BeforeClose, BeforeSave, AfterSave, BeforePrint, AfterPrint;
    bool Empty() const
    {
        return BeforeClose.empty() && BeforeSave.empty() && AfterSave.empty() && BeforePrint.empty()
            && AfterPrint.empty();
    }
};

// A page's open and close actions.
struct TgtPageActions {
    TgtPDFAction OpenAction, CloseAction;
};

class TgtExPDFEngine : public TgtCustomPDFEngine {
public:
    TgtDocEventJSAction DocEventJSAction;
    // Page actions by page number; cleared at document start.
    std::map<int, TgtPageActions> PageActions;
    std::vector<TgtPDFTextAnnotation> TextAnnotations;
    std::vector<TgtPDFLinkAnnotation> LinkAnnotations;
    std::vector<TgtPDFFormField> FormFields;
    // Page thumbnails by page number (small pictures viewers show in their page panel).
    std::map<int, std::shared_ptr<const Bitmap>> Thumbnails;

    void BeginDoc() override;

protected:
    void BeginPage() override;
    void EndDocumentOutput() override;
    std::string CatalogAdditions() override;
    std::string PageAdditions(int pageNo) override;

private:
    // The page's notes, links and field widgets as objects; their references.
    std::string WritePageAnnotations(int pageNo);
    // The page's thumbnail image object, "/Thumb N 0 R"; empty without one.
    std::string WriteThumbnail(int pageNo);
    std::string pageAnnotRefs_;  // written for the page, when link annotations are off
    // The document's metadata, written at its end with the form and the document scripts.
    void WriteDocumentExtras();
    int acroForm_ = 0;           // the interactive form's object, 0 without fields
    int metadata_ = 0;           // the XMP stream's object, 0 without entries
    int docActions_ = 0;         // the document scripts' object, 0 without scripts
    std::string fieldRefs_;
};

// Adds nothing to TgtExPDFEngine: the engine the application creates.
class TgtPDFEngine : public TgtExPDFEngine { };

}  // namespace lumatype
