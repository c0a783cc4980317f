#pragma once

#include <QDate>
#include <QString>

// Registrations written straight into zundar through the test fixtures'
// root connection (testDb::exec), independent of the program's own saving.
namespace leaseFixtures {

struct registration {
    QString number; // 15 digits: region, year, running number
    QDate date;     // 登记日期
    int fee = 120;  // 收费金额
    QString lessorName;
    QString lessorPhone; // empty: NULL
    QString lesseeName;
    QString lesseePhone; // empty: NULL
    QString location;
    QDate validFrom;        // invalid: NULL
    QDate validTo;          // invalid: NULL
    bool withLessee = true; // write the leasein row
    bool withHouse = true;  // write the leasehouse row
};

// The lease row and the party rows of one registration.
void insertRegistration(const registration &r);

void insertRegistration(const QString &number, const QDate &date, int fee,
                        const QString &lessorName, const QString &lessorPhone,
                        const QString &lesseeName, const QString &lesseePhone,
                        const QString &location, bool withLessee = true, bool withHouse = true);

// Only the lease row (no party rows), or only the leaseout row.
void insertLeaseRow(const QString &number, const QDate &date, int fee = 120);
void insertLessorRow(const QString &number, const QString &name, const QString &phone = QString());

// The registration number of a region, year and running number.
QString number(const QString &region, int year, int running);

} // namespace leaseFixtures
