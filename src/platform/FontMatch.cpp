#include "FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps a few bytes of its configuration parse unreachable for the life of the
// process; that is the library's, not ours, so the leak checker of sanitizer builds skips it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Nor does it print the list of suppressions used at exit: the programs' error output stays what
// a user would see (tests compare it).
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace lumatype::fontmatch {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

void ensureInit()
{
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
}

std::string getString(FcPattern* p, const char* object, int n = 0)
{
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, n, &s) == FcResultMatch && s)
        return reinterpret_cast<const char*>(s);
    return {};
}

int getInt(FcPattern* p, const char* object, int fallback)
{
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// The generic family standing for a request without a face name.
const char* genericFamily(const Font& font)
{
    if ((font.pitchAndFamily & 3) == FIXED_PITCH || (font.pitchAndFamily & 0xF0) == FF_MODERN)
        return "monospace";
    if ((font.pitchAndFamily & 0xF0) == FF_ROMAN)
        return "serif";
    return "sans-serif";
}

}  // namespace

FontFace MatchFace(const Font& font)
{
    ensureInit();
    PatternPtr pattern(FcPatternCreate());
    const std::string family = font.name.empty() ? genericFamily(font) : font.name;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const int weight = font.weight <= 0 ? FW_NORMAL : std::clamp(font.weight, 1, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FontFace face;
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return face;
    face.family = getString(match.get(), FC_FAMILY);
    face.style = getString(match.get(), FC_STYLE);
    face.path = getString(match.get(), FC_FILE);
    face.index = getInt(match.get(), FC_INDEX, 0) & 0xFFFF;
    return face;
}

FontFace FallbackFace(const Font& font, std::u32string_view chars)
{
    ensureInit();
    PatternPtr pattern(FcPatternCreate());
    const std::string family = font.name.empty() ? genericFamily(font) : font.name;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const int weight = font.weight <= 0 ? FW_NORMAL : std::clamp(font.weight, 1, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    CharSetPtr wanted(FcCharSetCreate());
    for (char32_t ch : chars)
        FcCharSetAddChar(wanted.get(), ch);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FontFace face;
    FcResult result = FcResultNoMatch;
    FontSetPtr sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return face;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        if (getString(candidate, FC_FONTFORMAT) != "TrueType")
            continue;
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch || !has
            || !FcCharSetIsSubset(wanted.get(), has))
            continue;
        face.family = getString(candidate, FC_FAMILY);
        face.style = getString(candidate, FC_STYLE);
        face.path = getString(candidate, FC_FILE);
        face.index = getInt(candidate, FC_INDEX, 0) & 0xFFFF;
        break;
    }
    return face;
}

namespace {

// The installed faces in the desktop's order of preference for a kind of font, sorted once per
// process: looking a character up is then a walk along the list.
struct CandidateFace {
    FontFace face;
    FcCharSet* charset = nullptr;  // owned by the sorted set, kept for the process's life
    int rank = 0;                  // how well the face is made for the language asked for
};

// 0: the face is made for the language; 1: for it in another region (zh-tw for zh-cn); 2: for no
// East Asian language; 3: for another one, whose forms of the ideographs differ. All 0 when no
// language is asked for.
int languageRank(FcPattern* candidate, const char* language)
{
    FcLangSet* langs = nullptr;
    if (!language || FcPatternGetLangSet(candidate, FC_LANG, 0, &langs) != FcResultMatch || !langs)
        return 0;
    const auto has
        = [langs](const char* lang) { return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)); };
    switch (has(language)) {
    case FcLangEqual:
        return 0;
    case FcLangDifferentTerritory:
        return 1;
    default:
        break;
    }
    for (const char* eastAsian : { "ja", "ko", "zh-cn", "zh-tw", "zh-hk" })
        if (has(eastAsian) != FcLangDifferentLang)
            return 3;
    return 2;
}

const std::vector<CandidateFace>& candidatesFor(bool monospaced, const char* language, int weight, bool italic)
{
    static std::mutex mutex;
    static std::map<std::tuple<bool, std::string, int, bool>, std::vector<CandidateFace>> sorted;
    const std::lock_guard lock(mutex);
    auto key = std::make_tuple(monospaced, std::string(language ? language : ""), weight, italic);
    auto it = sorted.find(key);
    if (it != sorted.end())
        return it->second;
    std::vector<CandidateFace>& list = sorted[key];
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(
        pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(monospaced ? "monospace" : "sans-serif"));
    if (monospaced)
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    if (language)
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result);
    if (!set)
        return list;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* candidate = set->fonts[i];
        FcCharSet* has = nullptr;
        if (getString(candidate, FC_FONTFORMAT) != "TrueType"
            || FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch || !has)
            continue;
        CandidateFace c;
        c.rank = languageRank(candidate, language);
        c.face.family = getString(candidate, FC_FAMILY);
        c.face.style = getString(candidate, FC_STYLE);
        c.face.path = getString(candidate, FC_FILE);
        c.face.index = getInt(candidate, FC_INDEX, 0) & 0xFFFF;
        c.charset = has;
        list.push_back(std::move(c));
    }
    // Faces made for the language first: the family order ranks a face the monospace family
    // names (a Japanese one, say) above a Chinese face for Chinese text.
    std::stable_sort(
        list.begin(), list.end(), [](const CandidateFace& a, const CandidateFace& b) { return a.rank < b.rank; });
    // The set stays alive with the character sets the list points into.
    static std::vector<FontSetPtr> kept;
    kept.emplace_back(set);
    return list;
}

}  // namespace

const char* CharsetLanguage(std::uint8_t charset)
{
    switch (charset) {
    case SHIFTJIS_CHARSET:
        return "ja";
    case HANGEUL_CHARSET:
    case JOHAB_CHARSET:
        return "ko";
    case GB2312_CHARSET:
        return "zh-cn";
    case CHINESEBIG5_CHARSET:
        return "zh-tw";
    case HEBREW_CHARSET:
        return "he";
    case ARABIC_CHARSET:
        return "ar";
    case THAI_CHARSET:
        return "th";
    default:
        return nullptr;
    }
}

FontFace CharFallbackFace(const Font& font, bool monospaced, char32_t ch)
{
    ensureInit();
    const int weight = font.weight <= 0 ? FW_NORMAL : std::clamp(font.weight, 1, 1000);
    for (const CandidateFace& c : candidatesFor(monospaced, CharsetLanguage(font.charset), weight, font.italic))
        if (FcCharSetHasChar(c.charset, ch))
            return c.face;
    return {};
}

std::vector<FaceFile> FacesOfFamily(const std::string& family)
{
    ensureInit();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    ObjectSetPtr objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    FontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    std::vector<FaceFile> faces;
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        std::string path = getString(set->fonts[i], FC_FILE);
        if (!path.empty())
            faces.push_back({ path, getInt(set->fonts[i], FC_INDEX, 0) & 0xFFFF });
    }
    std::sort(faces.begin(), faces.end(),
        [](const FaceFile& a, const FaceFile& b) { return std::tie(a.path, a.index) < std::tie(b.path, b.index); });
    return faces;
}

std::vector<std::string> InstalledFamilies()
{
    ensureInit();
    PatternPtr pattern(FcPatternCreate());
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    FontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    std::vector<std::string> names;
    if (!set)
        return names;
    for (int i = 0; i < set->nfont; ++i)
        for (int n = 0;; ++n) {
            std::string name = getString(set->fonts[i], FC_FAMILY, n);
            if (name.empty())
                break;
            names.push_back(std::move(name));
        }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace lumatype::fontmatch
