#pragma once
// The standard security handler (RC4, 40 and 128 bit): the O, U and P entries, the file
// identifier, the file key and the per-object keys that encrypt strings and streams.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumatype {

enum TgtPDFEncryptionLevel { el40bit, el128bit };

// Permissions, in their bit order within TgtUserPermissions.
enum TgtUserPermission : uint8_t {
    AllowCopy,
    AllowModify,
    AllowPrint,
    AllowAnnotation,
    AllowFormFill,
    AllowAccessibility,
    AllowDocAssembly,
    AllowHighResPrint,
};
using TgtUserPermissions = uint8_t;  // bit (1 << TgtUserPermission)
constexpr TgtUserPermissions AllUserPermissions = 0xFF;
constexpr TgtUserPermissions Permit(TgtUserPermission p) { return static_cast<TgtUserPermissions>(1u << p); }

struct TgtPDFEncryptionSettings {
    bool Enabled = false;
    TgtPDFEncryptionLevel Level = el128bit;
    std::string OwnerPassword;  // UTF-8; used in the ANSI code page
    std::string UserPassword;   // UTF-8; used in the ANSI code page
    TgtUserPermissions UserPermissions = AllUserPermissions;
};

// The /P value for a permission set: all bits set except the permission bits, then the granted
// ones (revision 2 knows bits 3 to 6, revision 3 also 9 to 12).
int32_t PermissionValue(TgtUserPermissions permissions, int revision);

class TgtBasePDFCrypt {
public:
    virtual ~TgtBasePDFCrypt() = default;
    // RC4 of the text under the key of object `number`, generation `generation`.
    virtual std::string EncryptString(std::string_view text, int number, int generation = 0) const = 0;
    // The key of one object (RC4 key, min(n + 5, 16) bytes).
    virtual std::string ObjectKey(int number, int generation = 0) const = 0;
};

class TgtPDFEncryption : public TgtBasePDFCrypt {
public:
    // `fileName` is the output file's name with its extension; `creationDate` the document's
    // CreationDateString. Both make the file identifier.
    TgtPDFEncryption(
        const TgtPDFEncryptionSettings& settings, std::string_view fileName, std::string_view creationDate);

    std::string EncryptString(std::string_view text, int number, int generation = 0) const override;
    std::string ObjectKey(int number, int generation = 0) const override;

    // The encryption dictionary's body ("/V 1/R 2/P .../Filter/Standard/O <..>/U <..>\r\n").
    std::string DictionaryBody() const;
    // "/ID [<id><id>]/Encrypt N 0 R".
    std::string TrailerAdditions(int encryptNumber) const;

    int keyLength() const { return keyLength_; }
    int revision() const { return revision_; }
    int32_t permissionValue() const { return p_; }
    const std::string& fileIdentifier() const { return fileId_; }
    const std::string& ownerEntry() const { return o_; }
    const std::string& userEntry() const { return u_; }
    const std::string& fileKey() const { return fileKey_; }

private:
    int keyLength_;
    int revision_;
    int32_t p_;
    std::string fileId_, o_, u_, fileKey_;
};

}  // namespace lumatype
