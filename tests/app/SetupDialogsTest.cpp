// The writers' setup dialogs: each round-trips its engine's fields (open, change, OK: the engine
// holds the values; Cancel: nothing changes), and from the window a cancelled dialog writes no file.
#include "AppTestSupport.h"
#include "app/EngineSetupDialogs.h"
#include "app/EngineSetupDlg.h"
#include "app/SourceEditor.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"
#include "images/gtSVGEng.h"
#include "pdf/gtExPDFEng.h"
#include "sheets/gtExXLSEng.h"
#include "sheets/gtLotusEng.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

template <typename W> W* field(QWidget& dialog, const char* name)
{
    auto* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void check(QWidget& d, const char* name, bool on) { field<QCheckBox>(d, name)->setChecked(on); }
void choose(QWidget& d, const char* name, int index) { field<QComboBox>(d, name)->setCurrentIndex(index); }
void number(QWidget& d, const char* name, int v) { field<QSpinBox>(d, name)->setValue(v); }
void decimal(QWidget& d, const char* name, double v) { field<QDoubleSpinBox>(d, name)->setValue(v); }
void text(QWidget& d, const char* name, const QString& v) { field<QLineEdit>(d, name)->setText(v); }

}  // namespace

TEST(SetupDialogs, PdfDialogAppliesEveryPageOnOk)
{
    application();
    TgtPDFEngine engine;
    auto dialog = MakeEngineSetupDialog(engine, nullptr);
    text(*dialog, "Title", "A title");
    text(*dialog, "Author", "Me");
    choose(*dialog, "EmbedTrueTypeFonts", 2);
    choose(*dialog, "FontEncoding", 4);
    check(*dialog, "CompressDocument", false);
    choose(*dialog, "CompressionLevel", 1);
    check(*dialog, "EncryptDocument", true);
    choose(*dialog, "EncryptionLevel", 0);
    for (const char* name : { "OwnerPassword", "ConfirmOwnerPassword" })
        text(*dialog, name, "own");
    for (const char* name : { "UserPassword", "ConfirmUserPassword" })
        text(*dialog, name, "use");
    check(*dialog, "AllowModify", false);
    check(*dialog, "AllowHighResPrint", false);
    choose(*dialog, "PageLayout", 3);
    choose(*dialog, "PageMode", 2);
    check(*dialog, "HideMenuBar", true);
    check(*dialog, "HideWindowUI", true);
    choose(*dialog, "TransitionEffect", 13);
    number(*dialog, "Duration", 5);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    EXPECT_EQ(engine.DocInfo.Title, u"A title");
    EXPECT_EQ(engine.DocInfo.Author, u"Me");
    EXPECT_EQ(engine.Preferences().EmbedTrueTypeFonts, etfSubset);
    EXPECT_EQ(engine.FontEncoding, fePDFDocEncoding);
    EXPECT_FALSE(engine.Compression.Enabled);
    EXPECT_EQ(engine.Compression.Level, clNormal);
    EXPECT_TRUE(engine.Encryption.Enabled);
    EXPECT_EQ(engine.Encryption.Level, el40bit);
    EXPECT_EQ(engine.Encryption.OwnerPassword, "own");
    EXPECT_EQ(engine.Encryption.UserPassword, "use");
    EXPECT_EQ(
        engine.Encryption.UserPermissions, AllUserPermissions & ~Permit(AllowModify) & ~Permit(AllowHighResPrint));
    EXPECT_EQ(engine.ViewerPreferences.PageLayout, plTwoColumnRight);
    EXPECT_EQ(engine.ViewerPreferences.PageMode, pmUseThumbs);
    EXPECT_TRUE(engine.ViewerPreferences.HideMenuBar);
    EXPECT_FALSE(engine.ViewerPreferences.HideToolBar);
    EXPECT_TRUE(engine.ViewerPreferences.HideWindowUI);
    EXPECT_EQ(engine.ViewerPreferences.PresentationMode.TransitionEffect, teDissolve);
    EXPECT_EQ(engine.ViewerPreferences.PresentationMode.Duration, 5);

    // A second dialog opens with the values the engine now holds.
    auto again = MakeEngineSetupDialog(engine, nullptr);
    EXPECT_EQ(field<QComboBox>(*again, "PageLayout")->currentIndex(), 3);
    EXPECT_EQ(field<QLineEdit>(*again, "OwnerPassword")->echoMode(), QLineEdit::Password);
}

