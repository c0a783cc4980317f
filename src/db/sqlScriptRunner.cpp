/*
 * Feeds an SQL script to the command-line client through standard input and turns the outcome into
 * an ok flag and an error text. run() checks that the script exists, puts a password into a
 * temporary option file, builds the arguments around that file's path and blocks until the client
 * ends. The program name is shared by all instances, while the connection data belongs to each
 * one.
 */
#include "db/sqlScriptRunner.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace {
// A function-local static is built on first use, and returning it by reference lets the setter
// change the same string the getter reads.
QString &clientProgramName() {
    static QString name = QStringLiteral("mysql");
    return name;
}
} // namespace

sqlScriptRunner::sqlScriptRunner(const QString &host, const QString &user, const QString &password,
                                 const QString &database)
    : m_host(host), m_user(user), m_password(password), m_database(database) {}

QString sqlScriptRunner::clientProgram() {
    return clientProgramName();
}
void sqlScriptRunner::setClientProgram(const QString &program) {
    clientProgramName() = program;
}

QStringList sqlScriptRunner::arguments(const QString &optionFile) const {
    QStringList args;
    // The client accepts this option only as the first argument, so it must stay ahead of "-u".
    if (!optionFile.isEmpty())
        args << QStringLiteral("--defaults-extra-file=") + optionFile;
    args << QStringLiteral("-u") << m_user;
    // An empty host means the local server, which the client reaches by
    // itself; "-h" with an empty value would not.
    if (!m_host.isEmpty())
        args << QStringLiteral("-h") << m_host;
    args << QStringLiteral("--database") << m_database;
    return args;
}

QByteArray sqlScriptRunner::optionFileContents(const QString &password) {
    QString escaped;
    for (const QChar c : password) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '"':
            escaped += QStringLiteral("\\\"");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    // The same bytes the database driver sends when it logs in.
    return "[client]\npassword=\"" + escaped.toLocal8Bit() + "\"\n";
}

sqlScriptRunner::result sqlScriptRunner::run(const QString &scriptPath) const {
    result r;
    if (!QFile::exists(scriptPath)) {
        r.errorText = QStringLiteral("文件“%1”不存在").arg(scriptPath);
        return r;
    }

    // Declared at function level so that the file outlives the client; its destructor removes it
    // on every return path.
    QTemporaryFile optionFile;
    QString optionPath;
    if (!m_password.isEmpty()) {
        // QTemporaryFile creates the file readable and writable by its owner
        // only; say so explicitly all the same.
        if (!optionFile.open() ||
            !optionFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            optionFile.write(optionFileContents(m_password)) < 0 || !optionFile.flush()) {
            r.errorText = optionFile.errorString();
            return r;
        }
        // The flush has already pushed the password out of Qt's buffer, so the client finds it
        // when it opens this path.
        optionPath = optionFile.fileName();
    }

    QProcess client;
    client.setStandardInputFile(scriptPath);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(clientProgram(), arguments(optionPath));
    if (!client.waitForStarted(-1)) {
        r.errorText = client.errorString();
        return r;
    }
    // No time limit: a long script holds the calling thread until it is done.
    client.waitForFinished(-1);
    const QString errors = QString::fromUtf8(client.readAllStandardError()).trimmed();
    // The exit code means nothing after a crash, so the exit status has to be normal as well.
    r.ok = client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    if (!r.ok)
        r.errorText = errors.isEmpty() ? client.errorString() : errors;
    return r;
}
