/*
 * Groups statements on one connection: m_error carries the last failure from run() or remember()
 * to finish(), which commits or rolls back by it. Call begin() first; the destructor covers an
 * early exit.
 */
#include "db/sqlTransaction.h"

#include <QSqlQuery>

sqlTransaction::sqlTransaction(const QSqlDatabase &db) : m_db(db) {}

sqlTransaction::~sqlTransaction() {
    // Commit and rollback both reset m_open, so a finished transaction is not rolled back again
    // here.
    if (m_open)
        rollback();
    QSqlQuery(m_db).exec(QStringLiteral("SET autocommit=1"));
}

bool sqlTransaction::begin() {
    QSqlQuery(m_db).exec(QStringLiteral("SET autocommit=0"));
    m_open = m_db.transaction();
    if (!m_open)
        m_error = m_db.lastError();
    return m_open;
}

void sqlTransaction::run(const QString &sql, const QVariantList &binds) {
    QSqlQuery query(m_db);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &v : binds)
            query.addBindValue(v);
        ok = query.exec();
    }
    // A failed prepare skips the execution and is recorded here too.
    if (!ok)
        m_error = query.lastError();
}

void sqlTransaction::remember(const QSqlError &error) {
    if (error.isValid())
        m_error = error;
}

QSqlError sqlTransaction::finish() {
    if (!m_error.isValid()) {
        if (m_db.commit()) {
            m_open = false;
            return QSqlError();
        }
        m_error = m_db.lastError();
    }
    rollback();
    return m_error;
}

void sqlTransaction::rollback() {
    m_db.rollback();
    m_open = false;
}
