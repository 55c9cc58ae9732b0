#include "app/HotKeyManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <algorithm>
#include <xcb/xcb.h>

namespace lumatype::app {
namespace {

constexpr unsigned kShift = 1, kLock = 2, kControl = 4, kAlt = 8, kNumLock = 16, kWin = 64;

// The key of a Qt key code as an X key symbol (Latin-1 keys, function and editing keys).
unsigned keysymOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned>(key - Qt::Key_A + 'a');
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return static_cast<unsigned>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xFFBEu + static_cast<unsigned>(key - Qt::Key_F1);
    struct Row {
        int key;
        unsigned sym;
    };
    static const Row rows[] = {
        { Qt::Key_Escape, 0xFF1B },
        { Qt::Key_Tab, 0xFF09 },
        { Qt::Key_Backspace, 0xFF08 },
        { Qt::Key_Return, 0xFF0D },
        { Qt::Key_Enter, 0xFF8D },
        { Qt::Key_Insert, 0xFF63 },
        { Qt::Key_Delete, 0xFFFF },
        { Qt::Key_Pause, 0xFF13 },
        { Qt::Key_Print, 0xFF61 },
        { Qt::Key_Home, 0xFF50 },
        { Qt::Key_End, 0xFF57 },
        { Qt::Key_Left, 0xFF51 },
        { Qt::Key_Up, 0xFF52 },
        { Qt::Key_Right, 0xFF53 },
        { Qt::Key_Down, 0xFF54 },
        { Qt::Key_PageUp, 0xFF55 },
        { Qt::Key_PageDown, 0xFF56 },
    };
    for (const auto& r : rows)
        if (r.key == key)
            return r.sym;
    return 0;
}

xcb_connection_t* connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : 0;
}

// The display's keyboard mapping: the symbols of each key code from the first on.
struct KeyboardMapping {
    std::vector<unsigned> symbols;
    int perKeycode = 0;
    unsigned firstKeycode = 0;
};

KeyboardMapping keyboardMapping(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    KeyboardMapping mapping;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!map)
        return mapping;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    mapping.symbols.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
    mapping.perKeycode = map->keysyms_per_keycode;
    mapping.firstKeycode = setup->min_keycode;
    free(map);
    return mapping;
}

// The first key code giving the symbol at `level` (0 unshifted, 1 shifted); 0 when none.
unsigned keycodeAtLevel(
    const std::vector<unsigned>& symbols, int perKeycode, unsigned firstKeycode, unsigned keysym, int level)
{
    if (perKeycode <= level)
        return 0;
    for (std::size_t at = std::size_t(level); at < symbols.size(); at += std::size_t(perKeycode))
        if (symbols[at] == keysym)
            return firstKeycode + unsigned(at / std::size_t(perKeycode));
    return 0;
}

// The keypad's key of the same symbol (KP_Multiply for '*' …), 0 for others.
unsigned keypadSymbol(unsigned keysym)
{
    switch (keysym) {
    case '*':
        return 0xFFAA;
    case '+':
        return 0xFFAB;
    case '-':
        return 0xFFAD;
    case '/':
        return 0xFFAF;
    default:
        return 0;
    }
}

}  // namespace

std::optional<X11KeyChord> ParseHotKeyText(const QString& text)
{
    QKeySequence seq = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    if (seq.count() != 1)
        return std::nullopt;
    QKeyCombination combo = seq[0];
    unsigned sym = keysymOf(combo.key());
    if (!sym)
        return std::nullopt;
    X11KeyChord chord;
    chord.keysym = sym;
    Qt::KeyboardModifiers m = combo.keyboardModifiers();
    if (m & Qt::ShiftModifier)
        chord.modifiers |= kShift;
    if (m & Qt::ControlModifier)
        chord.modifiers |= kControl;
    if (m & Qt::AltModifier)
        chord.modifiers |= kAlt;
    if (m & Qt::MetaModifier)
        chord.modifiers |= kWin;
    return chord;
}

