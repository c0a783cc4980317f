/*
 * Writes one lease registration change, an insert, amendment or deletion, across the lease table
 * and the three data tables in a single transaction. saveLease() opens the transaction, splits the
 * number into its key parts, locks and checks the lease row when it must already exist, then
 * passes the work to one of the row helpers. The log row joins the same transaction before
 * finish() decides the result. leaseSaveErrorMessage() is separate: it turns the text of a failed
 * save into the message for the user.
 */
#include "lease/leaseSaver.h"

#include "app/mainWindow.h"
#include "app/myTools.h"
#include "db/sqlTransaction.h"
#include "lease/registrationNumber.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString kNumberColumn = QStringLiteral("登记编号");

// Takes the text between the first two single quotes: in "Column '年度' cannot be null" they stand
// at 7 and 10, so mid(8, 2) gives 年度. With fewer than two quotes the result is empty.
QString columnName(const QString &errorText) {
    const int first = errorText.indexOf(QLatin1Char('\''));
    if (first < 0)
        return QString();
    const int second = errorText.indexOf(QLatin1Char('\''), first + 1);
    if (second < 0)
        return QString();
    return errorText.mid(first + 1, second - first - 1);
}

// The order region, year, running number must match the 地区, 年度, 编号 marks of the statements that
// use it.
QVariantList keyBinds(const registrationNumberParts &parts) {
    return {parts.region, parts.year, parts.running};
}

void insertRows(sqlTransaction &transaction, const leaseRecord &r,
                const registrationNumberParts &parts) {
    transaction.run(
        QStringLiteral("INSERT INTO lease (地区,年度,编号,登记日期,有效日起,有效日止,收费金额) "
                       "VALUES (?,?,?,?,?,?,?)"),
        {parts.region, parts.year, parts.running, r.registrationDate, r.validFrom, r.validTo,
         r.fee});
    // The data tables are keyed by the whole number, not by its three parts. A row without values
    // is still inserted, holding the number alone.
    for (const auto &row : r.dataRows) {
        QStringList names{myTools::quoteIdentifier(kNumberColumn)};
        QStringList marks{QStringLiteral("?")};
        QVariantList binds{r.number};
        for (const auto &value : row.values) {
            names.append(myTools::quoteIdentifier(value.first));
            marks.append(QStringLiteral("?"));
            binds.append(value.second);
        }
        transaction.run(QStringLiteral("INSERT INTO ") + myTools::quoteIdentifier(row.table) +
                            QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                            QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                            QLatin1Char(')'),
                        binds);
    }
}

void updateRows(sqlTransaction &transaction, const leaseRecord &r,
                const registrationNumberParts &parts) {
    // The marks of SET come before those of WHERE, so the key parts go to the end of the list. The
    // number itself is not changed by an amendment.
    transaction.run(QStringLiteral("UPDATE lease SET 登记日期=?,有效日起=?,有效日止=?,收费金额=? "
                                   "WHERE 地区=? AND 年度=? AND 编号=?"),
                    QVariantList{r.registrationDate, r.validFrom, r.validTo, r.fee} +
                        keyBinds(parts));
    for (const auto &row : r.dataRows) {
        // Without a column the statement would read SET WHERE, which is a syntax error.
        if (row.values.isEmpty())
            continue;
        QStringList sets;
        QVariantList binds;
        for (const auto &value : row.values) {
            sets.append(myTools::quoteIdentifier(value.first) + QStringLiteral("=?"));
            binds.append(value.second);
        }
        // Bound last because the WHERE mark follows the marks of SET.
        binds.append(r.number);
        transaction.run(QStringLiteral("UPDATE ") + myTools::quoteIdentifier(row.table) +
                            QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                            QStringLiteral(" WHERE ") + myTools::quoteIdentifier(kNumberColumn) +
                            QStringLiteral("=?"),
                        binds);
    }
}

