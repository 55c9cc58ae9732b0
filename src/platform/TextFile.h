#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <optional>
#include <string>

namespace lumatype {

// The file's bytes, or nothing when it cannot be read (a folder cannot). A named pipe without
// a writer reads as empty rather than waiting for one.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over
// `path`, creating missing folders first. Throws lumatype::Error naming the file on failure;
// the old file is then left as it was.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace lumatype
