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

// The keys grabbed for a chord on a keyboard mapping: US (* on Shift+8, the keypad's *) and
// German (+ unshifted, * on Shift++).
TEST(HotKeys, ChordsAreGrabbedAsTheyAreTyped)
{
    constexpr unsigned none = 0, kpMultiply = 0xFFAA, kpAdd = 0xFFAB, f9 = 0xFFC6;
    // Two symbols per key code, from key code 10 on.
    const std::vector<unsigned> us = { '1', '!', '4', '$', '8', '*', kpMultiply, kpMultiply, 'a', 'A', f9, none };
    const std::vector<unsigned> de = { '+', '*', kpAdd, kpAdd, kpMultiply, kpMultiply, '4', '$' };
    constexpr unsigned shift = 1, ctrl = 4, alt = 8;
    struct Row {
        const char* text;
        const std::vector<unsigned>& mapping;
        std::vector<X11KeyGrab> grabs;
    } rows[] = {
        { "Ctrl+*", us, { { 12, ctrl | shift }, { 13, ctrl } } }, { "Alt+*", us, { { 12, alt | shift }, { 13, alt } } },
        { "Ctrl+$", us, { { 11, ctrl | shift } } }, { "Ctrl+A", us, { { 14, ctrl } } },
        { "Shift+Ctrl+F9", us, { { 15, shift | ctrl } } }, { "Ctrl++", de, { { 10, ctrl }, { 11, ctrl } } },
        { "Ctrl+*", de, { { 10, ctrl | shift }, { 12, ctrl } } }, { "Ctrl+#", us, {} },  // no key types it
    };
    for (const Row& r : rows) {
        auto chord = ParseHotKeyText(r.text);
        ASSERT_TRUE(chord) << r.text;
        EXPECT_EQ(X11GrabsFromMapping(*chord, r.mapping, 2, 10), r.grabs) << r.text;
    }
}

TEST(HotKeys, WithoutAnX11DisplayRegistrationFailsWithZero)
{
    lumatype::test::application();  // offscreen
    HotKeyManager keys;
    EXPECT_EQ(keys.registerHotKey("Ctrl+$"), 0);
    EXPECT_EQ(keys.registerHotKey("Alt+*"), 0);
}
