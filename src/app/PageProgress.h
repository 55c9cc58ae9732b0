#pragma once
// What the progress window says while an export writes its pages: "Writing page 62 of 1,082..."
// once the layout has reached the end of the text, "of about 1,082" while the count is still
// estimated from the share of the text laid out, the page alone before that.
#include <QString>

namespace lumatype {
struct RichTextLayoutProgress;
}

namespace lumatype::app {

class JobProgress;

QString PageProgressText(int page, int total, bool exact);

// Tells `progress` of `page` being written, with the layout's count or estimate (a busy bar while
// there is none).
void ReportPageProgress(JobProgress& progress, int page, const RichTextLayoutProgress& layout);

}  // namespace lumatype::app
