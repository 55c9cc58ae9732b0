// TgtExPDFEngine: text notes, bordered links and form-field widgets written as annotation
// objects when their page begins, and the interactive form that lists the fields.
#include "pdf/gtExPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "platform/Bitmap.h"

namespace lumatype {

using namespace pdf;

namespace {

// Form-field flags (bit positions of the /Ff entry).
constexpr unsigned kReadOnly = 1u << 0, kRequired = 1u << 1, kMultiline = 1u << 12, kPushButton = 1u << 16,
                   kCombo = 1u << 17;

std::string ColorArray(lumatype::Color c)
{
    const lumatype::Color rgb = ResolveColor(c);
    return "[" + FormatPdfNumber(GetRValue(rgb) / 255.0) + " " + FormatPdfNumber(GetGValue(rgb) / 255.0) + " "
        + FormatPdfNumber(GetBValue(rgb) / 255.0) + "]";
}

}  // namespace

void TgtExPDFEngine::BeginPage()
{
    TgtCustomPDFEngine::BeginPage();
    pageAnnotRefs_.clear();
    const std::string refs = WritePageAnnotations(CurrentPage());
    if (refs.empty())
        return;
    if (Preferences().ActiveHyperLinks)
        Doc().page.annotRefs += refs;
    else
        pageAnnotRefs_ = refs;
}

std::string TgtExPDFEngine::WritePageAnnotations(int pageNo)
{
    PdfDocument& d = Doc();
    const PdfOutput out = d.output(Compression);
    const double pts = PTS();
    const double pageHeight = d.pages[static_cast<size_t>(pageNo - 1)].Height;
    const std::string pageRef = PdfRef(d.page.pageObject);
    auto rect = [&](double x, double y, double w, double h) {
        return "/Rect [" + FormatPdfNumber(x * pts) + " " + FormatPdfNumber(pageHeight - (y + h) * pts) + " "
            + FormatPdfNumber((x + w) * pts) + " " + FormatPdfNumber(pageHeight - y * pts) + "]";
    };
    auto pageObject = [&](int page) { return DestinationPage(page); };
    std::string refs;

    for (const TgtPDFTextAnnotation& a : TextAnnotations) {
        if (a.Page != pageNo)
            continue;
        const int number = d.objects.allocate();
        d.objects.writeObject("/Type/Annot/Subtype/Text" + rect(a.X, a.Y, a.Width, a.Height) + "/P " + pageRef + "/T "
                + out.EncodeInfoString(a.Title, number) + "/Contents " + out.EncodeInfoString(a.Contents, number)
                + "/Open " + (a.Open ? "true" : "false") + "/Name /Note/C " + ColorArray(a.Color) + "\r\n",
            number);
        refs += " " + PdfRef(number);
    }

    for (const TgtPDFLinkAnnotation& a : LinkAnnotations) {
        if (a.Page != pageNo || a.Action.Empty())
            continue;
        const int number = d.objects.allocate();
        d.objects.writeObject("/Type/Annot/Subtype/Link" + rect(a.X, a.Y, a.Width, a.Height) + "/P " + pageRef
                + "/Border [0 0 " + std::to_string(std::max(0, a.BorderWidth)) + "]/C " + ColorArray(a.BorderColor)
                + "/A " + ActionDictionary(a.Action, out, number, pageObject(a.Action.Page)) + "\r\n",
            number);
        refs += " " + PdfRef(number);
    }

    using enum TgtPDFFieldKind;
    for (const TgtPDFFormField& f : FormFields) {
        if (f.Page != pageNo)
            continue;
        const int number = d.objects.allocate();
        unsigned flags = (f.ReadOnly ? kReadOnly : 0) | (f.Required ? kRequired : 0);
        std::string body = "/Type/Annot/Subtype/Widget" + rect(f.X, f.Y, f.Width, f.Height) + "/P " + pageRef
            + "/F 4/T " + out.EncodeInfoString(f.Name, number) + "/MK <</BC [0 0 0]/BG [1 1 1]";
        if (f.Kind == fkPushButton)
            body += "/CA " + out.EncodeInfoString(f.Value, number);
        body += ">>/DA <" + HexString(out.EncryptString("/Helv 0 Tf 0 g", number)) + ">";
        switch (f.Kind) {
        case fkText:
            if (f.Multiline)
                flags |= kMultiline;
            body += "/FT/Tx/V " + out.EncodeInfoString(f.Value, number);
            break;
        case fkCheckBox:
            body += std::string("/FT/Btn/V /") + (f.Checked ? "Yes" : "Off") + "/AS /" + (f.Checked ? "Yes" : "Off");
            break;
        case fkPushButton:
            flags |= kPushButton;
            body += "/FT/Btn";
            if (!f.Action.Empty())
                body += "/A " + ActionDictionary(f.Action, out, number, pageObject(f.Action.Page));
            break;
        case fkComboBox:
        case fkListBox:
            if (f.Kind == fkComboBox)
                flags |= kCombo;
            body += "/FT/Ch/Opt [";
            for (const std::u16string& option : f.Options)
                body += out.EncodeInfoString(option, number) + " ";
            body += "]/V " + out.EncodeInfoString(f.Value, number);
            break;
        }
        if (flags)
            body += "/Ff " + std::to_string(flags);
        d.objects.writeObject(body + "\r\n", number);
        refs += " " + PdfRef(number);
        fieldRefs_ += " " + PdfRef(number);
    }
    return refs;
}

std::string TgtExPDFEngine::WriteThumbnail(int pageNo)
{
    auto it = Thumbnails.find(pageNo);
    if (it == Thumbnails.end() || !it->second || it->second->isEmpty())
        return {};
    PdfDocument& d = Doc();
    const Bitmap& picture = *it->second;
    const int number = d.objects.allocate();
    const std::string data = d.output(Compression).EncryptStream(Compress(RgbBytes(picture), Compression), number);
    d.objects.writeStreamObject("/Width " + std::to_string(picture.width()) + "/Height "
            + std::to_string(picture.height()) + "/ColorSpace/DeviceRGB/BitsPerComponent 8"
            + (Compression.Enabled ? "/Filter/FlateDecode" : "") + "/Length " + std::to_string(data.size()) + "\r\n",
        number, data);
    return "/Thumb " + PdfRef(number);
}

void TgtExPDFEngine::EndDocumentOutput()
{
    CatalogAdditions();  // reserves what was added after the first page was written
    WriteDocumentExtras();
    if (acroForm_) {
        // The form's default font is the standard Helvetica, named /Helv in its resources.
        PdfDocument& d = Doc();
        const PdfOutput out = d.output(Compression);
        const int font = d.objects.allocate();
        d.objects.writeObject("/Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding\r\n", font);
        const std::string fields = fieldRefs_.empty() ? "" : fieldRefs_.substr(1);
        d.objects.writeObject("/Fields [" + fields + "]/NeedAppearances true/DA <"
                + HexString(out.EncryptString("/Helv 0 Tf 0 g", acroForm_)) + ">/DR << /Font << /Helv " + PdfRef(font)
                + " >> >>\r\n",
            acroForm_);
    }
    TgtCustomPDFEngine::EndDocumentOutput();
}

}  // namespace lumatype
