/*
 * Runs logins against a server whose zundar schema is absent, present or impossible to build, then
 * runs the script runner on its own. login() connects a counter to the window and calls
 * afterLogin, so a test can tell whether the client was started, while the helper queries read the
 * resulting schema and log back from the server. The tests change process-wide state, namely the
 * current directory, the client program and the recorded dialogs. cleanup() resets these after
 * each test, because a failing check returns from the test early.
 */
#include "testSupport.h"

#include "app/mainWindow.h"
#include "db/sqlScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

// Creating the schema on the first login, and running the mysql client.
class tst_schema : public QObject {
    Q_OBJECT

private:
    QString m_programDir;

    // Sorted by name, so the caller's literal list has to be in alphabetical order too.
    QStringList tables() {
        QStringList names;
        QSqlQuery q = testDb::exec(QStringLiteral(
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA='zundar' "
            "ORDER BY TABLE_NAME"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // Table order matters here because callers compare only the first few names with mid(). A
    // table that does not exist gives an empty list, not an error.
    QStringList columnsOf(const QString &table) {
        QStringList names;
        QSqlQuery q = testDb::exec(
            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                           "TABLE_SCHEMA='zundar' AND TABLE_NAME=? ORDER BY ORDINAL_POSITION"),
            {table});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // SHOW DATABASES yields one row when the schema is there and none otherwise, so next() is the
    // answer.
    bool schemaExists() {
        return testDb::exec(QStringLiteral("SHOW DATABASES LIKE 'zundar'")).next();
    }

    // Joins user and description as "root|登录系统", so that one comparison checks both who acted and
    // what was recorded.
    QStringList logDescriptions() {
        QStringList rows;
        QSqlQuery q = testDb::exec(QStringLiteral("SELECT 用户, 描述 FROM zundar.log"));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return rows;
    }

    // A login as root with the window watched for runs of the client.
    std::unique_ptr<mainWindow> login(int *scriptRuns) {
        auto window = std::make_unique<mainWindow>();
        // Connected before afterLogin, since runs of the client happen inside that call and would
        // be missed later. The lambda keeps the caller's pointer, so the counter must outlive the
        // window; the tests declare it first for that reason.
        QObject::connect(window.get(), &mainWindow::mySqlScriptStarted,
                         [scriptRuns](const QString &) { ++*scriptRuns; });
        // No schema name is given when connecting, because zundar may not exist yet. afterLogin
        // receives the name instead.
        testDb::openDefaultConnection(QStringLiteral("root"), testDb::rootPassword());
        window->afterLogin(QStringLiteral("zundar"));
        return window;
    }

private slots:
    void initTestCase() {
        // Remembered because brokenTemplateIsReportedAndDropped moves to a temporary directory.
        m_programDir = QDir::currentPath();
        QVERIFY2(QFile::exists(QStringLiteral("datamodel.sql")),
                 "tests run in the program directory");
        testDb::removeSettingsFile();
    }

    // Runs after each test function and each data row, also when a check has failed, so a test
    // that stops halfway does not leave the next one in another directory or with the fake client.
    void cleanup() {
        QDir::setCurrent(m_programDir);
        sqlScriptRunner::setClientProgram(QStringLiteral("mysql"));
        myDialogs::clear();
    }

    void firstLoginCreatesSchema() {
        testDb::dropSchema();
        int runs = 0;
        auto window = login(&runs);
        QCOMPARE(runs, 1);
        QCOMPARE(tables(), (QStringList{"lease", "leasehouse", "leasein", "leaseout", "log"}));
        // Only the leading columns are compared, so columns further back can be added without
        // touching this test.
        QCOMPARE(columnsOf("lease").mid(0, 7), (QStringList{"地区", "年度", "编号", "登记日期",
                                                            "有效日起", "有效日止", "收费金额"}));
        QCOMPARE(columnsOf("leaseout").mid(0, 3),
                 (QStringList{"登记编号", "出方名称", "出方电话"}));
        QCOMPARE(columnsOf("leasein").mid(0, 3), (QStringList{"登记编号", "承方名称", "承方电话"}));
        QCOMPARE(columnsOf("leasehouse").mid(0, 2), (QStringList{"登记编号", "房屋坐落"}));
        QVERIFY(columnsOf("leasehouse").contains("用途"));
        QCOMPARE(columnsOf("log"), (QStringList{"日期", "用户", "描述"}));
        QCOMPARE(testDb::scalar("SELECT ENGINE FROM information_schema.TABLES WHERE "
                                "TABLE_SCHEMA='zundar' AND TABLE_NAME='lease'")
                     .toString(),
                 QStringLiteral("InnoDB"));
        QCOMPARE(
            window->statusText()->text(),
            QStringLiteral("第一次运行，创建数据库OK。请设置打印控制、初始化用途等选择项目。"));
        // Creating the model is logged before the login itself, and both entries carry the login's
        // user.
        QCOMPARE(logDescriptions(), (QStringList{"root|建立模型", "root|登录系统"}));
        QVERIFY(myDialogs::shown().isEmpty());
    }

    void existingSchemaIsLeftAlone() {
        testDb::createSchema();
        // The marker row would be lost if the login rebuilt the schema. Finding it again proves
        // more than the run counter alone.
        testDb::exec(QStringLiteral("INSERT INTO zundar.leaseout (登记编号,出方名称) "
                                    "VALUES ('000000201200001','marker')"));
        int runs = 0;
        auto window = login(&runs);
        QCOMPARE(runs, 0);
        QCOMPARE(testDb::scalar("SELECT 出方名称 FROM zundar.leaseout").toString(),
                 QStringLiteral("marker"));
        QCOMPARE(logDescriptions(), (QStringList{"root|登录系统"}));
        QVERIFY(window->statusText()->text().isEmpty());
        // The connection was opened without a schema, so the login itself must have selected
        // zundar.
        QCOMPARE(QSqlDatabase::database().databaseName(), QStringLiteral("zundar"));
        QVERIFY(QSqlDatabase::database().isOpen());
    }

    void brokenTemplateIsReportedAndDropped_data() {
        QTest::addColumn<QByteArray>("script"); // empty: no datamodel.sql at all
        // The first statement is valid and the second is not, so the failure comes when a table
        // already exists. The schema must still be gone afterwards, not left half built.
        QTest::newRow("syntax error")
            << QByteArray("CREATE TABLE lease (a INT);\nCREATE TABL x;\n");
        QTest::newRow("missing file") << QByteArray();
    }

    void brokenTemplateIsReportedAndDropped() {
        QFETCH(QByteArray, script);
        testDb::dropSchema();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An empty script writes nothing, which leaves the directory without a template. The file
        // object ends with this block, so its contents are on disk before the login.
        if (!script.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("datamodel.sql")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(script);
        }
        // The template is looked up by its relative name, so changing directory is enough to swap
        // it.
        QDir::setCurrent(dir.path());
        int runs = 0;
        auto window = login(&runs);
        QVERIFY(!schemaExists());
        const QString status = window->statusText()->text();
        QVERIFY2(status.startsWith(QStringLiteral("创建数据库失败：")), qPrintable(status));
        // The two failures must be distinguishable: the client's own ERROR text for a bad script,
        // the file name for a missing one.
        if (!script.isEmpty())
            QVERIFY2(status.contains(QStringLiteral("ERROR")), qPrintable(status));
        else
            QVERIFY2(status.contains(QStringLiteral("datamodel.sql")), qPrintable(status));
        // Back to the real template before the retry. A failed first login must leave no schema
        // behind that the second would take for a finished one.
        QDir::setCurrent(m_programDir);

        // The next login tries again and succeeds.
        int again = 0;
        auto second = login(&again);
        QCOMPARE(again, 1);
        QVERIFY(schemaExists());
        QCOMPARE(logDescriptions(), (QStringList{"root|建立模型", "root|登录系统"}));
    }

    void passwordOnlyInPrivateOptionFile() {
        // A stand-in client that records its arguments, the option file's
        // mode and contents while it runs.
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("record.txt"));
        const QString fake = dir.filePath(QStringLiteral("fake-mysql"));
        {
            // The inner block closes the script before the runner starts it; until then the text
            // may still be buffered.
            QFile f(fake);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes one argument per line, then the option file's mode, then its contents. The
            // option file must be the first argument, since only $1 is examined. The last cat
            // drains standard input, so the runner can deliver the whole SQL script before the
            // client exits.
            f.write("#!/bin/sh\n"
                    "out=\"" +
                    record.toUtf8() +
                    "\"\n"
                    "printf '%s\\n' \"$@\" > \"$out\"\n"
                    "opt=${1#--defaults-extra-file=}\n"
                    "stat -c '%a' \"$opt\" >> \"$out\"\n"
                    "cat \"$opt\" >> \"$out\"\n"
                    "cat > /dev/null\n");
        }
        QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        sqlScriptRunner::setClientProgram(fake);
        // The value is s3cr"et\pw, with a quote and a backslash that both need escaping in an
        // option file.
        const QString secret = QStringLiteral("s3cr\"et\\pw");
        sqlScriptRunner runner(QStringLiteral("dbhost"), QStringLiteral("d5c5c8fd"), secret,
                               QStringLiteral("zundar"));
        QVERIFY(runner.run(QStringLiteral("datamodel.sql")).ok);

        QFile f(record);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.value(0).startsWith(QStringLiteral("--defaults-extra-file=")));
        // Cuts off the 22 characters of the prefix, leaving the path that is checked for removal
        // below.
        const QString optionFile = lines.value(0).mid(int(strlen("--defaults-extra-file=")));
        QCOMPARE(lines.mid(1, 6),
                 (QStringList{"-u", "d5c5c8fd", "-h", "dbhost", "--database", "zundar"}));
        QCOMPARE(lines.value(7), QStringLiteral("600"));
        QCOMPARE(lines.value(8), QStringLiteral("[client]"));
        // The value is quoted, and the quote and the backslash inside are each preceded by a
        // backslash.
        QCOMPARE(lines.value(9), QStringLiteral("password=\"s3cr\\\"et\\\\pw\""));
        // Covers all seven argument lines, because arguments can be seen in the process list.
        for (int i = 0; i < 7; ++i)
            QVERIFY(!lines.value(i).contains(QStringLiteral("s3cr")));
        QVERIFY2(!QFile::exists(optionFile), "the option file is removed afterwards");

        // No password: no option file at all.
        sqlScriptRunner noPassword(QStringLiteral("h"), QStringLiteral("u"), QString(),
                                   QStringLiteral("d"));
        QCOMPARE(noPassword.arguments(QString()),
                 (QStringList{"-u", "u", "-h", "h", "--database", "d"}));
    }

    // Unlike the fake client, this proves that the real one parses the escaped value back to the
    // same password. In an option file an unquoted # would start a comment.
    void awkwardPasswordReachesTheRealClient() {
        testDb::createSchema();
        testDb::dropTestAccounts();
        const QString password = QStringLiteral("a\"b\\c'd #;e");
        testDb::createAccount(QStringLiteral("7a7a"), password);
        testDb::exec(QStringLiteral("GRANT ALL ON zundar.* TO '7a7a'@'%'"));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("s.sql")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The table is named without a schema, so the insert works only if the runner passes the
        // database.
        f.write("INSERT INTO log (日期,用户,描述) VALUES (NOW(),'x','脚本');\n");
        // Closed so that the client reads the complete statement.
        f.close();
        sqlScriptRunner runner(QStringLiteral("localhost"), QStringLiteral("7a7a"), password,
                               QStringLiteral("zundar"));
        const sqlScriptRunner::result r = runner.run(f.fileName());
        QVERIFY2(r.ok, qPrintable(r.errorText));
        QCOMPARE(testDb::scalar("SELECT 描述 FROM zundar.log").toString(), QStringLiteral("脚本"));

        // A wrong password has to fail with access error 1045, which shows that the success above
        // depended on the password.
        sqlScriptRunner wrong(QStringLiteral("localhost"), QStringLiteral("7a7a"),
                              QStringLiteral("nope"), QStringLiteral("zundar"));
        const sqlScriptRunner::result bad = wrong.run(f.fileName());
        QVERIFY(!bad.ok);
        QVERIFY2(bad.errorText.contains(QStringLiteral("1045")), qPrintable(bad.errorText));
        // Not reached when a check fails, which is why the accounts are also dropped at the start.
        testDb::dropTestAccounts();
    }
};

ZUNDAR_TEST_MAIN(tst_schema)
#include "tst_schema.moc"
