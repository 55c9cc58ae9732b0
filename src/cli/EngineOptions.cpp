// PDF: --embed none|full|subset, --no-compress, --encrypt 40|128 with --owner-password,
// --user-password and --permissions (a comma list of copy, modify, print, annotation, formfill,
// accessibility, assembly, highresprint; "all" or "none"), --pages LIST (pages and ranges to
// write, e.g. 2-3,5); for the formats that carry it, the document information --title, --author,
// --subject, --keywords (UTF-8).
#include "cli/EngineOptions.h"

#include "pdf/gtExPDFEng.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace lumatype::cli {
namespace {

// Returns AllUserPermissions for "all" and an empty set for "none". Otherwise it ORs in Permit of
// each comma-separated name. A name may not mix with "all" or "none": "copy,all" throws, because
// "all" is not in the table. An empty item also throws, as in "copy,,print". A trailing comma adds
// no item.
TgtUserPermissions ParsePermissions(const std::string& list)
{
    static const std::pair<const char*, TgtUserPermission> names[] = {
        { "copy", AllowCopy },
        { "modify", AllowModify },
        { "print", AllowPrint },
        { "annotation", AllowAnnotation },
        { "formfill", AllowFormFill },
        { "accessibility", AllowAccessibility },
        { "assembly", AllowDocAssembly },
        { "highresprint", AllowHighResPrint },
    };
    if (list == "all")
        return AllUserPermissions;
    TgtUserPermissions set = 0;
    if (list == "none")
        return set;
    std::istringstream in(list);
    std::string name;
    // For example, "copy,print" gives Permit(AllowCopy) | Permit(AllowPrint), and the two names
    // may come in either order.
    while (std::getline(in, name, ',')) {
        bool known = false;
        for (const auto& [n, p] : names)
            if (name == n) {
                set |= Permit(p);
                known = true;
            }
        if (!known)
            throw UsageError("unknown permission " + name
                + " (copy, modify, print, annotation, formfill, "
                  "accessibility, assembly, highresprint, all, none)");
    }
    return set;
}

// What the PDF setup dialog would set; unset values keep the engine's own.
struct PdfOptions {
    std::optional<TgtTTFontEmbedding> embedding;
    std::optional<bool> compression;
    std::optional<TgtPDFEncryptionSettings> encryption;
    std::optional<std::string> pages;

    // The dynamic_cast to a reference throws std::bad_cast for an engine that is not a
    // TgtCustomPDFEngine. TakeEngineOptions builds these options only for the "pdf" format.
    void apply(TgtCustomDocumentEngine& engine) const
    {
        auto& pdf = dynamic_cast<TgtCustomPDFEngine&>(engine);
        // Only the values that were given are written; every other value keeps the engine's own
        // setting.
        if (pages)
            pdf.PagesToRender = *pages;
        if (embedding)
            pdf.Preferences().EmbedTrueTypeFonts = *embedding;
        if (compression)
            pdf.Compression.Enabled = *compression;
        if (encryption)
            pdf.Encryption = *encryption;
    }
};

// Page numbers (from 1) and ranges a-b with a <= b, separated by commas.
bool ValidPageList(const std::string& list)
{
    std::istringstream in(list);
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        // For "2-3", dash is 1, so first parses "2" and last parses "3". Without a dash, last
        // equals first.
        const size_t dash = item.find('-');
        auto number = [](const std::string& s) {
            // Empty text, any non-digit, or more than 9 digits gives 0, which fails the first < 1
            // test. The 9-digit cap keeps stoi within int. So "5-" (last 0), "-3" (first 0) and
            // "2-3-4" (last text "3-4") are all rejected.
            if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
                return 0;
            return std::stoi(s);
        };
        const int first = number(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : number(item.substr(dash + 1));
        if (first < 1 || last < first)
            return false;
        any = true;
    }
    // Checking list.back() is needed because getline drops a final empty item, so "2," would
    // otherwise pass. When any is true the list has at least one character.
    return any && list.back() != ',';
}

PdfOptions TakePdfOptions(CliArgs& args)
{
    PdfOptions options;
    if (auto embed = args.option("--embed")) {
        if (*embed == "none")
            options.embedding = etfNone;
        else if (*embed == "full")
            options.embedding = etfFull;
        else if (*embed == "subset")
            options.embedding = etfSubset;
        else
            throw UsageError("--embed takes none, full or subset");
    }
    if (args.flag("--no-compress"))
        options.compression = false;
    if (auto pages = args.option("--pages")) {
        if (!ValidPageList(*pages))
            throw UsageError("--pages takes page numbers and ranges, e.g. 2-3,5");
        options.pages = *pages;
    }
    // The password and permissions options are read before --encrypt so that giving them without
    // it can be reported below.
    auto owner = args.option("--owner-password");
    auto user = args.option("--user-password");
    auto permissions = args.option("--permissions");
    if (auto level = args.option("--encrypt")) {
        TgtPDFEncryptionSettings enc;
        enc.Enabled = true;
        if (*level == "40")
            enc.Level = el40bit;
        else if (*level == "128")
            enc.Level = el128bit;
        else
            throw UsageError("--encrypt takes 40 or 128");
        // A password that is not given becomes an empty string.
        enc.OwnerPassword = owner.value_or("");
        enc.UserPassword = user.value_or("");
        // Without --permissions, enc keeps the UserPermissions of a default-built
        // TgtPDFEncryptionSettings.
        if (permissions)
            enc.UserPermissions = ParsePermissions(*permissions);
        options.encryption = enc;
    } else if (owner || user || permissions) {
        throw UsageError("--owner-password, --user-password and --permissions need --encrypt 40|128");
    }
    return options;
}

}  // namespace

