/*
 * Builds a zip archive in memory with libzip from the parts added in order, then copies its bytes
 * to a stream. Each part is stored or deflated, and each carries one fixed modification time.
 * Every failure throws Error with the libzip reason where one exists.
 */
#include "office/ZipPackage.h"

#include "platform/Error.h"

#include <zip.h>

#include <memory>
#include <vector>

namespace lumatype {
namespace {

// Does not return. The libzip message is appended only when an error record is passed.
[[noreturn]] void fail(std::string_view what, zip_error_t* error)
{
    std::string message = "cannot make the zip package: " + std::string(what);
    if (error)
        message += std::string(": ") + zip_error_strerror(error);
    throw Error(message);
}

constexpr time_t kEntryTime = 946684800;  // 2000-01-01 00:00 UTC

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

}  // namespace

void ZipPackage::Add(std::string_view name, std::string bytes, Compression compression)
{
    // The bytes are moved in. Parts keep their add order, and a repeated name fails only later, in
    // WriteTo, because zip_file_add refuses an existing name.
    parts_.push_back({ std::string(name), std::move(bytes), compression });
}

void ZipPackage::WriteTo(std::ostream& out) const
{
    zip_error_t error;
    zip_error_init(&error);
    // The empty buffer source receives the archive; the unique_ptr frees it when WriteTo ends.
    std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        fail("no buffer", &error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive)
        fail("cannot open the buffer", &error);
    zip_source_keep(buffer.get());  // the archive's close would free it; its bytes are read after
    for (const Part& part : parts_) {
        // With a free flag of 0, the source refers to the part's bytes without owning them. parts_
        // must therefore stay unchanged until zip_close.
        zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        const zip_int64_t index
            = source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : zip_int64_t(-1);
        if (index < 0) {
            // A source the archive did not take is still owned here, so it is freed before the
            // throw.
            if (source)
                zip_source_free(source);
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw Error("cannot make the zip package: " + part.name + ": " + why);
        }
        // Every entry carries one fixed time: equal documents are equal bytes, whenever written.
        if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0) {
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw Error("cannot make the zip package: " + part.name + ": " + why);
        }
        const bool stored = part.compression == Stored;
        // Deflate uses level 6; stored entries get level 0.
        if (zip_set_file_compression(
                archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 6)
            != 0) {
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw Error("cannot make the zip package: " + part.name + ": " + why);
        }
    }
    // The archive is written into the buffer source only at zip_close. On failure the archive
    // remains open, so it is discarded.
    if (zip_close(archive) != 0) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw Error("cannot make the zip package: " + why);
    }
    // The buffer is reopened to read the finished archive from its start.
    if (zip_source_open(buffer.get()) != 0)
        fail("cannot read the archive back", zip_source_error(buffer.get()));
    // The archive is copied in 64 KiB chunks until a read returns 0.
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const zip_int64_t n = zip_source_read(buffer.get(), chunk.data(), chunk.size());
        if (n < 0) {
            zip_source_close(buffer.get());
            fail("cannot read the archive back", zip_source_error(buffer.get()));
        }
        if (n == 0)
            break;
        out.write(chunk.data(), static_cast<std::streamsize>(n));
    }
    zip_source_close(buffer.get());
    // The stream's state is checked once, after all chunks are written.
    if (!out)
        throw Error("cannot write the zip package");
}

}  // namespace lumatype
