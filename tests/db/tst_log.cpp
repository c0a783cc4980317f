/*
 * Checks the operation log from both ends: rows written through a logged-in mainWindow are read
 * back through testDb, and rows put in through testDb are viewed or cleared through the window's
 * actions. Accounts with chosen privileges make single statements fail, which shows whether
 * clearing is rolled back as a whole. A login writes a row of its own, so tests that need known
 * contents call fillLog() after logging in. Accounts are dropped after each test and the log is
 * emptied before each one.
 */
#include "testSupport.h"

#include "app/mainWindow.h"
#include "app/myTools.h"
#include "query/myTableView.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QStatusBar>

// The operation log: writing a row, the log viewer, clearing the log.
class tst_log : public QObject {
    Q_OBJECT

private:
    // One row of zundar.log, in the order 日期, 用户, 描述.
    struct logRow {
        QDateTime when;
        QString user;
        QString description;
    };

    static QList<logRow> logRows() {
        QList<logRow> rows;
        QSqlQuery q = testDb::exec(QStringLiteral("SELECT 日期, 用户, 描述 FROM zundar.log"));
        while (q.next())
            rows.append({q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString()});
        return rows;
    }

    // Joins each row as user|description and leaves the time out, so the contents before and after
    // an action can be compared as plain lists.
    static QStringList descriptions() {
        QStringList result;
        for (const logRow &row : logRows())
            result.append(row.user + QLatin1Char('|') + row.description);
        return result;
    }

    // Rows carry the server's time, so the limits they are checked against come from the server's
    // clock too and not from that of the test machine.
    static QDateTime serverNow() {
        return testDb::scalar(QStringLiteral("SELECT NOW()")).toDateTime();
    }

    // An operator account with its name encoded, SELECT on mysql.db as
    // operator management grants it, and the given privileges on the log;
    // a supervisor (主管) also has Grant_priv on the schema.
    static QString makeOperator(const QString &name, const QString &logPrivileges,
                                bool supervisor = false) {
        const QString account = myTools::encodeOperatorName(name);
        testDb::createAccount(account, QStringLiteral("pw"));
        testDb::exec(QStringLiteral("GRANT SELECT ON mysql.db TO ?@'%'"), {account});
        if (supervisor) {
            // The row is inserted into the grant table directly, and the server does not use such
            // a change until FLUSH PRIVILEGES. Grant_priv is what makes the account level 1 at
            // login.
            testDb::exec(QStringLiteral("INSERT INTO mysql.db (Host, Db, User, Grant_priv) "
                                        "VALUES ('%', 'zundar', ?, 'Y')"),
                         {account});
            testDb::exec(QStringLiteral("FLUSH PRIVILEGES"));
        }
        // A privilege list can't be a bound value in SQL, so it is put into the text with arg(),
        // while the account is bound. With an empty list the account gets no rights on the log.
        if (!logPrivileges.isEmpty())
            testDb::exec(QStringLiteral("GRANT %1 ON zundar.log TO ?@'%'").arg(logPrivileges),
                         {account});
        // The encoded account name is returned, because that is what a login needs; the log and
        // the window show the plain name.
        return account;
    }

    // Removes the login's own row first, so exactly three rows with fixed times remain.
    static void fillLog() {
        testDb::exec(QStringLiteral("DELETE FROM zundar.log"));
        testDb::exec(QStringLiteral("INSERT INTO zundar.log VALUES "
                                    "('2024-01-02 08:00:00','张三','登录系统'),"
                                    "('2024-01-02 08:05:00','张三','增加000000202400001'),"
                                    "('2024-01-02 09:00:00','张三','退出系统')"));
    }

private slots:
    void initTestCase() {
        testDb::removeSettingsFile();
        // Clears accounts that an interrupted earlier run may have left.
        testDb::dropTestAccounts();
        testDb::createSchema();
    }

    void init() {
        myDialogs::clear();
        testDb::exec(QStringLiteral("DELETE FROM zundar.log"));
    }

    // Qt Test runs this after a failed test as well, so the accounts do not pile up.
    void cleanup() { testDb::dropTestAccounts(); }

