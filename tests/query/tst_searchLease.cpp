/*
 * Types keywords into the search form and compares the grid and the status bar with a fixed set of
 * registrations. That set is stored once in initTestCase() and shared by the tests, each of which
 * gets its own window and form from open() and runs its searches through search(). The rows are
 * chosen so that a keyword looked for in the wrong column would bring in an extra number. Expected
 * numbers ascend from top to bottom.
 */
#include "leaseFixtures.h"
#include "testSupport.h"

#include "app/mainWindow.h"
#include "lease/frmRegisterLease.h"
#include "query/frmSearchLease.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

// The keyword search: which columns a keyword is looked for in, literal
// matching, the date range, the count in the status bar, the detail button.
class tst_searchLease : public QObject {
    Q_OBJECT

private:
    QDate m_today;
    int m_year = 0;

    // A year of 0 means this year: num(12) is 000000, then m_year, then 00012.
    QString num(int running, int year = 0) const {
        return leaseFixtures::number(QStringLiteral("000000"), year ? year : m_year, running);
    }

    // Needs m_year and m_today to be set. Rows dated 1 January and rows dated today both lie in
    // the range a new form starts with; the one of last June does not.
    void insertFixture() {
        using leaseFixtures::insertRegistration;
        const QDate first(m_year, 1, 1);
        insertRegistration(num(12), first, 120, "张伟", "13912345678", "李娜", "13600030111",
                           "人民路1号");
        insertRegistration(num(20), m_today, 120, "刘洋", "13812000000", "陈静", "", "解放路5-1号");
        insertRegistration(num(30), first, 120, "周杰", "", "张丽", "", "中山路");
        insertRegistration(num(40), m_today, 120, "孙强", "", "吴刚", "13887654321", "张家巷3号");
        insertRegistration(num(1203), first, 120, "欧'阳", "", "马云", "", "100%满意路");
        insertRegistration(num(50), first, 120, "林_一", "", "黄\\二", "", "东路!");
        insertRegistration(num(112), first, 120, "王芳", "", "赵敏", "", "西路");
        insertRegistration(num(60), first, 120, "何五", "0555-1234", "钱六", "0755-1000", "北路");
        // Only a lessor row: found by its lessor name, with empty other cells.
        insertRegistration(num(70), first, 120, "张七", "", "", "", "", false, false);
        // Everything matches, but the date is outside the range.
        insertRegistration(num(12, m_year - 1), QDate(m_year - 1, 6, 1), 120, "张老", "13912345678",
                           "张婶", "", "张村");
    }

    // Returned by value, so the window passes to the test and is destroyed when the test ends. The
    // form is a plain pointer, of use only as long as the window lives.
    struct session {
        std::unique_ptr<mainWindow> window;
        frmSearchLease *form = nullptr;
    };

    session open() {
        session s;
        s.window = testDb::loginAs();
        s.form = new frmSearchLease(s.window.get());
        s.window->addForm(s.form);
        return s;
    }

