#pragma once
// Pages and bands of a document: each holds a general item list and a text list (used when a
// writer keeps text apart), and the flow position of the paragraph layout. A page also keeps
// its own copy of the page settings taken when it was opened.
#include "engine/gtItems.h"
#include "engine/gtPageSettings.h"

namespace lumatype {

// Bands of the engine, by their CurrentBand numbers.
enum TgtBandKind : int { bkPage = 0, bkHeader = 1, bkFooter = 2, bkUnderPage = 3, bkOverPage = 4 };

class TgtBandItem : public TgtDocumentItem {
public:
    TgtItemList Items;        // the general list
    TgtItemList TextItems;    // the text list
    double FlowPosition = 0;  // pixels below the top of the drawing area
};

class TgtPageItem : public TgtBandItem {
public:
    explicit TgtPageItem(const TgtPageSettings& settings)
        : Settings(settings)
    {
    }
    TgtPageSettings Settings;  // lengths in pixels
};

}  // namespace lumatype
