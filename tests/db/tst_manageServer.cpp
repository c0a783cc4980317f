/*
 * Drives the server settings form inside a real main window and checks what its widgets show, what
 * reaches the stored settings and how the program reacts afterwards. A test first stores any
 * values it needs, then builds a mainWindow, gets the form from openForm() and works its widgets
 * by object name. Results are read back from the widgets, from appSettings() or from a second
 * mainWindow that plays the next start. The settings file is removed before each test, so no test
 * depends on another.
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "db/frmLogin.h"
#include "db/frmManageServer.h"
#include "db/localServer.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <csignal>

using testDb::child;
using testDb::endsWithin;
using testDb::writeSettings;

// The server form: the four server settings and the stop-on-exit flag of
// the running program.
class tst_manageServer : public QObject {
    Q_OBJECT

private:
    QList<qint64> m_processes; // started by a test, ended in cleanup()

    // Opens the form through its menu action, as a user would, and returns null if no subwindow
    // holds one. The form lives inside the window's MDI area, so the pointer is good only while
    // that window exists.
    static frmManageServer *openForm(mainWindow *window) {
        // The level has to be in place before updateActions() refreshes the actions.
        window->setLevel(1);
        window->updateActions();
        window->findAction(QStringLiteral("配置服务器"))->trigger();
        window->setLevel(10); // nobody is logged in: closing writes no log row
        frmManageServer *form = nullptr;
        // Walks the subwindows from oldest to newest without stopping, so the newest form wins if
        // several are open.
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *f = qobject_cast<frmManageServer *>(sub->widget()))
                form = f;
        return form;
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts without stored settings or leftover dialog state.
    void init() {
        testDb::removeSettingsFile();
        myDialogs::clear();
    }

    // Runs even after a failed check. QVERIFY and QCOMPARE return from the test at once, so ending
    // the processes at the bottom of a test would leave them running.
    void cleanup() {
        // A process may already have ended, as the server does in the "ticked and saved" row; only
        // those still running get the signal.
        for (qint64 pid : qAsConst(m_processes))
            if (localServer::isRunning(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        m_processes.clear();
    }

    void defaultsWithoutSettingsFile() {
        mainWindow window;
        frmManageServer *form = openForm(&window);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("配置服务器"));
        QVERIFY(child<QRadioButton>(form, "rbLocal")->isChecked());
        QVERIFY(!child<QRadioButton>(form, "rbRemote")->isChecked());
        QCOMPARE(child<QLineEdit>(form, "edtAddress")->text(), QStringLiteral("localhost"));
        QCOMPARE(child<QLineEdit>(form, "edtFile")->text(),
                 QStringLiteral("./mysql/bin/mysqld.exe"));
        QVERIFY(!child<QCheckBox>(form, "chkAutoStart")->isChecked());
        QVERIFY(!child<QCheckBox>(form, "chkAutoStop")->isChecked());
        for (const char *name : {"edtFile", "chkAutoStart", "chkAutoStop"})
            QVERIFY(child<QWidget>(form, name)->isEnabled());
        // Nothing has been changed yet, so there is nothing to save.
        QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
        auto *fileButton = child<QPushButton>(form, "btSelectFile");
        QCOMPARE(fileButton->text(), QStringLiteral("▲"));
        QCOMPARE(fileButton->toolTip(), QStringLiteral("选择mysqld.exe文件"));
        QVERIFY(fileButton->maximumWidth() <= 25);
        QVERIFY(child<QLineEdit>(form, "edtFile")->minimumWidth() >= 250);
        // Opening the form writes nothing.
        QVERIFY(appSettings()->allKeys().isEmpty());
    }

    void startsFromTheSavedSettings_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("shownAddress");
        QTest::newRow("remote") << QStringLiteral("10.0.0.5") << false
                                << QStringLiteral("10.0.0.5");
        // The host name is matched without regard to case and shown in its normal spelling:
        // "LocalHost" selects the local button and appears as "localhost".
        QTest::newRow("local in other case")
            << QStringLiteral("LocalHost") << true << QStringLiteral("localhost");
        QTest::newRow("loopback address is remote")
            << QStringLiteral("127.0.0.1") << false << QStringLiteral("127.0.0.1");
    }

    void startsFromTheSavedSettings() {
        QFETCH(QString, address);
        QFETCH(bool, local);
        QFETCH(QString, shownAddress);
        // The command holds quotes, a space and an argument, so any trimming or requoting on the
        // way into the form would show up.
        writeSettings({{"Server/Address", address},
                       {"Server/BinDir", "\"/opt/my sql/mysqld\" --console"},
                       {"Server/AutoStart", true},
                       {"Server/AutoStop", true}});
        mainWindow window;
        frmManageServer *form = openForm(&window);
        QCOMPARE(child<QRadioButton>(form, "rbLocal")->isChecked(), local);
        QCOMPARE(child<QRadioButton>(form, "rbRemote")->isChecked(), !local);
        QCOMPARE(child<QLineEdit>(form, "edtAddress")->text(), shownAddress);
        QCOMPARE(child<QLineEdit>(form, "edtFile")->text(),
                 QStringLiteral("\"/opt/my sql/mysqld\" --console"));
        QVERIFY(child<QCheckBox>(form, "chkAutoStart")->isChecked());
        QVERIFY(child<QCheckBox>(form, "chkAutoStop")->isChecked());
        // These three follow the local choice. For a remote server they are disabled but still
        // show their stored values, as checked above.
        for (const char *name : {"edtFile", "chkAutoStart", "chkAutoStop"})
            QCOMPARE(child<QWidget>(form, name)->isEnabled(), local);
        QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
    }

    void remoteAddressIsSavedAndHidesTheLoginServerRow() {
        {
            mainWindow window;
            frmManageServer *form = openForm(&window);
            // Ticked and saved first, so that the later checks can show that switching to remote
            // neither clears the flag nor loses it on the next save.
            child<QCheckBox>(form, "chkAutoStart")->click();
            child<QPushButton>(form, "btSave")->click();
            child<QRadioButton>(form, "rbRemote")->click();
            for (const char *name : {"edtFile", "chkAutoStart", "chkAutoStop"})
                QVERIFY(!child<QWidget>(form, name)->isEnabled());
            // The file button stays usable although the file field beside it is disabled.
            QVERIFY(child<QWidget>(form, "btSelectFile")->isEnabled());
            QVERIFY(child<QWidget>(form, "edtAddress")->isEnabled());
            QCOMPARE(child<QLineEdit>(form, "edtFile")->text(),
                     QStringLiteral("./mysql/bin/mysqld.exe"));
            QVERIFY(child<QCheckBox>(form, "chkAutoStart")->isChecked());
            QVERIFY(child<QPushButton>(form, "btSave")->isEnabled());

            auto *address = child<QLineEdit>(form, "edtAddress");
            address->clear();
            QTest::keyClicks(address, QStringLiteral("db.office"));
            child<QPushButton>(form, "btSave")->click();
            QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
            auto settings = appSettings();
            QCOMPARE(settings->value("Server/Address").toString(), QStringLiteral("db.office"));
            QCOMPARE(settings->value("Server/BinDir").toString(),
                     QStringLiteral("./mysql/bin/mysqld.exe"));
            // Compared as text, so a flag stored as 1 or 0 would fail here.
            QCOMPARE(settings->value("Server/AutoStart").toString(), QStringLiteral("true"));
            QCOMPARE(settings->value("Server/AutoStop").toString(), QStringLiteral("false"));

            // Only a radio button, a check box or the file enables 保存;
            // the address alone does not.
            QTest::keyClicks(address, QStringLiteral(".cn"));
            QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
            // This button is already checked, so the click toggles nothing; it must still enable
            // the save button.
            child<QRadioButton>(form, "rbRemote")->click();
            QVERIFY(child<QPushButton>(form, "btSave")->isEnabled());
        }
        mainWindow next; // the next start
        QWidget *login = next.loginForm();
        QVERIFY(login);
        // isHidden() is true only for a widget hidden on purpose, while isVisible() would also be
        // false just because the window is not shown.
        QVERIFY(child<QLabel>(login, "lblServer")->isHidden());
        QVERIFY(child<QLineEdit>(login, "edtServer")->isHidden());
        // The field keeps the address while hidden. It is "db.office" because the ".cn" typed
        // later was never saved.
        QCOMPARE(child<QLineEdit>(login, "edtServer")->text(), QStringLiteral("db.office"));
    }

    void localReplacesTheAddress() {
        writeSettings({{"Server/Address", "db.office"}});
        mainWindow window;
        frmManageServer *form = openForm(&window);
        // The form opens as remote here, so this click really switches the choice and overwrites
        // the stored address in the field.
        child<QRadioButton>(form, "rbLocal")->click();
        QCOMPARE(child<QLineEdit>(form, "edtAddress")->text(), QStringLiteral("localhost"));
        QVERIFY(child<QWidget>(form, "edtFile")->isEnabled());
        QVERIFY(child<QPushButton>(form, "btSave")->isEnabled());
    }

    void changesEnableSave_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("start flag") << QStringLiteral("chkAutoStart");
        QTest::newRow("stop flag") << QStringLiteral("chkAutoStop");
        QTest::newRow("file text") << QStringLiteral("edtFile");
        // Local is already the default, so this row covers a click that leaves the choice as it
        // was.
        QTest::newRow("local button") << QStringLiteral("rbLocal");
    }

    void changesEnableSave() {
        QFETCH(QString, change);
        mainWindow window;
        frmManageServer *form = openForm(&window);
        auto *save = child<QPushButton>(form, "btSave");
        QVERIFY(!save->isEnabled());
        // Looked up as a plain QWidget because the rows name different types. A new row must name
        // a line edit or a button, since everything else goes down the click branch.
        QWidget *widget = form->findChild<QWidget *>(change);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QTest::keyClicks(edit, QStringLiteral(" --console"));
        else
            qobject_cast<QAbstractButton *>(widget)->click();
        QVERIFY(save->isEnabled());
    }

    void chosenServerFileIsStoredAsItIs() {
        mainWindow window;
        frmManageServer *form = openForm(&window);
        auto *file = child<QLineEdit>(form, "edtFile");
        // The reply must be queued before the click that opens the dialog.
        myDialogs::pushReply(QStringLiteral("/opt/my sql/bin/mariadbd"));
        child<QPushButton>(form, "btSelectFile")->click();
        const myDialogRecord dialog = myDialogs::lastDialog();
        QCOMPARE(dialog.kind, QStringLiteral("openFile"));
        QCOMPARE(dialog.title, QStringLiteral("选择MYSQL服务器文件："));
        QCOMPARE(dialog.details.value("dir").toString(), QStringLiteral("."));
        const QString filter = dialog.details.value("filter").toString();
        QVERIFY2(filter.contains(QStringLiteral("mysqld.exe")) &&
                     filter.contains(QStringLiteral("mariadbd")),
                 qPrintable(filter));
        // The path contains a space and still arrives without added quotes.
        QCOMPARE(file->text(), QStringLiteral("/opt/my sql/bin/mariadbd"));

        // A cancelled dialog keeps the command that is there.
        child<QPushButton>(form, "btSelectFile")->click();
        // The single queued reply was used up by the first click, so this second dialog counts as
        // cancelled.
        QCOMPARE(file->text(), QStringLiteral("/opt/my sql/bin/mariadbd"));

        child<QPushButton>(form, "btSave")->click();
        QCOMPARE(appSettings()->value("Server/BinDir").toString(),
                 QStringLiteral("/opt/my sql/bin/mariadbd"));
    }

    // Closing the program ends the server it started exactly when the flag
    // saved in this run says so.
    void stopFlagTakesEffectInTheSameRun_data() {
        // storedFlag is the value before the start; one click in the test inverts it. In the first
        // row false becomes true and the server must end, in the second true becomes false and it
        // must survive.
        QTest::addColumn<bool>("storedFlag");
        QTest::addColumn<bool>("ended");
        QTest::newRow("ticked and saved") << false << true;
        QTest::newRow("unticked and saved") << true << false;
    }

    void stopFlagTakesEffectInTheSameRun() {
        QFETCH(bool, storedFlag);
        QFETCH(bool, ended);
        writeSettings({{"Server/AutoStop", storedFlag}});
        const qint64 server = localServer::startDetached(QStringLiteral("sleep 60"));
        QVERIFY(server > 0);
        // Recorded before the next check can fail, so cleanup() will find it.
        m_processes.append(server);
        // Runs the same command as the server but is never given to the window. It would die too
        // if the program picked its target by command instead of by process id.
        const qint64 bystander = localServer::startDetached(QStringLiteral("sleep 60"));
        m_processes.append(bystander);

        mainWindow window;
        QCOMPARE(window.stopServerOnExit(), storedFlag);
        window.setStartedServer(server);
        frmManageServer *form = openForm(&window);
        child<QCheckBox>(form, "chkAutoStop")->click();
        child<QPushButton>(form, "btSave")->click();
        // The running window must take over the saved flag without a restart.
        QCOMPARE(window.stopServerOnExit(), !storedFlag);
        QCOMPARE(appSettings()->value("Server/AutoStop").toBool(), !storedFlag);

        window.close();
        // Ending may take a moment, so it gets up to 3000 ms; survival is checked right after
        // closing.
        if (ended)
            QVERIFY(endsWithin(server, 3000));
        else
            QVERIFY(localServer::isRunning(server));
        QVERIFY(localServer::isRunning(bystander));
    }
};

// The .moc include that follows is required because the Q_OBJECT class is defined in a source
// file, not a header.
ZUNDAR_TEST_MAIN(tst_manageServer)
#include "tst_manageServer.moc"
