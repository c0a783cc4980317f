/*
 * Converts operator names to server accounts and back, derives an operator's level from the
 * server's grants, makes driver errors readable and lists table columns. The functions are static
 * and keep no connection of their own: queries run on the default connection, so a login must have
 * opened it first. The column methods build on columns, which asks the server anew at each call,
 * and then drop the names their caller must not see.
 */
#include "app/myTools.h"

#include "app/appSetup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextCodec>

namespace {
const QString kRoot = QStringLiteral("root");
const QString kNumberColumn = QStringLiteral("登记编号");

// An even, non-empty run of ASCII hex digits is required because QByteArray::fromHex skips
// characters it can't read instead of failing. Without this check an account such as "clerk" would
// be shown as garbled bytes.
bool isHexAccount(const QString &account) {
    if (account.isEmpty() || account.size() % 2 != 0)
        return false;
    for (const QChar c : account) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}
} // namespace

myTools::myTools(QObject *parent) : QObject(parent) {}

QString myTools::encodeOperatorName(const QString &operatorName) {
    if (operatorName == kRoot)
        return operatorName;
    // Two digits per byte keep the account name plain ASCII: 张 is D5 C5 in GB18030 and becomes
    // "d5c5", while "ab" becomes "6162".
    return QString::fromLatin1(gb18030()->fromUnicode(operatorName).toHex());
}

QString myTools::decodeOperatorName(const QString &accountName) {
    // Accounts made outside the program (anything that is not an even run
    // of hex digits, root among them) are shown as they are.
    if (accountName == kRoot || !isHexAccount(accountName))
        return accountName;
    QByteArray bytes = QByteArray::fromHex(accountName.toLatin1());
    const int zero = bytes.indexOf('\0');
    // The name ends at the first zero byte: "616200" gives the bytes 61 62 00, is cut to two and
    // reads "ab".
    if (zero >= 0)
        bytes.truncate(zero);
    return gb18030()->toUnicode(bytes);
}

int myTools::operatorLevel(const QString &accountName, const QString &schemaName) {
    if (accountName == kRoot)
        return 0;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral(
        "SELECT Grant_priv, Drop_priv, Execute_priv FROM mysql.db WHERE User=? AND Db=?"));
    query.addBindValue(accountName);
    query.addBindValue(schemaName);
    // A failing query and an account without a row for this schema both give the lowest level, so
    // 3 does not prove that a grant exists.
    if (!query.exec() || !query.next())
        return 3;
    const auto yes = [&](int i) { return query.value(i).toString() == QLatin1String("Y"); };
    // The strongest right is tested first: Grant_priv alone makes level 1, whatever the other two
    // hold. Level 2 needs Drop_priv and Execute_priv together; with just one of them the operator
    // stays at 3.
    if (yes(0))
        return 1;
    if (yes(1) && yes(2))
        return 2;
    return 3;
}

QString myTools::levelName(int level) {
    switch (level) {
    case 0:
        return QStringLiteral("超级用户");
    case 1:
        return QStringLiteral("主管");
    case 2:
        return QStringLiteral("操作");
    case 3:
        return QStringLiteral("浏览");
    default:
        return QString();
    }
}

QString myTools::readableErrorText(const QSqlError &error) {
    QString server = error.databaseText();
    bool latin1 = true, ascii = true;
    for (const QChar c : server) {
        latin1 = latin1 && c.unicode() <= 0xff;
        ascii = ascii && c.unicode() < 0x80;
    }
    // Only text that fits in Latin-1 and has a character above 0x7f can be misread UTF-8. 编, bytes
    // E7 BC 96, arrives as three characters; toLatin1 gives the bytes back and the decoder makes
    // one character of them.
    if (latin1 && !ascii) {
        const QByteArray bytes = server.toLatin1();
        QTextCodec::ConverterState state;
        const QString decoded =
            QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        // Invalid or cut-off sequences mean that the text was not UTF-8, so it stays as it came.
        if (state.invalidChars == 0 && state.remainingChars == 0)
            server = decoded;
    }
    if (server.isEmpty())
        return error.driverText();
    if (error.driverText().isEmpty())
        return server;
    return server + QLatin1Char(' ') + error.driverText();
}

bool myTools::isAsciiDigits(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    // The loop passes an empty text, which is refused here.
    return !text.isEmpty();
}

QString myTools::quoteIdentifier(const QString &name) {
    QString quoted = name;
    // Doubling comes before the outer quotes are added, or those would be doubled too: a`b becomes
    // `a``b`. A dot gets no special treatment, so "x.y" is quoted as one name.
    quoted.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

QList<columnDescriptor> myTools::columns(const QString &table) {
    QList<columnDescriptor> result;
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("SHOW COLUMNS FROM ") + quoteIdentifier(table)))
        return result;
    while (query.next()) {
        columnDescriptor d;
        d.field = query.value(0).toString();
        d.type = query.value(1).toString();
        d.null = query.value(2).toString();
        d.key = query.value(3).toString();
        // An invalid QVariant marks a column without a default and keeps it apart from one whose
        // default is the empty string.
        d.defaultValue = query.isNull(4) ? QVariant() : query.value(4);
        d.extra = query.value(5).toString();
        result.append(d);
    }
    return result;
}

QList<columnDescriptor> myTools::editorColumns(const QString &table) {
    QList<columnDescriptor> result;
    for (const auto &d : columns(table))
        if (d.field != kNumberColumn)
            result.append(d);
    return result;
}

QStringList myTools::treeColumns(const QString &table) {
    static const QStringList hidden = {kNumberColumn, QStringLiteral("编号"),
                                       QStringLiteral("地区"), QStringLiteral("年度")};
    QStringList result;
    for (const auto &d : columns(table))
        if (!hidden.contains(d.field))
            result.append(d.field);
    return result;
}

QString myTools::combinedFieldList() {
    QStringList fields;
    for (const auto &d : columns(QStringLiteral("leaseout")))
        fields.append(d.field);
    // 登记编号 is already in the list from leaseout, so it is left out for these two tables. The order
    // of the tables fixes the order of the names in the result.
    for (const QString &table : {QStringLiteral("leasein"), QStringLiteral("leasehouse")})
        for (const auto &d : columns(table))
            if (d.field != kNumberColumn)
                fields.append(d.field);
    static const QStringList hidden = {QStringLiteral("编号"), QStringLiteral("地区"),
                                       QStringLiteral("年度")};
    for (const auto &d : columns(QStringLiteral("lease")))
        if (!hidden.contains(d.field))
            fields.append(d.field);
    return fields.join(QLatin1Char(','));
}
