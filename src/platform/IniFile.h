#pragma once
// A settings file of sections and "key=value" lines, with the semantics the program's settings
// rely on: sections and keys compared without regard to case, file order kept, a missing or
// unreadable file reads as empty, integers that are not numbers read as the default, booleans
// stored as "1" and "0". Every write goes straight to disk, replacing the file atomically
// (temporary file + rename), so a crash never leaves half a settings file.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype {

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Writes throw lumatype::Error naming the file when it cannot be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;        // key names
    std::vector<std::string> ReadSectionValues(const std::string& section) const;  // "key=value"
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);

    // Several writes in one go: between BeginUpdate and EndUpdate the file is written once, at EndUpdate.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // Parses an integer the way the settings do: optional sign, decimal digits or "$"/"0x" hex,
    // surrounding blanks allowed; false for anything else or a value out of range.
    static bool ParseInteger(const std::string& text, int& value);

private:
    struct Entry {
        std::string key;    // empty for a line kept verbatim (comment, blank, junk)
        std::string value;  // the value, or the verbatim line
        bool verbatim = false;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        // The first entry of each key (folded to lower case), built when first looked up and
        // dropped when entries are inserted or removed: a list of thousands of keys read one
        // by one (a project's files) costs a lookup each, not a walk of the section.
        mutable std::unordered_map<std::string, std::size_t> index {};
        mutable bool indexed = false;

        Entry* find(const std::string& key);
        const Entry* find(const std::string& key) const;
        void entriesChanged() const
        {
            index.clear();
            indexed = false;
        }
    };

    void load();
    void save();
    void changed();
    const Section* findSection(const std::string& name) const;
    Section* findSection(const std::string& name);
    const Entry* findEntry(const std::string& section, const std::string& key) const;

    std::string path_;
    std::vector<Entry> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace lumatype
