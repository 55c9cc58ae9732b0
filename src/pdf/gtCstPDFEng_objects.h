#pragma once
// The PDF file's object layer: numbers are handed out before objects exist, each object is
// written at once and its offset recorded, and the cross-reference table and trailer are
// written from those offsets at the end. Slow work on finished bytes (compressing a page) may
// be deferred to a second thread; its writes still come in order, so the file is the same.
#include "pdf/gtPDFSinks.h"
#include "platform/SerialWorker.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype::pdf {

// Object numbers 1 to 5 are fixed; the first number handed out is 6.
enum ReservedObject : int { objCatalog = 1, objPages = 2, objInfo = 3, objProcSet = 4, objResources = 5 };

class PdfObjectWriter {
public:
    explicit PdfObjectWriter(ByteSink& out)
        : out_(out)
    {
    }

    // The next object number (the counter starts at 5).
    int allocate() { return ++counter_; }
    int counter() const { return counter_; }

    // Bytes written so far (deferred writes included).
    uint64_t position()
    {
        settle();
        return position_;
    }
    void write(std::string_view bytes);

    // With `inBackground`, `work` runs on another thread while the caller goes on, and `then`
    // gets its result on this thread (in the order deferred); writes made meanwhile wait
    // behind it in order, so the bytes land where they would have landed at once. Otherwise
    // both run now. At most kMostDeferred pieces of work wait or run at a time.
    void setBackground(bool inBackground) { background_ = inBackground; }
    void defer(std::function<std::string()> work, std::function<void(std::string)> then);
    // Waits for every deferred piece of work and writes what it gives.
    void settle();
    static constexpr int kMostDeferred = 4;

    // Records that object `number` starts at `offset` of the output.
    void recordOffset(int number, uint64_t offset);
    bool hasOffset(int number) const;

    // "N 0 obj\r\n" + body + "\r\n" (+ "endobj\r\n" when closed); a body that holds a CR LF
    // is wrapped as "<<\r\n" + body + ">>". The offset is recorded first.
    void writeObject(std::string_view body, int number, bool close = true);

    // An object whose dictionary is `dictionary` (wrapped as by writeObject) followed by the
    // stream `data`, written as it stands.
    void writeStreamObject(std::string_view dictionary, int number, std::string_view data);

    // "xref", the table for objects 0..counter, the trailer with /Root, /Info, /Size and
    // `trailerExtra`, "startxref" and the final "%%EOF" without a line end.
    void writeXrefAndTrailer(std::string_view trailerExtra);

private:
    void writeNow(std::string_view bytes);
    // Whether a write now must wait in line behind deferred work still running (what is ready
    // is written out first); false when the caller writes at once.
    bool behindDeferred();
    // Writes the deferred results in order: waiting for each with `wait`, else up to the first
    // still running; at most `works` pieces of work.
    void writeReady(bool wait, int works = -1);

    ByteSink& out_;
    uint64_t position_ = 0;
    int counter_ = 5;
    std::vector<int64_t> offsets_;  // by number; -1 = not written

    struct Deferred {
        std::future<std::string> result;
        std::function<void(std::string)> then;
    };
    bool background_ = false;
    bool settling_ = false;  // a deferred write is being written: its own writes go straight out
    int working_ = 0;        // deferred entries with work (the others are writes in line)
    std::deque<Deferred> deferred_;
    SerialWorker worker_;  // after deferred_: it finishes its work before the futures go
};

// The object text WriteObject produces, without writing it.
std::string ObjectText(std::string_view body, int number, bool close);

}  // namespace lumatype::pdf
