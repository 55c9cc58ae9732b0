#pragma once
// Enumerates the records of an enhanced metafile held in memory or read from a file.
//
// Every record is framed with checks: its size is at least 8, a multiple of 4 and inside the
// data; then it is decoded once by the parser of its type (EmfRecords.h), which checks its
// counts and offsets against its own length and gives the record's typed value. A record that
// fails is kept in the list with the reason in `problem` and must be skipped by consumers;
// enumeration goes on at the next record's declared position (clamped to the data) and stops
// after the end-of-file record. Disagreements that do no harm (the header's record count or
// file size, data after the end-of-file record, a missing end-of-file record) are listed as
// notes, not problems.
#include "platform/emf/EmfRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace lumatype::emf {

class EmfReader {
public:
    // Reads the metafile in `bytes`, which must outlive the reader (nothing is copied).
    explicit EmfReader(Bytes bytes);
    // Reads a copy of `bytes` that the reader keeps.
    explicit EmfReader(std::vector<std::uint8_t> bytes);
    // Reads a file; throws lumatype::Error when it cannot be read.
    static EmfReader fromFile(const std::string& path);

    // True when the data starts with a sound header record; otherwise error() says why and
    // there are no records.
    bool isEmf() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const EmrHeader& header() const { return header_; }

    // All records found, in file order, malformed ones included (see EmfRecord::problem).
    const std::vector<EmfRecord>& records() const { return records_; }
    std::size_t malformedCount() const;
    const std::vector<std::string>& notes() const { return notes_; }
    Bytes bytes() const { return bytes_; }

private:
    void read();

    std::shared_ptr<const std::vector<std::uint8_t>> owned_;
    Bytes bytes_;
    std::string error_;
    EmrHeader header_;
    std::vector<EmfRecord> records_;
    std::vector<std::string> notes_;
};

// The records of a metafile one at a time, each framed and decoded (with the reader's checks)
// into the same place, which the next call overwrites. For a single pass that keeps nothing of
// a record after it (the interpreter of a page): no list of records is built.
class EmfRecordStream {
public:
    // Reads the metafile in `bytes`, which must outlive the stream (nothing is copied).
    explicit EmfRecordStream(Bytes bytes);

    bool isEmf() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const EmrHeader& header() const { return header_; }

    // The next record, malformed ones included (see EmfRecord::problem); nullptr after the
    // last, as EmfReader would list them.
    const EmfRecord* next();

private:
    Bytes bytes_;
    std::string error_;
    EmrHeader header_;
    EmfRecord record_;
    std::size_t pos_ = 0;
    bool started_ = false;
    bool more_ = false;
};

}  // namespace lumatype::emf
