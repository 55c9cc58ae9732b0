#include "platform/ShellOpen.h"

#include "platform/Process.h"

namespace lumatype {

bool shellOpen(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    Process opener;
    // The target is one argument of its own; "--" is not understood by xdg-open, and a leading
    // '-' could be read as an option, so such a relative path is made explicit.
    std::string target = pathOrUrl[0] == '-' ? "./" + pathOrUrl : pathOrUrl;
    return opener.start({ "xdg-open", { target } });
}

}  // namespace lumatype
