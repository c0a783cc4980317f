/*
 * Drives the browse form inside a logged-in main window against the zundar tables: it clicks the
 * buttons and compares grid, dialogs, status bar and exported bytes with rows written beforehand.
 * init() empties the four tables before each test, so a test inserts its rows, calls open() and
 * then clicks the view button, which has to come first because the export, detail and fee buttons
 * start disabled. insertYear() gives the shared data set on which most expected rows and totals
 * rest. Dates are built from m_today and m_year, which initTestCase() takes from the server.
 */
#include "leaseFixtures.h"
#include "testSupport.h"

#include "app/mainWindow.h"
#include "lease/frmRegisterLease.h"
#include "query/frmViewLease.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <unistd.h>

// The browse form: field tree, browse statement, fee total, export,
// detail button.
class tst_viewLease : public QObject {
    Q_OBJECT

private:
    QDate m_today; // the login date: the server's date
    // Stays 0 until initTestCase() has run, so num() gives usable numbers only after that.
    int m_year = 0;

    // A year of 0 stands for the login year: with m_year 2024, num(3) gives 000000202400003 and
    // num(9, m_year - 1) gives 000000202300009.
    QString num(int running, int year = 0) const {
        return leaseFixtures::number(QStringLiteral("000000"), year ? year : m_year, running);
    }

    // Four registrations of the login year in the default range, and some
    // rows that must never show.
    void insertYear() {
        using leaseFixtures::insertRegistration;
        // Rows lie on both edges of the default range, 1 January and m_today, so a range that left
        // out either end would lose some of them.
        const QDate first(m_year, 1, 1);
        // Number 3 goes in before 1 and 2, so the grid's order 1, 2, 3, 7 shows sorting and not
        // insertion order. It lands in grid row 2, which several tests pick for its fee of 100 and
        // its date of 1 January.
        insertRegistration(num(3), first, 100, "张三", "13800001111", "李四", "13900002222",
                           "人民路1号");
        insertRegistration(num(1), m_today, 120, "王五", "", "赵六", "", "解放路2号");
        insertRegistration(num(2), first, 80, "孙七", "", "周八", "", "中山路3号");
        // No house row: listed with empty house cells.
        insertRegistration(num(7), m_today, 60, "吴九", "", "郑十", "", "", true, false);
        // Outside the range: the previous year, and the day after the login date.
        insertRegistration(num(9, m_year - 1), QDate(m_year - 1, 12, 31), 1000, "钱一", "", "冯二",
                           "", "建设路");
        // On 31 December this date falls into the next year while the number keeps m_year; it lies
        // after the range either way.
        insertRegistration(num(5), m_today.addDays(1), 2000, "陈三", "", "褚四", "", "新华路");
        // A lessor row without its lease row, and a lease row without a lessor.
        leaseFixtures::insertLessorRow(num(4), QStringLiteral("卫五"));
        // The browse leaves number 6 out, but the fee total takes in its 7, so the grid and the
        // total cover different rows on purpose.
        leaseFixtures::insertLeaseRow(num(6), first, 7);
    }

    // form is a plain pointer into the window's widget tree. It is valid only while window lives
    // and the form's sub-window has not been closed.
    struct session {
        std::unique_ptr<mainWindow> window;
        frmViewLease *form = nullptr;
    };

    session open() {
        session s;
        s.window = testDb::loginAs();
        s.form = new frmViewLease(s.window.get());
        // From here on the form sits in an MDI sub-window, which is its parent widget;
        // exitClosesTheSubWindow() relies on that.
        s.window->addForm(s.form);
        return s;
    }

    static QStringList headers(const QTableWidget *table) {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c)
            texts << table->horizontalHeaderItem(c)->text();
        return texts;
    }

    // Meant for a filled grid: item() gives null for a cell that was never set, and the text is
    // read straight from it.
    static QStringList column(const QTableWidget *table, int c) {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    }

    // Finds the column by its header text, so the checks do not hang on column positions. An
    // unknown header gives an invalid QVariant instead of an access to column -1.
    static QVariant cell(const QTableWidget *table, int row, const QString &header) {
        const int c = headers(table).indexOf(header);
        return c < 0 ? QVariant() : table->item(row, c)->data(Qt::DisplayRole);
    }

    // The columns of a table in table order, as the server lists them.
    static QStringList serverColumns(const QString &table) {
        QStringList names;
        QSqlQuery q = testDb::exec(
            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                           "TABLE_SCHEMA='zundar' AND TABLE_NAME=? ORDER BY ORDINAL_POSITION"),
            {table});
        while (q.next()) {
            // The registration number is left out in both its forms, as one column in the data
            // tables and as three parts in lease. Callers put a single 登记编号 in front instead.
            const QString name = q.value(0).toString();
            if (!QStringList{"登记编号", "地区", "年度", "编号"}.contains(name))
                names << name;
        }
        return names;
    }

    // Without Qt::MatchRecursive, findItems() looks at top-level items only, so a column's item is
    // never returned. value(0) gives null when nothing matches.
    static QTreeWidgetItem *topItem(frmViewLease *form, const QString &text) {
        const auto items = form->fieldTree()->findItems(text, Qt::MatchExactly);
        return items.value(0);
    }

    // Sets only the groups and leaves it to the form to pass the state down to the children, which
    // uncheckingAGroupRemovesItsColumns() checks.
    static void setAllChecked(frmViewLease *form, Qt::CheckState state) {
        for (int t = 0; t < form->fieldTree()->topLevelItemCount(); ++t)
            form->fieldTree()->topLevelItem(t)->setCheckState(0, state);
    }

    // Creation order puts the oldest form first, which the detail tests need to tell which one was
    // closed. The window title keeps the browse form's own sub-window out of the list.
    static QList<QMdiSubWindow *> registrationWindows(mainWindow *window) {
        QList<QMdiSubWindow *> found;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && sub->widget()->windowTitle() == QStringLiteral("登记备案"))
                found << sub;
        return found;
    }

private slots:
    void initTestCase() {
        testDb::removeSettingsFile();
        testDb::createSchema();
        // Asks the server and not the local clock, because the form's default range ends at the
        // server's date and the two can differ around midnight or between time zones.
        m_today = testDb::scalar(QStringLiteral("SELECT CURDATE()")).toDate();
        m_year = m_today.year();
        QVERIFY(m_today.isValid());
    }

    // Runs before each test and before each data row of a test. DELETE keeps the table structure,
    // so a column added by a test has to be dropped by that test.
    void init() {
        for (const char *table : {"lease", "leaseout", "leasein", "leasehouse"})
            testDb::exec(QStringLiteral("DELETE FROM zundar.") + QLatin1String(table));
        // Tests check that no dialog was shown, or count them, so records of the test before must
        // not remain.
        myDialogs::clear();
    }

    void fieldTreeListsTheFourTables() {
        auto s = open();
        QTreeWidget *tree = s.form->fieldTree();
        const QStringList groups{"基础信息", "出租方信息", "承租方信息", "房屋信息"};
        const QStringList tables{"lease", "leaseout", "leasein", "leasehouse"};
        QCOMPARE(tree->topLevelItemCount(), 4);
        for (int t = 0; t < 4; ++t) {
            QTreeWidgetItem *top = tree->topLevelItem(t);
            QCOMPARE(top->text(0), groups[t]);
            QCOMPARE(top->data(0, Qt::UserRole).toString(), tables[t]);
            QStringList children;
            for (int i = 0; i < top->childCount(); ++i) {
                children << top->child(i)->text(0);
                QCOMPARE(top->child(i)->checkState(0), Qt::Checked);
                QVERIFY(top->child(i)->flags() & Qt::ItemIsUserCheckable);
            }
            QStringList expected = serverColumns(tables[t]);
            // The key of lease is spread over three columns that serverColumns() skips; the tree
            // offers the composed number in their place, as the first child.
            if (t == 0)
                expected.prepend(QStringLiteral("登记编号"));
            QCOMPARE(children, expected);
            QCOMPARE(top->checkState(0), Qt::Checked);
            QVERIFY(top->isExpanded());
        }
        QCOMPARE(s.form->rangeEnd()->date(), m_today);
        QCOMPARE(s.form->rangeStart()->date(), QDate(m_year, 1, 1));
        // Nothing has been browsed yet. The first click on the view button enables all three, as
        // defaultRangeListsTheLoginYear() checks.
        QVERIFY(!s.form->exportButton()->isEnabled());
        QVERIFY(!s.form->detailButton()->isEnabled());
        QVERIFY(!s.form->sumPriceButton()->isEnabled());
    }

    void exitClosesTheSubWindow() {
        auto s = open();
        // A QPointer turns null when the sub-window is destroyed, which a plain pointer could not
        // show.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(s.form->parentWidget());
        QVERIFY(sub);
        s.form->exitButton()->click();
        // The closed window is deleted through a posted event, and no event loop runs here, so the
        // pending deletion is carried out by hand. s.form must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sub);
        QVERIFY(s.window->mdiArea()->subWindowList().isEmpty());
    }

    void defaultRangeListsTheLoginYear() {
        insertYear();
        auto s = open();
        s.form->viewButton()->click();
        QTableWidget *grid = s.form->resultGrid();

        const QStringList expectedHeaders = QStringList{"登记编号"} + serverColumns("lease") +
                                            serverColumns("leaseout") + serverColumns("leasein") +
                                            serverColumns("leasehouse");
        QCOMPARE(headers(grid), expectedHeaders);
        // Numbers 4 and 6 each lack one half of the lease and lessor pair, 5 is dated tomorrow and
        // 9 belongs to the previous year. A missing house row does not keep 7 out.
        QCOMPARE(column(grid, 0), (QStringList{num(1), num(2), num(3), num(7)}));
        QCOMPARE(cell(grid, 2, "登记日期"), QVariant(QDate(m_year, 1, 1)));
        QCOMPARE(cell(grid, 2, "收费金额"), QVariant(100));
        QCOMPARE(cell(grid, 2, "出方名称"), QVariant(QStringLiteral("张三")));
        QCOMPARE(cell(grid, 2, "承方电话"), QVariant(QStringLiteral("13900002222")));
        QCOMPARE(cell(grid, 2, "房屋坐落"), QVariant(QStringLiteral("人民路1号")));
        // The registration without a house row: empty texts, 0 in numbers.
        QCOMPARE(cell(grid, 3, "房屋坐落"), QVariant(QString()));
        QCOMPARE(cell(grid, 3, "产权证号"), QVariant(QString()));
        QCOMPARE(cell(grid, 3, "建筑面积"), QVariant(0));
        QCOMPARE(cell(grid, 3, "承方名称"), QVariant(QStringLiteral("郑十")));

        QVERIFY(s.form->exportButton()->isEnabled());
        QVERIFY(s.form->detailButton()->isEnabled());
        QVERIFY(s.form->sumPriceButton()->isEnabled());
        QVERIFY(myDialogs::shown().isEmpty());
    }

    void uncheckingAGroupRemovesItsColumns() {
        insertYear();
        auto s = open();
        // For leaseout the tree's children match this list index for index, which the child()
        // lookup further down uses. For lease they would be one off, because the number is put in
        // front.
        const QStringList lessor = serverColumns("leaseout");
        QTreeWidgetItem *group = topItem(s.form, QStringLiteral("出租方信息"));
        QVERIFY(group);
        group->setCheckState(0, Qt::Unchecked);
        for (int i = 0; i < group->childCount(); ++i)
            QCOMPARE(group->child(i)->checkState(0), Qt::Unchecked);

        s.form->viewButton()->click();
        QStringList shown = headers(s.form->resultGrid());
        for (const QString &name : lessor)
            QVERIFY2(!shown.contains(name), qPrintable(name));
        QVERIFY(shown.contains(QStringLiteral("承方名称")));

        // One child back: that one column returns, the parent stays as it is.
        group->child(lessor.indexOf(QStringLiteral("出方电话")))->setCheckState(0, Qt::Checked);
        QCOMPARE(group->checkState(0), Qt::Unchecked);
        s.form->viewButton()->click();
        shown = headers(s.form->resultGrid());
        QStringList lessorShown;
        for (const QString &name : shown)
            if (lessor.contains(name))
                lessorShown << name;
        QCOMPARE(lessorShown, QStringList{"出方电话"});
        // 收费金额 is the last lease column shown, so the returned column takes its place at the
        // lessor group's position and is not appended at the end.
        QCOMPARE(shown.indexOf(QStringLiteral("出方电话")),
                 shown.indexOf(QStringLiteral("收费金额")) + 1);
        // As many rows as with all fields checked: hiding lessor columns does not change which
        // registrations are listed.
        QCOMPARE(s.form->resultGrid()->rowCount(), 4);
    }

    void endBeforeStartGivesNothing() {
        insertYear();
        auto s = open();
        s.form->rangeStart()->setDate(m_today);
        s.form->rangeEnd()->setDate(m_today.addDays(-1));
        // The browse has to come first, since click() does nothing on a disabled button. A browse
        // without rows enables the fee button too, and the total then reads 0 instead of staying
        // blank.
        s.form->viewButton()->click();
        QCOMPARE(s.form->resultGrid()->rowCount(), 0);
        s.form->sumPriceButton()->click();
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("information"));
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("信息"));
        QCOMPARE(myDialogs::lastDialog().text, QStringLiteral("当前收费金额合计：0元"));
    }

    void feeTotalCountsTheRangeShownNow() {
        insertYear();
        auto s = open();
        // No field at all: the browse fails quietly, the total does not care.
        setAllChecked(s.form, Qt::Unchecked);
        // Even a browse without columns enables the fee button, which the next step needs.
        s.form->viewButton()->click();
        QCOMPARE(s.form->resultGrid()->columnCount(), 0);
        QCOMPARE(s.form->resultGrid()->rowCount(), 0);
        QVERIFY(myDialogs::shown().isEmpty());

        // The sum is 367. Its 7 belongs to number 6, which the grid would not list; the 1000 of
        // the previous year and the 2000 of tomorrow stay out.
        s.form->sumPriceButton()->click();
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("当前收费金额合计：%1元").arg(100 + 120 + 80 + 60 + 7));

        // The dates in the editors count, not those of the last browse.
        s.form->rangeStart()->setDate(QDate(m_year - 1, 1, 1));
        s.form->rangeEnd()->setDate(QDate(m_year - 1, 12, 31));
        s.form->sumPriceButton()->click();
        QCOMPARE(myDialogs::lastDialog().text, QStringLiteral("当前收费金额合计：1000元"));
    }

    void exportWritesTheGrid() {
        // A column whose name needs quoting both in the statement and in the file.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse ADD `说明,备``注` VARCHAR(20)"));
        // The values exercise the quoting: a comma in the lessor name, a quote in the lessee name,
        // a line break in the address. The lessee phone stays empty and is stored as NULL.
        leaseFixtures::registration a;
        a.number = num(1);
        a.date = QDate(m_year, 1, 1);
        a.fee = 120;
        a.lessorName = QStringLiteral("张三,李四");
        a.lessorPhone = QStringLiteral("13800001111");
        a.lesseeName = QStringLiteral("王\"五");
        a.location = QStringLiteral("人民路\n1号");
        a.validFrom = QDate(m_year, 2, 3);
        leaseFixtures::insertRegistration(a);
        // Without a WHERE this still reaches only the house row of num(1), because num(2) is
        // inserted afterwards and keeps NULL in the new column.
        testDb::exec(QStringLiteral("UPDATE zundar.leasehouse SET `说明,备``注`='-12.5' "));
        leaseFixtures::insertRegistration(num(2), QDate(m_year, 1, 1), 0, "赵六", "110", "孙七",
                                          "-1234.56", "路", true, true);

        auto s = open();
        // Cuts the grid to nine columns, so that the expected file can be written out in full. The
        // children are set one by one because setting a group would give them all the same state.
        for (int t = 0; t < s.form->fieldTree()->topLevelItemCount(); ++t) {
            QTreeWidgetItem *top = s.form->fieldTree()->topLevelItem(t);
            for (int i = 0; i < top->childCount(); ++i) {
                static const QStringList keep{"登记编号", "有效日起", "收费金额",
                                              "出方名称", "出方电话", "承方名称",
                                              "承方电话", "房屋坐落", "说明,备`注"};
                top->child(i)->setCheckState(
                    0, keep.contains(top->child(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
            }
        }
        s.form->viewButton()->click();
        QCOMPARE(s.form->resultGrid()->rowCount(), 2);

        QTemporaryDir dir;
        // A Chinese file name lands on disk the way the system names files
        // (UTF-8), so that other programs find it under that name.
        const QString path = dir.filePath(QStringLiteral("导出数据.csv"));
        // The answer is queued before the click, since the click asks for the file name and runs
        // the export to its end.
        myDialogs::pushReply(path);
        s.form->exportButton()->click();
        QCOMPARE(::access(path.toUtf8().constData(), F_OK), 0);

        const myDialogRecord asked = myDialogs::lastDialog();
        QCOMPARE(asked.kind, QStringLiteral("saveFile"));
        QCOMPARE(asked.title, QStringLiteral("导出数据"));
        // A bare file name as the dialog's start path serves as the suggested name.
        QCOMPARE(asked.details.value("dir").toString(), QStringLiteral("mydata.csv"));
        QCOMPARE(asked.details.value("filter").toString(),
                 QStringLiteral("CSV(逗号分隔)(*.csv);;文本文件 (*.txt)"));
        QCOMPARE(s.window->statusBar()->currentMessage(), QStringLiteral("导出数据成功."));

        // Fields with a comma, a quote or a line break stand in quotes, with inner quotes doubled.
        // Longer numeric texts get a leading apostrophe, here the registration numbers,
        // 13800001111 and -1234.56, while 110 and -12.5 go out bare. NULL gives an empty field, so
        // the second record ends in a comma. Records end in CR LF, but the line break inside the
        // address stays a single LF.
        const QString expected =
            QStringLiteral(
                "登记编号,有效日起,收费金额,出方名称,出方电话,承方名称,承方电话,房屋坐落,"
                "\"说明,备`注\"\r\n") +
            QStringLiteral(
                "'%1,%2-02-03,120,\"张三,李四\",'13800001111,\"王\"\"五\",,\"人民路\n1号\","
                "-12.5\r\n")
                .arg(num(1))
                .arg(m_year) +
            QStringLiteral("'%1,,0,赵六,110,孙七,'-1234.56,路,\r\n").arg(num(2));
        QFile file(path);
        // Opened without QIODevice::Text, which would turn CR LF into LF on reading and hide the
        // line ends from the comparison.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes, gb18030()->fromUnicode(expected));
        QVERIFY(bytes.contains(QByteArray("\xd5\xc5\xc8\xfd"))); // 张三 in GB18030
        // init() deletes rows only, so the extra column would otherwise stay in leasehouse for the
        // tests that follow.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse DROP `说明,备``注`"));
    }

    void exportCancelledOrUnwritableWritesNothing_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("name"); // relative to a fresh folder
        // With no answer queued, the file dialog counts as cancelled. The other row does give a
        // path, but its folder does not exist, so the file cannot be opened.
        QTest::newRow("cancelled") << false << QString();
        QTest::newRow("folder missing") << true << QStringLiteral("nosuchfolder/out.csv");
    }

    void exportCancelledOrUnwritableWritesNothing() {
        QFETCH(bool, answer);
        QFETCH(QString, name);
        insertYear();
        auto s = open();
        s.form->viewButton()->click();
        QTemporaryDir dir;
        if (answer)
            myDialogs::pushReply(dir.filePath(name));
        s.form->exportButton()->click();
        QCOMPARE(myDialogs::shown().size(), 1); // the file dialog, nothing after it
        QVERIFY(s.window->statusBar()->currentMessage().isEmpty());
        // Also shows that the missing folder was not created on the way.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void detailWithoutRowsOrCurrentRow() {
        insertYear();
        auto s = open();
        // An end date five years back lies before the start date, so the grid is empty while the
        // browse has still enabled the detail button.
        s.form->rangeEnd()->setDate(QDate(m_year - 5, 1, 1));
        s.form->viewButton()->click();
        s.form->detailButton()->click();
        QCOMPARE(s.window->statusBar()->currentMessage(), QStringLiteral("没有可以查看的记录"));
        QVERIFY(myDialogs::shown().isEmpty());

        s.form->rangeEnd()->setDate(m_today);
        s.form->viewButton()->click();
        QTableWidget *grid = s.form->resultGrid();
        QVERIFY(grid->rowCount() > 0);
        // Takes the current cell away, so that there are rows but none is chosen. This case is
        // answered with a dialog, the empty grid only with a status bar message.
        grid->setCurrentIndex(QModelIndex());
        s.form->detailButton()->click();
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("information"));
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("提示"));
        QCOMPARE(myDialogs::lastDialog().text, QStringLiteral("请选择需要查看的记录"));
        QVERIFY(registrationWindows(s.window.get()).isEmpty());
    }

    void detailOpensTheCurrentRow() {
        insertYear();
        auto s = open();
        // With two registration forms open, the detail button closes the oldest and adds its own,
        // so the count is two before and after.
        s.window->slotRegisterLease();
        s.window->slotRegisterLease();
        const QList<QMdiSubWindow *> before = registrationWindows(s.window.get());
        QCOMPARE(before.size(), 2);
        // The list holds plain pointers, and its first one dangles once that window is deleted;
        // only the QPointers may be asked afterwards.
        QPointer<QMdiSubWindow> oldest = before[0];
        QPointer<QMdiSubWindow> second = before[1];

        s.form->viewButton()->click();
        // Row 2 is num(3). Column 3 is made current to show that the row decides, not the text of
        // the current cell.
        s.form->resultGrid()->setCurrentCell(2, 3);
        s.form->detailButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed windows

        QVERIFY2(!oldest, "the oldest registration form is closed");
        QVERIFY2(second, "the other registration forms stay open");
        const QList<QMdiSubWindow *> after = registrationWindows(s.window.get());
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0], second.data());
        auto *opened = qobject_cast<frmRegisterLease *>(after[1]->widget());
        QVERIFY(opened);
        QCOMPARE(opened->numberEditor()->text(), num(3));
        QCOMPARE(opened->feeEditor()->value(), 100);
        QVERIFY(myDialogs::shown().isEmpty());
    }

    void detailWithoutNumberColumnPassesTheFirstCell() {
        insertYear();
        auto s = open();
        // Child 0 of the lease group is the registration number; without it the registration date
        // becomes column 0.
        topItem(s.form, QStringLiteral("基础信息"))->child(0)->setCheckState(0, Qt::Unchecked);
        s.form->viewButton()->click();
        QTableWidget *grid = s.form->resultGrid();
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("登记日期"));
        grid->setCurrentCell(2, 0);
        s.form->detailButton()->click();
        const QList<QMdiSubWindow *> opened = registrationWindows(s.window.get());
        QCOMPARE(opened.size(), 1);
        auto *form = qobject_cast<frmRegisterLease *>(opened[0]->widget());
        QVERIFY(form);
        // The text of the row's first cell is passed on as if it were a number, for example
        // 2024-01-01 when m_year is 2024.
        QCOMPARE(form->numberEditor()->text(), QDate(m_year, 1, 1).toString(Qt::ISODate));
        // Nothing was found: the form does not show that row's fee of 100.
        QCOMPARE(form->feeEditor()->value(), 120);
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so its moc file has to be included at the
// end.
ZUNDAR_TEST_MAIN(tst_viewLease)
#include "tst_viewLease.moc"
