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

// The first key code that produces the symbol in the current keyboard mapping; 0 when none.
unsigned keycodeOf(xcb_connection_t* c, unsigned keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int per = map->keysyms_per_keycode, total = xcb_get_keyboard_mapping_keysyms_length(map);
    unsigned found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int j = 0; j < per && k * per + j < total; ++j)
            if (syms[k * per + j] == keysym) {
                found = static_cast<unsigned>(first + k);
                break;
            }
    free(map);
    return found;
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
    return c ? keycodeOf(c, keysym) : 0;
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
    unsigned keycode = keycodeOf(c, chord->keysym);
    xcb_window_t root = rootWindow(c);
    if (!keycode || !root)
        return 0;
    // The key works whether Caps Lock or Num Lock is on: grab it with each of them.
    const unsigned locks[] = { 0, kLock, kNumLock, kLock | kNumLock };
    std::vector<unsigned> taken;
    for (unsigned lock : locks) {
        xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, root, static_cast<uint16_t>(chord->modifiers | lock),
            static_cast<xcb_keycode_t>(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            free(error);  // another program holds the key
            for (unsigned t : taken)
                xcb_ungrab_key(
                    c, static_cast<xcb_keycode_t>(keycode), root, static_cast<uint16_t>(chord->modifiers | t));
            xcb_flush(c);
            return 0;
        }
        taken.push_back(lock);
    }
    xcb_flush(c);
    grabs_.push_back({ nextId_, keycode, chord->modifiers });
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
    auto it = std::find_if(grabs_.begin(), grabs_.end(), [id](const Grab& g) { return g.id == id; });
    if (id == 0 || it == grabs_.end())
        return;
    Grab g = *it;
    grabs_.erase(it);
    // Another registration of the same key keeps its grab.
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
