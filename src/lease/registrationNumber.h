#pragma once

#include <QDate>
#include <QString>

// The 15-digit registration number: the 6-digit region code, the 4-digit
// year and the 5-digit running number. In `lease` the three parts are the
// columns 地区, 年度 and 编号; the data tables hold the whole number.

constexpr int kRegistrationNumberLength = 15;

struct registrationNumberParts {
    QString region;  // digits 1-6
    QString year;    // digits 7-10
    QString running; // digits 11-15
};

registrationNumberParts splitRegistrationNumber(const QString &number);

// The number proposed for a new registration of the region, counting the
// registrations of the year of `registrationDate`: the region code
// followed by MAX(编号)+1+YEAR(CURDATE())*100000 as the server computes it,
// or the region code, the workstation's year and 00001 when that year has
// no registration of the region yet. When the statement fails the proposal
// is the region code alone, which the save check refuses.
QString proposeRegistrationNumber(const QString &region, const QDate &registrationDate);

// The checks a number must pass before a registration is saved, amended or
// deleted, in their order. Returns the first failure's message, or an
// empty text when the number passes. The year must be the login year only
// when a registration is added.
QString registrationNumberProblem(const QString &number, const QString &region,
                                  const QDate &loginDate, bool adding);

// The number with every space character removed, as the checks and the
// statements use it.
QString normalizedRegistrationNumber(const QString &text);
