/*
 * Drives the registration form as an operator would, with clicks and edits on a real database, and
 * checks which number it proposes and which numbers it lets through on saving. The data tables
 * write region and year as letters, which expand() fills in once init() has read the year from the
 * server. The table-driven tests seed rows, log in, open the form, bring it into an adding,
 * amending or deleting state and press the yes button. The outcome is read from the form's state,
 * the recorded dialogs and a snapshot taken just before the save.
 */
#include "registrationFixtures.h"
#include "testSupport.h"

#include "app/mainWindow.h"
#include "lease/frmRegisterLease.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStatusBar>

using namespace registrationFixtures;

namespace {
// Six digits, which with four for the year and five for the running number make up the fifteen a
// registration number needs: 370102, 2024 and 00018 give 370102202400018.
const QString kRegion = QStringLiteral("370102");
}

// The proposal of the next registration number and the checks a number
// passes before it is saved, driven through the registration form.
class tst_registrationNumber : public QObject {
    Q_OBJECT

private:
    // Still 0 while the first _data function runs, because Qt Test calls that before init(). The
    // tables therefore keep their letters, and the test bodies call expand().
    int m_year = 0; // the year of the server's date today, the login year

    // "R" stands for the region code, "Y" for this year, "L" for last year
    // and "N" for next year.
    QString expand(QString text) const {
        // The replacements are digits, so none of them brings in another letter and the four can
        // run in any order. With m_year 2024, "R:L:1:30" gives "370102:2023:1:30" and "N-01-01"
        // gives "2025-01-01".
        text.replace(QStringLiteral("N"), QString::number(m_year + 1));
        text.replace(QStringLiteral("L"), QString::number(m_year - 1));
        text.replace(QStringLiteral("Y"), QString::number(m_year));
        text.replace(QStringLiteral("R"), kRegion);
        return text;
    }

    // Sets both party names and the location, so that an adding save is judged by its number and
    // dates and not by blank fields. Amending and deleting go without it.
    static void fillRequired(frmRegisterLease *form) {
        fieldEditor<QLineEdit>(form, "line", "出方名称")->setText(QStringLiteral("张三"));
        fieldEditor<QLineEdit>(form, "line", "承方名称")->setText(QStringLiteral("李四"));
        fieldEditor<QLineEdit>(form, "line", "房屋坐落")->setText(QStringLiteral("人民路1号"));
    }

    static void typeNumber(frmRegisterLease *form, const QString &number) {
        // Key events emit textEdited as an operator's typing does, while setText() emits only
        // textChanged. The backspace takes out the whole selection, so nothing of the former
        // number stays in front of the new one.
        form->numberEditor()->selectAll();
        QTest::keyClick(form->numberEditor(), Qt::Key_Backspace);
        QTest::keyClicks(form->numberEditor(), number);
    }

private slots:
    void initTestCase() {
        // Removed first, so that deleting the file cannot undo the region set after it.
        testDb::removeSettingsFile();
        setRegion(kRegion);
    }

    void init() {
        // Qt Test calls init() before each data row, not just before each function. Without new
        // tables, the registrations seeded for one row would still count in the proposal of the
        // next.
        testDb::createSchema();
        myDialogs::clear();
        // Asked of the server and not of QDate, because the two clocks can stand in different
        // years around New Year.
        m_year = testDb::scalar(QStringLiteral("SELECT YEAR(CURDATE())")).toInt();
    }

