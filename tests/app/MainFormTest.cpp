#include "app/MainForm.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

} // namespace

TEST(MainForm, OpensWithTheProgramTitle)
{
    application();
    lumatype::app::TMainForm form;
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "HTML Lumatype v1.0.0");
}