// Only "pdf" has its own options. The lambda holds the PdfOptions by value. Any other format gets
// an empty std::function, which callers test as false.
std::function<void(TgtCustomDocumentEngine&)> TakeEngineOptions(CliArgs& args, const ExportFormat& format)
{
    if (format.name == "pdf")
        return [options = TakePdfOptions(args)](TgtCustomDocumentEngine& engine) { options.apply(engine); };
    return {};
}

std::function<void(TgtCustomDocumentEngine&)> TakeDocInfoOptions(
    CliArgs& args, const std::vector<const ExportFormat*>& formats)
{
    // The document information is read only when at least one requested format is pdf, docx, odt
    // or xlsx; otherwise these options stay in args.
    const bool carried = std::any_of(formats.begin(), formats.end(), [](const ExportFormat* f) {
        return f->name == "pdf" || f->name == "docx" || f->name == "odt" || f->name == "xlsx";
    });
    if (!carried)
        return {};
    std::optional<std::u16string> title, author, subject, keywords;
    // Each pair binds an option name to the optional it fills, so a given value is converted from
    // UTF-8 to UTF-16 once, here.
    for (auto [name, field] : { std::pair { "--title", &title }, std::pair { "--author", &author },
             std::pair { "--subject", &subject }, std::pair { "--keywords", &keywords } })
        if (auto value = args.option(name))
            *field = Utf8ToUtf16(*value);
    if (!title && !author && !subject && !keywords)
        return {};
    // The optionals are captured by copy. Only the fields that were given overwrite
    // engine.DocInfo; the others keep what the engine has.
    return [=](TgtCustomDocumentEngine& engine) {
        for (auto [value, field] :
            { std::pair { &title, &engine.DocInfo.Title }, std::pair { &author, &engine.DocInfo.Author },
                std::pair { &subject, &engine.DocInfo.Subject }, std::pair { &keywords, &engine.DocInfo.Keywords } })
            if (*value)
                *field = **value;
    };
}

// With only --footer "x", the decoration has an empty Header, the Footer "x" and LineNumbers
// false.
std::optional<PageDecoration> TakeDecorationOptions(CliArgs& args)
{
    auto header = args.option("--header");
    auto footer = args.option("--footer");
    const bool numbers = args.flag("--line-numbers");
    if (!header && !footer && !numbers)
        return std::nullopt;
    PageDecoration d;
    d.Header = header.value_or("");
    d.Footer = footer.value_or("");
    d.LineNumbers = numbers;
    return d;
}

}  // namespace lumatype::cli