    static void search(frmSearchLease *form, const QString &keyword) {
        // Emptied first, because several tests search more than once in the same form.
        form->keywordEditor()->clear();
        // Typed key by key; keyClicks knows only Latin-1 keys.
        for (const QChar c : keyword)
            QTest::sendKeyEvent(QTest::Click, form->keywordEditor(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        // Returns before the click unless the editor holds exactly the keyword, blanks included.
        QCOMPARE(form->keywordEditor()->text(), keyword);
        form->searchButton()->click();
    }

    // Relies on an item in each cell, also where the statement returned NULL; a missing one would
    // be a null pointer here.
    static QStringList column(const QTableWidget *table, int c) {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    }

    static QString countMessage(int n) { return QStringLiteral("信息：共搜索到 %1条记录.").arg(n); }

private slots:
    void initTestCase() {
        testDb::removeSettingsFile();
        testDb::createSchema();
        // Read from the server before insertFixture(), which builds its numbers and dates from
        // these two members.
        m_today = testDb::scalar(QStringLiteral("SELECT CURDATE()")).toDate();
        m_year = m_today.year();
        QVERIFY(m_today.isValid());
        insertFixture();
    }

    // The rows stay from test to test; only the recorded dialogs are dropped.
    void init() { myDialogs::clear(); }

    void keywordRules_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("expected"); // running numbers, top to bottom

        // Each searched place has its hit: the lessor's name in 12 and 70, the lessee's in 30, the
        // location in 40.
        QTest::newRow("name or location") << "张" << QList<int>{12, 30, 40, 70};
        QTest::newRow("blanks trimmed") << " 张 " << QList<int>{12, 30, 40, 70};
        // Matches 00012 and 00112 but not 01203, which has 12 inside and not at its end, nor the
        // phone 13812000000 of number 20.
        QTest::newRow("two digits: end of number") << "12" << QList<int>{12, 112};
        // The lessee's phone 13600030111 of number 12 contains 00030 and is not found, so five
        // digits leave the phones out.
        QTest::newRow("five digits: number only") << "00030" << QList<int>{30};
        // The last digit of the year and the running number: in 2024 the keyword is 400020, the
        // end of 000000202400020.
        QTest::newRow("six digits: end of number")
            << QString::number(m_year % 10) + "00020" << QList<int>{20};
        // No number ends in 123456, so the hit comes from inside the phone 13912345678.
        QTest::newRow("six digits: lessor phone") << "123456" << QList<int>{12};
        QTest::newRow("six digits: lessee phone") << "876543" << QList<int>{40};
        // Found in the location of number 20. The phones 0555-1234 and 0755-1000 of number 60
        // contain 5-1 as well and are passed over.
        QTest::newRow("digits and dash: names only") << "5-1" << QList<int>{20};
        QTest::newRow("single quote") << "'" << QList<int>{1203};
        // As wildcards of a LIKE pattern, this sign and the underscore below would match each row
        // in the range instead of one.
        QTest::newRow("percent") << "%" << QList<int>{1203};
        QTest::newRow("underscore") << "_" << QList<int>{50};
        QTest::newRow("backslash") << "\\" << QList<int>{50};
        QTest::newRow("exclamation mark") << "!" << QList<int>{50};
        QTest::newRow("no match") << "不存在" << QList<int>{};
    }

    void keywordRules() {
        QFETCH(QString, keyword);
        QFETCH(QList<int>, expected);
        auto s = open();
        search(s.form, keyword);
        QStringList numbers;
        for (int running : expected)
            numbers << num(running);
        QTableWidget *grid = s.form->resultGrid();
        QCOMPARE(column(grid, 0), numbers);
        QCOMPARE(s.window->statusBar()->currentMessage(), countMessage(int(expected.size())));
        QVERIFY(myDialogs::shown().isEmpty());
    }

    void gridColumnsAndMissingRows() {
        auto s = open();
        search(s.form, QStringLiteral("张七"));
        QTableWidget *grid = s.form->resultGrid();
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c)
            headers << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"登记编号", "登记日期", "出方名称", "出方电话", "承方名称",
                                       "承方电话", "房屋坐落"}));
        // Number 70 has neither a lessee nor a house row, so a hit means that missing rows do not
        // take a registration out of the result.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 1)->data(Qt::DisplayRole), QVariant(QDate(m_year, 1, 1)));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("张七"));
        // The lessor's phone was stored empty; the lessee's name and phone and the location have
        // no row to come from.
        for (int c = 3; c < 7; ++c)
            QCOMPARE(grid->item(0, c)->text(), QString());
    }

    void rangeOfTheFormCounts() {
        auto s = open();
        // The range replaces the form's own, so last year's number 12 is now the only hit, and
        // this year's four drop out.
        s.form->rangeStart()->setDate(QDate(m_year - 1, 1, 1));
        s.form->rangeEnd()->setDate(QDate(m_year - 1, 12, 31));
        search(s.form, QStringLiteral("张"));
        QCOMPARE(column(s.form->resultGrid(), 0), QStringList{num(12, m_year - 1)});
        // A start after the end is an empty range, answered with a count of 0 like a search
        // without hits.
        s.form->rangeStart()->setDate(m_today);
        s.form->rangeEnd()->setDate(m_today.addDays(-1));
        search(s.form, QStringLiteral("张"));
        QCOMPARE(s.form->resultGrid()->rowCount(), 0);
        QCOMPARE(s.window->statusBar()->currentMessage(), countMessage(0));
    }

    void blankKeywordOnlyEmptiesTheGrid() {
        auto s = open();
        search(s.form, QStringLiteral("张"));
        QVERIFY(s.form->resultGrid()->rowCount() > 0);
        // The count of the first search would otherwise still stand there. A blank keyword writes
        // no message, while a search without hits writes a count of 0.
        s.window->statusBar()->clearMessage();
        search(s.form, QStringLiteral("   "));
        QCOMPARE(s.form->resultGrid()->rowCount(), 0);
        QVERIFY(s.window->statusBar()->currentMessage().isEmpty());
        QVERIFY(myDialogs::shown().isEmpty());
    }

    void detailButton() {
        auto s = open();
        search(s.form, QStringLiteral("不存在"));
        s.form->detailButton()->click();
        QCOMPARE(s.window->statusBar()->currentMessage(), QStringLiteral("没有可以查看的记录"));

        search(s.form, QStringLiteral("张"));
        // Rows without a current one bring up a dialog, whereas the empty grid above gave only a
        // status message.
        s.form->resultGrid()->setCurrentIndex(QModelIndex());
        s.form->detailButton()->click();
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("提示"));
        QCOMPARE(myDialogs::lastDialog().text, QStringLiteral("请选择需要查看的记录"));

        // The row decides and not the column clicked: row 1 of 12, 30, 40, 70 is number 30.
        s.form->resultGrid()->setCurrentCell(1, 4);
        s.form->detailButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed windows
        frmRegisterLease *opened = nullptr;
        // Goes through the windows in the order of their creation and keeps the last match, the
        // registration form opened most recently.
        for (QMdiSubWindow *sub : s.window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *form = qobject_cast<frmRegisterLease *>(sub->widget()))
                opened = form;
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), QStringLiteral("登记备案"));
        QCOMPARE(opened->numberEditor()->text(), num(30));
    }

    // Runs last: it breaks the schema.
    void rejectedStatementCountsZero() {
        auto s = open();
        // Fills the grid first, so that its being empty after the second search comes from the
        // rejected statement.
        search(s.form, QStringLiteral("张"));
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse DROP 房屋坐落"));
        search(s.form, QStringLiteral("张"));
        QCOMPARE(s.form->resultGrid()->columnCount(), 0);
        QCOMPARE(s.form->resultGrid()->rowCount(), 0);
        // To the operator a rejected statement looks like a search without hits: a count of 0 and
        // no dialog.
        QCOMPARE(s.window->statusBar()->currentMessage(), countMessage(0));
        QVERIFY(myDialogs::shown().isEmpty());
        // Brings the dropped column back, but nothing here inserts the registrations again, so a
        // test that needs them belongs above this one.
        testDb::createSchema();
    }
};

ZUNDAR_TEST_MAIN(tst_searchLease)
#include "tst_searchLease.moc"
