/*
 * Takes the login form through refused and successful logins and checks what follows: level,
 * status bar, enabled actions, connection and log rows. Most tests use the shared test server,
 * with accounts built by makeOperator() and entered through login(). The start of a local server
 * can't be tested there, so localServerIsStartedAndStopped() installs a server in a temporary
 * folder and runs this same program again as a child. The child finds two environment variables
 * set, leaves the shared server alone and runs runLocalServerScenario().
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myTools.h"
#include "db/frmLogin.h"
#include "db/localServer.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Set in the child process that runs the local-server scenario against a
// server of its own (the client library reads the socket and port from
// the environment only once per process).
const char *const kChildDir = "ZUNDAR_LOCAL_SERVER_DIR";
// Path of the server program that the parent found, so the child need not search for it again.
const char *const kChildServer = "ZUNDAR_LOCAL_SERVER_PROGRAM";
} // namespace

using testDb::child;
using testDb::endsWithin;
using testDb::writeSettings;

// Logging in: operator names, levels, the login form, what follows a
// successful login, and the start and stop of a local server.
class tst_login : public QObject {
    Q_OBJECT

private:
    // Types the name and password into the window's login form and clicks 登录.
    static void login(mainWindow *window, const QString &name, const QString &password) {
        frmLogin *form = window->loginForm();
        // A failed check in this helper returns from the helper only; the calling test goes on and
        // fails at its own checks.
        QVERIFY(form);
        auto *combo = child<QComboBox>(form, "cbxUser");
        combo->setEditText(name);
        auto *passwordEdit = child<QLineEdit>(form, "edtPassword");
        passwordEdit->clear();
        // The password is typed key by key, while the name is set in one step.
        QTest::keyClicks(passwordEdit, password);
        // Cleared just before the click, so beep counts and dialogs read afterwards belong to this
        // attempt alone.
        myDialogs::clear();
        child<QPushButton>(form, "btLogin")->click();
        testDb::settle(10); // lets the closed login form go
    }

    // An operator: SELECT on mysql.db as operator management grants it,
    // what is needed to log and read the log, and an optional crafted
    // mysql.db row (Grant_priv, Drop_priv, Execute_priv) for a schema.
    static QString makeOperator(const QString &name, const QString &privileges = QString(),
                                const QString &schema = QStringLiteral("zundar")) {
        // The account is the encoded name, and it is also what the caller gets back.
        const QString account = myTools::encodeOperatorName(name);
        testDb::createAccount(account, QStringLiteral("pw"));
        testDb::exec(QStringLiteral("GRANT SELECT ON mysql.db TO ?@'%'"), {account});
        testDb::exec(QStringLiteral("GRANT SELECT, INSERT ON zundar.log TO ?@'%'"), {account});
        // The three characters stand for Grant, Drop and Execute in that order: "NYY" gives
        // Grant_priv N, Drop_priv Y and Execute_priv Y. A string of another length, such as the
        // empty default, inserts no row.
        if (privileges.size() == 3) {
            auto flag = [&](int i) { return QString(privileges.at(i)); };
            testDb::exec(QStringLiteral("INSERT INTO mysql.db (Host, Db, User, Grant_priv, "
                                        "Drop_priv, Execute_priv) VALUES ('%', ?, ?, ?, ?, ?)"),
                         {schema, account, flag(0), flag(1), flag(2)});
        }
        // The row above goes into the grant table without a GRANT statement, so the server has to
        // be told to reload its privileges.
        testDb::exec(QStringLiteral("FLUSH PRIVILEGES"));
        return account;
    }

    // Gives user|description without the time, so a test can compare the log with fixed text; the
    // times are checked separately.
    static QStringList logRows() {
        QStringList rows;
        QSqlQuery q = testDb::exec(QStringLiteral("SELECT 用户, 描述 FROM zundar.log"));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return rows;
    }

    static void stopProcess(qint64 pid) {
        // Comes before the kill because pidFromFile() gives 0 when there is no pid file, and
        // kill() with 0 would signal the caller's whole process group.
        if (!localServer::isRunning(pid))
            return;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // SIGTERM lets a server shut down in order, for which it gets 20 seconds; SIGKILL follows
        // if it is still there.
        if (!endsWithin(pid, 20000))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    // The file ends with a line feed, which trimmed() removes. An unreadable file or one without a
    // number gives 0.
    static qint64 pidFromFile(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }

    // The port in the address is 0, so the system picks a free one and getsockname() tells which.
    // The socket is closed again, so the number is not reserved for the caller. A failure gives 0.
    static int freeTcpPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    // Declared outside the slots, so Qt Test does not run it as a test of its own.
    void runLocalServerScenario();

private slots:
    // Runs in the parent and in the child; just the parent goes on to prepare the shared server.
    void initTestCase() {
        testDb::removeSettingsFile();
        if (qEnvironmentVariableIsSet(kChildDir))
            return; // the child has no test server; its scenario needs none
        testDb::dropTestAccounts();
        testDb::createSchema();
    }

    void init() {
        testDb::removeSettingsFile();
        myDialogs::clear();
    }

    void cleanupTestCase() {
        if (!qEnvironmentVariableIsSet(kChildDir))
            testDb::dropTestAccounts();
    }

    // A name becomes the hexadecimal digits of its GB18030 bytes: "a b" gives 61 20 62, and 李'四
    // gives c0ee, 27, cbc4. root is the exception and stays as it is.
    void operatorNamesAndAccounts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::newRow("两个汉字") << QStringLiteral("张三") << QStringLiteral("d5c5c8fd");
        QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("612062");
        QTest::newRow("root") << QStringLiteral("root") << QStringLiteral("root");
        QTest::newRow("quote") << QStringLiteral("李'四") << QStringLiteral("c0ee27cbc4");
        QTest::newRow("four characters")
            << QStringLiteral("欧阳小明") << QStringLiteral("c5b7d1f4d0a1c3f7");
    }

    void operatorNamesAndAccounts() {
        QFETCH(QString, name);
        QFETCH(QString, account);
        // Both directions are checked with the same row, so encoding and decoding must undo each
        // other.
        QCOMPARE(myTools::encodeOperatorName(name), account);
        QCOMPARE(myTools::decodeOperatorName(account), name);
    }

    // Accounts made outside the program are shown as they are.
    void foreignAccountNames_data() {
        // A text is decoded only if it can be such a code. "abc" has an odd length and "admin1"
        // has letters outside a to f, so both stay unchanged. Capital digits are accepted, and
        // d5c500c8fd ends at the 00 byte, which leaves 张.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("shown");
        QTest::newRow("odd length") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("not hexadecimal") << QStringLiteral("admin1") << QStringLiteral("admin1");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("capital hex digits") << QStringLiteral("D5C5C8FD") << QStringLiteral("张三");
        QTest::newRow("stops at a zero byte")
            << QStringLiteral("d5c500c8fd") << QStringLiteral("张");
    }

    void foreignAccountNames() {
        QFETCH(QString, account);
        QFETCH(QString, shown);
        QCOMPARE(myTools::decodeOperatorName(account), shown);
    }

    void formLayoutWithoutSettings() {
        // Remembered names are keys in the LoginUser group. No Server/Address is stored, which is
        // why the server row has to be visible below.
        writeSettings({{"LoginUser/张三", 1}, {"LoginUser/root", 1}, {"LoginUser/李四", 1}});
        mainWindow window;
        frmLogin *form = window.loginForm();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("操作员登录"));
        QVERIFY(!form->windowIcon().isNull());
        // isHidden() works on a window that has not been shown yet, where isVisible() would be
        // false in either case.
        QVERIFY(!child<QLabel>(form, "lblServer")->isHidden());
        QVERIFY(!child<QLineEdit>(form, "edtServer")->isHidden());
        QVERIFY(child<QLineEdit>(form, "edtServer")->text().isEmpty());
        auto *combo = child<QComboBox>(form, "cbxUser");
        QVERIFY(combo->isEditable());
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        QStringList expected;
        {
            auto settings = appSettings();
            settings->beginGroup(QStringLiteral("LoginUser"));
            // The expected order is taken from the settings class and not from the order of
            // writing above.
            expected = settings->childKeys();
        }
        QCOMPARE(names, expected);
        QCOMPARE(names.size(), 3);
        auto *password = child<QLineEdit>(form, "edtPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(password->text().isEmpty());
        // The form's own focusWidget() names the field that will get the focus, even while no
        // window is active.
        QCOMPARE(form->focusWidget(), static_cast<QWidget *>(combo));

        QStringList comboActions, serverActions;
        for (QAction *a : combo->actions())
            comboActions << a->text();
        for (QAction *a : child<QLineEdit>(form, "edtServer")->actions())
            serverActions << a->text();
        // The order matters to rememberedNamesAndServer(), which picks these actions by index.
        QCOMPARE(comboActions, (QStringList{"记忆当前用户", "忘记当前用户"}));
        QCOMPARE(serverActions, QStringList{"记忆当前服务器"});
        // With this policy Qt builds the context menu from the widget's actions.
        QCOMPARE(combo->contextMenuPolicy(), Qt::ActionsContextMenu);

        // 退出 ends the program: the main window closes.
        window.show();
        child<QPushButton>(form, "btExit")->click();
        // The window was shown just before the click, so not being visible now means that 退出
        // closed it.
        QVERIFY(!window.isVisible());
    }

    void configuredAddressHidesTheServerRow() {
        // With an address in the settings the form has nothing to ask, so label and field are
        // hidden and the login uses the stored address.
        writeSettings({{"Server/Address", "localhost"}});
        mainWindow window;
        frmLogin *form = window.loginForm();
        QVERIFY(child<QLabel>(form, "lblServer")->isHidden());
        QVERIFY(child<QLineEdit>(form, "edtServer")->isHidden());
        login(&window, QStringLiteral("root"), testDb::rootPassword());
        QCOMPARE(window.level(), 0);
        QCOMPARE(QSqlDatabase::database().hostName(), QStringLiteral("localhost"));
    }

    void rememberedNamesAndServer() {
        {
            mainWindow window;
            frmLogin *form = window.loginForm();
            auto *combo = child<QComboBox>(form, "cbxUser");
            QAction *remember = combo->actions().value(0);
            QAction *forget = combo->actions().value(1);

            remember->trigger(); // empty name: nothing
            forget->trigger();
            // The file was removed by init(), so its absence shows that neither action wrote
            // anything for an empty name.
            QVERIFY(!QFile::exists(settingsFilePath()));

            combo->setEditText(QStringLiteral("张三"));
            remember->trigger();
            combo->setEditText(QStringLiteral("李四"));
            remember->trigger();
            QCOMPARE(appSettings()->value("LoginUser/张三").toInt(), 1);
            // Remembering writes to the settings and leaves the open list alone.
            QCOMPARE(combo->count(), 0); // shows at the next start

            auto *server = child<QLineEdit>(form, "edtServer");
            server->actions().value(0)->trigger(); // empty: nothing
            QVERIFY(!appSettings()->contains("Server/Address"));
            QTest::keyClicks(server, QStringLiteral("db.office"));
            server->actions().value(0)->trigger();
            QCOMPARE(appSettings()->value("Server/Address").toString(),
                     QStringLiteral("db.office"));

            QFile file(settingsFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The bytes are kept to prove that forgetting an empty name changes nothing, above all
            // that it does not remove the names already stored.
            const QByteArray before = file.readAll();
            file.close();
            combo->setEditText(QString());
            forget->trigger();
            // Reopened so that the second read starts at the beginning of the file.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            file.close();

            combo->setEditText(QStringLiteral("李四"));
            forget->trigger();
        }
        // Built after the first window is gone, as at the next start. 李四 was forgotten, so 张三
        // alone is offered, and the remembered address now hides the server field.
        mainWindow next;
        auto *combo = child<QComboBox>(next.loginForm(), "cbxUser");
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("张三"));
        QVERIFY(child<QLineEdit>(next.loginForm(), "edtServer")->isHidden());
    }

    // Each row fills exactly one of the last two columns: a wrong name or password gives a passing
    // message, while a refusal by the server on the database mysql gives a lasting text.
    void refusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // in the status bar, for a while
        QTest::addColumn<QString>("lasting"); // in the status text field
        QTest::newRow("wrong password") << QStringLiteral("root") << QStringLiteral("wrong")
                                        << QStringLiteral("登录失败，姓名或密码错误") << QString();
        QTest::newRow("unknown name") << QStringLiteral("无名氏") << QStringLiteral("pw")
                                      << QStringLiteral("登录失败，姓名或密码错误") << QString();
        // With no name the client library would log in as the system's
        // user, which the operator never named.
        QTest::newRow("empty name") << QString() << testDb::rootPassword()
                                    << QStringLiteral("登录失败，姓名或密码错误") << QString();
        // An account without rights on the database mysql.
        QTest::newRow("no rights on mysql") << QStringLiteral("赵六") << QStringLiteral("pw")
                                            << QString() << QStringLiteral("Access denied");
    }

    void refusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, lasting);
        // init() does not touch accounts, so each row starts by dropping them. 赵六 is then created
        // without any grant, which the last row depends on.
        testDb::dropTestAccounts();
        testDb::createAccount(myTools::encodeOperatorName(QStringLiteral("赵六")),
                              QStringLiteral("pw"));
        mainWindow window;
        window.show();
        // The form can count as visible further down only if its window has been shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        frmLogin *form = window.loginForm();
        // The focus starts on the password, so finding it on the name field afterwards proves that
        // the refused login moved it there.
        child<QLineEdit>(form, "edtPassword")->setFocus();
        login(&window, name, password);
        QCOMPARE(myDialogs::beepCount(), 1);
        QCOMPARE(window.statusBar()->currentMessage(), message);
        if (lasting.isEmpty())
            QVERIFY(window.statusText()->text().isEmpty());
        else
            QVERIFY2(window.statusText()->text().contains(lasting),
                     qPrintable(window.statusText()->text()));
        QCOMPARE(form->focusWidget(), static_cast<QWidget *>(child<QComboBox>(form, "cbxUser")));
        // A refusal leaves the state from before the login: level 10, the form still open, no
        // started server and the queries disabled.
        QCOMPARE(window.level(), 10);
        QVERIFY(window.loginForm());
        QVERIFY(form->isVisible());
        QCOMPARE(window.startedServer(), qint64(0));
        QVERIFY(!window.findAction(QStringLiteral("浏览查询"))->isEnabled());

        // The form stays for another attempt, which may succeed.
        login(&window, QStringLiteral("root"), testDb::rootPassword());
        QCOMPARE(window.level(), 0);
        // After a success the form is gone, and loginForm() gives null.
        QVERIFY(!window.loginForm());
    }

    // Name, Enter, password, Enter, Enter: the focus walks to 登录, which
    // logs in on Enter.
    void keyboardOnlyLogin() {
        auto window = std::make_unique<mainWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        // Key and focus checks need the active window, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        frmLogin *form = window->loginForm();
        auto *combo = child<QComboBox>(form, "cbxUser");
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClicks(combo, QStringLiteral("root"));
        // Sent to whichever widget has the focus, as a real keyboard would do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *passwordEdit = child<QLineEdit>(form, "edtPassword");
        QTRY_VERIFY(passwordEdit->hasFocus());
        QTest::keyClicks(passwordEdit, testDb::rootPassword());
        QTest::keyClick(passwordEdit, Qt::Key_Return);
        // Enter in the password field moves on to the button and does not log in yet; the third
        // Enter does.
        QTRY_VERIFY(child<QPushButton>(form, "btLogin")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Polled, because the form may go only after the key event has been handled.
        QTRY_VERIFY(!window->loginForm());
        QCOMPARE(window->level(), 0);
    }

    // The level read from the account's mysql.db row for the schema,
    // shown in the status bar with the date and the operator's name.
    void successfulLogin_data() {
        // Grant_priv Y gives level 1 whatever follows, as YYY and YNN show. Without it, NYY gives
        // level 2 and NYN level 3. An account with no row, or with a row for another schema, also
        // ends at 3, so missing rights lead to the lowest level. root is 0 and needs no row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row"); // Grant/Drop/Execute, empty: no row
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("levelName");
        QTest::newRow("root") << QStringLiteral("root") << QString() << QString() << 0
                              << QStringLiteral("超级用户");
        QTest::newRow("YYY") << QStringLiteral("张三") << QStringLiteral("YYY")
                             << QStringLiteral("zundar") << 1 << QStringLiteral("主管");
        QTest::newRow("YNN") << QStringLiteral("张三") << QStringLiteral("YNN")
                             << QStringLiteral("zundar") << 1 << QStringLiteral("主管");
        QTest::newRow("NYY") << QStringLiteral("李四") << QStringLiteral("NYY")
                             << QStringLiteral("zundar") << 2 << QStringLiteral("操作");
        QTest::newRow("NYN") << QStringLiteral("王五") << QStringLiteral("NYN")
                             << QStringLiteral("zundar") << 3 << QStringLiteral("浏览");
        QTest::newRow("no row") << QStringLiteral("赵六") << QString() << QString() << 3
                                << QStringLiteral("浏览");
        QTest::newRow("row for another schema")
            << QStringLiteral("钱七") << QStringLiteral("YYY") << QStringLiteral("other") << 3
            << QStringLiteral("浏览");
        QTest::newRow("quote in the name")
            << QStringLiteral("李'四") << QStringLiteral("NYY") << QStringLiteral("zundar") << 2
            << QStringLiteral("操作");
    }

    void successfulLogin() {
        QFETCH(QString, name);
        QFETCH(QString, row);
        QFETCH(QString, schema);
        QFETCH(int, level);
        QFETCH(QString, levelName);
        testDb::dropTestAccounts();
        // Emptied so that the two rows expected at the end are the ones this login and close have
        // written.
        testDb::exec(QStringLiteral("DELETE FROM zundar.log"));
        const bool root = name == QLatin1String("root");
        // root exists already and has its own password, so an account is made for the other names
        // only.
        if (!root)
            makeOperator(name, row, schema);
        // The expected date comes from the server, as the login date does; the local clock could
        // be on another day.
        const QDate today = testDb::scalar(QStringLiteral("SELECT CURDATE()")).toDate();
        const QDateTime before = testDb::scalar(QStringLiteral("SELECT NOW()")).toDateTime();

        auto window = std::make_unique<mainWindow>();
        // The captions before the login are checked first, to show that the login is what changes
        // them.
        QCOMPARE(window->dateField()->text(), QStringLiteral("    -  -  "));
        QCOMPARE(window->levelField()->text(), QStringLiteral("级别："));
        login(window.get(), name, root ? testDb::rootPassword() : QStringLiteral("pw"));
        // A dialog would mean trouble during the login; its text is printed if there is one.
        QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::last().text));

        QVERIFY(!window->loginForm());
        QCOMPARE(window->level(), level);
        QCOMPARE(window->operatorName(), name);
        QCOMPARE(window->loginDate(), today);
        QCOMPARE(window->dateField()->text(), today.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(window->operatorField()->text(), QStringLiteral("操作员：") + name);
        QCOMPARE(window->levelField()->text(), QStringLiteral("权限：") + levelName);
        QVERIFY(window->statusText()->text().isEmpty());
        // One action from each threshold is sampled: 登记备案 needs level 2 or better, 配置服务器 level 1
        // or better. The full table is tested in tst_mainWindow.
        QCOMPARE(window->findAction(QStringLiteral("登记备案"))->isEnabled(), level <= 2);
        QCOMPARE(window->findAction(QStringLiteral("配置服务器"))->isEnabled(), level <= 1);
        QVERIFY(window->isMaximized());
        const QSqlDatabase db = QSqlDatabase::database();
        QVERIFY(db.isOpen());
        QCOMPARE(db.databaseName(), QStringLiteral("zundar"));
        // The connection uses the encoded account, while operatorName() above gives the readable
        // name.
        QCOMPARE(db.userName(), myTools::encodeOperatorName(name));

        // Login and close leave the two rows, with the server's times.
        window->close();
        // Taken after the close, because the 退出系统 row is written during it and must lie within the
        // limits.
        const QDateTime after = testDb::scalar(QStringLiteral("SELECT NOW()")).toDateTime();
        QCOMPARE(logRows(), (QStringList{name + "|登录系统", name + "|退出系统"}));
        QSqlQuery times = testDb::exec(QStringLiteral("SELECT 日期 FROM zundar.log"));
        while (times.next())
            QVERIFY(times.value(0).toDateTime() >= before && times.value(0).toDateTime() <= after);
    }

    void firstLoginOnAnEmptyServerCreatesTheModel() {
        // Without the schema, root's login counts as the first run and creates it again, so the
        // tests after this one find it in place.
        testDb::dropSchema();
        mainWindow window;
        login(&window, QStringLiteral("root"), testDb::rootPassword());
        QCOMPARE(window.level(), 0);
        // The row for creating the model comes before the one for the login, so the log table
        // exists by the time the login is recorded.
        QCOMPARE(logRows(), (QStringList{"root|建立模型", "root|登录系统"}));
        QCOMPARE(
            window.statusText()->text(),
            QStringLiteral("第一次运行，创建数据库OK。请设置打印控制、初始化用途等选择项目。"));
    }

    // Starting a local server needs a server with no other server at the
    // socket, so it runs in a child process with a server of its own.
    void localServerIsStartedAndStopped() {
        // This function runs twice: in the parent it prepares a server folder and starts the
        // child, and in the child, where the variable is set, it runs the scenario and stops here.
        if (qEnvironmentVariableIsSet(kChildDir)) {
            runLocalServerScenario();
            return;
        }
        // Server programs often sit in sbin folders that are not on a user's PATH, so the folders
        // are named. The newer program name is tried before the older one.
        const QStringList sbin{"/usr/sbin", "/usr/local/sbin", "/usr/bin", "/usr/local/bin"};
        QString server = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), sbin);
        if (server.isEmpty())
            server = QStandardPaths::findExecutable(QStringLiteral("mysqld"), sbin);
        QString installDb = QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db"));
        if (installDb.isEmpty())
            installDb = QStandardPaths::findExecutable(QStringLiteral("mysql_install_db"));
        if (server.isEmpty() || installDb.isEmpty())
            QSKIP("no MariaDB server programs installed");

        // A short folder: the socket path has a length limit.
        QTemporaryDir base(QDir::tempPath() + QStringLiteral("/zlogin-XXXXXX"));
        QVERIFY(base.isValid());
        QVERIFY(QDir(base.path()).mkpath(QStringLiteral("home")));
        // Creates a new data folder without reading the machine's option files. The "normal"
        // method gives root an empty password, which the scenario uses to log in.
        QStringList installArgs{"--no-defaults", "--datadir=" + base.filePath("data"),
                                "--auth-root-authentication-method=normal", "--skip-test-db"};
        // The MariaDB programs do not run as the system's root unless told so by this option.
        if (::geteuid() == 0)
            installArgs << QStringLiteral("--user=root");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(installDb, installArgs);
        QVERIFY(install.waitForFinished(120000));
        // On failure the installer's output is printed, which includes its error text because the
        // channels are merged.
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        {
            QFile cnf(base.filePath(QStringLiteral("home/my.cnf")));
            QVERIFY(cnf.open(QIODevice::WriteOnly));
            // Points clients to the socket in this folder; the file is found through the two HOME
            // variables set below.
            cnf.write("[client]\nsocket=" + QFile::encodeName(base.filePath("sock")) + "\n");
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This variable turns the started copy of the program into the child and tells it which
        // folder to use.
        env.insert(QString::fromLatin1(kChildDir), base.path());
        env.insert(QString::fromLatin1(kChildServer), server);
        env.insert(QStringLiteral("MYSQL_UNIX_PORT"), base.filePath(QStringLiteral("sock")));
        env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(freeTcpPort()));
        env.insert(QStringLiteral("MYSQL_HOME"), base.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("MARIADB_HOME"), base.filePath(QStringLiteral("home")));
        QProcess scenario;
        scenario.setProcessEnvironment(env);
        scenario.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same executable with the name of one test function, so the child runs that
        // function and not the whole class.
        scenario.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("localServerIsStartedAndStopped")});
        const bool finished = scenario.waitForFinished(180000);
        if (!finished) {
            scenario.kill();
            scenario.waitForFinished(5000);
        }
        // Whatever happened, no server of this test stays behind.
        stopProcess(pidFromFile(base.filePath(QStringLiteral("pid"))));
        const QByteArray output = scenario.readAll();
        // The checks come after the server has been stopped, because a failed one returns at once
        // and would skip that step.
        QVERIFY2(finished, output.constData());
        QVERIFY2(scenario.exitStatus() == QProcess::NormalExit && scenario.exitCode() == 0,
                 output.constData());
        // A skipped test also exits with code 0, so the PASS line is required as proof that the
        // scenario ran.
        QVERIFY2(output.contains("PASS   : tst_login::localServerIsStartedAndStopped()"),
                 output.constData());
        // Repeats the child's information lines, such as the login time, in the parent's output.
        // The text after "() " is kept, so the prefix with the child's function name is cut off.
        for (const QByteArray &line : output.split('\n'))
            if (line.startsWith("QINFO"))
                qInfo("%s", line.mid(line.indexOf("() ") + 3).constData());
    }
};

// Runs in the child. The order of the blocks matters: the cases that expect no answer at the
// socket come first, and the real server is started last. Each block begins with a new settings
// file and has a window of its own, which is gone before the next block starts.
void tst_login::runLocalServerScenario() {
    const QString base = qEnvironmentVariable(kChildDir);
    const QString program = qEnvironmentVariable(kChildServer);
    const QString workingDir = QDir::currentPath();
    // Without networking the server can be reached through its socket alone. The pid file lets the
    // test compare the server's own process id with the one the window keeps. The two-argument
    // arg() replaces both markers in one pass, so a percent sign in a path is left alone.
    QString command = QStringLiteral("\"%1\" --no-defaults \"--datadir=%2/data\" "
                                     "\"--socket=%2/sock\" --skip-networking \"--pid-file=%2/pid\" "
                                     "\"--log-error=%2/err.log\"")
                          .arg(program, base);
    if (::geteuid() == 0)
        command += QStringLiteral(" --user=root");

    // A stand-in server that writes down its arguments and ends at once.
    QVERIFY(QDir(base).mkpath(QStringLiteral("fake dir")));
    // The blanks in the folder and in the file name are there to test quoted commands.
    const QString fake = base + QStringLiteral("/fake dir/fake server.sh");
    {
        QFile script(fake);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writes one argument per line to started.txt beside the script. The file serves twice:
        // its existence shows that the command was started, its lines show how the command was
        // split.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.txt\"\n");
    }
    // A newly written file is not executable, so the owner gets that right here.
    QFile::setPermissions(fake,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString started = base + QStringLiteral("/fake dir/started.txt");
    const QString noServer = QStringLiteral("登录失败，原因是Mysql数据库没有启动");

    // No server, and none to be started: no socket (2002) and nothing
    // listening at the address (2003) both mean no server; 127.0.0.1 is not
    // the local server, so nothing is started for it.
    struct noStart {
        const char *address;
        bool autoStart;
    };
    for (const noStart &c : {noStart{"localhost", false}, noStart{"127.0.0.1", true}}) {
        testDb::removeSettingsFile();
        writeSettings({{"Server/Address", QString::fromLatin1(c.address)},
                       {"Server/AutoStart", c.autoStart},
                       {"Server/BinDir", "\"" + fake + "\""}});
        mainWindow window;
        login(&window, QStringLiteral("root"), QString());
        QCOMPARE(window.statusBar()->currentMessage(), noServer);
        QCOMPARE(myDialogs::beepCount(), 1);
        QCOMPARE(window.level(), 10);
        QVERIFY(window.loginForm());
        // The configured command would have left this file, so its absence proves that nothing was
        // started.
        QVERIFY(!QFile::exists(started));
    }

    // LocalHost counts as local: the command (relative to the working
    // directory, quoted parts kept whole) is started; it ends at once, so
    // the login fails with the command in the message and no server kept.
    {
        // The relative command starts from the current directory. It is set back right after the
        // login, before a check can leave the function.
        QDir::setCurrent(base);
        const QString relative = QStringLiteral("\"./fake dir/fake server.sh\" one \"two words\"");
        testDb::removeSettingsFile();
        writeSettings({{"Server/Address", "LocalHost"},
                       {"Server/AutoStart", true},
                       {"Server/BinDir", relative}});
        mainWindow window;
        login(&window, QStringLiteral("root"), QString());
        QDir::setCurrent(workingDir);
        // The message repeats the command as it stands in the settings, quotes included.
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("偿试自启动数据库失败,请确认") + relative);
        QCOMPARE(myDialogs::beepCount(), 1);
        // The process has already ended, so there is nothing to keep and nothing to stop at exit.
        QCOMPARE(window.startedServer(), qint64(0));
        QCOMPARE(window.level(), 10);
        QFile record(started);
        QVERIFY(record.open(QIODevice::ReadOnly));
        // Two lines for three words: the quotes kept "two words" together as one argument.
        QCOMPARE(record.readAll(), QByteArray("one\ntwo words\n"));
    }

    // A server that starts but never answers: the wait ends after nine
    // seconds, the login fails, and the still running process is kept as
    // the started server, which closing ends.
    {
        testDb::removeSettingsFile();
        // The sleep of 60 seconds outlasts the nine seconds of waiting, so the process is still
        // alive when the login gives up. AutoStop is set so that closing the window ends it.
        writeSettings({{"Server/Address", "localhost"},
                       {"Server/AutoStart", true},
                       {"Server/AutoStop", true},
                       {"Server/BinDir", "sleep 60"}});
        mainWindow window;
        login(&window, QStringLiteral("root"), QString());
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("偿试自启动数据库失败,请确认sleep 60"));
        const qint64 pid = window.startedServer();
        QVERIFY(localServer::isRunning(pid));
        // The override cursor must be taken back when the wait fails too, or it would stay for the
        // whole program.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(window.loginForm());
        window.close();
        // Far less than the 60 seconds of the sleep, so its end is due to the closing.
        QVERIFY(endsWithin(pid, 5000));
    }

    // The real server: started, logged in, its process id kept; closing
    // ends exactly that process when the stop flag is set, and leaves it
    // running otherwise.
    for (const bool autoStop : {true, false}) {
        testDb::removeSettingsFile();
        // Both passes use the same data folder, so the second server finds the schema and the rows
        // that the first pass made.
        writeSettings({{"Server/Address", "localhost"},
                       {"Server/AutoStart", true},
                       {"Server/AutoStop", autoStop},
                       {"Server/BinDir", command}});
        qint64 pid = 0;
        {
            mainWindow window;
            // Set up before the login, because the message about the start is soon replaced by
            // others and could not be read from the status bar afterwards.
            QSignalSpy messages(window.statusBar(), &QStatusBar::messageChanged);
            QElapsedTimer timer;
            timer.start();
            login(&window, QStringLiteral("root"), QString());
            // The parent picks this line out of the child's output and prints it again.
            qInfo("login with a server start took %lld ms", timer.elapsed());
            QVERIFY(!messages.isEmpty());
            // Each entry of the spy holds the arguments of one signal; this is the text of the
            // first message.
            QCOMPARE(messages.first().value(0).toString(),
                     QStringLiteral("正在启动mysql数据库，请稍等……"));
            QVERIFY(!QApplication::overrideCursor());
            // If the login failed, the reason stands in one of these two fields, so both are
            // printed.
            QVERIFY2(window.level() == 0, qPrintable(window.statusBar()->currentMessage() +
                                                     window.statusText()->text()));
            pid = window.startedServer();
            QVERIFY(pid > 0);
            QVERIFY(localServer::isRunning(pid));
            // The process kept must be the server itself; a shell started around it would have a
            // different id.
            QCOMPARE(pid, pidFromFile(base + QStringLiteral("/pid")));
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            QVERIFY(cmdline.open(QIODevice::ReadOnly));
            // Linux separates the arguments in this file with zero bytes, but the path lies within
            // one argument and is found whole.
            QVERIFY(cmdline.readAll().contains(QFile::encodeName(base + "/data")));
            QSqlQuery rows(QSqlDatabase::database());
            QVERIFY(rows.exec(QStringLiteral("SELECT 描述 FROM log")));
            QStringList descriptions;
            while (rows.next())
                descriptions << rows.value(0).toString();
            // The first pass also logs the creation of the model, and the second still sees the
            // rows of the first, so the last row is the one compared.
            QCOMPARE(descriptions.last(), QStringLiteral("登录系统"));
            window.close();
        }
        if (autoStop) {
            // A database server needs time to shut down, so the limit is far longer than for the
            // sleep above.
            QVERIFY2(endsWithin(pid, 20000), "the started server ends with the program");
        } else {
            // Leaves half a second in which a server that was told to stop by mistake could end
            // before the check.
            QTest::qWait(500);
            QVERIFY2(localServer::isRunning(pid), "the server keeps running");
            // The test stops this server itself, so that neither the process nor its socket is
            // left behind.
            stopProcess(pid);
            QVERIFY(!localServer::isRunning(pid));
        }
        // The server behind this connection has gone, so it is closed before the next pass logs in
        // anew.
        QSqlDatabase::database().close();
    }
}

ZUNDAR_TEST_MAIN(tst_login)
#include "tst_login.moc"