    // The quotes and the SQL text must come back unchanged, which shows that name and description
    // are stored as data and not run as part of the statement.
    void rowHoldsServerTimeOperatorAndDescription_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("root") << QStringLiteral("root") << QStringLiteral("增加000000202400001");
        QTest::newRow("chinese name") << QStringLiteral("张三") << QStringLiteral("维护数据字段");
        QTest::newRow("quote in name")
            << QStringLiteral("李'四") << QStringLiteral("删除用户：王'五");
        QTest::newRow("sql in description")
            << QStringLiteral("王五") << QStringLiteral("x'); DELETE FROM log; -- \\");
    }

    void rowHoldsServerTimeOperatorAndDescription() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        // INSERT on the log is the only right on it that this operator gets, so writing a row must
        // not depend on reading the table.
        const QString account =
            name == QLatin1String("root") ? name : makeOperator(name, QStringLiteral("INSERT"));
        // Taken before the login, because the row written by the login is checked against the same
        // limits.
        const QDateTime before = serverNow();
        auto window = account == QLatin1String("root")
                          ? testDb::loginAs()
                          : testDb::loginAs(account, QStringLiteral("pw"));
        QCOMPARE(window->operatorName(), name);
        const QSqlError error = window->writeLogRow(description);
        QVERIFY2(!error.isValid(), qPrintable(error.text()));
        const QDateTime after = serverNow();

        const QList<logRow> rows = logRows();
        // One row comes from the login and one from writeLogRow().
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).description, QStringLiteral("登录系统"));
        QCOMPARE(rows.at(1).user, name);
        QCOMPARE(rows.at(1).description, description);
        // Both limits are inclusive, since NOW() counts whole seconds and all of this may fall
        // into the same one.
        for (const logRow &row : rows)
            QVERIFY(row.when >= before && row.when <= after);
    }

    void failedRowIsReturned() {
        auto window = testDb::loginAs();
        // Without the table the INSERT fails while the connection stays up. The name is restored
        // before the checks, because a failed check returns at once and the following tests need
        // the table.
        testDb::exec(QStringLiteral("RENAME TABLE zundar.log TO zundar.log_away"));
        const QSqlError error = window->writeLogRow(QStringLiteral("恢复数据"));
        testDb::exec(QStringLiteral("RENAME TABLE zundar.log_away TO zundar.log"));
        QVERIFY(error.isValid());
        QVERIFY2(error.text().contains(QStringLiteral("log")), qPrintable(error.text()));
    }

    void viewerShowsTheWholeLog() {
        auto window = testDb::loginAs();
        // Called after the login, so the login's row is not among the three.
        fillLog();
        QAction *view = window->findAction(QStringLiteral("浏览日志"));
        QVERIFY(view && view->isEnabled());
        view->trigger();
        view->trigger(); // each trigger opens another grid
        QList<myTableView *> grids;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *grid = qobject_cast<myTableView *>(sub->widget())) {
                grids.append(grid);
                QCOMPARE(sub->size(), QSize(640, 400));
            }
        QCOMPARE(grids.size(), 2);
        myTableView *grid = grids.first();
        QCOMPARE(grid->windowTitle(), QStringLiteral("浏览业务日志"));
        // The three widths add up to 130 + 90 + 370 = 590, which fits the 640 wide sub-window.
        QCOMPARE(grid->columnWidth(0), 130);
        QCOMPARE(grid->columnWidth(1), 90);
        QCOMPARE(grid->columnWidth(2), 370);
        QAbstractItemModel *model = grid->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("描述"));
        // Row 1 is the second row of fillLog(), the one from 08:05.
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("增加000000202400001"));
        QCOMPARE(model->index(1, 0).data().toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(8, 5)));

        // The grid shows the log as it was when it was opened.
        testDb::exec(QStringLiteral("DELETE FROM zundar.log"));
        // The rows are held by the model, so emptying the table does not change an open grid. The
        // copy below still works on them.
        QCOMPARE(model->rowCount(), 3);

        // Selects 用户 and 描述 of the last two rows. The copied text has a tab between cells, a line
        // feed between rows and none at the end.
        grid->selectionModel()->select(QItemSelection(model->index(1, 1), model->index(2, 2)),
                                       QItemSelectionModel::Select);
        QVERIFY(grid->myCopyDataToClipoard());
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("张三\t增加000000202400001\n张三\t退出系统"));
    }

    // Each row pairs the rights on the log with the answer given and the expected outcome. "new
    // row refused" is the telling case: the DELETE succeeds and the INSERT fails, so the old rows
    // can be back only through a rollback.
    void clearing_data() {
        QTest::addColumn<QString>("name");       // the operator who clears
        QTest::addColumn<QString>("privileges"); // on zundar.log
        QTest::addColumn<int>("answer");         // to the question
        QTest::addColumn<QString>("error");      // expected in the box; empty: cleared
        QTest::newRow("root") << QStringLiteral("root") << QString() << int(QMessageBox::Yes)
                              << QString();
        QTest::newRow("supervisor 李四")
            << QStringLiteral("李四") << QStringLiteral("SELECT, INSERT, DELETE")
            << int(QMessageBox::Yes) << QString();
        QTest::newRow("answered No")
            << QStringLiteral("root") << QString() << int(QMessageBox::No) << QString();
        QTest::newRow("delete refused")
            << QStringLiteral("李四") << QStringLiteral("SELECT, INSERT") << int(QMessageBox::Yes)
            << QStringLiteral("DELETE command denied");
        QTest::newRow("new row refused")
            << QStringLiteral("李四") << QStringLiteral("SELECT, DELETE") << int(QMessageBox::Yes)
            << QStringLiteral("INSERT command denied");
        // Both statements run; the later failure is the one shown.
        QTest::newRow("both refused")
            << QStringLiteral("李四") << QStringLiteral("SELECT") << int(QMessageBox::Yes)
            << QStringLiteral("INSERT command denied");
    }

    void clearing() {
        QFETCH(QString, name);
        QFETCH(QString, privileges);
        QFETCH(int, answer);
        QFETCH(QString, error);
        const bool root = name == QLatin1String("root");
        // The last argument adds Grant_priv, which gives level 1 and so enables the action; the
        // rights on the log are set separately.
        const QString account = root ? name : makeOperator(name, privileges, true);
        auto window = root ? testDb::loginAs() : testDb::loginAs(account, QStringLiteral("pw"));
        QCOMPARE(window->operatorName(), name);
        QCOMPARE(window->level(), root ? 0 : 1);
        QVERIFY(window->findAction(QStringLiteral("清理所有日志"))->isEnabled());
        fillLog();
        // Holds the three rows of fillLog(), the state that a refusal or a failure must leave.
        const QStringList before = descriptions();
        window->statusBar()->clearMessage();
        // Drops what the login recorded, so the question becomes entry 0 and the sizes below count
        // only this action's boxes.
        myDialogs::clear();

        myDialogs::pushReply(answer);
        const QDateTime start = serverNow();
        window->findAction(QStringLiteral("清理所有日志"))->trigger();
        const QDateTime end = serverNow();

        // value(0) gives an empty record if nothing was shown, so the comparison below fails
        // instead of reading past the end.
        const myDialogRecord question = myDialogs::shown().value(0);
        QCOMPARE(question.kind, QStringLiteral("question"));
        QCOMPARE(question.title, QStringLiteral("确认"));
        QCOMPARE(question.text, QStringLiteral("将清空业务日志，请注意数据备份。是否继续进行？"));

        // After No the log is as before, and neither a second box nor a status message appears.
        if (answer != QMessageBox::Yes) {
            QCOMPARE(descriptions(), before);
            QCOMPARE(myDialogs::shown().size(), 1);
            QVERIFY(window->statusBar()->currentMessage().isEmpty());
        } else if (error.isEmpty()) {
            // The old rows are gone, and one new row says who cleared the log and when.
            const QList<logRow> rows = logRows();
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.at(0).user, name);
            QCOMPARE(rows.at(0).description, QStringLiteral("清空日志"));
            QVERIFY(rows.at(0).when >= start && rows.at(0).when <= end);
            QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral(" OK，清空日志完成！"));
            QCOMPARE(myDialogs::shown().size(), 1);
        } else {
            QCOMPARE(descriptions(), before); // rolled back
            const myDialogRecord box = myDialogs::lastDialog();
            QCOMPARE(box.kind, QStringLiteral("critical"));
            QCOMPARE(box.title, QStringLiteral("错误"));
            QVERIFY2(box.text.contains(error), qPrintable(box.text));
            QCOMPARE(myDialogs::beepCount(), 1);
            QVERIFY(window->statusBar()->currentMessage().isEmpty());
        }
        // The connection is usable afterwards, outside any transaction.
        QSqlQuery probe(QSqlDatabase::database());
        // The table is named without a schema, so this also shows that zundar is still the current
        // database.
        QVERIFY(probe.exec(QStringLiteral("SELECT COUNT(*) FROM log")));
    }

    // The server's message names the column in Chinese; the box shows it
    // readable, not as mangled bytes.
    void failedClearingShowsTheServerText() {
        auto window = testDb::loginAs();
        // The login's row has the four-character text 登录系统, which would not fit the column once it
        // is narrowed to three, so it is removed first.
        testDb::exec(QStringLiteral("DELETE FROM zundar.log"));
        // Clearing adds 清空日志, four characters for a column of three. The INSERT therefore fails
        // and the server's message names the column. The 'abc' inserted below just fits.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.log MODIFY 描述 VARCHAR(3) NOT NULL"));
        testDb::exec(QStringLiteral("INSERT INTO zundar.log VALUES (NOW(), 'root', 'abc')"));
        myDialogs::pushReply(int(QMessageBox::Yes));
        window->findAction(QStringLiteral("清理所有日志"))->trigger();
        const QStringList rows = descriptions();
        // The width is restored before the first check, so a failure can't leave the narrow column
        // to later tests.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.log MODIFY 描述 VARCHAR(80) NOT NULL"));
        // The earlier row is still there, so the DELETE was undone together with the failed
        // INSERT.
        QCOMPARE(rows, QStringList{"root|abc"});
        const myDialogRecord box = myDialogs::lastDialog();
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QVERIFY2(box.text.contains(QStringLiteral("'描述'")), qPrintable(box.text));
    }
};

ZUNDAR_TEST_MAIN(tst_log)
#include "tst_log.moc"
