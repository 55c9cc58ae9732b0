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

// A shortcut text as the X server names it: modifier mask and key symbol.
struct X11KeyChord {
    unsigned modifiers = 0;  // ShiftMask 1, ControlMask 4, Mod1Mask (Alt) 8, Mod4Mask (Win) 64
    unsigned keysym = 0;
    friend bool operator==(const X11KeyChord&, const X11KeyChord&) = default;
};

// Nothing for a text that names no key.
std::optional<X11KeyChord> ParseHotKeyText(const QString& text);

class HotKeyManager : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit HotKeyManager(QObject* parent = nullptr);
    ~HotKeyManager() override;

    // The identifier of the registered key (from 1 up), or 0 when it cannot be registered.
    int registerHotKey(const QString& text);
    void unregisterAll();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void hotKeyPressed(int id);

private:
    struct Grab {
        int id;
        unsigned keycode;
        unsigned modifiers;
    };
    std::vector<Grab> grabs_;
    int nextId_ = 1;
};

}  // namespace lumatype::app
