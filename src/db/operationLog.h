#pragma once

#include <QSqlError>
#include <QString>

class mainWindow;

// The operation log: the table `log` of the schema.
class operationLog {
public:
    // One row with the server's NOW(), the main window's operator name and
    // the description, on the default connection. Returns the statement's
    // error (none on success).
    static QSqlError writeLogRow(const mainWindow *window, const QString &description);
    // 浏览日志: the whole log in a copyable grid, as a sub-window.
    static void viewLog(mainWindow *window);
    // 清理所有日志: empties the log after a question, in one transaction.
    static void clearLog(mainWindow *window);
};
