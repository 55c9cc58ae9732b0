// lumatype-docs: writes the installed documentation that must follow the programs' own tables —
// the manual pages, from the help pages --help prints, and the bash completion of lumatype-cli,
// from its command table and the format table.
//   lumatype-docs man-cli|man-window OUT VERSION DATE
//   lumatype-docs completion OUT
#include "cli/CliHelp.h"
#include "cli/Commands.h"
#include "convert/ExportFormats.h"
#include "help/HelpPage.h"
#ifdef LUMATYPE_WINDOW_HELP
#include "app/WindowHelp.h"
#endif

#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace lumatype;

namespace {

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

bool isChoiceList(const std::string& value) { return std::regex_match(value, std::regex("[a-z0-9]+(\\|[a-z0-9]+)+")); }

// What the word after an option is, told from the placeholder the help writes there: "@formats",
// "@file", "@dir", a list of choices, or "@text" (anything: nothing to offer). Empty: a flag, or
// an option the help names without a placeholder.
std::string valueKind(const std::string& option, const std::string& placeholder)
{
    if (option == "--to")
        return "@formats";
    if (isChoiceList(placeholder)) {
        std::string words = placeholder;
        for (char& c : words)
            if (c == '|')
                c = ' ';
        return words;
    }
    if (placeholder == "DIR")
        return "@dir";
    if (placeholder.starts_with("FILE") || placeholder == "OUT" || placeholder == "PREFIX")
        return "@file";
    if (std::regex_match(placeholder, std::regex("[A-Z0-9]+")))
        return "@text";
    return "";
}

struct CommandWords {
    std::vector<std::string> options;
    std::vector<std::string> actions;  // the words a command takes first ("dump", "get")
};

std::string completion()
{
    std::map<std::string, CommandWords> commands;
    std::vector<std::string> names;
    std::map<std::string, std::string> values;  // option → value kind
    const std::regex optionAt("(^|[\\s\\[(|,])(--?[a-z][a-z-]*)(?:[ =]([^\\s,;)\\]]+))?");
    for (const auto& c : cli::commands()) {
        const std::string name(c.name);
        names.push_back(name);
        CommandWords& words = commands[name];
        std::set<std::string> seen;
        const std::string text = std::string(c.usage) + " ; " + std::string(c.summary);
        for (std::sregex_iterator it(text.begin(), text.end(), optionAt), end; it != end; ++it) {
            const std::string option = (*it)[2];
            if (!seen.insert(option).second)
                continue;
            words.options.push_back(option);
            const std::string kind = valueKind(option, (*it)[3]);
            if (!kind.empty() && !values.count(option))
                values[option] = kind;
        }
        // The usage's alternatives, "dump FILE | render ..." or "get|set INI ...", start with their word.
        std::string usage(c.usage);
        size_t start = 0;
        while (start < usage.size()) {
            size_t end = usage.find(" | ", start);
            std::string part = usage.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string first = part.substr(0, part.find(' '));
            if (std::regex_match(first, std::regex("[a-z]+(\\|[a-z]+)*"))) {
                std::istringstream split(std::regex_replace(first, std::regex("\\|"), " "));
                for (std::string w; split >> w;)
                    words.actions.push_back(w);
            }
            if (end == std::string::npos)
                break;
            start = end + 3;
        }
    }
    std::vector<std::string> formats;
    for (const auto& f : ExportFormats())
        formats.emplace_back(f.name);

    std::ostringstream out;
    out << "# bash completion for lumatype-cli. Made by the build from the program's command and format\n"
           "# tables; change those, not this file.\n\n";
    out << "_lumatype_cli_commands='" << joined(names) << "'\n";
    out << "_lumatype_cli_formats='" << joined(formats) << "'\n";
    out << "declare -A _lumatype_cli_options=(\n";
    for (const auto& n : names)
        out << "  [" << n << "]='" << joined(commands[n].options) << "'\n";
    out << ")\ndeclare -A _lumatype_cli_actions=(\n";
    for (const auto& n : names)
        if (!commands[n].actions.empty())
            out << "  [" << n << "]='" << joined(commands[n].actions) << "'\n";
    out << ")\ndeclare -A _lumatype_cli_values=(\n  [--data]='@dir'\n";
    for (const auto& [option, kind] : values)
        out << "  [" << option << "]='" << kind << "'\n";
    out << ")\n\n";
    out << R"(_lumatype_cli()
{
    local cur prev words cword
    _init_completion || return

    # The command is the first word that is neither a global option nor its value.
    local command='' i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --data) ((i++)) ;;
        -*) ;;
        *) command=${words[i]}; break ;;
        esac
    done

    local kind=${_lumatype_cli_values[$prev]-}
    if [[ $prev == -* && -n $kind ]]; then
        case $kind in
        @formats)
            # A comma-separated list: complete its last name.
            local done=''
            [[ $cur == *,* ]] && done=${cur%,*},
            COMPREPLY=($(compgen -P "$done" -W "$_lumatype_cli_formats" -- "${cur##*,}"))
            ;;
        @file) _filedir ;;
        @dir) _filedir -d ;;
        @text) ;;
        *) COMPREPLY=($(compgen -W "$kind" -- "$cur")) ;;
        esac
        return
    fi

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--data --help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$_lumatype_cli_commands" -- "$cur"))
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${_lumatype_cli_options[$command]-}" -- "$cur"))
        return
    fi
    local actions=${_lumatype_cli_actions[$command]-}
    if [[ -n $actions && $i -eq $((cword - 1)) ]]; then
        COMPREPLY=($(compgen -W "$actions" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _lumatype_cli lumatype-cli
)";
    return out.str();
}

bool write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "lumatype-docs: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "man-cli")
        return write(args[1], help::ManPage(cli::CliHelp(), args[2], args[3])) ? 0 : 1;
#ifdef LUMATYPE_WINDOW_HELP
    if (args.size() == 4 && args[0] == "man-window")
        return write(args[1], help::ManPage(app::WindowHelp(), args[2], args[3])) ? 0 : 1;
#endif
    if (args.size() == 2 && args[0] == "completion")
        return write(args[1], completion()) ? 0 : 1;
    std::cerr << "usage: lumatype-docs man-cli|man-window OUT VERSION DATE | completion OUT\n";
    return 2;
}