    // How each proposal comes about: the running number counts the
    // registrations of the region in the year of the registration date;
    // the year digits come from the server's clock when there are any, and
    // from the workstation's clock when there are none. Where these years
    // differ from the login year, the save check refuses the proposal.
    void proposals_data() {
        QTest::addColumn<QStringList>("seed");         // region:year:first:last
        QTest::addColumn<QString>("serverDate");       // empty: the server's clock
        QTest::addColumn<QString>("registrationDate"); // empty: the login date
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<bool>("accepted"); // saving it as a new registration

        QTest::newRow("first of the year") << QStringList{} << ""
                                           << ""
                                           << "RY00001" << true;
        QTest::newRow("after 17") << QStringList{"R:Y:1:17"} << ""
                                  << ""
                                  << "RY00018" << true;
        // Only the five rows of this region and year count, so 5 + 1 gives 00006; the 40 of region
        // 370103 and the 30 of last year change nothing.
        QTest::newRow("other regions and years not counted")
            << QStringList{"370103:Y:1:40", "R:L:1:30", "R:Y:1:5"} << ""
            << ""
            << "RY00006" << true;
        // With the server's clock in 2012 the office's 2012 figures come out
        // as written: the region, 2012 and the next running number.
        QTest::newRow("2012 after 17 on a 2012 server")
            << QStringList{"R:2012:1:17"} << "2012-06-01"
            << "2012-06-01"
            << "R201200018" << false;
        // No 2012 registration: the year is the workstation's, not 2012.
        QTest::newRow("2012 first on a 2012 server") << QStringList{} << "2012-06-01"
                                                     << "2012-06-01"
                                                     << "RY00001" << true;
        // The running number counts 2012, the year digits are today's.
        QTest::newRow("2012 date on today's server") << QStringList{"R:2012:1:17"} << ""
                                                     << "2012-03-01"
                                                     << "RY00018" << true;
        // One row numbered 99999 is enough, so the proposal follows the highest number and not how
        // many rows there are. The result is that of a single sum: 2024 * 100000 + 99999 + 1 is
        // 202500000, which reads as next year followed by 00000, and so the save is refused.
        QTest::newRow("running number carries into the year")
            << QStringList{"R:Y:99999:99999"} << ""
            << ""
            << "RN00000" << false;
        // Left open across midnight of 31 December: the server's new year
        // with the old year's count, refused until the next login.
        QTest::newRow("across the new year") << QStringList{"R:Y:1:3"} << "N-01-01"
                                             << ""
                                             << "RN00004" << false;
    }
    void proposals() {
        QFETCH(QStringList, seed);
        QFETCH(QString, serverDate);
        QFETCH(QString, registrationDate);
        QFETCH(QString, proposal);
        QFETCH(bool, accepted);
        // A seed such as "R:Y:1:17" becomes insertLeaseRows("370102", 2024, 1, 17). The rows have
        // to be there before the add click, which is when the proposal is worked out.
        for (const QString &s : seed) {
            const QStringList p = expand(s).split(QLatin1Char(':'));
            insertLeaseRows(p[0], p[1].toInt(), p[2].toInt(), p[3].toInt());
        }
        // The login comes before the change of time, so the login year stays today's. SET
        // timestamp acts on one session only, here that of the default connection; other sessions
        // keep the real time.
        auto window = testDb::loginAs();
        if (!serverDate.isEmpty())
            QVERIFY(QSqlQuery(QSqlDatabase::database())
                        .exec(QStringLiteral("SET timestamp=UNIX_TIMESTAMP('%1 12:00:00')")
                                  .arg(expand(serverDate))));
        frmRegisterLease *form = openForm(window.get());
        form->addButton()->click();
        QCOMPARE(form->state(), QStringLiteral("增加"));
        if (!registrationDate.isEmpty()) {
            // The add click has already proposed a number for the login date. The new date goes in
            // first and the proposal is asked for again after it, because the running number is
            // counted in the year of the date in the editor.
            form->registrationDateEditor()->setDate(
                QDate::fromString(registrationDate, Qt::ISODate));
            form->newRegistrationNumber();
        }
        QCOMPARE(form->numberEditor()->text(), expand(proposal));

        fillRequired(form);
        // Taken after the fields are filled and right before the click, so that a difference could
        // come only from the save itself.
        const QStringList before = snapshot();
        form->yesButton()->click();
        if (accepted) {
            // The dialog's text serves as the failure message, so an unexpected refusal tells its
            // reason in the test output.
            QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
            QCOMPARE(rowsOf("lease", expand(proposal)), 1);
            QCOMPARE(form->state(), QStringLiteral("正常"));
        } else {
            QCOMPARE(myDialogs::lastDialog().text,
                     QStringLiteral("不能跨年度办理登记业务，请检查"));
            QCOMPARE(snapshot(), before);
            // A refused save does not leave the adding state, so the operator can correct the
            // number and press the button again.
            QCOMPARE(form->state(), QStringLiteral("增加"));
        }
    }