TEST(SetupDialogs, PdfPasswordsMustMatchTheirConfirmation)
{
    application();
    for (const char* kind : { "Owner", "User" }) {
        TgtPDFEngine engine;
        auto dialog = MakeEngineSetupDialog(engine, nullptr);
        std::vector<QString> warnings;
        dialog->Warn = [&](const QString& t) { warnings.push_back(t); };
        check(*dialog, "EncryptDocument", true);
        const QString base = kind;
        text(*dialog, (base + "Password").toLatin1().constData(), "one");
        text(*dialog, ("Confirm" + base + "Password").toLatin1().constData(), "two");
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], QString("The %1 Passwords do not match.\r\nPlease re-enter.").arg(kind));
        EXPECT_FALSE(engine.Encryption.Enabled);  // nothing applied
    }
}

TEST(SetupDialogs, TheSharedPagesApplyPagesItemsImagesBackgroundAndEmail)
{
    application();
    TempDir dir;
    const QString picture = QString::fromStdString(dir.file("picture.png"));
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(picture));

    TgtPNGEngine engine;
    auto dialog = MakeEngineSetupDialog(engine, nullptr);
    check(*dialog, "ProcessAfterEachPage", true);
    check(*dialog, "AllPages", false);
    text(*dialog, "PagesToRender", "2-3,5");
    check(*dialog, "RenderImages", false);
    choose(*dialog, "OutputImageFormat", 1);  // JPEG
    number(*dialog, "JPEGQuality", 70);
    number(*dialog, "SourceDPI", 150);
    text(*dialog, "BackgroundColor", "#102030");
    text(*dialog, "BackgroundImage", picture);
    choose(*dialog, "BackgroundImageDisplayType", 0);  // tiled
    check(*dialog, "EmailAfterCreate", true);
    text(*dialog, "EmailServer", "mail.example.com");
    number(*dialog, "EmailPort", 587);
    text(*dialog, "EmailPassword", "secret");
    EXPECT_EQ(field<QLineEdit>(*dialog, "EmailPassword")->echoMode(), QLineEdit::Password);
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    EXPECT_TRUE(engine.Preferences().ProcessAfterEachPage);
    EXPECT_EQ(engine.PagesToRender, "2-3,5");
    EXPECT_TRUE(engine.ItemsToRender.irText);
    EXPECT_FALSE(engine.ItemsToRender.irImage);
    EXPECT_EQ(engine.ImageSettings.OutputImageFormat, TgtOutputImageFormat::ifJPEG);
    EXPECT_EQ(engine.ImageSettings.JPEGQuality, 70);
    EXPECT_EQ(engine.ImageSettings.SourceDPI, 150);
    EXPECT_EQ(engine.BackgroundColor, RGBColor(0x10, 0x20, 0x30));
    ASSERT_TRUE(engine.BackgroundImage && engine.BackgroundImage->Image);
    EXPECT_EQ(engine.BackgroundImage->Width, 6);
    EXPECT_EQ(engine.BackgroundImage->Image->pixel(5, 2), RGBColor(10, 200, 30));
    EXPECT_EQ(engine.BackgroundImageDisplayType, TgtBackgroundDisplayType::dtTile);
    EXPECT_TRUE(engine.Preferences().EmailAfterCreate);
    EXPECT_EQ(engine.EmailInfo.Server, u"mail.example.com");
    EXPECT_EQ(engine.EmailInfo.Port, 587);
    EXPECT_EQ(engine.EmailInfo.Password, u"secret");

    // "All pages" again clears the list; an empty picture field drops the picture.
    auto again = MakeEngineSetupDialog(engine, nullptr);
    EXPECT_EQ(field<QLineEdit>(*again, "BackgroundImage")->text(), "(picture)");
    check(*again, "AllPages", true);
    text(*again, "BackgroundImage", "");
    again->accept();
    EXPECT_EQ(engine.PagesToRender, "");
    EXPECT_EQ(engine.BackgroundImage, nullptr);
}

