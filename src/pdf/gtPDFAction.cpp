#include "pdf/gtPDFAction.h"

#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtCstPDFEng_output.h"
#include "platform/Error.h"

namespace lumatype::pdf {
namespace {

std::string String(const PdfOutput& out, const std::string& text, int number)
{
    return "<" + HexString(out.EncryptString(text, number)) + ">";
}

}  // namespace

std::string ActionDictionary(const TgtPDFAction& action, const PdfOutput& out, int number, int pageObject)
{
    switch (action.Kind) {
    case TgtPDFActionKind::akNone:
        return {};
    case TgtPDFActionKind::akJavaScript:
        return "<< /S /JavaScript /JS " + String(out, action.Value, number) + " >>";
    case TgtPDFActionKind::akNamed:
        return "<< /S /Named /N /" + PdfName(action.Value) + " >>";
    case TgtPDFActionKind::akURI:
        return "<< /S /URI /URI " + String(out, action.Value, number) + " >>";
    case TgtPDFActionKind::akLaunch:
        return "<< /S /Launch /F " + String(out, action.Value, number) + " >>";
    case TgtPDFActionKind::akGoTo:
        if (pageObject <= 0)
            throw Error("A GoTo action names page " + std::to_string(action.Page)
                + ", which the document does not write");
        return "<< /S /GoTo /D [" + PdfRef(pageObject) + " /Fit] >>";
    case TgtPDFActionKind::akGoToR:
        return "<< /S /GoToR /F " + String(out, action.Value, number) + " /D [" + std::to_string(action.Page - 1)
            + " /Fit] >>";
    }
    return {};
}

}  // namespace lumatype::pdf
