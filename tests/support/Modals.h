#pragma once

// Modal windows answered from inside their own event loop, as a user answers them while the
// command that opened them waits.

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

// Acts on the modal window of kind T that the next command brings up, once its event loop
// runs; does nothing when no such window is up by then.
template <class T, class Act> void onNextModal(QObject* context, Act act)
{
    QTimer::singleShot(0, context, [act = std::move(act)]() mutable {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(modal);
    });
}

// Answers the modal windows as they come up, each by its kind, until the command returns. A
// step is told how many times its window has come up; it runs from a timer of its own, so
// the windows it opens in turn are answered too.
class Script : public QObject {
public:
    using Step = std::function<void(QWidget*, int)>;
    void on(const char* className, Step step) { m_steps.append({ QByteArray(className), std::move(step) }); }
    // The kinds of the windows answered, in order.
    QStringList seen;

    void run(const std::function<void()>& command)
    {
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            for (const auto& [name, step] : m_steps) {
                if (modal->inherits(name.constData())) {
                    m_last = modal;
                    seen << QString::fromLatin1(name);
                    const int times = int(seen.count(QString::fromLatin1(name)));
                    QTimer::singleShot(0, modal, [modal, step = step, times] { step(modal, times); });
                    return;
                }
            }
        });
        poll.start();
        command();
        poll.stop();
    }

private:
    QList<QPair<QByteArray, Step>> m_steps;
    QPointer<QWidget> m_last;
};
