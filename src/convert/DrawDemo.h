#pragma once
// The demonstration document of the direct drawing operations: a few pages drawn with every
// operation (bands, placed, tagged, stepped, clipped and boxed text, shapes, images, paragraphs
// over pages, a table over pages, saved states, a reopened page), written through any engine.
#include <string>
#include <vector>

namespace lumatype {

class TgtCustomDocumentEngine;
struct ExportFormat;

// Draws the document on an engine whose document is in progress (measurement unit: pixels).
void DrawDemonstrationDocument(TgtCustomDocumentEngine& engine);

// Writes the document in a format of the engine road to `target`; the files written (one per
// page for the page images). Throws lumatype::Error when the format has no engine.
std::vector<std::string> WriteDrawDemo(const ExportFormat& format, const std::string& target);

}  // namespace lumatype
