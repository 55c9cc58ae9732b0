#pragma once
// What a document may carry on its pages besides the content: text notes, links with a border,
// and the form fields of an interactive form. Positions are in page pixels, as items are.
#include "pdf/gtPDFAction.h"
#include "platform/Color.h"

#include <string>
#include <vector>

namespace lumatype {

struct TgtPDFTextAnnotation {
    int Page = 1;
    double X = 0, Y = 0, Width = 24, Height = 24;
    std::u16string Title, Contents;
    bool Open = false;  // shown open when the page opens
    lumatype::Color Color = clYellow;
};

struct TgtPDFLinkAnnotation {
    int Page = 1;
    double X = 0, Y = 0, Width = 0, Height = 0;
    TgtPDFAction Action;
    int BorderWidth = 1;  // points; 0: no border
    lumatype::Color BorderColor = clBlue;
};

enum class TgtPDFFieldKind { fkText, fkCheckBox, fkPushButton, fkComboBox, fkListBox };

struct TgtPDFFormField {
    TgtPDFFieldKind Kind = TgtPDFFieldKind::fkText;
    int Page = 1;
    double X = 0, Y = 0, Width = 0, Height = 0;
    std::u16string Name;
    std::u16string Value;                 // the text, the chosen option, or the button's caption
    std::vector<std::u16string> Options;  // combo and list boxes
    bool Checked = false;                 // check boxes
    bool ReadOnly = false, Required = false;
    bool Multiline = false;  // text fields
    TgtPDFAction Action;     // push buttons
};

}  // namespace lumatype
