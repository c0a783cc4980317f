#pragma once

#include "app/columnDescriptor.h"

#include <QList>
#include <QObject>
#include <QSqlError>
#include <QString>
#include <QStringList>

// Shared functions of the whole program: operator names and levels, the
// column listings of the schema's tables, identifier quoting.
class myTools : public QObject {
    Q_OBJECT
public:
    explicit myTools(QObject *parent = nullptr);

    // Operator name <-> server account name: "root" stays as it is; every
    // other name becomes its GB18030 bytes as lower-case hex digit pairs.
    static QString encodeOperatorName(const QString &operatorName);
    static QString decodeOperatorName(const QString &accountName);
    // 0 root, 1 主管, 2 操作, 3 浏览, read from mysql.db with the operator's
    // own connection (the default connection).
    static int operatorLevel(const QString &accountName, const QString &schemaName);
    // The name shown for a level: 超级用户, 主管, 操作, 浏览 (empty for 10).
    static QString levelName(int level);

    // The server's error message and the driver's text, as the operator is
    // shown them. The MySQL driver decodes the messages of prepared
    // statements as Latin-1, which garbles the UTF-8 column names in them;
    // such a message is read again as UTF-8.
    static QString readableErrorText(const QSqlError &error);

    // Whether the text is one or more of the digits 0-9 (and nothing else).
    static bool isAsciiDigits(const QString &text);

    // `name` with embedded backquotes doubled, for table and column names.
    static QString quoteIdentifier(const QString &name);

    // The server's column listing of a table on the default connection, no
    // cache; a failing listing gives no rows.
    static QList<columnDescriptor> columns(const QString &table);
    // Every column except 登记编号: the columns that may get field editors.
    static QList<columnDescriptor> editorColumns(const QString &table);
    // Every column except 登记编号, 编号, 地区 and 年度: the browse tree.
    static QStringList treeColumns(const QString &table);
    // All columns of leaseout (登记编号 included), then leasein and
    // leasehouse without 登记编号, then lease without 编号, 地区, 年度;
    // joined by ",".
    static QString combinedFieldList();
};
