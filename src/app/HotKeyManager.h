#pragma once
// System-wide hot keys: a shortcut text ("Ctrl+$", "Alt+*") grabbed on the X11 display's root
// window, so the key reaches this program whichever window has the focus. Where there is no X11
// display (another platform plugin, offscreen) or the key is taken, registration fails and gives 0.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

namespace lumatype::app {

// The keys Options.ini gives when it names none.
inline constexpr const char* kDefaultActivationHotKey = "Ctrl+$";
inline constexpr const char* kDefaultIndentHotKey = "Ctrl+*";
inline constexpr const char* kDefaultConvertHotKey = "Alt+*";

// A shortcut text as the X server names it: modifier mask and key symbol.
struct X11KeyChord {
    unsigned modifiers = 0;  // ShiftMask 1, ControlMask 4, Mod1Mask (Alt) 8, Mod4Mask (Win) 64
    unsigned keysym = 0;
    friend bool operator==(const X11KeyChord&, const X11KeyChord&) = default;
};

// Nothing for a text that names no key.
std::optional<X11KeyChord> ParseHotKeyText(const QString& text);

// The first key code of the X11 display's keyboard that gives the key symbol; 0 when there is
// none (or no X11 display).
unsigned X11Keycode(unsigned keysym);

// A key as grabbed: its key code and the modifiers pressed with it.
struct X11KeyGrab {
    unsigned keycode = 0;
    unsigned modifiers = 0;
    friend bool operator==(const X11KeyGrab&, const X11KeyGrab&) = default;
};

// The keys that type a chord on a keyboard mapping (`perKeycode` symbols for each key code from
// `firstKeycode` on): the first key giving the symbol unshifted, else shifted with Shift added, so
// "Ctrl+*" on a US keyboard is Ctrl+Shift+8, never Ctrl+8. A symbol the keypad also has ("*",
// "+", "-", "/") is typed there too. Empty when no key gives the symbol at either level.
std::vector<X11KeyGrab> X11GrabsFromMapping(
    const X11KeyChord& chord, const std::vector<unsigned>& symbols, int perKeycode, unsigned firstKeycode);

class HotKeyManager : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit HotKeyManager(QObject* parent = nullptr);
    ~HotKeyManager() override;

    // The identifier of the registered key (from 1 up), or 0 when it cannot be registered.
    int registerHotKey(const QString& text);
    // Releases one registered key; 0 and unknown identifiers are ignored.
    void unregisterHotKey(int id);
    void unregisterAll();
    // True where keys can be grabbed at all (an X11 display); false under Wayland or offscreen.
    static bool available();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void hotKeyPressed(int id);

private:
    struct Grab {
        int id;  // a chord typed on two keys (the keypad's too) has a grab for each
        unsigned keycode;
        unsigned modifiers;
    };
    static void ungrab(const Grab& g);
    std::vector<Grab> grabs_;
    int nextId_ = 1;
};

}  // namespace lumatype::app
