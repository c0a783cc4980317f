/*
 * Checks how mySqlQuery::fill() turns the result of a SELECT into grid cells: headers, row order,
 * value types, alignment and what NULL becomes. One default connection, opened in initTestCase(),
 * serves all tests, and the schema is built just once, so rows that a later test would count have
 * to be removed. A statement is set first, then its bind values if it has any, and fill() tells
 * success by its result. Cells are read back through DisplayRole, which holds the typed value, or
 * as text through column().
 */
#include "leaseFixtures.h"
#include "testSupport.h"

#include "query/mySqlQuery.h"

#include <QSqlDatabase>
#include <QTableWidget>

// Filling a grid from a statement: typed cells, alignment, NULLs, reverse
// order, failures.
class tst_mySqlQuery : public QObject {
    Q_OBJECT

private:
    static QStringList column(const QTableWidget &table, int c) {
        QStringList texts;
        for (int r = 0; r < table.rowCount(); ++r)
            texts << (table.item(r, c) ? table.item(r, c)->text() : QStringLiteral("<none>"));
        return texts;
    }

    // Needs a header item in each column, as there is after a successful fill(). A grid that was
    // only given a column count has none.
    static QStringList headers(const QTableWidget &table) {
        QStringList texts;
        for (int c = 0; c < table.columnCount(); ++c)
            texts << table.horizontalHeaderItem(c)->text();
        return texts;
    }

    // textAlignment() returns its flags as one int, so the expected pair is combined into an int
    // too.
    static const int kRight = int(Qt::AlignRight | Qt::AlignVCenter);

private slots:
    void initTestCase() {
        // The schema has to exist before the connection opens on it. Statements under test name
        // their tables plainly, as in FROM typed, while those sent through testDb::exec() write
        // zundar. in front.
        testDb::createSchema();
        QVERIFY(testDb::openDefaultConnection(QStringLiteral("root"), testDb::rootPassword(),
                                              QStringLiteral("localhost"),
                                              QStringLiteral("zundar")));
    }

    void rowsShowInReverseAboveExistingRows() {
        using leaseFixtures::insertRegistration;
        // These have to agree with the CONCAT in the statement: region 000000 followed by 2020 *
        // 100000 + 1, which is 202000001, gives 000000202000001.
        const QString n1 = leaseFixtures::number("000000", 2020, 1);
        const QString n2 = leaseFixtures::number("000000", 2020, 2);
        const QString n3 = leaseFixtures::number("000000", 2020, 3);
        const QString n4 = leaseFixtures::number("000000", 2020, 4);
        // Stored out of order, so that the order in the grid can come only from ORDER BY and
        // fill(). The fee of 40 lies above the bound value 35, which keeps n4 out.
        insertRegistration(n2, QDate(2020, 3, 1), 20, "乙", "", "丙", "", "路");
        insertRegistration(n1, QDate(2020, 3, 1), 10, "甲", "", "丙", "", "路");
        insertRegistration(n3, QDate(2020, 3, 1), 30, "丁", "", "丙", "", "路");
        insertRegistration(n4, QDate(2020, 3, 1), 40, "戊", "", "丙", "", "路");

        QTableWidget table;
        table.setColumnCount(2);
        // One row is there beforehand, with an item in its first column only.
        table.setRowCount(1);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("old")));

        mySqlQuery query;
        query.setStatement(QStringLiteral("SELECT lease.收费金额 AS fee, leaseout.登记编号 FROM "
                                          "lease JOIN leaseout ON "
                                          "CONCAT(地区,年度*100000+编号)=leaseout.登记编号 "
                                          "WHERE 收费金额<? ORDER BY leaseout.登记编号 DESC"));
        query.setBindValues({35});
        QVERIFY(query.fill(&table));
        // An alias becomes the header as written; without one it is the plain column name, with no
        // table in front.
        QCOMPARE(headers(table), (QStringList{"fee", "登记编号"}));
        // The statement returns n3, n2, n1, and each row goes in above the one before it. Sorting
        // descending in the statement therefore shows ascending in the grid, and the old row ends
        // up at the bottom, still without an item in its second column.
        QCOMPARE(column(table, 1), (QStringList{n1, n2, n3, "<none>"}));
        QCOMPARE(column(table, 0), (QStringList{"10", "20", "30", "old"}));
        // Filled cells change like any other.
        table.item(0, 0)->setText(QStringLiteral("changed"));
        QCOMPARE(table.item(0, 0)->data(Qt::DisplayRole), QVariant(QStringLiteral("changed")));
        // Item and model lead to the same cell, so both have to give the new text in place of the
        // number 10.
        QCOMPARE(table.model()->index(0, 0).data().toString(), QStringLiteral("changed"));
        // leftJoinedNullsAreEmptyAndZero() expects exactly one row from these tables, so nothing
        // may stay behind.
        testDb::exec(QStringLiteral("DELETE FROM zundar.lease"));
        testDb::exec(QStringLiteral("DELETE FROM zundar.leaseout"));
        testDb::exec(QStringLiteral("DELETE FROM zundar.leasein"));
        testDb::exec(QStringLiteral("DELETE FROM zundar.leasehouse"));
    }

    void cellsKeepTheColumnType_data() {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QVariant>("value");     // the cell's value for the literal
        QTest::addColumn<QVariant>("nullValue"); // and for NULL
        QTest::addColumn<bool>("rightAligned");

        // NULL is expected as the empty value of the column's own type: zero for numbers, an
        // invalid date or time, an empty text.
        QTest::newRow("int") << "INT"
                             << "-42" << QVariant(-42) << QVariant(0) << true;
        // 4000000000 lies above 2147483647, the largest signed 32-bit value, so it comes through
        // only as unsigned.
        QTest::newRow("int unsigned")
            << "INT UNSIGNED"
            << "4000000000" << QVariant(4000000000u) << QVariant(0u) << true;
        QTest::newRow("bigint") << "BIGINT"
                                << "-9000000000" << QVariant(qlonglong(-9000000000))
                                << QVariant(qlonglong(0)) << true;
        // Above 9223372036854775807, the largest signed 64-bit value, and too long for a double to
        // keep in general.
        QTest::newRow("bigint unsigned")
            << "BIGINT UNSIGNED"
            << "18000000000000000000" << QVariant(qulonglong(18000000000000000000ull))
            << QVariant(qulonglong(0)) << true;
        // Arrives as a double, so the stored 12.50 equals 12.5.
        QTest::newRow("decimal") << "DECIMAL(10,2)"
                                 << "12.5" << QVariant(12.5) << QVariant(0.0) << true;
        QTest::newRow("double") << "DOUBLE"
                                << "0.25" << QVariant(0.25) << QVariant(0.0) << true;
        QTest::newRow("date") << "DATE"
                              << "'2012-02-29'" << QVariant(QDate(2012, 2, 29)) << QVariant(QDate())
                              << false;
        QTest::newRow("datetime") << "DATETIME"
                                  << "'2012-02-29 13:14:15'"
                                  << QVariant(QDateTime(QDate(2012, 2, 29), QTime(13, 14, 15)))
                                  << QVariant(QDateTime()) << false;
        QTest::newRow("varchar") << "VARCHAR(20)"
                                 << "'出租方'" << QVariant(QStringLiteral("出租方"))
                                 << QVariant(QString()) << false;
        QTest::newRow("enum") << "ENUM('男','女')"
                              << "'女'" << QVariant(QStringLiteral("女")) << QVariant(QString())
                              << false;
    }

    void cellsKeepTheColumnType() {
        QFETCH(QString, declaration);
        QFETCH(QString, literal);
        QFETCH(QVariant, value);
        QFETCH(QVariant, nullValue);
        QFETCH(bool, rightAligned);

        // The table is made anew for each declaration. IF EXISTS covers the first run as well as a
        // table left over when a failed check ended the test early.
        testDb::exec(QStringLiteral("DROP TABLE IF EXISTS zundar.typed"));
        testDb::exec(QStringLiteral("CREATE TABLE zundar.typed (k INT, v %1)").arg(declaration));
        testDb::exec(
            QStringLiteral("INSERT INTO zundar.typed VALUES (1, %1), (2, NULL)").arg(literal));

        // Plain and prepared statements read results in different ways.
        for (const bool prepared : {false, true}) {
            QTableWidget table;
            mySqlQuery query;
            if (prepared) {
                // The bound 0 differs from both values of k, so it filters nothing out and serves
                // only to give the statement a parameter.
                query.setStatement(
                    QStringLiteral("SELECT v FROM typed WHERE k<>? ORDER BY k DESC"));
                query.setBindValues({0});
            } else {
                query.setStatement(QStringLiteral("SELECT v FROM typed ORDER BY k DESC"));
            }
            QVERIFY(query.fill(&table));
            QCOMPARE(table.rowCount(), 2);

            // k DESC returns the NULL row first, and filling in reverse then puts the literal in
            // row 0 and the NULL in row 1.
            const QVariant cell = table.item(0, 0)->data(Qt::DisplayRole);
            // Types are compared on their own, because QVariant converts between numeric types
            // when it compares and would take 0 for 0u.
            QCOMPARE(cell.type(), value.type());
            QCOMPARE(cell, value);
            const QVariant nullCell = table.item(1, 0)->data(Qt::DisplayRole);
            QCOMPARE(nullCell.type(), nullValue.type());
            QCOMPARE(nullCell, nullValue);
            // Numbers show 0 for NULL, while dates and texts show nothing.
            QCOMPARE(table.item(1, 0)->text(), nullValue.toString());

            for (int r = 0; r < 2; ++r) {
                const int alignment = table.item(r, 0)->textAlignment();
                // For the other types only the right flag is ruled out, so an alignment left at
                // its default passes.
                if (rightAligned)
                    QCOMPARE(alignment, kRight);
                else
                    QVERIFY2(!(alignment & Qt::AlignRight), qPrintable(QString::number(alignment)));
            }
        }
        testDb::exec(QStringLiteral("DROP TABLE zundar.typed"));
    }

    void leftJoinedNullsAreEmptyAndZero() {
        const QString n = leaseFixtures::number("000000", 2021, 7);
        // The two false arguments leave out the lessee and the house row, so both left joins find
        // no partner.
        leaseFixtures::insertRegistration(n, QDate(2021, 5, 6), 120, "张三", "13800000000", "", "",
                                          "", false, false);
        QTableWidget table;
        mySqlQuery query;
        // JOIN binds tighter than the comma in MySQL, so the left joins hang on leaseout, and
        // WHERE then ties lease to the result.
        query.setStatement(QStringLiteral(
            "SELECT 承方名称, 承租人数, 房屋坐落, 建筑面积, 有效日起 FROM lease,leaseout LEFT JOIN "
            "leasein USING (登记编号) LEFT JOIN leasehouse USING (登记编号) WHERE "
            "CONCAT(地区,年度*100000+编号)=leaseout.登记编号"));
        QVERIFY(query.fill(&table));
        QCOMPARE(table.rowCount(), 1);
        QCOMPARE(column(table, 0), QStringList{""});
        QCOMPARE(table.item(0, 1)->data(Qt::DisplayRole), QVariant(0));
        QCOMPARE(table.item(0, 1)->textAlignment(), kRight);
        QCOMPARE(column(table, 2), QStringList{""});
        // Holds for any numeric type, since QVariant compares numbers by value; only the zero is
        // checked here, not the column's type.
        QCOMPARE(table.item(0, 3)->data(Qt::DisplayRole), QVariant(0));
        QCOMPARE(table.item(0, 4)->data(Qt::DisplayRole), QVariant(QDate()));
        QCOMPARE(column(table, 4), QStringList{""});
    }

    void failingStatementLeavesNoColumnsNoRows() {
        QTableWidget table;
        // Gives the grid a size that the failure has to take away. A successful fill() keeps the
        // rows already there, a failed one drops rows and columns alike.
        table.setColumnCount(3);
        table.setRowCount(2);
        mySqlQuery query;
        query.setStatement(QStringLiteral("SELECT nosuchcolumn FROM lease"));
        QVERIFY(!query.fill(&table));
        QCOMPARE(table.columnCount(), 0);
        QCOMPARE(table.rowCount(), 0);
        QVERIFY(query.lastError().isValid());
    }
};

ZUNDAR_TEST_MAIN(tst_mySqlQuery)
#include "tst_mySqlQuery.moc"
