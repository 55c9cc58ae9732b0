#include "pdf/gtPDFCrypt.h"

#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFSinks.h"
#include "platform/CodePage.h"
#include "platform/SystemInfo.h"

#include <nettle/md5.h>

namespace lumatype {
namespace {

// The 32-byte padding string of the standard security handler.
const unsigned char kPadding[32] = { 0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA,
    0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A };

std::string Md5(std::string_view data)
{
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    std::string digest(MD5_DIGEST_SIZE, '\0');
    md5_digest(&ctx, MD5_DIGEST_SIZE, reinterpret_cast<uint8_t*>(digest.data()));
    return digest;
}

// The password in the ANSI code page, cut or padded to 32 bytes.
std::string PadPassword(const std::string& utf8)
{
    std::string bytes = UnicodeToCodePage(Utf8ToUtf16(utf8), ansiCodePage());
    if (bytes.size() > 32)
        bytes.resize(32);
    bytes.append(reinterpret_cast<const char*>(kPadding), 32 - bytes.size());
    return bytes;
}

std::string XorKey(const std::string& key, int i)
{
    std::string k = key;
    for (char& c : k)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ i);
    return k;
}

// Revision 3 encrypts 20 times, with the key XORed by the round number.
std::string Rc4Rounds(const std::string& key, std::string data, int revision)
{
    data = pdf::Rc4(key, data);
    if (revision >= 3)
        for (int i = 1; i <= 19; ++i)
            data = pdf::Rc4(XorKey(key, i), data);
    return data;
}

std::string OwnerEntry(const std::string& owner, const std::string& user, int revision, int n)
{
    std::string hash = Md5(PadPassword(owner.empty() ? user : owner));
    if (revision >= 3)
        for (int i = 0; i < 50; ++i)
            hash = Md5(hash);
    return Rc4Rounds(hash.substr(0, static_cast<size_t>(n)), PadPassword(user), revision);
}

std::string FileKey(
    const std::string& user, const std::string& o, int32_t p, const std::string& id, int revision, int n)
{
    std::string input = PadPassword(user) + o;
    uint32_t up = static_cast<uint32_t>(p);
    for (int i = 0; i < 4; ++i)
        input += static_cast<char>((up >> (8 * i)) & 0xFF);
    input += id;
    std::string hash = Md5(input);
    if (revision >= 3)
        for (int i = 0; i < 50; ++i)
            hash = Md5(hash.substr(0, static_cast<size_t>(n)));
    return hash.substr(0, static_cast<size_t>(n));
}

std::string UserEntry(const std::string& key, const std::string& id, int revision)
{
    const std::string padding(reinterpret_cast<const char*>(kPadding), 32);
    if (revision < 3)
        return pdf::Rc4(key, padding);
    std::string u = Rc4Rounds(key, Md5(padding + id), revision);
    u.append(16, '\0');
    return u;
}

}  // namespace

int32_t PermissionValue(TgtUserPermissions permissions, int revision)
{
    auto has = [&](TgtUserPermission p) { return (permissions & Permit(p)) != 0; };
    int32_t p = revision >= 3 ? -3904 : -64;
    if (has(AllowPrint))
        p |= 1 << 2;
    if (has(AllowModify))
        p |= 1 << 3;
    if (has(AllowCopy))
        p |= 1 << 4;
    if (has(AllowAnnotation))
        p |= 1 << 5;
    if (revision >= 3) {
        if (has(AllowFormFill))
            p |= 1 << 8;
        if (has(AllowAccessibility))
            p |= 1 << 9;
        if (has(AllowDocAssembly))
            p |= 1 << 10;
        if (has(AllowHighResPrint) && has(AllowPrint))
            p |= 1 << 11;
    }
    return p;
}

TgtPDFEncryption::TgtPDFEncryption(
    const TgtPDFEncryptionSettings& settings, std::string_view fileName, std::string_view creationDate)
    : keyLength_(settings.Level == el40bit ? 5 : 16)
    , revision_(settings.Level == el40bit ? 2 : 3)
    , p_(PermissionValue(settings.UserPermissions, revision_))
{
    fileId_ = Md5(std::string(fileName) + std::string(creationDate));
    o_ = OwnerEntry(settings.OwnerPassword, settings.UserPassword, revision_, keyLength_);
    fileKey_ = FileKey(settings.UserPassword, o_, p_, fileId_, revision_, keyLength_);
    u_ = UserEntry(fileKey_, fileId_, revision_);
}

std::string TgtPDFEncryption::ObjectKey(int number, int generation) const
{
    std::string input = fileKey_;
    for (int i = 0; i < 3; ++i)
        input += static_cast<char>((number >> (8 * i)) & 0xFF);
    for (int i = 0; i < 2; ++i)
        input += static_cast<char>((generation >> (8 * i)) & 0xFF);
    return Md5(input).substr(0, static_cast<size_t>(std::min(keyLength_ + 5, 16)));
}

std::string TgtPDFEncryption::EncryptString(std::string_view text, int number, int generation) const
{
    return pdf::Rc4(ObjectKey(number, generation), text);
}

std::string TgtPDFEncryption::DictionaryBody() const
{
    std::string body = revision_ >= 3 ? "/V 2/R 3" : "/V 1/R 2";
    body += "/P " + std::to_string(p_);
    if (revision_ >= 3)
        body += "/Length 128";
    body += "/Filter/Standard/O <" + pdf::HexString(o_) + ">/U <" + pdf::HexString(u_) + ">\r\n";
    return body;
}

std::string TgtPDFEncryption::TrailerAdditions(int encryptNumber) const
{
    std::string id = pdf::HexString(fileId_);
    return "/ID [<" + id + "><" + id + ">]/Encrypt " + pdf::PdfRef(encryptNumber);
}

}  // namespace lumatype