TEST(SetupDialogs, TheSharedPagesRefuseWhatCannotBeApplied)
{
    application();
    const struct {
        const char* field;
        const char* value;  // nullptr: choose the output image format BMP instead
        const char* warning;
    } cases[] = {
        { "PagesToRender", "2-x", "is not a list of pages" },
        { "BackgroundColor", "#12345", "is not a colour" },
        { "BackgroundImage", "/no/such/picture.png", "Cannot open the picture" },
        { "OutputImageFormat", nullptr, "The SVG supports only JPEG and PNG image formats" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TgtSVGEngine engine;
        auto dialog = MakeEngineSetupDialog(engine, nullptr);
        std::vector<QString> warnings;
        dialog->Warn = [&](const QString& t) { warnings.push_back(t); };
        check(*dialog, "AllPages", false);
        text(*dialog, "PagesToRender", "1");
        text(*dialog, "Title", "changed");
        if (c.value)
            text(*dialog, c.field, c.value);
        else
            choose(*dialog, c.field, 0);
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].contains(c.warning)) << warnings[0].toStdString();
        EXPECT_EQ(engine.DocInfo.Title, u"");  // nothing applied
        EXPECT_EQ(engine.PagesToRender, "");
        EXPECT_EQ(engine.ImageSettings.OutputImageFormat, TgtOutputImageFormat::ifJPEG);
    }
}

TEST(SetupDialogs, CancelLeavesTheEngineAsItWas)
{
    application();
    TgtExcelEngine engine;
    auto dialog = MakeEngineSetupDialog(engine, nullptr);
    check(*dialog, "AutoFormatCells", true);
    number(*dialog, "PagesPerWorksheet", 3);
    dialog->reject();
    EXPECT_FALSE(engine.Preferences().AutoFormatCells);
    EXPECT_EQ(engine.Preferences().PagesPerWorksheet, 0);
}

