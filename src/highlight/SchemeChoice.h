#pragma once
// Which scheme of the data folder highlights a source: by the file's extension (or its whole
// name, for ".bashrc" and the like), and where that says nothing, by the first bytes of its
// content (a "#!" line, "<?xml", "<?php", JSON's "{" or "[", an Emacs or Vim modeline). Shared
// by the window, the batch and every lumatype-cli command.
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

struct LanguageScheme {
    std::string language;                 // shown in the window's Language menu
    std::string file;                     // scheme file name in the data folder
    std::vector<std::string> extensions;  // lower case, with the dot; whole file names without
};

// Every language the data folder has a scheme for, in menu order; HTML first.
const std::vector<LanguageScheme>& LanguageSchemes();

// The scheme file name for a source path and the first bytes of its content (empty when not
// known): the extension table first, then the content; "html.sch" when neither says anything.
std::string ChooseSchemeFile(std::string_view path, std::string_view head);

// The scheme file name the content alone points at, or "" (exposed for the tests).
std::string SchemeFileForContent(std::string_view head);

// How many leading bytes of a file ChooseSchemeFile looks at.
constexpr size_t kSchemeSniffBytes = 4096;

}  // namespace lumatype
