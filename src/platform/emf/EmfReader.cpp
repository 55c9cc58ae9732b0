#include "platform/emf/EmfReader.h"

#include "platform/Error.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace lumatype::emf {

EmfReader::EmfReader(Bytes bytes)
    : bytes_(bytes)
{
    read();
}

EmfReader::EmfReader(std::vector<std::uint8_t> bytes)
    : owned_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{
    bytes_ = Bytes(owned_->data(), owned_->size());
    read();
}

EmfReader EmfReader::fromFile(const std::string& path)
{
    auto data = ReadFileBytes(path);
    if (!data)
        throw Error("cannot read the metafile " + path);
    return EmfReader(std::vector<std::uint8_t>(data->begin(), data->end()));
}

std::size_t EmfReader::malformedCount() const
{
    std::size_t n = 0;
    for (const auto& r : records_)
        n += r.malformed();
    return n;
}

void EmfReader::read()
{
    ByteView file(bytes_);
    const std::size_t n = bytes_.size();
    if (n < 8 || file.u32(0) != EMR_HEADER) {
        error_ = "not an enhanced metafile: it does not start with a header record";
        return;
    }
    {
        std::uint32_t size = file.u32(4);
        EmfRecord first { 0, 0, EMR_HEADER, {}, {}, {} };
        if (size < 88 || size > n) {
            error_ = "not an enhanced metafile: header record of " + std::to_string(size) + " bytes";
            return;
        }
        first.bytes = bytes_.subspan(0, size);
        auto header = parseHeader(first);
        if (!header) {
            error_ = "not an enhanced metafile: " + header.error();
            return;
        }
        header_ = *header;
    }
    // The header's count, unless the bytes could not hold that many records.
    records_.reserve(std::min<std::size_t>(header_.records, n / 8));

    std::size_t pos = 0;
    bool sawEof = false;
    while (pos < n) {
        // Each record is built in its place in the list.
        EmfRecord& rec = records_.emplace_back();
        rec.index = records_.size() - 1;
        rec.offset = pos;
        if (n - pos < 8) {
            rec.problem = "record cut off after " + std::to_string(n - pos) + " bytes";
            break;
        }
        rec.type = file.u32(pos);
        std::uint32_t size = file.u32(pos + 4);
        if (size < 8) {
            // Nothing tells where the next record starts.
            rec.problem = "record size " + std::to_string(size) + " is below 8; the records after it are lost";
            break;
        }
        if (size > n - pos) {
            rec.problem = "record of " + std::to_string(size) + " bytes runs past the end of the data ("
                + std::to_string(n - pos) + " bytes left)";
            break;
        }
        if (size % 4 != 0) {
            rec.problem = "record size " + std::to_string(size) + " is not a multiple of 4";
        } else {
            rec.bytes = bytes_.subspan(pos, size);
            if (rec.index > 0 && rec.type == EMR_HEADER) {
                rec.problem = "a second header record";
            } else if (auto value = parseRecord(rec)) {
                rec.value = std::move(*value);
            } else {
                rec.problem = value.error();
            }
        }
        pos += size;
        bool eof = rec.type == EMR_EOF && !rec.malformed();
        if (eof) {
            sawEof = true;
            break;
        }
    }

    if (!sawEof)
        notes_.push_back("no end-of-file record");
    else if (pos < n)
        notes_.push_back(std::to_string(n - pos) + " bytes after the end-of-file record");
    if (header_.records != records_.size())
        notes_.push_back("header counts " + std::to_string(header_.records) + " records, "
            + std::to_string(records_.size()) + " found");
    if (header_.bytes != n)
        notes_.push_back(
            "header gives a size of " + std::to_string(header_.bytes) + " bytes, the data has " + std::to_string(n));
}

}  // namespace lumatype::emf
