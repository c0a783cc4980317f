/*
 * Checks that a process started through localServer can be recognised by its start time, and that
 * closing the main window ends it or leaves it according to the flag. A plain sleep takes the part
 * of the database server, so no server is needed.
 */
#include "testSupport.h"

#include "app/mainWindow.h"
#include "db/localServer.h"


#include <csignal>

// Knowing the started server again at exit: its pid and its start time.
class tst_localServer : public QObject {
    Q_OBJECT

private slots:
    void init() { testDb::removeSettingsFile(); }

    void startTimeNamesOneProcess() {
        const qint64 pid = localServer::startDetached(QStringLiteral("sleep 30"));
        QVERIFY(pid > 0);
        const quint64 started = localServer::startTime(pid);
        QVERIFY(started > 0);
        QCOMPARE(localServer::startTime(pid), started);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(testDb::endsWithin(pid, 5000));
        // A pid that names no process gives 0, the value that the check above rules out for a live
        // one.
        QCOMPARE(localServer::startTime(-1), quint64(0));
    }

    void closingStopsTheStartedProcess_data() {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop on exit") << true;
        QTest::newRow("keep running") << false;
    }

    void closingStopsTheStartedProcess() {
        QFETCH(bool, stop);
        const qint64 pid = localServer::startDetached(QStringLiteral("sleep 30"));
        QVERIFY(pid > 0);
        {
            mainWindow window;
            window.setStartedServer(pid);
            window.setStopServerOnExit(stop);
            window.close();
        }
        // The sleep lasts 30 seconds, so an end within 5 comes from the closing. With stop false
        // the full 5 seconds pass.
        QCOMPARE(testDb::endsWithin(pid, 5000), stop);
        if (!stop) {
            ::kill(pid_t(pid), SIGKILL);
            // The test ends the process it kept alive, so none outlives the run.
            QVERIFY(testDb::endsWithin(pid, 5000));
        }
    }
};

ZUNDAR_TEST_MAIN(tst_localServer)
#include "tst_localServer.moc"
