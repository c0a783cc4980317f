#pragma once

#include "app/columnDescriptor.h"

#include <QList>
#include <QString>
#include <QVariant>

class QFormLayout;
class QGroupBox;
class QWidget;

// The field editors of the three data tables. Each column of a table that
// has an editor stands in one row of a form layout: the label "column：" on
// the left (the editor's buddy), the editor on the right, named after its
// kind and the label text, so that loading and saving find the column and
// the kind again from the label and the editor alone.

// "line" (text), "comb" (choice list), "spin" (number) or an empty text
// when the column gets no editor.
QString editorKind(const QString &type);

// The maximum length written between the parentheses of a character type,
// 0 when there is none.
int characterLength(const QString &type);

// One editor for the column, or nullptr when its type gives none.
QWidget *createFieldEditor(const columnDescriptor &column);

// Appends one row to the layout for each column of the table (登记编号
// aside) whose type gives an editor, in the table's column order.
void createFieldEditors(const QString &table, QFormLayout *layout);

// Shows a stored value. A null QVariant is SQL NULL.
void putEditorValue(QWidget *editor, const QVariant &value);

// The value to be written: a text, or a null QVariant for SQL NULL.
QVariant editorValueForSave(const QWidget *editor);

// One field editor of a data group, found from its label.
struct fieldEditorRow {
    QString column;
    QString kind;
    QWidget *editor;
};

// The field editors of a data group in layout order; none when the group
// has an empty object name (it is not a data group).
QList<fieldEditorRow> fieldEditorRows(const QGroupBox *group);
