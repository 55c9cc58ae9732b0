#pragma once
// Where the PDF writer's bytes go: a byte sink writes them to a stream or a string (tests) or,
// in the engine, to its output file; finish() flushes what a sink holds back. Streams are
// compressed and encrypted whole before they are written (gtPDFCompression.h, gtPDFCrypt.h).
#include <ostream>
#include <string>
#include <string_view>

namespace lumatype::pdf {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Flushes held-back bytes into the next stage (does not finish that stage).
    virtual void finish() { }
};

// Appends to a string.
class StringSink : public ByteSink {
public:
    explicit StringSink(std::string& out)
        : out_(out)
    {
    }
    void write(std::string_view bytes) override { out_.append(bytes); }

private:
    std::string& out_;
};

// Writes to a standard stream; a failed write throws lumatype::Error.
class OstreamSink : public ByteSink {
public:
    explicit OstreamSink(std::ostream& out)
        : out_(out)
    {
    }
    void write(std::string_view bytes) override;
    void finish() override;

private:
    std::ostream& out_;
};

// RC4 of a whole text under a key of 1 to 256 bytes (the same length as the text; "RC4: Invalid
// key length" for another key).
std::string Rc4(std::string_view key, std::string_view data);

}  // namespace lumatype::pdf
