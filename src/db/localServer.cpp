#include "db/localServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace localServer {

QStringList splitCommand(const QString &commandLine) {
    return QProcess::splitCommand(commandLine);
}

qint64 startDetached(const QString &commandLine) {
    QStringList arguments = splitCommand(commandLine);
    if (arguments.isEmpty())
        return 0;
    QString program = arguments.takeFirst();
    // A relative path names a file below the working directory; a bare
    // name that is not there is looked up on the search path.
    const QFileInfo info(program);
    if (info.isRelative() && (program.contains(QLatin1Char('/')) || info.exists()))
        program = QDir::current().absoluteFilePath(program);
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QDir::currentPath(), &pid))
        return 0;
    return pid > 0 ? pid : 0;
}

bool isRunning(qint64 pid) {
    if (pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    // /proc/<pid>/stat reads "pid (name) state ..."; the name may itself
    // hold blanks and parentheses, so the state follows the last ")".
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

quint64 startTime(qint64 pid) {
    if (pid <= 0)
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    // After the name: state is field 3, the start time field 22.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}

} // namespace localServer
