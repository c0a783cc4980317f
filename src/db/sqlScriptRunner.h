#pragma once

#include <QString>
#include <QStringList>

// Runs the mysql command-line client with a script file as its standard
// input against a connection's host, account and schema, and waits for it.
// A password reaches the client only through a private option file (mode
// 0600, removed afterwards), never on its command line.
class sqlScriptRunner {
public:
    struct result {
        bool ok = false;   // the client ran and exited with status 0
        QString errorText; // the client's own error output, or why it did not run
    };

    sqlScriptRunner(const QString &host, const QString &user, const QString &password,
                    const QString &database);

    result run(const QString &scriptPath) const;

    // The client's arguments when the option file is at `optionFile` (empty
    // when there is no password).
    QStringList arguments(const QString &optionFile) const;

    // The [client] group holding the password, quoted for the option-file
    // reader.
    static QByteArray optionFileContents(const QString &password);

    // The client program; tests may point it elsewhere.
    static QString clientProgram();
    static void setClientProgram(const QString &program);

private:
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_database;
};
