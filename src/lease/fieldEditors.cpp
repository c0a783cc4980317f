/*
 * Builds input widgets from column descriptions and moves values between them and the database.
 * The type text picks the kind of widget, and the kind, column name and label are tied together by
 * object name and buddy. fieldEditorRows() later reads those ties back, so loading and saving need
 * no separate list of columns. A null value goes in through putEditorValue() and comes out of
 * editorValueForSave() as a null string.
 */
#include "lease/fieldEditors.h"

#include "app/myTools.h"
#include "lease/enumMembers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// Each kind has exactly four letters, because fieldEditorRows() cuts the first four characters off
// the object name to get it.
const QString kLine = QStringLiteral("line");
const QString kComb = QStringLiteral("comb");
const QString kSpin = QStringLiteral("spin");
const QString kRequired = QStringLiteral("不允许空");
const QString kColon = QStringLiteral("：");

// Marks a choice item that shows a stored value the column's member list
// (as the form knows it) does not offer, so that saving an untouched
// registration writes that value back instead of the first member.
constexpr int kStoredValueRole = Qt::UserRole + 1;

// A null that still has the string type, so that it binds as SQL NULL and not as an empty text.
QVariant nullText() {
    return QVariant(QVariant::String);
}

// Runs backwards because removing an item shifts the indexes of those after it.
void removeStoredValueItems(QComboBox *box) {
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kStoredValueRole).toBool())
            box->removeItem(i);
}
} // namespace

QString editorKind(const QString &type) {
    // Only the type's name decides, not the member list of an enumeration,
    // so that a member such as 'char' or 'print' cannot change the kind.
    const QString name = type.left(type.indexOf(QLatin1Char('(')));
    if (name.contains(QLatin1String("char")))
        return kLine;
    if (name.contains(QLatin1String("enum")))
        return kComb;
    if (name.contains(QLatin1String("int")))
        return kSpin;
    return QString();
}

// "varchar(20)" gives 20. "char" has no brackets and "decimal(10,2)" does not convert to one
// number, so both give 0.
int characterLength(const QString &type) {
    const int open = type.indexOf(QLatin1Char('('));
    const int close = type.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    return type.mid(open + 1, close - open - 1).toInt();
}

QWidget *createFieldEditor(const columnDescriptor &column) {
    const QString kind = editorKind(column.type);
    const QString name = kind + column.field + kColon;
    if (kind == kLine) {
        auto *edit = new QLineEdit;
        const int length = characterLength(column.type);
        if (length > 0)
            edit->setMaxLength(length);
        if (column.null == QLatin1String("NO"))
            edit->setToolTip(kRequired);
        edit->setObjectName(name);
        return edit;
    }
    if (kind == kComb) {
        auto *box = new QComboBox;
        box->setEditable(false);
        box->addItems(enumMembers(column.type));
        box->setObjectName(name);
        return box;
    }
    if (kind == kSpin) {
        auto *spin = new QSpinBox;
        // The range must be set before the value: a missing or zero default is then raised to 1.
        spin->setRange(1, 999999999);
        spin->setValue(column.defaultValue.toString().toInt());
        spin->setObjectName(name);
        return spin;
    }
    return nullptr;
}

void createFieldEditors(const QString &table, QFormLayout *layout) {
    for (const columnDescriptor &column : myTools::editorColumns(table)) {
        QWidget *editor = createFieldEditor(column);
        // A column skipped here has no row in the form, so fieldEditorRows() does not report it
        // either.
        if (!editor)
            continue;
        auto *label = new QLabel(column.field + kColon);
        // Keeps a column name that looks like markup from being rendered, so the label shows it as
        // it is.
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(editor);
        layout->addRow(label, editor);
    }
}

void putEditorValue(QWidget *editor, const QVariant &value) {
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value.toString());
        // setText() leaves the cursor at the end; moving it back shows the start of a long text.
        edit->setCursorPosition(0);
    } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Drops the extra item of the value shown before, or such items would pile up from one
        // registration to the next.
        removeStoredValueItems(box);
        // NULL is looked up as an empty text and so appears as a blank item, which
        // editorValueForSave() turns back into NULL.
        const QString text = value.isNull() ? QString() : value.toString();
        int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            // NULL, or a member that is not (or no longer) in the list: show
            // it as it is stored; the listed members stay selectable.
            box->addItem(text);
            index = box->count() - 1;
            box->setItemData(index, true, kStoredValueRole);
        }
        box->setCurrentIndex(index);
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(value.toString().toInt());
    }
}

QVariant editorValueForSave(const QWidget *editor) {
    if (auto *edit = qobject_cast<const QLineEdit *>(editor)) {
        // A text of blanks only is trimmed to nothing and saved as NULL.
        const QString text = edit->text().trimmed();
        return text.isEmpty() ? nullText() : QVariant(text);
    }
    if (auto *box = qobject_cast<const QComboBox *>(editor)) {
        // Not trimmed, unlike typed text: a member must go back exactly as the list spells it.
        const QString text = box->currentText();
        return text.isEmpty() ? nullText() : QVariant(text);
    }
    if (auto *spin = qobject_cast<const QSpinBox *>(editor))
        return QString::number(spin->value());
    return nullText();
}

QList<fieldEditorRow> fieldEditorRows(const QGroupBox *group) {
    QList<fieldEditorRow> rows;
    if (!group || group->objectName().isEmpty())
        return rows;
    QList<QLabel *> labels;
    // Walking the form row by row gives the layout order; with another layout the group's direct
    // child labels are taken instead.
    if (auto *form = qobject_cast<QFormLayout *>(group->layout())) {
        for (int i = 0; i < form->rowCount(); ++i)
            if (QLayoutItem *item = form->itemAt(i, QFormLayout::LabelRole))
                if (auto *label = qobject_cast<QLabel *>(item->widget()))
                    labels.append(label);
    } else {
        labels = group->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QLabel *label : labels) {
        // The buddy is the only link from a label to its editor, so a label without one is passed
        // over.
        QWidget *editor = label->buddy();
        const QString text = label->text();
        if (!editor || text.isEmpty())
            continue;
        const QString kind = editor->objectName().left(4);
        if (kind != kLine && kind != kComb && kind != kSpin)
            continue;
        // Cuts the colon that createFieldEditors() appended: "面积：" gives the column 面积.
        rows.append({text.left(text.size() - 1), kind, editor});
    }
    return rows;
}
