#include "query/mySqlQuery.h"

#include <QDate>
#include <QDateTime>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <utility>
#include <vector>

namespace {
// A cell that holds its value and its alignment itself. Filling creates
// millions of cells; this saves the per-cell list of role values of a
// plain item. Anything set later goes the plain item's way.
class resultCell : public QTableWidgetItem {
public:
    resultCell(QVariant value, bool numeric)
        : QTableWidgetItem(UserType), m_value(std::move(value)), m_numeric(numeric) {}

    QVariant data(int role) const override {
        if (m_own && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_value;
        const QVariant stored = QTableWidgetItem::data(role);
        if (role == Qt::TextAlignmentRole && m_numeric && !stored.isValid())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return stored;
    }

    void setData(int role, const QVariant &value) override {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            m_own = false;
            m_value = QVariant();
        }
        QTableWidgetItem::setData(role, value);
    }

    QTableWidgetItem *clone() const override { return new resultCell(*this); }

private:
    QVariant m_value;
    bool m_numeric;
    bool m_own = true;
};
} // namespace

mySqlQuery::mySqlQuery() : QObject(nullptr) {}

bool mySqlQuery::isNumeric(QVariant::Type type) {
    switch (type) {
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return true;
    default:
        return false;
    }
}

QVariant mySqlQuery::cellValue(const QVariant &value, QVariant::Type type) {
    // The driver hands decimals over as text (high precision) and NULLs as
    // null variants; the conversions below give every cell its column's
    // type, with NULL as 0, an invalid date or an empty text.
    switch (type) {
    case QVariant::Int:
        return value.toInt();
    case QVariant::UInt:
        return value.toUInt();
    case QVariant::LongLong:
        return value.toLongLong();
    case QVariant::ULongLong:
        return value.toULongLong();
    case QVariant::Double:
        return value.toDouble();
    case QVariant::Date:
        return value.toDate();
    case QVariant::DateTime:
        return value.toDateTime();
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

bool mySqlQuery::fill(QTableWidget *table) {
    m_query = QSqlQuery(QSqlDatabase::database());
    m_query.setForwardOnly(true);
    bool ok;
    if (m_bindValues.isEmpty()) {
        ok = m_query.exec(m_statement);
    } else {
        ok = m_query.prepare(m_statement);
        if (ok) {
            for (const QVariant &value : m_bindValues)
                m_query.addBindValue(value);
            ok = m_query.exec();
        }
    }
    m_columnTypes.clear();
    if (!ok) {
        table->setRowCount(0);
        table->setColumnCount(0);
        return false;
    }

    const QSqlRecord record = m_query.record();
    const int columns = record.count();
    QStringList labels;
    labels.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        m_columnTypes.insert(c, record.field(c).type());
        labels.append(record.fieldName(c));
    }
    QVector<QVariant::Type> types(columns);
    QVector<bool> numeric(columns);
    for (int c = 0; c < columns; ++c) {
        types[c] = m_columnTypes.value(c);
        numeric[c] = isNumeric(types[c]);
    }

    // Read every row first, then place them bottom-up in one go: inserting
    // each row at the top would move all rows below it every time.
    std::vector<QTableWidgetItem *> cells;
    const int expected = m_query.size(); // -1 when the driver cannot tell
    if (expected > 0)
        cells.reserve(size_t(expected) * size_t(columns));
    while (m_query.next()) {
        for (int c = 0; c < columns; ++c) {
            QVariant value = m_query.value(c);
            if (value.isNull() || value.type() != types[c])
                value = cellValue(value, types[c]);
            cells.push_back(new resultCell(std::move(value), numeric[c]));
        }
    }
    const int added = columns > 0 ? int(cells.size() / size_t(columns)) : 0;

    const bool sorting = table->isSortingEnabled();
    const bool updates = table->updatesEnabled();
    table->setSortingEnabled(false);
    table->setUpdatesEnabled(false);
    table->setColumnCount(columns);
    table->setHorizontalHeaderLabels(labels);
    if (added > 0) {
        table->model()->insertRows(0, added);
        {
            // One change notice for the whole block instead of one per cell.
            const QSignalBlocker blocker(table->model());
            size_t next = 0;
            for (int row = added - 1; row >= 0; --row)
                for (int c = 0; c < columns; ++c)
                    table->setItem(row, c, cells[next++]);
        }
        QAbstractItemModel *model = table->model();
        emit model->dataChanged(model->index(0, 0), model->index(added - 1, columns - 1));
    }
    table->setUpdatesEnabled(updates);
    table->setSortingEnabled(sorting);
    return true;
}
