#include "app/PdfSetupDlg.h"

#include "pdf/gtCstPDFEng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <tuple>

namespace lumatype::app {
namespace {

QLineEdit* hidden(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

TPDFSetupDlg::TPDFSetupDlg(TgtCustomPDFEngine& engine, QWidget* parent)
    : TEngineSetupDlg(engine, "PDF Setup", parent)
    , pdf_(engine)
{
    const TgtPDFPreferences& prefs = engine.Preferences();
    QFormLayout* fonts = AddPage("&Fonts");
    activeLinks_ = AddCheck(fonts, "ActiveHyperLinks", "Active &hyperlinks", prefs.ActiveHyperLinks);
    embedding_ = AddChoice(fonts, "EmbedTrueTypeFonts", "&Embed Used TrueType Fonts :", { "None", "Full", "Subset" },
        int(prefs.EmbedTrueTypeFonts));
    encoding_ = AddChoice(fonts, "FontEncoding", "Font E&ncoding :",
        { "WinAnsiEncoding", "MacRomanEncoding", "MacExpertEncoding", "StandardEncoding", "PDFDocEncoding" },
        int(engine.FontEncoding));
    compress_ = AddCheck(fonts, "CompressDocument", "&Compress Document", engine.Compression.Enabled);
    compressionLevel_ = AddChoice(fonts, "CompressionLevel",
        "Compression &Level :", { "Fastest", "Normal", "Maximum Compression" }, int(engine.Compression.Level));

    QFormLayout* security = AddPage("&Security");
    const TgtPDFEncryptionSettings& enc = engine.Encryption;
    encrypt_ = AddCheck(security, "EncryptDocument", "&Encrypt Document", enc.Enabled);
    encryptionLevel_ = AddChoice(security, "EncryptionLevel", "&Level :", { "40 bit", "128 bit" }, int(enc.Level));
    owner_ = hidden(AddText(security, "OwnerPassword", "&Owner Password :", QString::fromStdString(enc.OwnerPassword)));
    ownerConfirm_ = hidden(AddText(
        security, "ConfirmOwnerPassword", "Confirm O&wner Password :", QString::fromStdString(enc.OwnerPassword)));
    user_ = hidden(AddText(security, "UserPassword", "&User Password :", QString::fromStdString(enc.UserPassword)));
    userConfirm_ = hidden(
        AddText(security, "ConfirmUserPassword", "Confirm U&ser Password :", QString::fromStdString(enc.UserPassword)));
    static const char* const names[] = { "AllowCopy", "AllowModify", "AllowPrint", "AllowAnnotation", "AllowFormFill",
        "AllowAccessibility", "AllowDocAssembly", "AllowHighResPrint" };
    static const char* const captions[] = { "Allow Copy", "Allow Modify", "Allow Print", "Allow Annotation",
        "Allow Form Fill", "Allow Accessibility", "Allow Document Assembly", "Allow High Resolution Print" };
    for (std::size_t i = 0; i < permissions_.size(); ++i)
        permissions_[i] = AddCheck(security, names[i], captions[i], (enc.UserPermissions >> i) & 1u);

    QFormLayout* viewer = AddPage("&Viewer");
    const TgtViewerPreferences& vp = engine.ViewerPreferences;
    pageLayout_ = AddChoice(viewer, "PageLayout",
        "Page &Layout :", { "Single Page", "One Column", "Two Column Left", "Two Column Right" }, int(vp.PageLayout));
    pageMode_ = AddChoice(
        viewer, "PageMode", "Page &Mode :", { "None", "Outlines", "Thumbnails", "Full Screen" }, int(vp.PageMode));
    hideMenuBar_ = AddCheck(viewer, "HideMenuBar", "Hide Menu &Bar", vp.HideMenuBar);
    hideToolBar_ = AddCheck(viewer, "HideToolBar", "Hide &Toolbars", vp.HideToolBar);
    hideWindowUI_ = AddCheck(viewer, "HideWindowUI", "Hide &Navigation Controls", vp.HideWindowUI);
    transition_ = AddChoice(viewer, "TransitionEffect", "&Transition Effect :",
        { "None", "Split Horizontal Inward", "Split Horizontal Outward", "Split Vertical Inward",
            "Split Vertical Outward", "Blinds Horizontal", "Blinds Vertical", "Box Inward", "Box Outward",
            "Wipe Left To Right", "Wipe Bottom To Top", "Wipe Right To Left", "Wipe Top To Bottom", "Dissolve",
            "Glitter Left To Right", "Glitter Top To Bottom", "Glitter Top Left To Bottom Right" },
        int(vp.PresentationMode.TransitionEffect));
    duration_ = AddNumber(viewer, "Duration", "&Duration (seconds) :", 0, 3600, vp.PresentationMode.Duration);
}

bool TPDFSetupDlg::Validate()
{
    if (!encrypt_->isChecked())
        return true;
    for (auto [kind, a, b] :
        { std::tuple { "Owner", owner_, ownerConfirm_ }, std::tuple { "User", user_, userConfirm_ } })
        if (a->text() != b->text()) {
            Warn(QString("The %1 Passwords do not match.\r\nPlease re-enter.").arg(kind));
            b->clear();
            b->setFocus();
            return false;
        }
    return true;
}

void TPDFSetupDlg::ApplyPages()
{
    TgtPDFPreferences& prefs = pdf_.Preferences();
    prefs.ActiveHyperLinks = activeLinks_->isChecked();
    prefs.EmbedTrueTypeFonts = TgtTTFontEmbedding(embedding_->currentIndex());
    pdf_.FontEncoding = TgtPDFFontEncoding(encoding_->currentIndex());
    pdf_.Compression.Enabled = compress_->isChecked();
    pdf_.Compression.Level = TgtPDFCompressionLevel(compressionLevel_->currentIndex());

    TgtPDFEncryptionSettings& enc = pdf_.Encryption;
    enc.Enabled = encrypt_->isChecked();
    enc.Level = TgtPDFEncryptionLevel(encryptionLevel_->currentIndex());
    enc.OwnerPassword = owner_->text().toStdString();
    enc.UserPassword = user_->text().toStdString();
    enc.UserPermissions = 0;
    for (std::size_t i = 0; i < permissions_.size(); ++i)
        if (permissions_[i]->isChecked())
            enc.UserPermissions |= TgtUserPermissions(1u << i);

    TgtViewerPreferences& vp = pdf_.ViewerPreferences;
    vp.PageLayout = TgtPageLayout(pageLayout_->currentIndex());
    vp.PageMode = TgtPageMode(pageMode_->currentIndex());
    vp.HideMenuBar = hideMenuBar_->isChecked();
    vp.HideToolBar = hideToolBar_->isChecked();
    vp.HideWindowUI = hideWindowUI_->isChecked();
    vp.PresentationMode.TransitionEffect = TgtTransitionEffect(transition_->currentIndex());
    vp.PresentationMode.Duration = duration_->value();
}

}  // namespace lumatype::app