    void proposalWithoutServer() {
        auto window = testDb::loginAs();
        frmRegisterLease *form = openForm(window.get());
        // The server ends the operator's session: the statement fails.
        const QVariant id = [] {
            // CONNECTION_ID() answers for the session that asks, so it is read on the default
            // connection. The query ends with the lambda, before that session is killed.
            QSqlQuery q(QSqlDatabase::database());
            q.exec(QStringLiteral("SELECT CONNECTION_ID()"));
            q.next();
            return q.value(0);
        }();
        testDb::exec(QStringLiteral("KILL ?"), {id});
        form->addButton()->click();
        // Neither year nor running number could be had, so the region stands alone. Its six digits
        // then fail the length check on saving.
        QCOMPARE(form->numberEditor()->text(), kRegion);
        form->yesButton()->click();
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("登记编号错误，应为15位数字，请检查"));
    }

    void saveChecks_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message"); // empty: saved
        // The refusals stand in the order in which the rows below show them to be checked: period,
        // length, region, year. A row that breaks two rules expects the message of the earlier
        // one.
        const QString validity = QStringLiteral("有效期错误，请检查");
        const QString length = QStringLiteral("登记编号错误，应为15位数字，请检查");
        const QString region = QStringLiteral("不是本地区登记编号，请检查");
        const QString year = QStringLiteral("不能跨年度办理登记业务，请检查");
        QTest::newRow("end equal to start") << "增加"
                                            << "RY00001"
                                            << "Y-01-01"
                                            << "Y-01-01" << validity;
        QTest::newRow("end before start") << "增加"
                                          << "RY00001"
                                          << "Y-05-01"
                                          << "Y-04-30" << validity;
        // 37010 has five digits and would fail the length check as well, yet the period is what
        // gets reported.
        QTest::newRow("validity before the number") << "增加"
                                                    << "37010"
                                                    << "Y-01-01"
                                                    << "Y-01-01" << validity;
        QTest::newRow("14 digits") << "增加"
                                   << "RY0001"
                                   << "Y-01-01"
                                   << "Y-12-31" << length;
        // 4401, the year and 0001 make 12 digits that also belong to another region; the length is
        // reported.
        QTest::newRow("length before region") << "增加"
                                              << "4401Y0001"
                                              << "Y-01-01"
                                              << "Y-12-31" << length;
        QTest::newRow("other region") << "增加"
                                      << "440106Y00001"
                                      << "Y-01-01"
                                      << "Y-12-31" << region;
        QTest::newRow("region before year") << "增加"
                                            << "440106L00001"
                                            << "Y-01-01"
                                            << "Y-12-31" << region;
        // The test body stores only RL00001, so RL00002 is free and the refusal comes from the
        // year, not from a duplicate.
        QTest::newRow("adding last year") << "增加"
                                          << "RL00002"
                                          << "Y-01-01"
                                          << "Y-12-31" << year;
        QTest::newRow("adding this year") << "增加"
                                          << "RY00002"
                                          << "Y-01-01"
                                          << "Y-12-31"
                                          << "";
        // The year rule holds for adding only: a registration of last year can still be amended,
        // and further down deleted, in this one. The region rule in the next row holds for
        // amending too.
        QTest::newRow("amending last year") << "修改"
                                            << "RL00001"
                                            << "Y-01-01"
                                            << "Y-12-31"
                                            << "";
        QTest::newRow("amending another region") << "修改"
                                                 << "440106Y00001"
                                                 << "Y-01-01"
                                                 << "Y-12-31" << region;
        QTest::newRow("deleting last year") << "删除"
                                            << "RL00001"
                                            << "Y-02-01"
                                            << "Y-12-31"
                                            << "";
    }
    void saveChecks() {
        QFETCH(QString, state);
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // The one stored registration, dated last year, which the successful amending and deleting
        // rows work on.
        insertRegistration(expand("RL00001"), QDate(m_year - 1, 3, 1), QDate(m_year - 1, 3, 1),
                           QDate(m_year, 2, 28), 100);
        auto window = testDb::loginAs();
        frmRegisterLease *form = openForm(window.get());
        typeNumber(form, expand(number));
        if (state == QStringLiteral("增加"))
            form->addButton()->click();
        else if (state == QStringLiteral("修改"))
            form->editButton()->click();
        else
            form->deleteButton()->click();
        QCOMPARE(form->state(), state);
        // Set again, because adding has put its own proposal in place of the typed number.
        // setText() also works on a disabled editor, where key events would not.
        form->numberEditor()->setText(expand(number));
        form->validFromEditor()->setDate(QDate::fromString(expand(from), Qt::ISODate));
        form->validToEditor()->setDate(QDate::fromString(expand(to), Qt::ISODate));
        if (state == QStringLiteral("增加"))
            fillRequired(form);
        const QStringList before = snapshot();
        // Drops what the steps before may have shown, so that the single dialog expected below
        // belongs to the save.
        myDialogs::clear();

        form->yesButton()->click();
        if (message.isEmpty()) {
            QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
            QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("数据保存OK."));
            QCOMPARE(form->state(), QStringLiteral("正常"));
            // The newest log entry is the state followed directly by the number, for example
            // 增加370102202400002.
            QCOMPARE(logDescriptions().last(), state + expand(number));
            return;
        }
        QCOMPARE(myDialogs::shown().size(), 1);
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("warning"));
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("警告"));
        QCOMPARE(myDialogs::lastDialog().text, message);
        QCOMPARE(form->state(), state);
        QCOMPARE(snapshot(), before);
        // Number errors send the focus to the number editor. A period error is not about that
        // field, and a disabled editor cannot take the focus. focusWidget() answers for the window
        // even while it is not the active one.
        if (message != QStringLiteral("有效期错误，请检查") && form->numberEditor()->isEnabled())
            QCOMPARE(window->focusWidget(), form->numberEditor());
    }
};

ZUNDAR_TEST_MAIN(tst_registrationNumber)
#include "tst_registrationNumber.moc"
