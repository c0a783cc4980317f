#include "db/operationLog.h"

#include "app/mainWindow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

QSqlError operationLog::writeLogRow(const mainWindow *window, const QString &description) {
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("INSERT INTO log (日期,用户,描述) VALUES (NOW(),?,?)"));
    query.addBindValue(window->operatorName());
    query.addBindValue(description);
    query.exec();
    return query.lastError();
}

void operationLog::viewLog(mainWindow *window) {
    Q_UNUSED(window);
}

void operationLog::clearLog(mainWindow *window) {
    Q_UNUSED(window);
}
