#pragma once
// The one exception type the core libraries raise at their API boundary.
// Input readers return errors as values; commands and engines throw `Error` so the
// window's standard error box (or the CLI) can report the message and stop.
#include <stdexcept>
#include <string>

namespace lumatype {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumatype
