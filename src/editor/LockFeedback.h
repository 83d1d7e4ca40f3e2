#pragma once

#include <QString>

// The windows' side of the archive's locking, installed once by the ticket editor (every window
// that reads or writes an archive is opened from it): while another workstation holds an
// archive the wait cursor shows and the windows keep being painted; on a share that keeps no
// locks the user is warned once per run that workstations must not write to one event at once.
namespace LockFeedback {

void install();

// The warning shown the first time an archive cannot be locked.
QString unsupportedText();

} // namespace LockFeedback
