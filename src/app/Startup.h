#pragma once

#include "app/WindowSet.h"

class QCoreApplication;

// Loads Qt's own Italian texts (print dialog, page set-up, file dialog, edit menus) from the
// installed translations, whatever the system's language; false when they are not installed,
// and those dialogs then stay in English.
bool loadQtTranslations(QCoreApplication& app);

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
