#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QTableWidget;

// The export file of the result grids: the header line and one line per
// row, fields separated by ",", lines ended by CR LF, GB18030.
//
// A field that holds a comma, a double quote or a line break is written in
// double quotes with inner quotes doubled, so that it stays one field. A
// long digit string (7 or more characters: optional minus sign, digits,
// optional decimal point, digits) gets a leading "'", so that spreadsheet
// programs keep registration and telephone numbers as text.
namespace csvExport {

// The text written for a cell value: integers in decimal, doubles in their
// shortest form with at most 15 significant digits, dates as yyyy-MM-dd,
// date-times as yyyy-MM-ddTHH:mm:ss, anything else as its text.
QString valueText(const QVariant &value);
// A cell text as written: the "'" rule for long digit strings, then quoting.
QString cellField(const QString &text);
// A header text as written: quoting only.
QString headerField(const QString &text);

// Writes the file through a save file: either the whole file or nothing.
bool writeTable(const QTableWidget *table, const QString &path);

} // namespace csvExport
