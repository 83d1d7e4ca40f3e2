#pragma once

#include "app/WindowSet.h"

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
