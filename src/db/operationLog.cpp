/*
 * Writes, shows and empties the business log kept in the table log. All of it runs on the default
 * connection, so an operator must be logged in to the server. Emptying the log uses writeLogRow
 * too, so that a cleared log begins with a row telling who cleared it.
 */
#include "db/operationLog.h"

#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "app/myTools.h"
#include "db/sqlTransaction.h"
#include "query/myTableView.h"

#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QVariant>

// The time comes from the server's clock through NOW(). The returned error is not valid when the
// row was written; showing it is left to the caller.
QSqlError operationLog::writeLogRow(const mainWindow *window, const QString &description) {
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("INSERT INTO log (日期,用户,描述) VALUES (NOW(),?,?)"));
    // Before a login the name is empty, which is not NULL.
    query.addBindValue(window->operatorName().isNull() ? QStringLiteral("")
                                                       : window->operatorName());
    query.addBindValue(description);
    query.exec();
    return query.lastError();
}

void operationLog::viewLog(mainWindow *window) {
    auto *view = new myTableView;
    // The view owns the model, so both go together when the window is closed.
    auto *model = new QSqlQueryModel(view);
    model->setQuery(QStringLiteral("SELECT * FROM log"), QSqlDatabase::database());
    view->setModel(model);
    // Widths go by position, so they depend on the column order that SELECT * returns.
    view->setColumnWidth(0, 130);
    view->setColumnWidth(1, 90);
    view->setColumnWidth(2, 370);
    view->setWindowTitle(QStringLiteral("浏览业务日志"));
    QMdiSubWindow *subWindow = window->addForm(view);
    subWindow->resize(640, 400);
}

void operationLog::clearLog(mainWindow *window) {
    if (myDialogs::question(window, QStringLiteral("确认"),
                            QStringLiteral("将清空业务日志，请注意数据备份。是否继续进行？"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // Without a transaction the DELETE would stand even if the new first
    // row could not be written.
    sqlTransaction transaction;
    if (!transaction.begin()) {
        myDialogs::beep();
        myDialogs::critical(window, QStringLiteral("错误"), transaction.error().text());
        return;
    }
    // Both statements run; the last failure is the one reported.
    transaction.run(QStringLiteral("DELETE From log"));
    // The row must follow the DELETE, which would otherwise remove it as well.
    transaction.remember(writeLogRow(window, QStringLiteral("清空日志")));
    const QSqlError error = transaction.finish();
    if (!error.isValid()) {
        window->statusBar()->showMessage(QStringLiteral(" OK，清空日志完成！"), 2000);
        return;
    }
    myDialogs::beep();
    myDialogs::critical(window, QStringLiteral("错误"), myTools::readableErrorText(error));
}
