#pragma once

#include "app/WindowSet.h"

#include <QApplication>
#include <thread>

class QCoreApplication;

// Reads the system's font set-up (on Linux the font configuration: some tens of files, and the
// font caches) on a thread of its own from the moment it is made, so that this overlaps the
// making of the application object; the access window's first text would otherwise wait for it.
// Made first thing in main(); wait() before the first window is built. Where the fonts are not
// set up this way it does nothing.
class FontSetupAhead {
public:
    FontSetupAhead();
    ~FontSetupAhead();
    FontSetupAhead(const FontSetupAhead&) = delete;
    FontSetupAhead& operator=(const FontSetupAhead&) = delete;

    void wait();

private:
    std::thread m_reading;
};

// Loads Qt's own Italian texts (print dialog, page set-up, file dialog, edit menus) from the
// installed translations, whatever the system's language; false when they are not installed,
// and those dialogs then stay in English.
bool loadQtTranslations(QCoreApplication& app);

// The application object as the program makes it: the font set-up read beside its making, the
// program's name and Qt's Italian texts. Windows are hidden and shown in turn, so the program
// ends only through its exit commands, never by closing its last window.
class ProgramApplication : private FontSetupAhead, public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
};

// The windows that live for the whole run: the access window (the main window) built at once,
// each other one the first time it is needed; all destroyed together at the end.
class ProgramWindows {
public:
    explicit ProgramWindows(const QString& programFolder);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    WindowSet& windows() { return m_windows; }

private:
    WindowSet m_windows;
};
