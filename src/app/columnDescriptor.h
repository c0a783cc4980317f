#pragma once

#include <QString>
#include <QVariant>

// One row of the server's column listing of a table ("SHOW COLUMNS FROM"),
// in the table's column order.
struct columnDescriptor {
    QString field;         // column name
    QString type;          // declared type as the server prints it, e.g. varchar(20)
    QString null;          // "NO" for NOT NULL, "YES" otherwise
    QString key;           // key kind
    QVariant defaultValue; // default, or a null QVariant for NULL
    QString extra;
};
