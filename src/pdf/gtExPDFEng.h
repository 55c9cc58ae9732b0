#pragma once
// TgtExPDFEngine: the PDF writer with document extras — the XMP metadata stream, document
// JavaScript actions, page actions, and the catalog and page hooks that name them.
#include "pdf/gtCstPDFEng.h"
#include "pdf/gtPDFAction.h"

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

// A page's open and close actions.
struct TgtPageActions {
    TgtPDFAction OpenAction, CloseAction;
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
