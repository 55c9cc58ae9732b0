#pragma once
// One function per parser of outside data, run on arbitrary bytes: the libFuzzer targets call
// them, and the normal test suite replays the inputs kept under tests/fixtures/malformed/<name>/.
// Each returns normally for any input; a crash, a hang or a sanitizer report is a fault.
#include <span>
#include <string_view>

namespace lumatype::fuzz {

struct Harness {
    std::string_view name;  // the folder of kept inputs and the fuzz target's suffix
    void (*run)(std::string_view bytes);
};

std::span<const Harness> Harnesses();

// Runs the harness; lumatype::Error, the documented refusal of bad input, counts as a normal end.
void Run(const Harness& harness, std::string_view bytes);

}  // namespace lumatype::fuzz
