/*
 * Builds the SQL pieces and widgets that registration listings have in common. The clause
 * functions return fragments with their own leading blanks, so a caller puts a column list in
 * front of fromClause() and orderClause() behind it. openCurrentRow() takes the registration
 * number from the grid's first column, so a listing that uses it has to select numberColumn()
 * first.
 */
#include "query/leaseListing.h"

#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "app/myTools.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>

namespace leaseListing {

QString numberColumn() {
    return myTools::quoteIdentifier(QStringLiteral("leaseout")) + QLatin1Char('.') +
           myTools::quoteIdentifier(QStringLiteral("登记编号"));
}

QString fromClause() {
    const QString number = myTools::quoteIdentifier(QStringLiteral("登记编号"));
    const QString date = myTools::quoteIdentifier(QStringLiteral("登记日期"));
    // The comma binds looser than LEFT JOIN in MySQL, so the USING joins hang on leaseout and the
    // WHERE equation ties lease to it. That equation builds the number from its parts: 年度 2023 and
    // 编号 45 give 202300045, with 地区 put in front.
    return QStringLiteral(" FROM lease,leaseout LEFT JOIN leasein USING (") + number +
           QStringLiteral(") LEFT JOIN leasehouse USING (") + number +
           QStringLiteral(") WHERE CONCAT(`地区`,`年度`*100000+`编号`)=") + numberColumn() +
           QStringLiteral(" AND ") + date + QStringLiteral(">=? AND ") + date +
           QStringLiteral("<=?");
}

QString orderClause() {
    return QStringLiteral(" ORDER BY ") + numberColumn() + QStringLiteral(" DESC");
}

// Both out-pointers must be valid, as they are written without a check. The editors are children
// of the returned frame and die with it.
QFrame *createDateRange(QWidget *parent, const mainWindow *window, QDateEdit **start,
                        QDateEdit **end) {
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    *start = new QDateEdit(frame);
    (*start)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    (*start)->setToolTip(QStringLiteral("设置登记日期范围（≥）"));
    *end = new QDateEdit(frame);
    (*end)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    (*end)->setToolTip(QStringLiteral("设置登记日期范围（≤）"));
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(*start);
    layout->addWidget(new QLabel(QStringLiteral("—"), frame));
    layout->addWidget(*end);
    // Pins the frame to its size hint, so a surrounding layout cannot stretch it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QDate today = window->loginDate();
    (*end)->setDate(today);
    (*start)->setDate(QDate(today.year(), 1, 1));
    return frame;
}

QTableWidget *createResultGrid(QWidget *parent) {
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("tableWid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    // Room for a page of registrations when the form opens.
    grid->setMinimumSize(560, 300);
    return grid;
}

void openCurrentRow(mainWindow *window, QTableWidget *grid, QWidget *form) {
    if (grid->rowCount() == 0) {
        window->statusBar()->showMessage(QStringLiteral("没有可以查看的记录"), 2000);
        return;
    }
    // Rows can exist without a current one; currentRow() is then -1.
    const int row = grid->currentRow();
    if (row < 0) {
        myDialogs::information(form, QStringLiteral("提示"),
                               QStringLiteral("请选择需要查看的记录"));
        return;
    }
    // A cell that was never set has no item, and an empty number is passed on instead.
    const QTableWidgetItem *first = grid->item(row, 0);
    window->openRegistration(first ? first->text() : QString());
}

} // namespace leaseListing
