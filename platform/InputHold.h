#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

class QEvent;
class QWindow;

namespace platform {

// Holds back the user's input to every window of the program while it lives,
// the way a classic program that does not pump its message queue during a
// long command leaves the input waiting: key presses and releases, mouse
// buttons, moves and the wheel, and input-method text. Painting, exposure,
// activation and every other window-system event go on as usual.
//
// When the hold ends, the input goes back to the window system's queue in the
// order it came, so the program handles it after the command as if it had
// just arrived: focus follows clicks, shortcuts and menu keys work, double
// clicks are recognised by their own timestamps.
//
// Two requests cut through the hold: the Esc key and a request to close a
// window. Neither waits: each is noted and `onInterrupt` is called at once,
// so that a waiting command can finish early. Esc is consumed. A close
// request is handed back when the hold ends, before anything else, and the
// input held until then is dropped: it was meant for a window the user asked
// to close.
//
// While the hold lives the mouse pointer over every window of the program is
// the busy cursor, so that a click that seems to do nothing is seen to wait.
class InputHold : public QObject {
public:
    explicit InputHold(std::function<void()> onInterrupt);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    bool HoldWindowInput(QWindow* window, QEvent* event);
    void Interrupt();
    void HandBack();

    std::function<void()> m_onInterrupt;
    std::vector<Held> m_held;
    QPointer<QWindow> m_closeWindow;
    bool m_closeRequested = false;
    bool m_escapeDown = false;  // the Esc release is consumed with its press
};

}  // namespace platform
