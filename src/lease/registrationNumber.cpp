/*
 * Splits, proposes and checks registration numbers. The checks remove spaces first, while
 * splitting takes the text as it stands, so its caller must pass a normalized number.
 */
#include "lease/registrationNumber.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

// 123456202400012 gives 123456, 2024 and 00012. A shorter text gives short or empty parts, not an
// error.
registrationNumberParts splitRegistrationNumber(const QString &number) {
    return {number.mid(0, 6), number.mid(6, 4), number.mid(10, 5)};
}

QString proposeRegistrationNumber(const QString &region, const QDate &registrationDate) {
    QSqlQuery query(QSqlDatabase::database());
    // With a highest number of 12 and a server year of 2024 this gives 12+1+202400000 = 202400013,
    // so the year and the zero-padded running number arrive as one value.
    query.prepare(QStringLiteral("SELECT MAX(编号)+1+YEAR(CURDATE())*100000 FROM lease "
                                 "WHERE 地区=? AND 年度=?"));
    query.addBindValue(region);
    query.addBindValue(registrationDate.year());
    if (!query.exec() || !query.next())
        return region;
    // MAX over no rows still returns one row, holding NULL.
    if (query.isNull(0))
        return region + QString::number(QDate::currentDate().year()) + QStringLiteral("00001");
    return region + QString::number(query.value(0).toLongLong());
}

QString normalizedRegistrationNumber(const QString &text) {
    QString number;
    number.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            number += c;
    return number;
}

QString registrationNumberProblem(const QString &number, const QString &region,
                                  const QDate &loginDate, bool adding) {
    const QString n = normalizedRegistrationNumber(number);
    if (n.size() != kRegistrationNumberLength)
        return QStringLiteral("登记编号错误，应为15位数字，请检查");
    if (n.left(6) != region)
        return QStringLiteral("不是本地区登记编号，请检查");
    if (adding && n.mid(6, 4) != QString::number(loginDate.year()))
        return QStringLiteral("不能跨年度办理登记业务，请检查");
    return QString();
}
