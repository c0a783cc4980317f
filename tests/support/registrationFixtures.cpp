/*
 * Prepares settings and rows for tests of the registration form and reads the stored rows back.
 * Rows go in and out through testDb, with column names quoted by myTools and values bound as
 * parameters. lease keeps the registration number in three columns while the data tables keep it
 * in one, so the functions that take a number split it or put it together for lease.
 */
#include "registrationFixtures.h"

#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myTools.h"
#include "lease/frmRegisterLease.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlRecord>

namespace registrationFixtures {

void setRegion(const QString &region) {
    appSettings()->setValue(QStringLiteral("Register/Region"), region);
}

void setDefaultFee(int fee) {
    appSettings()->setValue(QStringLiteral("ZUNDAR/Price"), fee);
}

// One statement writes the whole block: first 1 and last 3 read from seq_1_to_3 and give the
// running numbers 1, 2 and 3.
void insertLeaseRows(const QString &region, int year, int first, int last) {
    // The sequence engine gives the running numbers; its bounds are part
    // of its table name.
    testDb::exec(QStringLiteral("INSERT INTO zundar.lease (地区,年度,编号,登记日期) "
                                "SELECT ?,?,seq,? FROM zundar.seq_%1_to_%2")
                     .arg(first)
                     .arg(last),
                 {region, year, QDate(year, 1, 1)});
}

namespace {
// The three lists grow in step, so each name, mark and bound value keep the same position. With an
// empty map the row holds the registration number alone.
void insertDataRow(const QString &table, const QString &number, QVariantMap values) {
    QStringList names{QStringLiteral("登记编号")};
    QStringList marks{QStringLiteral("?")};
    QVariantList binds{number};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << myTools::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    // The arg() call with several strings fills the places in one pass, so a percent sign in a
    // column name is not taken for a place marker.
    testDb::exec(QStringLiteral("INSERT INTO zundar.%1 (%2) VALUES (%3)")
                     .arg(table, names.join(','), marks.join(',')),
                 binds);
}
} // namespace

void insertRegistration(const QString &number, const QDate &date, const QDate &from,
                        const QDate &to, int fee, const QVariantMap &lessor,
                        const QVariantMap &lessee, const QVariantMap &house) {
    testDb::exec(
        QStringLiteral("INSERT INTO zundar.lease (地区,年度,编号,登记日期,有效日起,有效日止,"
                       "收费金额) VALUES (?,?,?,?,?,?,?)"),
        {number.left(6), number.mid(6, 4), number.mid(10), date, from, to, fee});
    // Works on copies, since missing names and the address are filled in below. The last three
    // digits of the number keep them apart: a number ending in 00003 gives the lessor 出租人003.
    QVariantMap out = lessor, in = lessee, at = house;
    if (!out.contains(QStringLiteral("出方名称")))
        out.insert(QStringLiteral("出方名称"), QStringLiteral("出租人") + number.right(3));
    if (!in.contains(QStringLiteral("承方名称")))
        in.insert(QStringLiteral("承方名称"), QStringLiteral("承租人") + number.right(3));
    if (!at.contains(QStringLiteral("房屋坐落")))
        at.insert(QStringLiteral("房屋坐落"), QStringLiteral("坐落") + number.right(3));
    insertDataRow(QStringLiteral("leaseout"), number, out);
    insertDataRow(QStringLiteral("leasein"), number, in);
    insertDataRow(QStringLiteral("leasehouse"), number, at);
}

int rowsOf(const QString &table, const QString &number) {
    // lease has no single number column, so the number is rebuilt: 2024 * 100000 + 3 is 202400003,
    // and with the region 000000 in front it becomes 000000202400003. The multiplication keeps the
    // running number's leading zeros.
    if (table == QLatin1String("lease"))
        return testDb::scalar(QStringLiteral("SELECT COUNT(*) FROM zundar.lease WHERE "
                                             "CONCAT(地区,年度*100000+编号)=?"),
                              {number})
            .toInt();
    return testDb::scalar(
               QStringLiteral("SELECT COUNT(*) FROM zundar.%1 WHERE 登记编号=?").arg(table),
               {number})
        .toInt();
}

// Picks the row by the same rule as rowsOf(). The column name cannot be bound as a parameter, so
// it is quoted and put into the statement.
QVariant storedValue(const QString &table, const QString &column, const QString &number) {
    const QString where = table == QLatin1String("lease")
                              ? QStringLiteral("CONCAT(地区,年度*100000+编号)=?")
                              : QStringLiteral("登记编号=?");
    return testDb::scalar(QStringLiteral("SELECT %1 FROM zundar.%2 WHERE %3")
                              .arg(myTools::quoteIdentifier(column), table, where),
                          {number});
}

// Sorting by the first three columns makes two snapshots comparable, as SQL promises no order
// without it. NULL is written out as a word, so a change between NULL and an empty text shows up.
QStringList snapshot() {
    QStringList rows;
    for (const QString &table :
         {QStringLiteral("lease"), QStringLiteral("leaseout"), QStringLiteral("leasein"),
          QStringLiteral("leasehouse"), QStringLiteral("log")}) {
        QSqlQuery q =
            testDb::exec(QStringLiteral("SELECT * FROM zundar.%1 ORDER BY 1,2,3").arg(table));
        while (q.next()) {
            QStringList cells{table};
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList logDescriptions() {
    QStringList rows;
    QSqlQuery q = testDb::exec(QStringLiteral("SELECT 描述 FROM zundar.log"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

frmRegisterLease *openForm(mainWindow *window) {
    window->slotRegisterLease();
    // In creation order the last sub-window is the one just opened. The cast gives null if it
    // holds some other kind of form.
    QMdiSubWindow *sub = window->mdiArea()->subWindowList(QMdiArea::CreationOrder).last();
    return qobject_cast<frmRegisterLease *>(sub->widget());
}

} // namespace registrationFixtures
