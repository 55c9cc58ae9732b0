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

namespace {

// Checks the header record at the start of `bytes` into `header`; the reason it is not one
// otherwise.
std::string readHeader(Bytes bytes, EmrHeader& header)
{
    ByteView file(bytes);
    const std::size_t n = bytes.size();
    if (n < 8 || file.u32(0) != EMR_HEADER)
        return "not an enhanced metafile: it does not start with a header record";
    std::uint32_t size = file.u32(4);
    EmfRecord first { 0, 0, EMR_HEADER, {}, {}, {} };
    if (size < 88 || size > n)
        return "not an enhanced metafile: header record of " + std::to_string(size) + " bytes";
    first.bytes = bytes.subspan(0, size);
    auto parsed = parseHeader(first);
    if (!parsed)
        return "not an enhanced metafile: " + parsed.error();
    header = *parsed;
    return {};
}

// Frames and decodes the record at `pos` into `rec` (whose index the caller has set), and moves
// `pos` to the next record. False when no record is read after this one: its framing leaves
// the next one's place unknown, or it is a sound end-of-file record.
bool frameRecord(Bytes bytes, std::size_t& pos, EmfRecord& rec)
{
    ByteView file(bytes);
    const std::size_t n = bytes.size();
    rec.offset = pos;
    rec.type = 0;
    rec.bytes = {};
    rec.problem.clear();
    if (n - pos < 8) {
        rec.problem = "record cut off after " + std::to_string(n - pos) + " bytes";
        rec.value = std::monostate {};
        return false;
    }
    rec.type = file.u32(pos);
    std::uint32_t size = file.u32(pos + 4);
    if (size < 8) {
        // Nothing tells where the next record starts.
        rec.problem = "record size " + std::to_string(size) + " is below 8; the records after it are lost";
    } else if (size > n - pos) {
        rec.problem = "record of " + std::to_string(size) + " bytes runs past the end of the data ("
            + std::to_string(n - pos) + " bytes left)";
    }
    if (!rec.problem.empty()) {
        rec.value = std::monostate {};
        return false;
    }
    if (size % 4 != 0) {
        rec.problem = "record size " + std::to_string(size) + " is not a multiple of 4";
    } else {
        rec.bytes = bytes.subspan(pos, size);
        if (rec.index > 0 && rec.type == EMR_HEADER) {
            rec.problem = "a second header record";
        } else {
            rec.problem = parseRecordInto(rec, rec.value);
        }
    }
    if (rec.malformed())
        rec.value = std::monostate {};
    pos += size;
    return !(rec.type == EMR_EOF && !rec.malformed());
}

}  // namespace

void EmfReader::read()
{
    error_ = readHeader(bytes_, header_);
    if (!error_.empty())
        return;
    const std::size_t n = bytes_.size();
    // The header's count, unless the bytes could not hold that many records.
    records_.reserve(std::min<std::size_t>(header_.records, n / 8));

    std::size_t pos = 0;
    bool more = true;
    while (more && pos < n) {
        // Each record is built in its place in the list.
        EmfRecord& rec = records_.emplace_back();
        rec.index = records_.size() - 1;
        more = frameRecord(bytes_, pos, rec);
    }
    const bool sawEof = !records_.empty() && records_.back().type == EMR_EOF && !records_.back().malformed();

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

EmfRecordStream::EmfRecordStream(Bytes bytes)
    : bytes_(bytes)
{
    error_ = readHeader(bytes_, header_);
    more_ = error_.empty() && !bytes_.empty();
}

const EmfRecord* EmfRecordStream::next()
{
    if (!more_ || pos_ >= bytes_.size())
        return nullptr;
    if (started_)
        ++record_.index;
    started_ = true;
    more_ = frameRecord(bytes_, pos_, record_);
    return &record_;
}

}  // namespace lumatype::emf
