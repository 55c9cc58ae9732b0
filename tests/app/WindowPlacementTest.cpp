#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace lumatype::app;

TEST(WindowPlacement, FirstStartTakesAShareOfTheScreenAndStaysOnIt)
{
    struct Case {
        const char* screen;
        QRect available;  // device-independent pixels: a 1400 x 900 screen at scale 1, 1.5 and 2
        bool roomForDesign;
    };
    const Case cases[] = {
        { "1400x900 at 1, panel on top", QRect(0, 30, 1400, 870), true },
        { "1400x900 at 1.5", QRect(0, 0, 933, 600), false },  // 600 px high: no room for 581 and a frame
        { "1400x900 at 2", QRect(0, 0, 700, 450), false },
        { "second screen to the right", QRect(1920, 0, 2560, 1400), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        FirstStartPlacement p = PlaceOnFirstStart(c.available);
        // The window with its frame (about 8 px each side, a 40 px title bar) is on the screen.
        EXPECT_TRUE(c.available.contains(p.geometry.adjusted(-8, -40, 8, 8)))
            << p.geometry.x() << "," << p.geometry.y() << " " << p.geometry.width() << "x" << p.geometry.height();
        EXPECT_GE(p.geometry.width(), p.minimumSize.width());
        EXPECT_GE(p.geometry.height(), p.minimumSize.height());
        EXPECT_EQ(p.minimumSize == QSize(774, 581), c.roomForDesign);
        // Three quarters of a roomy screen: the editors get whole lines, not 40 columns.
        if (c.available.width() >= 1400) {
            EXPECT_GE(p.geometry.width(), c.available.width() * 3 / 4);
        }
        // Centred.
        EXPECT_LE(std::abs(p.geometry.center().x() - c.available.center().x()), 8);
    }
}
