#pragma once
// The header and footer lines of printed pages: the same templates, variables and places as the
// document formats' (convert/PageDecoration), drawn with a QPainter in the page's margins.
#include "convert/PageDecoration.h"

#include <string>

class QPainter;

namespace lumatype::app {

// What a print job adds to its pages, and the file the text came from (<%FileName%>).
struct PrintDecoration {
    PageDecoration decoration;
    std::string sourcePath;
    Color background = clWhite;  // the page's (a colour theme's), filled under everything
    Color text = clBlack;        // the header's and footer's
};

// Fills the page with the background unless it is white, and draws page `page` of `pageCount`'s
// header and footer around `textArea` (device pixels).
void PaintPageBands(QPainter& painter, const PrintDecoration& bands, const Rect& textArea, int pageHeight, int ppi,
    int page, int pageCount);

}  // namespace lumatype::app
