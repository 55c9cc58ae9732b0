#pragma once
// What the programs say about themselves in --version and About: the project's version and the
// git commit they were built from ("unknown" for a build outside a git checkout; "-dirty" after the
// hash when the checkout had changes).
#include <string>

namespace lumatype {

const char* BuildVersion();
const char* BuildCommit();
// "1.0.0 (commit 0123456789ab)"
std::string BuildDescription();

}  // namespace lumatype
