/*
 * Writes registrations into the lease tables with plain INSERT statements. The
 * insertRegistration() overload with single arguments fills a registration and passes it to the
 * other one, which writes the lease row and the lessor row and, if wanted, the lessee and house
 * rows. All rows of a registration are tied together by its 15-digit number.
 */
#include "leaseFixtures.h"

#include "testSupport.h"

namespace leaseFixtures {

namespace {
// An empty text becomes a typed null variant, which is bound as SQL NULL and not as an empty
// string.
QVariant textOrNull(const QString &text) {
    return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}
QVariant dateOrNull(const QDate &date) {
    return date.isValid() ? QVariant(date) : QVariant(QVariant::Date);
}

void insertLease(const QString &number, const QDate &date, int fee, const QDate &validFrom,
                 const QDate &validTo) {
    // lease stores the number in three parts, so 000000202400003 is cut into 000000, 2024 and 3.
    testDb::exec(
        QStringLiteral("INSERT INTO zundar.lease (地区,年度,编号,登记日期,有效日起,有效日止,"
                       "收费金额) VALUES (?,?,?,?,?,?,?)"),
        {number.left(6), number.mid(6, 4).toInt(), number.mid(10).toInt(), date,
         dateOrNull(validFrom), dateOrNull(validTo), fee});
}
} // namespace

// The running number is padded to five digits, 3 to 00003. insertLease() cuts at fixed positions,
// so the region needs six characters and the year four.
QString number(const QString &region, int year, int running) {
    return region + QString::number(year) +
           QStringLiteral("%1").arg(running, 5, 10, QLatin1Char('0'));
}

void insertLeaseRow(const QString &number, const QDate &date, int fee) {
    insertLease(number, date, fee, QDate(), QDate());
}

void insertLessorRow(const QString &number, const QString &name, const QString &phone) {
    testDb::exec(
        QStringLiteral("INSERT INTO zundar.leaseout (登记编号,出方名称,出方电话) VALUES (?,?,?)"),
        {number, name, textOrNull(phone)});
}

void insertRegistration(const registration &r) {
    insertLease(r.number, r.date, r.fee, r.validFrom, r.validTo);
    insertLessorRow(r.number, r.lessorName, r.lessorPhone);
    if (r.withLessee)
        testDb::exec(QStringLiteral(
                         "INSERT INTO zundar.leasein (登记编号,承方名称,承方电话) VALUES (?,?,?)"),
                     {r.number, r.lesseeName, textOrNull(r.lesseePhone)});
    if (r.withHouse)
        testDb::exec(
            QStringLiteral("INSERT INTO zundar.leasehouse (登记编号,房屋坐落) VALUES (?,?)"),
            {r.number, r.location});
}

void insertRegistration(const QString &number, const QDate &date, int fee,
                        const QString &lessorName, const QString &lessorPhone,
                        const QString &lesseeName, const QString &lesseePhone,
                        const QString &location, bool withLessee, bool withHouse) {
    registration r;
    r.number = number;
    r.date = date;
    r.fee = fee;
    r.lessorName = lessorName;
    r.lessorPhone = lessorPhone;
    r.lesseeName = lesseeName;
    r.lesseePhone = lesseePhone;
    r.location = location;
    r.withLessee = withLessee;
    r.withHouse = withHouse;
    insertRegistration(r);
}

} // namespace leaseFixtures
