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
        int id;
        unsigned keycode;
        unsigned modifiers;
    };
    static void ungrab(const Grab& g);
    std::vector<Grab> grabs_;
    int nextId_ = 1;
};

}  // namespace lumatype::app
