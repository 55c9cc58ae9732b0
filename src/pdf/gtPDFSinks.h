#pragma once
// Small output stages the PDF writer chains together: a byte sink writes or forwards bytes,
// finish() flushes what a stage holds back. Measuring a length or encrypting a stream is then
// one stage in front of the output.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace lumatype::pdf {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Flushes held-back bytes into the next stage (does not finish that stage).
    virtual void finish() {}
};

// Appends to a string.
class StringSink : public ByteSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void write(std::string_view bytes) override { out_.append(bytes); }

private:
    std::string& out_;
};

// Writes to a standard stream; a failed write throws lumatype::Error.
class OstreamSink : public ByteSink {
public:
    explicit OstreamSink(std::ostream& out) : out_(out) {}
    void write(std::string_view bytes) override;
    void finish() override;

private:
    std::ostream& out_;
};

// Counts the bytes passing through to the next stage.
class CountingSink : public ByteSink {
public:
    explicit CountingSink(ByteSink& next) : next_(next) {}
    void write(std::string_view bytes) override
    {
        count_ += bytes.size();
        next_.write(bytes);
    }
    uint64_t count() const { return count_; }

private:
    ByteSink& next_;
    uint64_t count_ = 0;
};

// RC4 encryption under a key of 1 to 256 bytes ("RC4: Invalid key length" otherwise).
class Rc4Sink : public ByteSink {
public:
    Rc4Sink(ByteSink& next, std::string_view key);
    ~Rc4Sink() override;
    void write(std::string_view bytes) override;

private:
    struct State;
    ByteSink& next_;
    std::unique_ptr<State> state_;
};

// RC4 of a whole text under a key (the same length as the text).
std::string Rc4(std::string_view key, std::string_view data);

} // namespace lumatype::pdf
