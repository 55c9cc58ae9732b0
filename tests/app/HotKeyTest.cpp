#include "AppTestSupport.h"
#include "app/HotKeyManager.h"

#include <gtest/gtest.h>

using namespace lumatype::app;

TEST(HotKeys, ShortcutTextsAsX11Chords)
{
    struct Row {
        const char* text;
        bool ok;
        unsigned modifiers;
        unsigned keysym;
    } rows[] = {
        { "Ctrl+$", true, 4, '$' },
        { "Ctrl+*", true, 4, '*' },
        { "Alt+*", true, 8, '*' },
        { "Shift+Ctrl+F9", true, 1 | 4, 0xFFC6 },
        { "Meta+A", true, 64, 'a' },
        { "Ctrl+Del", true, 4, 0xFFFF },
        { "", false, 0, 0 },
        { "Ctrl+", false, 0, 0 },
        { "Ctrl+Nothing", false, 0, 0 },
    };
    for (const auto& r : rows) {
        auto chord = ParseHotKeyText(r.text);
        EXPECT_EQ(chord.has_value(), r.ok) << r.text;
        if (chord && r.ok) {
            EXPECT_EQ(chord->modifiers, r.modifiers) << r.text;
            EXPECT_EQ(chord->keysym, r.keysym) << r.text;
        }
    }
}

TEST(HotKeys, WithoutAnX11DisplayRegistrationFailsWithZero)
{
    lumatype::test::application();  // offscreen
    HotKeyManager keys;
    EXPECT_EQ(keys.registerHotKey("Ctrl+$"), 0);
    EXPECT_EQ(keys.registerHotKey("Alt+*"), 0);
}
