// lumatype-cli convert --to pdf: the Convert To PDF road, with options for what the PDF setup
// dialog would set: --embed none|full|subset, --no-compress, --encrypt 40|128 with
// --owner-password, --user-password and --permissions (a comma list of copy, modify, print,
// annotation, formfill, accessibility, assembly, highresprint; "all" or "none").
#include "cli/ConvertFormats.h"
#include "convert/ConvertToPdf.h"
#include "convert/ExportText.h"

#include <sstream>

namespace lumatype::cli {
namespace {

// The converter keeps its PdfExporter for its whole life, and exporter() lets MakePdfConverter
// change Setup before any call to convert.
class PdfConverter : public Converter {
public:
    explicit PdfConverter(const std::string& schemeFile) : exporter_(schemeFile) {}
    PdfExporter& exporter() { return exporter_; }

    std::vector<std::string> convert(const std::string& source, const std::string& target) override
    {
        // The name reported is the one ExportFile returns, not the target that was passed in.
        auto written = exporter_.ExportFile(source, target);
        if (!written)
            return {}; // an empty source gives no target
        return {*written};
    }

private:
    PdfExporter exporter_;
};

// Each comma item must match a name in the table, and its Permit bit is ORed into the set. For
// example, "copy,print" gives Permit(AllowCopy) | Permit(AllowPrint). "all" and "none" count only
// as the whole list, so "copy,all" throws on "all", and "copy,,print" throws on the empty item. An
// empty list reads no items and returns 0.
TgtUserPermissions ParsePermissions(const std::string& list)
{
    static const std::pair<const char*, TgtUserPermission> names[] = {
        {"copy", AllowCopy},           {"modify", AllowModify},     {"print", AllowPrint},
        {"annotation", AllowAnnotation}, {"formfill", AllowFormFill}, {"accessibility", AllowAccessibility},
        {"assembly", AllowDocAssembly}, {"highresprint", AllowHighResPrint},
    };
    if (list == "all")
        return AllUserPermissions;
    TgtUserPermissions set = 0;
    if (list == "none")
        return set;
    std::istringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        bool known = false;
        for (const auto& [n, p] : names)
            if (name == n) {
                set |= Permit(p);
                known = true;
            }
        if (!known)
            throw UsageError("unknown permission " + name + " (copy, modify, print, annotation, formfill, "
                             "accessibility, assembly, highresprint, all, none)");
    }
    return set;
}

} // namespace

std::unique_ptr<Converter> MakePdfConverter(CliArgs& args)
{
    auto converter = std::make_unique<PdfConverter>(args.option("--scheme").value_or(DefaultSchemeFile()));
    PdfSetup& setup = converter->exporter().Setup;
    // Without --embed, the setup keeps the exporter's own embedding choice; any value other than
    // the three names is a usage error.
    if (auto embed = args.option("--embed")) {
        if (*embed == "none")
            setup.EmbedTrueTypeFonts = etfNone;
        else if (*embed == "full")
            setup.EmbedTrueTypeFonts = etfFull;
        else if (*embed == "subset")
            setup.EmbedTrueTypeFonts = etfSubset;
        else
            throw UsageError("--embed takes none, full or subset");
    }
    if (args.flag("--no-compress"))
        setup.CompressionEnabled = false;
    // These are read before --encrypt is checked, so that giving them without encryption can be
    // rejected below instead of being ignored.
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
        // A missing password becomes the empty string.
        enc.OwnerPassword = owner.value_or("");
        enc.UserPassword = user.value_or("");
        // Without --permissions, UserPermissions keeps whatever TgtPDFEncryptionSettings starts
        // with.
        if (permissions)
            enc.UserPermissions = ParsePermissions(*permissions);
        setup.Encryption = enc;
    } else if (owner || user || permissions) {
        throw UsageError("--owner-password, --user-password and --permissions need --encrypt 40|128");
    }
    return converter;
}

} // namespace lumatype::cli
