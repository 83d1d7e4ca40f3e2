/*
 * Builds a ticket editor on a fresh temporary program folder, wires its commands and replaces the
 * logo file picker with a handler that records each request and answers with chosenLogo. Events
 * reach the editor only through chooseEvent, which the openEvent overloads build on. The editor
 * takes the folder path at construction, which works because folder is declared before the editor
 * member and so is built first.
 */
#include "support/EditorHarness.h"

#include "app/EditorWiring.h"
#include "editor/Biglietti.h"
#include "editor/LogoDialog.h"
#include "kit/Look.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

EditorHarness::EditorHarness(const QString& eventName)
    : m_eventName(eventName)
    , m_editor(std::make_unique<TfrmBiglietti>(folder.path()))
{
    EditorWiring::connectCommands(m_editor.get());
    // The handler captures this, so it must be removed in the destructor before the harness is
    // gone.
    TLogoDialog::setHandler([this](const QString& title, const QString& filter) {
        logoDialogs.append(title + u'|' + filter);
        return chosenLogo;
    });
}

EditorHarness::~EditorHarness()
{
    TLogoDialog::setHandler({});
    // The editor goes before the folder it works in.
    m_editor.reset();
}

QString EditorHarness::archivePath() const { return folder.filePath(m_eventName + QStringLiteral(".eve")); }

QString EditorHarness::logoPath(int position) const
{
    // For example, with event "Concerto" and position 2 this gives the folder path followed by
    // "Logo_Eventi/Concerto_Foto_2.jpg".
    return folder.filePath(QStringLiteral("Logo_Eventi/%1_Foto_%2.jpg").arg(m_eventName).arg(position));
}

void EditorHarness::chooseEvent(const QString& eventName)
{
    // An empty name keeps the event already chosen.
    if (!eventName.isEmpty())
        m_eventName = eventName;
    m_editor->openEvent(archivePath(), m_eventName);
}

void EditorHarness::openEvent()
{
    chooseEvent();
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

void EditorHarness::openEvent(const QByteArray& archive)
{
    // On a failed write, QVERIFY returns before the event is opened.
    QVERIFY(writeBytes(archivePath(), archive));
    openEvent();
}

void EditorHarness::startNewCard(const QString& buyer)
{
    QTest::mouseClick(m_editor->cmdNuovo, Qt::LeftButton);
    QTest::keyClicks(m_editor->txtAcquirente, buyer);
    // Each field is cleared first, so the typed text replaces whatever it already held.
    m_editor->txtEvento->clear();
    QTest::keyClicks(m_editor->txtEvento, m_eventName);
    m_editor->txtScritta->clear();
    QTest::keyClicks(m_editor->txtScritta, QStringLiteral("Teatro, 01/05/2026 ore 21"));
}
