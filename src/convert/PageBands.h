#pragma once
// The header and footer of a document written by an engine: placed once, after BeginDoc, into
// the engine's header and footer bands, which every page draws in its top and bottom margins
// (the page's text keeps all its room). Page numbers and the page count are filled in as each
// page is written.
#include "convert/PageDecoration.h"

#include <string>

namespace lumatype {

class TgtCustomDocumentEngine;

// `textArea` is where the engine lays the text (pixels); `sourcePath` gives <%FileName%> and
// <%FilePath%>. Does nothing when the decoration has neither header nor footer. The engine's
// drawing state, reference point and variables event are as before when it returns.
void PlacePageBands(TgtCustomDocumentEngine& engine, const PageDecoration& decoration, const std::string& sourcePath,
    const Rect& textArea);

}  // namespace lumatype
