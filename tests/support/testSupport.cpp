/*
 * Helpers that prepare a database server, accounts, settings and a main window for tests. Two
 * connections stay apart: schema and account work goes through a named root connection, while
 * openDefaultConnection replaces the unnamed default one. Statements pass through exec, which
 * scalar, dropSchema and dropTestAccounts build on. A test that needs a window creates the schema
 * first, then calls loginAs, which opens the default connection before handing zundar to the
 * window.
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "db/localServer.h"
#include "db/sqlScriptRunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace testDb {

namespace {
const QString kAdmin = QStringLiteral("zundarTestAdmin");

QSqlDatabase adminConnection() {
    if (!QSqlDatabase::contains(kAdmin)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdmin);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setPassword(rootPassword());
    }
    // Passing false fetches the handle without opening it, so the next line does the opening and
    // can report the error. It also reopens a connection that was closed since the last call.
    QSqlDatabase db = QSqlDatabase::database(kAdmin, false);
    if (!db.isOpen() && !db.open())
        qWarning("test admin connection: %s", qPrintable(db.lastError().text()));
    return db;
}
} // namespace

QString rootPassword() {
    return qEnvironmentVariable("ZUNDAR_TEST_ROOT_PASSWORD");
}

bool openDefaultConnection(const QString &account, const QString &password, const QString &host,
                           const QString &database) {
    {
        // The inner block destroys this handle before removeDatabase runs; Qt warns that a
        // connection is still in use if a copy of it is alive then.
        QSqlDatabase old = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        if (old.isValid())
            old.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    db.setHostName(host);
    db.setDatabaseName(database);
    db.setUserName(account);
    db.setPassword(password);
    if (!db.open()) {
        qWarning("default connection: %s", qPrintable(db.lastError().text()));
        return false;
    }
    return true;
}

QSqlQuery exec(const QString &sql, const QVariantList &binds, bool mustSucceed) {
    QSqlQuery query(adminConnection());
    bool ok;
    if (binds.isEmpty()) {
        ok = query.exec(sql);
    } else {
        // Values bind by position, so their order must match the question marks in the statement.
        query.prepare(sql);
        for (const QVariant &v : binds)
            query.addBindValue(v);
        ok = query.exec();
    }
    if (!ok && mustSucceed)
        qWarning("statement failed: %s\n  %s", qPrintable(sql),
                 qPrintable(query.lastError().text()));
    return query;
}

QVariant scalar(const QString &sql, const QVariantList &binds) {
    QSqlQuery query = exec(sql, binds);
    // No row, which includes a failed statement, gives the invalid QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void dropSchema() {
    exec(QStringLiteral("DROP DATABASE IF EXISTS zundar"));
}

void createSchema() {
    // CREATE DATABASE has no IF NOT EXISTS, so a leftover schema would make it fail.
    dropSchema();
    exec(QStringLiteral(
        "CREATE DATABASE zundar DEFAULT CHARACTER SET utf8 COLLATE utf8_general_ci"));
    sqlScriptRunner runner(QStringLiteral("localhost"), QStringLiteral("root"), rootPassword(),
                           QStringLiteral("zundar"));
    const sqlScriptRunner::result r = runner.run(QStringLiteral("datamodel.sql"));
    if (!r.ok)
        qWarning("datamodel.sql failed: %s", qPrintable(r.errorText));
}

void dropTestAccounts() {
    QSqlQuery users = exec(QStringLiteral("SELECT User, Host FROM mysql.user WHERE User NOT IN "
                                          "('root','mysql','mariadb.sys','') "));
    // The accounts are read in full before the first DROP USER changes the table being listed.
    QList<QPair<QString, QString>> accounts;
    while (users.next())
        accounts.append({users.value(0).toString(), users.value(1).toString()});
    // User ann at host % gives DROP USER 'ann'@'%'. The two-argument arg fills both places in one
    // pass, so a percent sign in a value is not taken for a marker.
    for (const auto &a : accounts)
        exec(QStringLiteral("DROP USER ") + QStringLiteral("'%1'@'%2'").arg(a.first, a.second));
    exec(
        QStringLiteral("DELETE FROM mysql.db WHERE User NOT IN ('root','mysql','mariadb.sys','')"));
    // The server caches grants, so direct edits to its tables count only after a reload.
    exec(QStringLiteral("FLUSH PRIVILEGES"));
}

void createAccount(const QString &account, const QString &password) {
    exec(QStringLiteral("CREATE USER ?@'%' IDENTIFIED BY ?"), {account, password});
}

std::unique_ptr<mainWindow> loginAs(const QString &account, const QString &password) {
    auto window = std::make_unique<mainWindow>();
    // On failure the caller still gets a window, but one where afterLogin never ran.
    if (!openDefaultConnection(account, password))
        return window;
    window->afterLogin(QStringLiteral("zundar"));
    return window;
}

void removeSettingsFile() {
    QFile::remove(settingsFilePath());
}

void settle(int ms) {
    QCoreApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents();
}

void writeSettings(const QVariantMap &values) {
    auto settings = appSettings();
    // Keys absent from the map keep their stored values.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings->setValue(it.key(), it.value());
}

bool endsWithin(qint64 pid, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (localServer::isRunning(pid)) {
        // The process is checked before the clock, so even 0 ms allows one look. With 50 ms the
        // checks fall near 0, 20, 40 and 60, and the last one gives up.
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace testDb
