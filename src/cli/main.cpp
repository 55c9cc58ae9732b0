// lumatype-cli: the conversions and tools of Lumatype without a window.
#include "buildinfo/BuildInfo.h"
#include "cli/CliHelp.h"
#include "cli/Commands.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/UserDataFolder.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace lumatype;
using namespace lumatype::cli;

namespace {

// Where the data folder cannot be written, the user's copy of it (seeded as the window seeds it).
// A user who cannot have that folder has no settings of their own (the window cannot keep any
// either): the installed folder serves as it is.
void useWritableDataFolder()
{
    try {
        const std::string data = DataFolder();
        const std::string writable = WritableDataFolder(data);
        if (writable != data)
            SetDataFolder(writable);
    } catch (const Error&) {
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        size_t i = 0;
        bool dataGiven = false;
        for (; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::cout << help::HelpText(CliHelp());
                return 0;
            }
            if (a == "--version") {
                std::cout << "lumatype-cli " << BuildDescription() << "\n";
                return 0;
            }
            if (a == "--data" || a.rfind("--data=", 0) == 0) {
                std::string dir = a == "--data" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(7);
                if (dir.empty())
                    throw UsageError("option --data needs a folder");
                SetDataFolder(dir);
                dataGiven = true;
                continue;
            }
            if (a.size() > 1 && a[0] == '-')
                throw UsageError("unknown option " + a);
            break;
        }
        if (i >= args.size())
            throw UsageError("no command given (see --help)");
        // An installed, read-only data folder: the settings are the user's own copy, the one
        // the window keeps.
        if (!dataGiven)
            useWritableDataFolder();
        for (const auto& c : commands()) {
            if (c.name == args[i]) {
                CliArgs rest(std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
                return c.run(rest);
            }
        }
        throw UsageError("unknown command " + args[i] + " (see --help)");
    } catch (const UsageError& e) {
        std::cerr << "lumatype-cli: " << e.what() << "\n";
        return 2;
    } catch (const Error& e) {
        std::cerr << "lumatype-cli: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "lumatype-cli: " << e.what() << "\n";
        return 1;
    }
}
