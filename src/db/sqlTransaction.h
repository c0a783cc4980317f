#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

// A change of several statements in one transaction: every statement runs
// even after an earlier one failed, the last failure is remembered, and
// finish() commits when there was none and rolls back otherwise.
//
// While it runs the session is out of autocommit: should the server roll
// the whole transaction back on its own (a deadlock), the statements that
// follow must not commit one by one; they open a new transaction that the
// final rollback undoes.
class sqlTransaction {
public:
    explicit sqlTransaction(const QSqlDatabase &db = QSqlDatabase::database());
    ~sqlTransaction(); // rolls back what was not finished; autocommit again
    sqlTransaction(const sqlTransaction &) = delete;
    sqlTransaction &operator=(const sqlTransaction &) = delete;

    // Opens the transaction; false when it could not, with error() saying why.
    bool begin();
    // One statement with its values bound; a failure is remembered.
    void run(const QString &sql, const QVariantList &binds = {});
    // Remembers a failure of a statement run elsewhere (an invalid error is
    // no failure).
    void remember(const QSqlError &error);
    QSqlError error() const { return m_error; }

    // Commits when nothing failed, else rolls back. Returns the failure
    // (a failed commit included); an invalid error means committed.
    QSqlError finish();
    void rollback();

    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    QSqlError m_error;
    bool m_open = false;
};
