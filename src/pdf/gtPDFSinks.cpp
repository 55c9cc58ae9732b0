#include "pdf/gtPDFSinks.h"

#include "platform/Error.h"

#include <nettle/arcfour.h>

namespace lumatype::pdf {

void OstreamSink::write(std::string_view bytes)
{
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_)
        throw Error("The PDF file could not be written");
}

void OstreamSink::finish()
{
    out_.flush();
    if (!out_)
        throw Error("The PDF file could not be written");
}

struct Rc4Sink::State {
    arcfour_ctx ctx {};
};

namespace {

void SetRc4Key(arcfour_ctx& ctx, std::string_view key)
{
    if (key.size() < ARCFOUR_MIN_KEY_SIZE || key.size() > ARCFOUR_MAX_KEY_SIZE)
        throw Error("RC4: Invalid key length");
    arcfour_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
}

} // namespace

Rc4Sink::Rc4Sink(ByteSink& next, std::string_view key) : next_(next), state_(std::make_unique<State>())
{
    SetRc4Key(state_->ctx, key);
}

Rc4Sink::~Rc4Sink() = default;

void Rc4Sink::write(std::string_view bytes)
{
    std::string out(bytes.size(), '\0');
    arcfour_crypt(&state_->ctx, bytes.size(), reinterpret_cast<uint8_t*>(out.data()),
                  reinterpret_cast<const uint8_t*>(bytes.data()));
    next_.write(out);
}

std::string Rc4(std::string_view key, std::string_view data)
{
    std::string out;
    StringSink sink(out);
    Rc4Sink rc4(sink, key);
    rc4.write(data);
    return out;
}

} // namespace lumatype::pdf
