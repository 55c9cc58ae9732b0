#pragma once
// A PDF action modelled by its kind (what a page's open or close action, or a link, does) and
// written as an action dictionary whose strings are escaped and encrypted like every other
// string of the object that holds them.
#include <string>

namespace lumatype {

namespace pdf {
struct PdfOutput;
}

enum class TgtPDFActionKind { akNone, akJavaScript, akNamed, akURI, akLaunch, akGoTo, akGoToR };

struct TgtPDFAction {
    TgtPDFActionKind Kind = TgtPDFActionKind::akNone;
    // The script (JavaScript), the action name without "/" (Named: NextPage, PrevPage, FirstPage,
    // LastPage…), the address (URI), the file (Launch, GoToR).
    std::string Value;
    int Page = 1;  // the destination page, 1-based (GoTo, GoToR)

    bool Empty() const { return Kind == TgtPDFActionKind::akNone; }
};

namespace pdf {

// "<< /S /… >>" for the action inside object `number`; `pageObject` is the object of the
// destination page (GoTo). Throws lumatype::Error for a GoTo whose page is not written (0).
std::string ActionDictionary(const TgtPDFAction& action, const PdfOutput& out, int number, int pageObject = 0);

}  // namespace pdf

}  // namespace lumatype
