#pragma once
// A data folder of its own for each formatter test: the built configuration files and the
// formatter link, copied into a scratch folder so tests never share scratch files.
#include "support/TestPaths.h"

#include <string>

namespace lumatype::test {

class FormatterDataFolder {
public:
    // `formatter`: the program to link as "tidy" (the built data folder's tidy when empty).
    explicit FormatterDataFolder(const std::string& formatter = {});
    const std::string& path() const { return path_; }  // with a trailing '/'
    std::string file(const std::string& name) const { return path_ + name; }
    std::string config(const std::string& name) const { return path_ + "config/html/" + name; }

private:
    TempDir dir_;
    std::string path_;
};

// Writes an executable shell script (the fake formatters of the failure tests).
void writeScript(const std::string& path, const std::string& body);

}  // namespace lumatype::test
