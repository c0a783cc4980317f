#pragma once

#include <QString>
#include <QStringList>

// Starting the workstation's own database server, and watching the process
// that was started.
namespace localServer {

// The command line as program and arguments: blanks separate the parts,
// a double-quoted part keeps its blanks (three quotes stand for a literal
// quote).
QStringList splitCommand(const QString &commandLine);

// Starts the command line as a process of its own that outlives this
// program. A relative program path is taken from the working directory.
// Returns the process id, or 0 when nothing was started.
qint64 startDetached(const QString &commandLine);

// Whether the process is still running: it exists and has not ended
// (an ended process that nobody has reaped yet counts as ended).
bool isRunning(qint64 pid);

// When the process started, in clock ticks since boot (0 when unknown).
// Together with the pid it names one process: a pid that is used again by
// a later process has another start time.
quint64 startTime(qint64 pid);

} // namespace localServer
