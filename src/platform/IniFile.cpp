#include "platform/IniFile.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <utility>

namespace lumatype {
namespace {

bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string folded(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

IniFile::IniFile(std::string path)
    : path_(std::move(path))
{
    load();
}

void IniFile::load()
{
    auto bytes = ReadFileBytes(path_);
    if (!bytes)
        return;
    std::string_view text = *bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::string line = trim(raw);
        auto& entries = current ? current->entries : preamble_;
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string::npos) {
            std::string name = trim(std::string_view(line).substr(1, line.find(']') - 1));
            current = findSection(name);
            if (!current) {
                sections_.push_back({ name, {} });
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (line.empty() || line[0] == ';' || eq == std::string::npos || eq == 0) {
            entries.push_back({ {}, std::string(raw), true });
            continue;
        }
        entries.push_back(
            { trim(std::string_view(line).substr(0, eq)), trim(std::string_view(line).substr(eq + 1)), false });
    }
}

void IniFile::save()
{
    std::string out;
    auto emit = [&](const std::vector<Entry>& entries) {
        for (const auto& e : entries) {
            if (e.verbatim)
                out += e.value;
            else
                out += e.key + "=" + e.value;
            out += '\n';
        }
    };
    emit(preamble_);
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\n";
        emit(s.entries);
    }
    WriteFileAtomically(path_, out);
}

void IniFile::changed()
{
    if (updating_ > 0)
        dirty_ = true;
    else
        save();
}

void IniFile::EndUpdate()
{
    if (updating_ > 0 && --updating_ == 0 && dirty_) {
        dirty_ = false;
        save();
    }
}

const IniFile::Section* IniFile::findSection(const std::string& name) const
{
    for (const auto& s : sections_)
        if (sameText(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section* IniFile::findSection(const std::string& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Entry* IniFile::Section::find(const std::string& key) const
{
    if (!indexed) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].verbatim)
                index.emplace(folded(entries[i].key), i);  // the first of equal keys stays
        indexed = true;
    }
    const auto it = index.find(folded(key));
    return it == index.end() ? nullptr : &entries[it->second];
}

IniFile::Entry* IniFile::Section::find(const std::string& key)
{
    return const_cast<Entry*>(std::as_const(*this).find(key));
}

const IniFile::Entry* IniFile::findEntry(const std::string& section, const std::string& key) const
{
    const Section* s = findSection(section);
    return s ? s->find(key) : nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    const Entry* e = findEntry(section, key);
    return e ? e->value : def;
}

bool IniFile::ParseInteger(const std::string& text, int& value)
{
    std::string s = trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c))
            d = c - '0';
        else if (base == 16 && std::isxdigit(c))
            d = std::tolower(c) - 'a' + 10;
        else
            return false;
        v = v * base + d;
        if (v > (base == 16 ? int64_t(UINT32_MAX) : int64_t(INT_MAX) + 1))
            return false;
    }
    if (base == 16 && v > INT_MAX)
        v -= int64_t(1) << 32;  // hex texts name the bit pattern, as "$FFFFFFFF" = -1
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    const Entry* e = findEntry(section, key);
    int v;
    return e && ParseInteger(e->value, v) ? v : def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    Section* s = findSection(section);
    if (!s) {
        sections_.push_back({ section, {} });
        s = &sections_.back();
    }
    if (Entry* e = s->find(key)) {
        e->value = value;
    } else {
        // New keys go after the last key of the section, before trailing blank lines.
        auto at = s->entries.end();
        while (at != s->entries.begin() && std::prev(at)->verbatim && trim(std::prev(at)->value).empty())
            --at;
        const std::size_t position = static_cast<std::size_t>(at - s->entries.begin());
        s->entries.insert(at, Entry { key, value, false });
        // Only blank lines, which have no key, come after it: the index holds as it is.
        if (s->indexed)
            s->index.emplace(folded(key), position);
    }
    changed();
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return findSection(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const
{
    return findEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const auto& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.verbatim)
                keys.push_back(e.key);
    return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(const std::string& section) const
{
    std::vector<std::string> lines;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (!e.verbatim)
                lines.push_back(e.key + "=" + e.value);
    return lines;
}

void IniFile::EraseSection(const std::string& section)
{
    auto it
        = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return sameText(s.name, section); });
    if (it == sections_.end())
        return;
    sections_.erase(it);
    changed();
}

void IniFile::DeleteKey(const std::string& section, const std::string& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    auto it = std::find_if(
        s->entries.begin(), s->entries.end(), [&](const Entry& e) { return !e.verbatim && sameText(e.key, key); });
    if (it == s->entries.end())
        return;
    s->entries.erase(it);
    s->entriesChanged();
    changed();
}

}  // namespace lumatype
