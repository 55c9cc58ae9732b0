// The setup dialogs' shared pages after the document page: image settings, the page background
// and the e-mail information (kept for the run only; nothing sends mail or stores it).
#include "app/EngineSetupDlg.h"

#include "engine/gtCstDocEng.h"
#include "platform/Bitmap.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <functional>

namespace lumatype::app {
namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string u16(const QLineEdit* e) { return e->text().toStdU16String(); }

const QStringList kImageFormats = { "BMP", "JPEG", "GIF", "PNG", "Metafile", "CCITT Group 3", "CCITT Group 4" };
const QStringList kDisplayTypes = { "Tile", "Top left", "Top centre", "Top right", "Centre left", "Centre",
    "Centre right", "Bottom left", "Bottom centre", "Bottom right" };

// A row of a line edit and a button after it that fills it.
QLineEdit* AddPickerRow(QFormLayout* page, const char* name, const QString& caption, const QString& value,
    const QString& button, const std::function<void(QLineEdit*)>& pick)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(value);
    edit->setObjectName(name);
    auto* push = new QPushButton(button);
    QObject::connect(push, &QPushButton::clicked, edit, [edit, pick] { pick(edit); });
    layout->addWidget(edit);
    layout->addWidget(push);
    page->addRow(caption, row);
    return edit;
}

// The picture file as a bitmap graphic; nothing when it cannot be read.
TgtGraphicPtr LoadPicture(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(QImage::Format_RGB32);
    auto bitmap = std::make_shared<Bitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            bitmap->setPixel(x, y, RGBColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Image = std::move(bitmap);
    graphic->Width = image.width();
    graphic->Height = image.height();
    return graphic;
}

}  // namespace

void TEngineSetupDlg::AddSharedPages()
{
    const TgtImageSettings& is = engine_.ImageSettings;
    QFormLayout* images = AddPage("I&mages");
    imageFormat_
        = AddChoice(images, "OutputImageFormat", "&Output image format :", kImageFormats, int(is.OutputImageFormat));
    jpegQuality_ = AddNumber(images, "JPEGQuality", "&JPEG quality :", 1, 100, is.JPEGQuality);
    imagePixelFormat_
        = AddChoice(images, "ImagePixelFormat", "Image &pixel format :", PixelFormatNames(), int(is.ImagePixelFormat));
    sourceDpi_ = AddNumber(images, "SourceDPI", "&Source DPI :", 1, 10000, is.SourceDPI);

    QFormLayout* background = AddPage("&Background");
    backgroundColor_ = AddPickerRow(background, "BackgroundColor",
        "&Colour (#rrggbb) :", ColorName(engine_.BackgroundColor), "...", [this](QLineEdit* edit) {
            const QColor chosen = QColorDialog::getColor(QColor(edit->text()), this);
            if (chosen.isValid())
                edit->setText(chosen.name());
        });
    // The picture is named by its file; a picture the engine was given by its caller shows as
    // "(picture)" and is kept while the field is left so.
    backgroundImage_ = AddPickerRow(background, "BackgroundImage",
        "&Picture file :", engine_.BackgroundImage ? "(picture)" : "", "Browse...", [this](QLineEdit* edit) {
            const QString file = QFileDialog::getOpenFileName(
                this, "Background Picture", {}, "Pictures (*.bmp *.png *.jpg *.jpeg *.gif);;All files (*)");
            if (!file.isEmpty())
                edit->setText(file);
        });
    displayType_ = AddChoice(
        background, "BackgroundImageDisplayType", "&Display :", kDisplayTypes, int(engine_.BackgroundImageDisplayType));

    const TgtEmailInfo& mail = engine_.EmailInfo;
    QFormLayout* email = AddPage("&E-mail");
    emailAfterCreate_
        = AddCheck(email, "EmailAfterCreate", "E-mail &after create", engine_.Preferences().EmailAfterCreate);
    server_ = AddText(email, "EmailServer", "&Server :", qs(mail.Server));
    port_ = AddNumber(email, "EmailPort", "P&ort :", 1, 65535, mail.Port);
    sender_ = AddText(email, "EmailSender", "S&ender :", qs(mail.Sender));
    recipients_ = AddText(email, "EmailRecipients", "&Recipients :", qs(mail.Recipients));
    emailSubject_ = AddText(email, "EmailSubject", "S&ubject :", qs(mail.Subject));
    message_ = AddText(email, "EmailMessage", "&Message :", qs(mail.Message));
    user_ = AddText(email, "EmailUser", "U&ser :", qs(mail.User));
    password_ = AddText(email, "EmailPassword", "Pass&word :", qs(mail.Password));
    password_->setEchoMode(QLineEdit::Password);
    authentication_ = AddCheck(email, "EmailAuthentication", "Au&thentication", mail.Authentication);
}

