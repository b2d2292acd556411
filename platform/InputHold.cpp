#include "platform/InputHold.h"

#include <algorithm>
#include <utility>

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWindow>

namespace platform {

namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;

bool IsEscape(const QEvent* event) { return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape; }

// Puts a window's input event back into the window system's queue, as the
// platform delivered it but `shift` milliseconds later.
void Requeue(QWindow* window, const QEvent* event, ulong shift) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<const QKeyEvent*>(event);
            QWindowSystemInterface::handleKeyEvent<Async>(window, k->timestamp() + shift, k->type(), k->key(),
                                                          k->modifiers(), k->text(), k->isAutoRepeat(),
                                                          static_cast<ushort>(k->count()));
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* m = static_cast<const QMouseEvent*>(event);
            QWindowSystemInterface::handleMouseEvent<Async>(window, m->timestamp() + shift, m->pointingDevice(),
                                                            m->position(), m->globalPosition(), m->buttons(),
                                                            m->button(), m->type(), m->modifiers());
            break;
        }
        case QEvent::Wheel: {
            const auto* w = static_cast<const QWheelEvent*>(event);
            QWindowSystemInterface::handleWheelEvent(window, w->timestamp() + shift, w->pointingDevice(), w->position(),
                                                     w->globalPosition(), w->pixelDelta(), w->angleDelta(),
                                                     w->modifiers(), w->phase(), Qt::MouseEventNotSynthesized,
                                                     w->inverted());
            break;
        }
        default: break;
    }
}

// How much later the held input is handed back. Qt saw every held press
// once already and keeps the last one's time to find double clicks, so the
// first press handed back would pass for the second click of a double
// click and reach no widget as a press. Shifting all held input by more
// than its own span plus the double-click interval keeps the intervals
// between held events (a real double click stays one) and makes the first
// press a fresh click.
ulong ReplayShift(const std::vector<const QInputEvent*>& events) {
    if (events.empty()) return 0;
    quint64 first = events.front()->timestamp(), last = first;
    for (const QInputEvent* e : events) {
        first = std::min(first, e->timestamp());
        last = std::max(last, e->timestamp());
    }
    return static_cast<ulong>(last - first) +
           static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
}

}  // namespace

InputHold::InputHold(std::function<void()> onInterrupt) : m_onInterrupt(std::move(onInterrupt)) {
    QCoreApplication::instance()->installEventFilter(this);
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

// The cursor goes back before the input does, so that what is handed back
// meets the pointer the user will see.
InputHold::~InputHold() {
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::instance()->removeEventFilter(this);
    HandBack();
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so that no shortcut fires now: the key press then goes
            // to its window and waits with the rest. Shortcuts are tried
            // when it is handed back.
            event->accept();
            return true;
        case QEvent::InputMethod: m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())}); return true;
        default: break;
    }
    if (!watched->isWindowType()) return false;
    return HoldWindowInput(static_cast<QWindow*>(watched), event);
}

bool InputHold::HoldWindowInput(QWindow* window, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (IsEscape(event)) {
                m_escapeDown = true;
                Interrupt();
                return true;
            }
            break;
        case QEvent::KeyRelease:
            if (IsEscape(event) && m_escapeDown) {
                m_escapeDown = false;
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            // Qt makes the double click again from the presses handed back.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel: break;
        case QEvent::Close:
            // Only the window system's request; the program's own closing of
            // a window is not input.
            if (!event->spontaneous()) return false;
            if (!m_closeRequested) {
                m_closeRequested = true;
                m_closeWindow = window;
                Interrupt();
            }
            event->ignore();
            return true;
        default: return false;
    }
    m_held.push_back({window, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

void InputHold::Interrupt() {
    if (m_onInterrupt) m_onInterrupt();
}

void InputHold::HandBack() {
    if (m_closeRequested) {
        if (m_closeWindow) QWindowSystemInterface::handleCloseEvent<Async>(m_closeWindow);
        return;
    }
    std::vector<const QInputEvent*> input;
    for (const Held& held : m_held) {
        if (held.event->type() != QEvent::InputMethod)
            input.push_back(static_cast<const QInputEvent*>(held.event.get()));
    }
    const ulong shift = ReplayShift(input);
    for (Held& held : m_held) {
        if (!held.receiver) continue;
        if (held.event->type() == QEvent::InputMethod) {
            QCoreApplication::postEvent(held.receiver, held.event.release());
        } else {
            Requeue(static_cast<QWindow*>(held.receiver.data()), held.event.get(), shift);
        }
    }
    m_held.clear();
}

}  // namespace platform
