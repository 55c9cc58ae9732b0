#pragma once
// TgtExPDFEngine: the PDF writer with document extras — document JavaScript actions, page
// actions, and the catalog and page hooks that name them. Nothing in the application adds
// extras, so a document without them is written exactly as by TgtCustomPDFEngine.
#include "pdf/gtCstPDFEng.h"

#include <map>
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

// A page's open or close action, already in its action form ("/JavaScript /JS (…)", "/Named /N …").
struct TgtPageActions {
    std::string OpenAction, CloseAction;
};

class TgtExPDFEngine : public TgtCustomPDFEngine {
public:
    TgtDocEventJSAction DocEventJSAction;
    // Page actions by page number; cleared at document start.
    std::map<int, TgtPageActions> PageActions;

    void BeginDoc() override;

protected:
    std::string CatalogAdditions() override;
    std::string PageAdditions(int pageNo) override;
};

// Adds nothing to TgtExPDFEngine: the engine the application creates.
class TgtPDFEngine : public TgtExPDFEngine { };

}  // namespace lumatype
