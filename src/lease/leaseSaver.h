#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QString>
#include <QVariant>

class mainWindow;

// What the registration form writes: the basic information for `lease` and
// the field editors' values of the three data tables.
struct leaseRecord {
    struct dataRow {
        QString table;
        QList<QPair<QString, QVariant>> values; // column, value (null = NULL)
    };
    QString number;
    QDate registrationDate;
    QDate validFrom;
    QDate validTo;
    int fee = 0;
    QList<dataRow> dataRows; // leaseout, leasein, leasehouse
};

enum class leaseChange { add, amend, remove };

struct leaseSaveResult {
    bool ok = false;
    // Amending or deleting a number that has no `lease` row: nothing was
    // written (the statements would have touched no row).
    bool notFound = false;
    QSqlError error; // the last failing statement's error
};

// The state word of a change, as the form and the log rows name it.
QString leaseChangeWord(leaseChange change);

// Writes the change in one transaction on the default connection together
// with the log row (the change word followed by the number). Every
// statement runs even after a failure; any failure rolls everything back.
leaseSaveResult saveLease(leaseChange change, const leaseRecord &record, mainWindow *window);

// The message shown for a failed save: the column named in a NOT NULL or
// range refusal, the duplicate-number message, or the error text itself.
// `duplicate` is set for the duplicate-number refusal.
QString leaseSaveErrorMessage(const QString &errorText, bool *duplicate = nullptr);