unsigned X11Keycode(unsigned keysym)
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    const KeyboardMapping m = keyboardMapping(c);
    for (int level = 0; level < m.perKeycode; ++level)
        if (unsigned code = keycodeAtLevel(m.symbols, m.perKeycode, m.firstKeycode, keysym, level))
            return code;
    return 0;
}

std::vector<X11KeyGrab> X11GrabsFromMapping(
    const X11KeyChord& chord, const std::vector<unsigned>& symbols, int perKeycode, unsigned firstKeycode)
{
    std::vector<X11KeyGrab> grabs;
    auto add = [&](unsigned keysym) {
        if (unsigned code = keycodeAtLevel(symbols, perKeycode, firstKeycode, keysym, 0))
            grabs.push_back({ code, chord.modifiers });
        else if (unsigned shifted = keycodeAtLevel(symbols, perKeycode, firstKeycode, keysym, 1))
            grabs.push_back({ shifted, chord.modifiers | kShift });
    };
    add(chord.keysym);
    if (unsigned keypad = keypadSymbol(chord.keysym))
        add(keypad);
    return grabs;
}

HotKeyManager::HotKeyManager(QObject* parent)
    : QObject(parent)
{
    if (connection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

HotKeyManager::~HotKeyManager()
{
    unregisterAll();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

int HotKeyManager::registerHotKey(const QString& text)
{
    xcb_connection_t* c = connection();
    auto chord = ParseHotKeyText(text);
    if (!c || !chord)
        return 0;
    const KeyboardMapping mapping = keyboardMapping(c);
    const std::vector<X11KeyGrab> keys
        = X11GrabsFromMapping(*chord, mapping.symbols, mapping.perKeycode, mapping.firstKeycode);
    xcb_window_t root = rootWindow(c);
    if (keys.empty() || !root)
        return 0;
    // The key works whether Caps Lock or Num Lock is on: grab it with each of them.
    const unsigned locks[] = { 0, kLock, kNumLock, kLock | kNumLock };
    std::vector<X11KeyGrab> taken;
    for (const X11KeyGrab& key : keys)
        for (unsigned lock : locks) {
            xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, root, static_cast<uint16_t>(key.modifiers | lock),
                static_cast<xcb_keycode_t>(key.keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                free(error);  // another program holds the key
                for (const X11KeyGrab& t : taken)
                    xcb_ungrab_key(c, static_cast<xcb_keycode_t>(t.keycode), root, static_cast<uint16_t>(t.modifiers));
                xcb_flush(c);
                return 0;
            }
            taken.push_back({ key.keycode, key.modifiers | lock });
        }
    xcb_flush(c);
    for (const X11KeyGrab& key : keys)
        grabs_.push_back({ nextId_, key.keycode, key.modifiers });
    return nextId_++;
}

bool HotKeyManager::available() { return connection() != nullptr; }

void HotKeyManager::ungrab(const Grab& g)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    xcb_window_t root = rootWindow(c);
    for (unsigned lock : { 0u, kLock, kNumLock, kLock | kNumLock })
        xcb_ungrab_key(c, static_cast<xcb_keycode_t>(g.keycode), root, static_cast<uint16_t>(g.modifiers | lock));
    xcb_flush(c);
}

void HotKeyManager::unregisterHotKey(int id)
{
    if (id == 0)
        return;
    std::vector<Grab> released;
    std::erase_if(grabs_, [&](const Grab& g) {
        if (g.id != id)
            return false;
        released.push_back(g);
        return true;
    });
    // Another registration of the same key keeps its grab.
    for (const Grab& g : released)
        if (std::none_of(grabs_.begin(), grabs_.end(),
                [&](const Grab& o) { return o.keycode == g.keycode && o.modifiers == g.modifiers; }))
            ungrab(g);
}

void HotKeyManager::unregisterAll()
{
    for (const auto& g : grabs_)
        ungrab(g);
    grabs_.clear();
}

bool HotKeyManager::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    unsigned mods = key->state & (kShift | kControl | kAlt | kWin);
    for (const auto& g : grabs_)
        if (g.keycode == key->detail && g.modifiers == mods) {
            emit hotKeyPressed(g.id);
            return true;
        }
    return false;
}

}  // namespace lumatype::app
