#include "editor/LockFeedback.h"

#include "kit/BusyCursor.h"
#include "kit/MessageBox.h"
#include "storage/EventArchive.h"

#include <QApplication>
#include <optional>

namespace {

class Feedback : public EventArchive::LockObserver {
public:
    void waitBegins() override { m_busy.emplace(); }

    // Painting and timers go on; clicks and keys wait, so no second command starts while the
    // first one waits for its archive.
    void waiting() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    void waitEnds() override { m_busy.reset(); }

    void lockingUnsupported(const QString& path) override
    {
        Q_UNUSED(path);
        // All archives lie in the one program folder, so once per run says it for all of them.
        if (m_told)
            return;
        m_told = true;
        Msg::show(QApplication::activeWindow(), MsgStyle::Warning, LockFeedback::unsupportedText());
    }

private:
    std::optional<BusyCursor> m_busy;
    bool m_told = false;
};

} // namespace

namespace LockFeedback {

void install()
{
    static Feedback feedback;
    EventArchive::setLockObserver(&feedback);
}

QString unsupportedText()
{
    return Msg::twoPieces(
        QStringLiteral("Attenzione: la cartella del programma non permette di riservare l'archivio di un "
                       "evento a una postazione alla volta."),
        QStringLiteral("Si può continuare a lavorare, ma più postazioni non devono salvare schede dello "
                       "stesso evento nello stesso momento: alcune schede potrebbero andare perse."));
}

} // namespace LockFeedback
