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
// <%FilePath%>; the bands' text is written in `textColor`. Does nothing when the decoration has
// neither header nor footer. The engine's drawing state, reference point and variables event are
// as before when it returns.
void PlacePageBands(TgtCustomDocumentEngine& engine, const PageDecoration& decoration, const std::string& sourcePath,
    const Rect& textArea, Color textColor = clBlack);

// Fills every page with `background` under everything else (a colour theme's page), unless it is
// white. The engine's drawing state is as before when it returns.
void PlacePageBackground(TgtCustomDocumentEngine& engine, Color background);

}  // namespace lumatype
