/*
 * Translates between the type text of an ENUM column and its plain member list. Reading is a
 * two-state scan, outside or inside a quoted member, that undoes the quoting; writing quotes each
 * member and joins them with commas.
 */
#include "lease/enumMembers.h"

QStringList enumMembers(const QString &type) {
    QStringList members;
    const QString prefix = QStringLiteral("enum(");
    const int open = type.indexOf(prefix);
    if (open < 0)
        return members;
    // Walk the quoted members one character at a time: only a quote outside
    // a member opens one, only an undoubled quote inside closes it.
    bool inMember = false;
    QString member;
    for (int i = open + prefix.size(); i < type.size(); ++i) {
        const QChar c = type.at(i);
        if (!inMember) {
            if (c == QLatin1Char('\'')) {
                inMember = true;
                member.clear();
            } else if (c == QLatin1Char(')')) {
                // Only a bracket outside the quotes ends the list, so 'a)b' is read whole.
                break;
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A doubled quote stands for one: 'a''b' gives a'b. Skipping the second keeps it from
            // being read as the closing quote.
            if (i + 1 < type.size() && type.at(i + 1) == QLatin1Char('\'')) {
                member += c;
                ++i;
            } else {
                // Members are added only at their closing quote, so an unterminated last one is
                // dropped.
                members.append(member);
                inMember = false;
            }
        } else if (c == QLatin1Char('\\') && i + 1 < type.size()) {
            const QChar next = type.at(++i);
            switch (next.unicode()) {
            case '0':
                member += QChar(0);
                break;
            case 'n':
                member += QLatin1Char('\n');
                break;
            case 'r':
                member += QLatin1Char('\r');
                break;
            case 'Z':
                member += QChar(26);
                break;
            // Other escapes stand for the character itself, so a doubled backslash gives one.
            default:
                member += next;
            }
        } else {
            member += c;
        }
    }
    return members;
}

QString enumMemberLiteral(const QString &member) {
    QString escaped;
    // The 2 covers the enclosing quotes; escapes may still make the string grow.
    escaped.reserve(member.size() + 2);
    escaped += QLatin1Char('\'');
    for (const QChar c : member) {
        // For example, it's becomes 'it''s'.
        if (c == QLatin1Char('\''))
            escaped += QStringLiteral("''");
        else if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QChar(0))
            escaped += QStringLiteral("\\0");
        else
            escaped += c;
    }
    escaped += QLatin1Char('\'');
    return escaped;
}

QString enumTypeText(const QStringList &members) {
    QStringList literals;
    literals.reserve(members.size());
    for (const QString &m : members)
        literals.append(enumMemberLiteral(m));
    return QStringLiteral("enum(") + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}
