#pragma once

#include <QMap>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QTableWidget;

// Runs one statement on the default connection and fills a table widget
// with its result. Cells keep typed values (numbers, dates), numbers are
// right-aligned, and the rows are listed in the reverse of the statement's
// order, so that a statement ordered by number descending shows the
// smallest number at the top.
class mySqlQuery : public QObject {
    Q_OBJECT
public:
    mySqlQuery();

    void setStatement(const QString &statement) { m_statement = statement; }
    QString statement() const { return m_statement; }
    // Values for the statement's "?" placeholders, in order.
    void setBindValues(const QVariantList &values) { m_bindValues = values; }
    QVariantList bindValues() const { return m_bindValues; }

    // Runs the statement and adds its rows above the widget's existing
    // rows (callers empty the widget first and size the columns after).
    // Column count and header labels follow the result. A statement that
    // fails leaves the widget with no columns and no rows, and returns
    // false; lastError() tells why.
    bool fill(QTableWidget *table);

    QSqlError lastError() const { return m_query.lastError(); }

    // The value a cell holds for a result value of this column type: the
    // driver's value converted to the type, NULL read as 0, an empty text
    // or an invalid date.
    static QVariant cellValue(const QVariant &value, QVariant::Type type);
    // Whether cells of this type are aligned right.
    static bool isNumeric(QVariant::Type type);

private:
    QSqlQuery m_query;
    QString m_statement;
    QMap<int, QVariant::Type> m_columnTypes;
    QVariantList m_bindValues;
};
