#pragma once
// The zip container of the office documents, made with libzip in memory and written out whole:
// the parts go in in the order they are added (an OpenDocument's "mimetype" must come first,
// stored), each deflated unless asked to be stored, all with one fixed time (equal documents are
// equal files).
#include <list>
#include <ostream>
#include <string>
#include <string_view>

namespace lumatype {

class ZipPackage {
public:
    enum Compression { Deflated, Stored };

    // Takes the part's bytes (moved in: a large part is not copied).
    void Add(std::string_view name, std::string bytes, Compression compression = Deflated);
    // The archive of the parts added, in their order; throws lumatype::Error when libzip fails.
    void WriteTo(std::ostream& out) const;

private:
    struct Part {
        std::string name;
        std::string bytes;
        Compression compression;
    };
    std::list<Part> parts_;  // a list: libzip reads each part's bytes where they are
};

}  // namespace lumatype
