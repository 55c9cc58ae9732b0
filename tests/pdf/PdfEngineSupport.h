#pragma once
// Building small documents on the PDF engine for tests: items are put on the current page
// directly, as the metafile interpreter would.
#include "pdf/gtExPDFEng.h"
#include "support/TestPaths.h"

#include <memory>
#include <string>
#include <vector>

namespace lumatype::test {

// An engine in pixels, writing `dir`/name.pdf, with no setup dialog and nothing opened after.
std::unique_ptr<TgtPDFEngine> MakePdfEngine(const TempDir& dir, const std::string& name = "doc");

lumatype::Font CourierFont(int points = 10);

// A one-line text item at (x, y) pixels.
std::shared_ptr<TgtTextItem> TextItem(
    const std::u16string& text, double x, double y, const lumatype::Font& font = CourierFont());

// Object numbers in the order their "N 0 obj" lines appear in the file.
std::vector<int> ObjectOrder(const std::string& pdf);

// The body of object N (between "N 0 obj" and "endobj"), empty when absent.
std::string ObjectBody(const std::string& pdf, int number);

}  // namespace lumatype::test
