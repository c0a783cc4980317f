/*
 * Turns a result grid into CSV text and saves it. writeTable() goes through the header and then
 * the rows; each filled cell passes through valueText(), which fixes the text form for its type,
 * and cellField(), which adds an apostrophe or quotes where needed. The text collects in a buffer
 * that is encoded and flushed between rows, and the target file is replaced only by the final
 * commit.
 */
#include "query/csvExport.h"

#include "app/appSetup.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextCodec>

namespace csvExport {

namespace {
const QString kSeparator = QStringLiteral(",");
const QString kLineEnd = QStringLiteral("\r\n");

// The text a"b,c becomes "a""b,c", while text without special characters is returned unchanged.
QString quoted(const QString &text) {
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            QString inner = text;
            inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + inner + QLatin1Char('"');
        }
    }
    return text;
}

// "-?[0-9]*\.?[0-9]*" as a whole, without a regular expression: this runs
// for every cell of the export.
bool isDigitString(const QString &text) {
    int i = 0;
    const int n = text.size();
    if (i < n && text.at(i) == QLatin1Char('-'))
        ++i;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
        ++i;
    if (i < n && text.at(i) == QLatin1Char('.'))
        ++i;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9')
        ++i;
    return i == n;
}
} // namespace

QString valueText(const QVariant &value) {
    switch (value.type()) {
    case QVariant::Int:
    case QVariant::LongLong:
        return QString::number(value.toLongLong());
    case QVariant::UInt:
    case QVariant::ULongLong:
        return QString::number(value.toULongLong());
    case QVariant::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QVariant::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QVariant::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    default:
        return value.toString();
    }
}

QString cellField(const QString &text) {
    // 1234567 and -123456 get the apostrophe, 123456 does not. Such text cannot hold a comma,
    // quote or line break, so it skips quoting.
    if (text.size() >= 7 && isDigitString(text))
        return QLatin1Char('\'') + text;
    return quoted(text);
}

QString headerField(const QString &text) {
    return quoted(text);
}

bool writeTable(const QTableWidget *table, const QString &path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextCodec *codec = gb18030();
    QString chunk;
    // Written in pieces, so that a large grid never sits in memory twice.
    const auto flushIfFull = [&](bool force) {
        // The limit is 1,048,576 UTF-16 units. It is tested after complete rows, so a surrogate
        // pair is not split between two conversions.
        if (force || chunk.size() >= (1 << 20)) {
            file.write(codec->fromUnicode(chunk));
            chunk.clear();
        }
    };
    const int columns = table->columnCount();
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            chunk += kSeparator;
        const QTableWidgetItem *header = table->horizontalHeaderItem(c);
        // A column without a header item is titled with its position, counted from 1.
        chunk += headerField(header ? header->text() : QString::number(c + 1));
    }
    chunk += kLineEnd;
    const int rows = table->rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                chunk += kSeparator;
            // A cell without an item adds no text, but its separator is already written, so later
            // fields stay in their columns.
            if (const QTableWidgetItem *item = table->item(r, c))
                chunk += cellField(valueText(item->data(Qt::DisplayRole)));
        }
        chunk += kLineEnd;
        flushIfFull(false);
    }
    flushIfFull(true);
    // commit() returns false when an earlier write failed, so the single writes need no check of
    // their own.
    return file.commit();
}

} // namespace csvExport