TEST(SetupDialogs, SpreadsheetAndImageDialogsApplyTheirOptions)
{
    application();
    TgtExcelEngine excel;
    auto d = MakeEngineSetupDialog(excel, nullptr);
    check(*d, "AutoFormatCells", true);
    check(*d, "WordWrap", true);
    number(*d, "ColumnSpacing", 2);
    decimal(*d, "ScaleY", 1.5);
    number(*d, "PagesPerWorksheet", 3);
    check(*d, "PrintGridLines", true);
    // Metafiles as images is not offered: the writer draws every picture as a bitmap.
    EXPECT_EQ(d->findChild<QCheckBox*>("MetafileAsImage"), nullptr);
    d->accept();
    EXPECT_TRUE(excel.Preferences().AutoFormatCells);
    EXPECT_TRUE(excel.Preferences().WordWrap);
    EXPECT_EQ(excel.Formatting.ColumnSpacing, 2);
    EXPECT_FLOAT_EQ(excel.Formatting.ScaleY, 1.5f);
    EXPECT_EQ(excel.Preferences().PagesPerWorksheet, 3);
    EXPECT_TRUE(excel.Preferences().PrintGridLines);

    TgtLotusEngine lotus;
    auto l = MakeEngineSetupDialog(lotus, nullptr);
    EXPECT_EQ(l->findChild<QSpinBox*>("PagesPerWorksheet"), nullptr);  // Excel's page only
    number(*l, "RowSpacing", 0);
    lotus.Preferences().ContinuousSheet = true;
    auto continuous = MakeEngineSetupDialog(lotus, nullptr);
    ASSERT_NE(continuous->findChild<QCheckBox*>("ContinuousSheet"), nullptr);
    EXPECT_TRUE(continuous->findChild<QCheckBox*>("ContinuousSheet")->isChecked());
    continuous->reject();
    check(*l, "ContinuousSheet", false);
    l->accept();
    EXPECT_EQ(lotus.Formatting.RowSpacing, 0);
    EXPECT_FALSE(lotus.Preferences().ContinuousSheet);

    TgtJPEGEngine jpeg;
    auto j = MakeEngineSetupDialog(jpeg, nullptr);
    number(*j, "Quality", 40);
    check(*j, "ProgressiveEncoding", true);
    check(*j, "Monochrome", true);
    choose(*j, "PixelFormat", 3);
    decimal(*j, "ScaleX", 2);
    j->accept();
    EXPECT_EQ(jpeg.Quality, 40);
    EXPECT_TRUE(jpeg.ProgressiveEncoding);
    EXPECT_TRUE(jpeg.Monochrome);
    EXPECT_EQ(jpeg.PixelFormat, TgtPixelFormat::pf8bit);
    EXPECT_DOUBLE_EQ(jpeg.ScaleX, 2);

    TgtPNGEngine png;
    auto p = MakeEngineSetupDialog(png, nullptr);
    std::vector<QString> warnings;
    p->Warn = [&](const QString& t) { warnings.push_back(t); };
    choose(*p, "ColorType", 0);
    check(*p, "PixelDimensions", true);
    number(*p, "XPixelsPerUnit", 3780);
    choose(*p, "UnitSpecifier", 1);
    check(*p, "Transparency", true);
    text(*p, "TransColor", "not a colour");
    p->accept();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(png.PixelDimensions.Enabled);
    text(*p, "TransColor", "#ff0000");
    p->accept();
    EXPECT_EQ(png.ColorType, ctGrayscale);
    EXPECT_TRUE(png.PixelDimensions.Enabled);
    EXPECT_EQ(png.PixelDimensions.XPixelsPerUnit, 3780u);
    EXPECT_EQ(png.PixelDimensions.UnitSpecifier, usMeter);
    EXPECT_TRUE(png.Transparency.Enabled());
    EXPECT_EQ(png.Transparency.TransColor, RGBColor(255, 0, 0));
}

TEST(SetupDialogs, TheWindowShowsTheDialogAndCancelWritesNothing)
{
    TestDataFolder data;
    writeFile(data.file("Options.ini"), "[General]\nShow Setup Dialog=1\n");
    Window w;
    w.form->inputEditor()->setText("<p>set up</p>\n");
    TempDir out;
    // Plays the dialog once it shows: sets the title and presses OK, or presses Cancel.
    int played = 0;
    QTimer watcher;
    bool pressOk = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TEngineSetupDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++played;
        EXPECT_EQ(dialog->objectName(), "EngineSetupDialog");
        if (pressOk) {
            text(*dialog, "Title", "From the dialog");
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    watcher.start(10);
    auto play = [&](bool ok) { pressOk = ok; };
    const std::string cancelled = out.file("cancelled.pdf");
    w.dialogs->saveAnswers.push_back(QString::fromStdString(cancelled));
    play(false);
    w.form->runConvertCommand("ConvertToPDF");
    EXPECT_FALSE(std::filesystem::exists(cancelled));
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));

    const std::string written = out.file("written.pdf");
    w.dialogs->saveAnswers.push_back(QString::fromStdString(written));
    play(true);
    w.form->runConvertCommand("ConvertToPDF");
    ASSERT_TRUE(std::filesystem::exists(written));
    QProcess info;
    info.start("pdfinfo", { QString::fromStdString(written) });
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_TRUE(info.readAllStandardOutput().contains("From the dialog"));
    EXPECT_TRUE(w.errors.empty());
    EXPECT_EQ(played, 2);
}
