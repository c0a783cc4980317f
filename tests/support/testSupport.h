#pragma once

#include "app/appSetup.h"
#include "app/myDialogs.h"

#include <QApplication>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <QtTest>

#include <memory>

class mainWindow;

// A test program's main: the application object with the program's own
// identity and codec, and every dialog answered from a script.
#define ZUNDAR_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char **argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        setupApplication();                                                                        \
        myDialogs::setScripted(true);                                                              \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// The private test server that the test command started (its socket and
// port reach the client library through MYSQL_UNIX_PORT/MYSQL_TCP_PORT).
namespace testDb {

QString rootPassword();

// Registers the process-wide default connection with this account on the
// server's own database "mysql", as the login form does, and opens it.
bool openDefaultConnection(const QString &account, const QString &password,
                           const QString &host = QStringLiteral("localhost"),
                           const QString &database = QStringLiteral("mysql"));

// A statement on a separate root connection with no default schema (so
// name tables as zundar.lease). Fails the current test on error when
// `mustSucceed` is set.
QSqlQuery exec(const QString &sql, const QVariantList &binds = {}, bool mustSucceed = true);
// The first value of the first row, or an invalid QVariant.
QVariant scalar(const QString &sql, const QVariantList &binds = {});

void dropSchema();
// A fresh schema zundar from the program's own datamodel.sql.
void createSchema();
// Drops every account the tests made (all but root and the server's own).
void dropTestAccounts();
// Creates an account at host % with the password.
void createAccount(const QString &account, const QString &password);

// A main window logged in with the account, as after a successful login.
// The schema must exist (or the account may create it).
std::unique_ptr<mainWindow> loginAs(const QString &account = QStringLiteral("root"),
                                    const QString &password = rootPassword());

// The settings file of this test program, removed for a clean start.
void removeSettingsFile();

// Runs pending events for a while, so that posted events and timers fire.
void settle(int ms = 0);

// Writes these keys to the settings file.
void writeSettings(const QVariantMap &values);

// Whether the process has ended within that many milliseconds.
bool endsWithin(qint64 pid, int ms);

// The form's child widget of that object name; warns when there is none.
template <class T> T *child(QWidget *form, const char *name) {
    T *widget = form ? form->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!widget)
        qWarning("no %s in the form", name);
    return widget;
}

} // namespace testDb
