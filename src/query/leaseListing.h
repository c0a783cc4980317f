#pragma once

#include <QString>

class QDateEdit;
class QFrame;
class QTableWidget;
class QWidget;
class mainWindow;

// What the browse and the search forms share: the joined tables of a
// registration listing, the result grid and the detail button.
namespace leaseListing {

// " FROM ... WHERE ..." over lease, leaseout and the left-joined leasein
// and leasehouse, limited to registration dates between two "?"
// placeholders (start, end; both inclusive). A registration is listed only
// when it has both its lease and its leaseout row.
QString fromClause();
// " ORDER BY" the registration number, largest first (the grid shows it
// reversed).
QString orderClause();
// The registration number column of the listing, unambiguous in the join.
QString numberColumn();

// The registration-date range of a form: a raised fixed-size panel holding
// the start editor, "—" and the end editor, the range set to 1 January of
// the login date's year up to the login date.
QFrame *createDateRange(QWidget *parent, const mainWindow *window, QDateEdit **start,
                        QDateEdit **end);

// A read-only grid with alternating row colours.
QTableWidget *createResultGrid(QWidget *parent);

// The detail button: opens the registration form on the first cell of the
// grid's current row, or says why it cannot.
void openCurrentRow(mainWindow *window, QTableWidget *grid, QWidget *form);

} // namespace leaseListing
