#pragma once

#include "app/WindowSet.h"

// The windows that live for the whole run, created once in their fixed order (the access
// window first: it is the main window) and destroyed together at the end.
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
