#pragma once
// What the metafile interpreter needs of a document engine: the lists its items and images go
// to, the resolutions it maps coordinates with, and which kinds of item the writer takes.
#include "engine/gtDocTypes.h"
#include "engine/gtGraphic.h"
#include "engine/gtItems.h"

#include <vector>

namespace lumatype {

class TgtCustomDocumentEngine;
class TgtTextItemPool;

struct TgtMetafileTarget {
    TgtItemList& Items;                  // shapes, images, clips, paths and (usually) text
    TgtItemList& TextItems;              // text items: Items, or the text list of a writer that keeps text separate
    std::vector<TgtGraphicPtr>& Images;  // image items refer to graphics by their index here
    int PPI = 96;                        // pixels per inch of the page items
    int InputXRes = 0, InputYRes = 0;    // pixels per inch the metafile was recorded at (0: PPI)
    bool Text = true, Pictures = true, Shapes = true;  // the kinds of item to make
    TgtImageSettings ImageSettings {};                 // given to every image item
    TgtTextItemPool* TextItemPool = nullptr;           // where text items come from (null: made new)

    // The engine's current lists, resolutions, capabilities and settings.
    static TgtMetafileTarget Of(TgtCustomDocumentEngine& engine);
};

}  // namespace lumatype
