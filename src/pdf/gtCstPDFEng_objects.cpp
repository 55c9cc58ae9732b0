#include "pdf/gtCstPDFEng_objects.h"

#include "platform/Error.h"

#include <chrono>
#include <cstdio>

namespace lumatype::pdf {

std::string ObjectText(std::string_view body, int number, bool close)
{
    std::string out = std::to_string(number) + " 0 obj\r\n";
    if (body.find("\r\n") != std::string_view::npos) {
        out += "<<\r\n";
        out += body;
        out += ">>";
    } else {
        out += body;
    }
    out += "\r\n";
    if (close)
        out += "endobj\r\n";
    return out;
}

void PdfObjectWriter::write(std::string_view bytes)
{
    if (behindDeferred()) {
        deferred_.push_back(
            { std::future<std::string>(), [this, text = std::string(bytes)](std::string) { writeNow(text); } });
        return;
    }
    writeNow(bytes);
}

void PdfObjectWriter::writeNow(std::string_view bytes)
{
    out_.write(bytes);
    position_ += bytes.size();
}

bool PdfObjectWriter::behindDeferred()
{
    if (settling_ || deferred_.empty())
        return false;
    writeReady(false);
    return !deferred_.empty();
}

void PdfObjectWriter::defer(std::function<std::string()> work, std::function<void(std::string)> then)
{
    if (!background_) {
        settle();
        then(work());
        return;
    }
    // The pages waiting for the worker are held in full: a few are enough to keep it busy.
    while (working_ >= kMostDeferred && !settling_)
        writeReady(true, 1);
    deferred_.push_back({ worker_.Run(std::move(work)), std::move(then) });
    ++working_;
}

void PdfObjectWriter::settle() { writeReady(true); }

void PdfObjectWriter::writeReady(bool wait, int works)
{
    if (settling_)
        return;
    settling_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { settling_ };
    while (!deferred_.empty()) {
        Deferred& front = deferred_.front();
        const bool hasWork = front.result.valid();
        if (hasWork) {
            if (works == 0)
                break;
            if (!wait && front.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                break;
        }
        Deferred next = std::move(front);
        deferred_.pop_front();
        if (hasWork) {
            --working_;
            --works;
        }
        next.then(hasWork ? next.result.get() : std::string());
    }
}

void PdfObjectWriter::recordOffset(int number, uint64_t offset)
{
    if (number <= 0)
        throw Error("Invalid PDF object number");
    if (offsets_.size() <= static_cast<size_t>(number))
        offsets_.resize(static_cast<size_t>(number) + 1, -1);
    offsets_[static_cast<size_t>(number)] = static_cast<int64_t>(offset);
}

bool PdfObjectWriter::hasOffset(int number) const
{
    return number > 0 && static_cast<size_t>(number) < offsets_.size() && offsets_[static_cast<size_t>(number)] >= 0;
}

void PdfObjectWriter::writeObject(std::string_view body, int number, bool close)
{
    // Behind pages still being compressed the object waits its turn; its offset is known then.
    if (behindDeferred()) {
        deferred_.push_back(
            { std::future<std::string>(), [this, number, text = ObjectText(body, number, close)](std::string) {
                 recordOffset(number, position_);
                 writeNow(text);
             } });
        return;
    }
    recordOffset(number, position_);
    writeNow(ObjectText(body, number, close));
}

void PdfObjectWriter::writeStreamObject(std::string_view dictionary, int number, std::string_view data)
{
    writeObject(dictionary, number, false);
    write("stream\r\n");
    write(data);
    write("\r\nendstream\r\nendobj\r\n");
}

void PdfObjectWriter::writeXrefAndTrailer(std::string_view trailerExtra)
{
    settle();
    const uint64_t xref = position_;
    const int size = counter_ + 1;
    // A number that was handed out but never written becomes a free entry, so the table
    // always has exactly `size` entries; free entries are chained in number order.
    std::vector<int> freeNumbers;
    for (int n = 1; n < size; ++n)
        if (!hasOffset(n))
            freeNumbers.push_back(n);
    std::string text = "xref\r\n0 " + std::to_string(size) + "\r\n";
    char line[32];
    auto nextFree = [&](size_t i) { return i < freeNumbers.size() ? freeNumbers[i] : 0; };
    std::snprintf(line, sizeof line, "%.10d %.5d %s\r\n", nextFree(0), 65535, "f");
    text += line;
    size_t freeSeen = 0;
    for (int n = 1; n < size; ++n) {
        if (hasOffset(n))
            std::snprintf(line, sizeof line, "%.10lld %.5d %s\r\n",
                static_cast<long long>(offsets_[static_cast<size_t>(n)]), 0, "n");
        else
            std::snprintf(line, sizeof line, "%.10d %.5d %s\r\n", nextFree(++freeSeen), 1, "f");
        text += line;
    }
    text += "trailer\r\n<<\r\n/Root 1 0 R/Info 3 0 R/Size " + std::to_string(size);
    text += trailerExtra;
    text += "\r\n>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF";
    write(text);
    out_.finish();
}

}  // namespace lumatype::pdf
