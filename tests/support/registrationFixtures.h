#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class frmRegisterLease;
class mainWindow;

// Helpers for the tests of the registration form: the office's region,
// registrations written straight into zundar through the root connection,
// the stored rows read back, and the form's field editors found by name.
namespace registrationFixtures {

// The region code the next main window reads at start-up.
void setRegion(const QString &region);
// The default fee the next registration form reads.
void setDefaultFee(int fee);

// lease rows 地区=region, 年度=year, 编号 first..last, all registered on
// 1 January of that year.
void insertLeaseRows(const QString &region, int year, int first, int last);

// One whole registration: the lease row and one row in each data table with
// the given columns (the required ones filled in when not given).
void insertRegistration(const QString &number, const QDate &date, const QDate &from,
                        const QDate &to, int fee, const QVariantMap &lessor = {},
                        const QVariantMap &lessee = {}, const QVariantMap &house = {});

// How many rows of the table belong to the number (lease by its three
// columns, the data tables by 登记编号).
int rowsOf(const QString &table, const QString &number);
// One stored value of a data table's row, or of the lease row.
QVariant storedValue(const QString &table, const QString &column, const QString &number);
// Every row of the four tables and the log as text, to see that nothing
// changed.
QStringList snapshot();
// The descriptions in the log, in insertion order.
QStringList logDescriptions();

// The field editor of a column in a form: kind "line", "comb" or "spin".
template <typename T> T *fieldEditor(QWidget *form, const QString &kind, const QString &column) {
    return form->findChild<T *>(kind + column + QStringLiteral("："));
}

// A registration form opened from the menu of a logged-in main window.
frmRegisterLease *openForm(mainWindow *window);

} // namespace registrationFixtures
