#pragma once
// What the status bar says after a conversion: "Saved 3 pages to /site/a.pdf", and for page
// images, one file a page, "Saved 12 files /site/a1.png … /site/a12.png".
#include <QString>

#include <string>
#include <vector>

namespace lumatype::app {

QString SavedMessage(const std::vector<std::string>& written, int pages);

}  // namespace lumatype::app
