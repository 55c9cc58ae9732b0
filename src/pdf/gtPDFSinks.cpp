/*
 * Implements the stream sink, which turns any stream failure into a lumatype::Error, and RC4 over
 * a whole text through nettle's arcfour.
 */
#include "pdf/gtPDFSinks.h"

#include "platform/Error.h"

#include <nettle/arcfour.h>

namespace lumatype::pdf {

void OstreamSink::write(std::string_view bytes)
{
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after every write, so the error is raised by the write that failed rather than a
    // later one.
    if (!out_)
        throw Error("The PDF file could not be written");
}

void OstreamSink::finish()
{
    out_.flush();
    if (!out_)
        throw Error("The PDF file could not be written");
}

std::string Rc4(std::string_view key, std::string_view data)
{
    if (key.size() < ARCFOUR_MIN_KEY_SIZE || key.size() > ARCFOUR_MAX_KEY_SIZE)
        throw Error("RC4: Invalid key length");
    arcfour_ctx ctx {};
    arcfour_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
    // The output has the input's length; RC4 is its own inverse, so the same call decrypts.
    std::string out(data.size(), '\0');
    arcfour_crypt(
        &ctx, data.size(), reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(data.data()));
    return out;
}

}  // namespace lumatype::pdf
