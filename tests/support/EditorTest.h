#pragma once

// The base of the test classes that drive the ticket editor: every test function gets a new
// editor in a new program folder, and the boxes shown from then on are recorded. A class that
// needs more before each function declares its own init() and cleanup() and calls
// startEditor() and stopEditor() from them.

#include "support/EditorHarness.h"
#include "support/MessageRecorder.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QWidget;
class TfrmBiglietti;

// The editor's notes after a card is saved, to the character.
inline const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kRewritten
    = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

class EditorTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

protected:
    // Chosen: the editor is told its event, as the program does before showing it.
    enum class Event { NotChosen, Chosen };
    void startEditor(Event event = Event::NotChosen);
    void stopEditor();

    // Opens the event in the editor, as the event selection window does; given bytes, on an
    // archive holding them.
    void openEditor() { m_harness->openEvent(); }
    void openEditor(const QByteArray& archive) { m_harness->openEvent(archive); }

    static void click(QWidget* command);
    QString folder() const { return m_harness->folder.path(); }
    QString archivePath() const { return m_harness->archivePath(); }
    QString logoPath(int position) const { return m_harness->logoPath(position); }

    MessageRecorder m_messages;
    std::unique_ptr<EditorHarness> m_harness;
    TfrmBiglietti* w = nullptr;
};