bool TEngineSetupDlg::ValidateSharedPages()
{
    if (!allPages_->isChecked()) {
        static const QRegularExpression pageList(R"(^\s*\d+(\s*-\s*\d+)?(\s*,\s*\d+(\s*-\s*\d+)?)*\s*$)");
        if (!pageList.match(pageList_->text()).hasMatch()) {
            Warn("\"" + pageList_->text() + "\" is not a list of pages such as 1-3,5.");
            return false;
        }
    }
    // The writer may refuse the output image format: ask it, then leave the engine as it was.
    const TgtOutputImageFormat before = engine_.ImageSettings.OutputImageFormat;
    const auto handler = engine_.OnErrorMessage;
    QString refusal;
    engine_.OnErrorMessage
        = [&](TgtCustomDocumentEngine&, const std::exception& e) { refusal = QString::fromUtf8(e.what()); };
    const bool accepted = engine_.SetOutputImageFormat(TgtOutputImageFormat(imageFormat_->currentIndex()));
    engine_.OnErrorMessage = handler;
    engine_.ImageSettings.OutputImageFormat = before;
    if (!accepted) {
        Warn(refusal);
        return false;
    }
    if (!QColor(backgroundColor_->text()).isValid()) {
        Warn("\"" + backgroundColor_->text() + "\" is not a colour such as #ffffff.");
        return false;
    }
    const QString picture = backgroundImage_->text().trimmed();
    if (!picture.isEmpty() && picture != "(picture)" && QImage(picture).isNull()) {
        Warn("Cannot open the picture \"" + picture + "\".");
        return false;
    }
    return true;
}

void TEngineSetupDlg::ApplySharedPages()
{
    TgtImageSettings& is = engine_.ImageSettings;
    engine_.SetOutputImageFormat(TgtOutputImageFormat(imageFormat_->currentIndex()));
    is.JPEGQuality = jpegQuality_->value();
    is.ImagePixelFormat = TgtPixelFormat(imagePixelFormat_->currentIndex());
    is.SourceDPI = sourceDpi_->value();

    const QColor c(backgroundColor_->text());
    engine_.BackgroundColor = RGBColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
    const QString picture = backgroundImage_->text().trimmed();
    if (picture.isEmpty())
        engine_.BackgroundImage = nullptr;
    else if (picture != "(picture)")
        engine_.BackgroundImage = LoadPicture(picture);
    engine_.BackgroundImageDisplayType = TgtBackgroundDisplayType(displayType_->currentIndex());

    engine_.Preferences().EmailAfterCreate = emailAfterCreate_->isChecked();
    TgtEmailInfo& mail = engine_.EmailInfo;
    mail.Server = u16(server_);
    mail.Port = port_->value();
    mail.Sender = u16(sender_);
    mail.Recipients = u16(recipients_);
    mail.Subject = u16(emailSubject_);
    mail.Message = u16(message_);
    mail.User = u16(user_);
    mail.Password = u16(password_);
    mail.Authentication = authentication_->isChecked();
}

}  // namespace lumatype::app
