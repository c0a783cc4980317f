#pragma once

#include <QString>
#include <QStringList>

// The member list of an ENUM column, read from and written into the type
// text that the server's column listing prints, for example
// enum('男','女'). The server writes every member in single quotes,
// doubling a quote inside it and escaping a backslash; a comma or a
// parenthesis inside the quotes belongs to the member.

// The members in declaration order, unquoted and unescaped. A type that
// is not an enumeration gives no members.
QStringList enumMembers(const QString &type);

// One member as a string literal for a column definition: in single
// quotes, a quote inside doubled, a backslash doubled.
QString enumMemberLiteral(const QString &member);

// The type text enum(...) for these members, the inverse of enumMembers.
QString enumTypeText(const QStringList &members);
