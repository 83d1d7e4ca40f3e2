#pragma once

// A ticket editor in a temporary program folder, its commands opening their windows as in the
// program, opened on an event the way the program opens the one chosen in the event selection
// window, its logo file picker answered as scripted. How the editor is built and wired, and
// how an event reaches it, is known here only.

#include "support/Files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TfrmBiglietti;

class EditorHarness {
public:
    explicit EditorHarness(const QString& eventName = QStringLiteral("Concerto"));
    ~EditorHarness();
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    ProgramFolder folder;

    TfrmBiglietti* editor() const { return m_editor.get(); }
    QString eventName() const { return m_eventName; }
    // The event's archive and its logo files in the program folder.
    QString archivePath() const;
    QString logoPath(int position) const;

    // Tells the editor which event it works on, as the program does before showing it; the
    // editor stays hidden. Given a name, that event from then on.
    void chooseEvent(const QString& eventName = QString());
    // Chooses the event and shows the editor, active, as opening an event does.
    void openEvent();
    // The same on an archive holding these bytes.
    void openEvent(const QByteArray& archive);

    // Starts a new card and types what saving it needs: the buyer, the event and its caption.
    void startNewCard(const QString& buyer);

    // The logo file picker's answer (empty: cancelled), and each time it was shown, its title
    // and filter as "title|filter".
    QString chosenLogo;
    QStringList logoDialogs;

private:
    QString m_eventName;
    std::unique_ptr<TfrmBiglietti> m_editor;
};