void deleteRows(sqlTransaction &transaction, const leaseRecord &r,
                const registrationNumberParts &parts) {
    transaction.run(QStringLiteral("DELETE FROM lease WHERE 地区=? AND 年度=? AND 编号=?"),
                    keyBinds(parts));
    // The tables are named here and not taken from dataRows, so a deletion needs nothing from the
    // record but its number.
    for (const QString &table :
         {QStringLiteral("leaseout"), QStringLiteral("leasein"), QStringLiteral("leasehouse")})
        transaction.run(QStringLiteral("DELETE FROM ") + myTools::quoteIdentifier(table) +
                            QStringLiteral(" WHERE ") + myTools::quoteIdentifier(kNumberColumn) +
                            QStringLiteral("=?"),
                        {r.number});
}

// Whether the registration's `lease` row exists; locks it for the rest of
// the transaction so that the change cannot miss it.
bool leaseRowExists(QSqlDatabase &db, const registrationNumberParts &parts, QSqlError *error) {
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("SELECT COUNT(*) FROM lease WHERE 地区=? AND 年度=? AND 编号=? FOR UPDATE"));
    for (const QVariant &v : keyBinds(parts))
        query.addBindValue(v);
    // COUNT(*) returns a row even for no match, so a missing row here means a failure. Only then
    // is the error set, which lets the caller tell a failure from a count of 0.
    if (!query.exec() || !query.next()) {
        *error = query.lastError();
        return false;
    }
    return query.value(0).toInt() > 0;
}
} // namespace

QString leaseChangeWord(leaseChange change) {
    switch (change) {
    case leaseChange::add:
        return QStringLiteral("增加");
    case leaseChange::amend:
        return QStringLiteral("修改");
    case leaseChange::remove:
        return QStringLiteral("删除");
    }
    return QString();
}

// Each early return leaves ok at its default of false, so the caller can test that field alone.
leaseSaveResult saveLease(leaseChange change, const leaseRecord &record, mainWindow *window) {
    leaseSaveResult result;
    sqlTransaction transaction;
    if (!transaction.begin()) {
        result.error = transaction.error();
        return result;
    }
    const registrationNumberParts parts = splitRegistrationNumber(record.number);

    // An added number has no row yet. The check uses the transaction's own connection, because a
    // FOR UPDATE lock lasts only as long as the transaction that took it.
    if (change != leaseChange::add) {
        QSqlDatabase db = transaction.database();
        QSqlError error;
        if (!leaseRowExists(db, parts, &error)) {
            transaction.rollback();
            result.error = error;
            // No valid error means that the count ran and gave 0.
            result.notFound = !error.isValid();
            return result;
        }
    }

    switch (change) {
    case leaseChange::add:
        insertRows(transaction, record, parts);
        break;
    case leaseChange::amend:
        updateRows(transaction, record, parts);
        break;
    case leaseChange::remove:
        deleteRows(transaction, record, parts);
        break;
    }
    // This must come before finish(), so that the log row is kept or rolled back together with the
    // data.
    transaction.remember(window->writeLogRow(leaseChangeWord(change) + record.number));
    result.error = transaction.finish();
    result.ok = !result.error.isValid();
    return result;
}

QString leaseSaveErrorMessage(const QString &errorText, bool *duplicate) {
    if (duplicate)
        *duplicate = false;
    // These tests rely on the English wording of the MySQL server messages. Text that matches none
    // of them is returned unchanged at the end.
    if (errorText.contains(QLatin1String("cannot be null")))
        return QStringLiteral("“") + columnName(errorText) +
               QStringLiteral("”不允许空，请修正后保存。");
    if (errorText.contains(QLatin1String("Out of range value for column")))
        return QStringLiteral("“") + columnName(errorText) +
               QStringLiteral("”超出允许范围，请修正后保存。");
    if (errorText.startsWith(QLatin1String("Duplicate entry '"))) {
        if (duplicate)
            *duplicate = true;
        return QStringLiteral("已有此登记编号，请修正后再试保存。");
    }
    return errorText;
}
