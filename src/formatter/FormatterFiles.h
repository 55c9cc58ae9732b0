#pragma once
// Where the formatter's files live in the data folder: the program, its error file, the scratch
// files of the runs, and the configuration folder with its list of configuration names.
#include <string>
#include <vector>

namespace lumatype {

// Every function takes the data folder (with a trailing '/'), so tests and a second data
// folder can run side by side.
std::string FormatterProgram(const std::string& dataFolder);    // <data>tidy
std::string FormatterErrorFile(const std::string& dataFolder);  // <data>err.txt
std::string ConvertedPageFile(const std::string& dataFolder);   // <data>tdy.html, left by earlier versions
std::string ConvertConfigFile(const std::string& dataFolder);   // <data>tdy_config.txt
std::string ConfigFolder(const std::string& dataFolder);        // <data>config/html/
std::string ConfigListFile(const std::string& dataFolder);      // <data>config/html/config-files.txt
std::string CodeExampleFile(const std::string& dataFolder);     // <data>config/html/code_example.txt

// Each formatter run keeps its scratch files (error file, page, configuration text) in a folder
// of its own, <data>run-XXXXXX/, removed when the run ends.
inline constexpr const char* RunFolderPrefix = "run-";

// True for a name that is a plain file name inside the configuration folder: not empty, no
// path separator, not "." or "..", no ".." anywhere, no control character (a name is one line
// of the configuration list).
bool IsConfigurationName(const std::string& name);

// <data>config/html/<name><extension>. Throws lumatype::Error for a name IsConfigurationName refuses.
std::string ConfigurationFile(const std::string& dataFolder, const std::string& name, const std::string& extension);

// The configuration list, one name per line (CR LF or LF). Throws lumatype::Error naming the
// file when it cannot be read.
std::vector<std::string> LoadConfigurationList(const std::string& dataFolder);
// Writes the list, one name per line, replacing the file atomically.
void SaveConfigurationList(const std::string& dataFolder, const std::vector<std::string>& names);

}  // namespace lumatype
