/*
 * Checks the path from a column's type text to an editor and back to a value for saving.
 * enumMembers splits the type, createFieldEditors builds labelled editors in a group named after
 * its table, and putEditorValue and editorValueForSave move values in and out. Several tests add a
 * trial column to leasehouse on the server, so the type is tested in the server's own spelling,
 * and cleanup() drops it again. The value tests use handwritten descriptors instead. All tests
 * share the schema and connection made in initTestCase.
 */
#include "testSupport.h"

#include "app/myTools.h"
#include "lease/enumMembers.h"
#include "lease/fieldEditors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// The column catalogue: editor kinds from the server's column listing, the
// enumeration member lists, and values shown in and read out of editors.
class tst_fieldEditors : public QObject {
    Q_OBJECT

private:
    // A data group built from a table, as the registration form builds it.
    static std::unique_ptr<QGroupBox> groupOf(const QString &table) {
        auto group = std::make_unique<QGroupBox>();
        // The object name ties the group to its table; fieldEditorRows returns nothing for a group
        // without one.
        group->setObjectName(table);
        // The layout is created with the group as parent, so the group owns it and the caller
        // frees everything with one pointer.
        createFieldEditors(table, new QFormLayout(group.get()));
        return group;
    }

    // ADD appends the column at the end of the table, which membersSurviveTheServer relies on when
    // it takes the last descriptor. The definition is the part after the name, for example
    // "VARCHAR(30) NOT NULL".
    static void addColumn(const QString &definition) {
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse ADD 测试 ") + definition);
    }

private slots:
    void initTestCase() {
        // The schema must exist before the connection is opened on it by name.
        testDb::createSchema();
        QVERIFY(testDb::openDefaultConnection(QStringLiteral("root"), testDb::rootPassword(),
                                              QStringLiteral("localhost"),
                                              QStringLiteral("zundar")));
    }

    // IF EXISTS, because most tests add neither the column nor the table. Without this, the next
    // data row's ADD would fail on a duplicate column.
    void cleanup() {
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse DROP COLUMN IF EXISTS 测试"));
        testDb::exec(QStringLiteral("DROP TABLE IF EXISTS zundar.onlynumber"));
    }

    void memberLists_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("plain") << "enum('男','女')" << QStringList{"男", "女"};
        QTest::newRow("comma inside") << "enum('a,b','c')" << QStringList{"a,b", "c"};
        // Inside quotes, two quotes stand for one: 'it''s' gives it's, and '''' is a single quote
        // between its delimiters. A parser that stopped at the next quote would split both.
        QTest::newRow("doubled quote") << "enum('it''s','''','x')" << QStringList{"it's", "'", "x"};
        QTest::newRow("parentheses inside") << "enum('a)b','(c)')" << QStringList{"a)b", "(c)"};
        // The C++ literal holds x\\y, two backslashes, and the member is x\y with one.
        QTest::newRow("escaped backslash") << "enum('x\\\\y')" << QStringList{"x\\y"};
        // Words that look like types are plain text inside quotes and must not influence the
        // parsing.
        QTest::newRow("type words inside")
            << "enum('enum(','char','int')" << QStringList{"enum(", "char", "int"};
        // An empty member keeps its place in the list and is not dropped.
        QTest::newRow("empty member") << "enum('','a')" << QStringList{"", "a"};
        // Any other type gives an empty list, which callers cannot tell from an enumeration
        // without members.
        QTest::newRow("not an enumeration") << "varchar(20)" << QStringList{};
    }
    void memberLists() {
        QFETCH(QString, type);
        QFETCH(QStringList, members);
        QCOMPARE(enumMembers(type), members);
    }

    // The members go to the server through enumTypeText and come back in
    // its own spelling of the type; the choice editor offers them unchanged.
    void membersSurviveTheServer() {
        // Mixes commas, quotes, a backslash, parentheses and a nested type, so an escaping mistake
        // in either direction changes the list.
        const QStringList members{"住宅", "a,b", "it's", "x\\y", "(c)", "enum('z')", "商业"};
        addColumn(enumTypeText(members));
        const QList<columnDescriptor> columns = myTools::columns(QStringLiteral("leasehouse"));
        QCOMPARE(enumMembers(columns.last().type), members);
        auto group = groupOf(QStringLiteral("leasehouse"));
        // Editors are named by kind, column and a full-width colon, here "comb" + "测试" + "：".
        auto *box = group->findChild<QComboBox *>(QStringLiteral("comb测试："));
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, members);
        // The first member is selected in a new editor, although the column accepts NULL.
        QCOMPARE(box->currentText(), QStringLiteral("住宅"));
    }

    // Each row gives a column definition and the editor expected from it. Fields that do not apply
    // to a kind, such as maxLength for a spin box, hold 0 or an empty value.
    void editorsFromColumnTypes_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("kind"); // empty: no editor
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("value");
        // The length limit comes from the type, and NOT NULL shows as the tool tip.
        QTest::newRow("required varchar(30)") << "VARCHAR(30) NOT NULL"
                                              << "line" << 30 << "不允许空" << QStringList{} << 0;
        QTest::newRow("char(6)") << "CHAR(6)"
                                 << "line" << 6 << "" << QStringList{} << 0;
        QTest::newRow("enum") << "ENUM('男','女')"
                              << "comb" << 0 << "" << QStringList{"男", "女"} << 0;
        // A required enumeration gets no tool tip; in these rows only the text editor carries one.
        QTest::newRow("required enum") << "ENUM('男','女') NOT NULL"
                                       << "comb" << 0 << "" << QStringList{"男", "女"} << 0;
        // The member 'char' must not turn the column into a text editor.
        QTest::newRow("enum member with char")
            << "ENUM('char','int')"
            << "comb" << 0 << "" << QStringList{"char", "int"} << 0;
        QTest::newRow("int default 5") << "INT DEFAULT 5"
                                       << "spin" << 0 << "" << QStringList{} << 5;
        // Without a default the editor starts at its minimum, 1.
        QTest::newRow("int default NULL") << "INT"
                                          << "spin" << 0 << "" << QStringList{} << 1;
        QTest::newRow("required smallint") << "SMALLINT NOT NULL DEFAULT 7"
                                           << "spin" << 0 << "" << QStringList{} << 7;
        // A default of 0 lies below the minimum of 1, so 1 is shown.
        QTest::newRow("unsigned int") << "INT UNSIGNED DEFAULT 0"
                                      << "spin" << 0 << "" << QStringList{} << 1;
        // Dates, decimals and long text get no editor, so the form cannot show or change such
        // columns.
        QTest::newRow("date") << "DATE"
                              << "" << 0 << "" << QStringList{} << 0;
        QTest::newRow("decimal") << "DECIMAL(8,2)"
                                 << "" << 0 << "" << QStringList{} << 0;
        QTest::newRow("text") << "TEXT"
                              << "" << 0 << "" << QStringList{} << 0;
    }
    void editorsFromColumnTypes() {
        QFETCH(QString, definition);
        QFETCH(QString, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, toolTip);
        QFETCH(QStringList, items);
        QFETCH(int, value);
        addColumn(definition);
        auto group = groupOf(QStringLiteral("leasehouse"));
        // Found through the label's buddy, not by object name, so the link between label and
        // editor is tested too. It stays null when the column has no label.
        QWidget *editor = nullptr;
        for (QLabel *label : group->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("测试："))
                editor = label->buddy();
        // The column must also be missing from the rows, since it must not be offered for saving.
        if (kind.isEmpty()) {
            QVERIFY(!editor);
            for (const fieldEditorRow &row : fieldEditorRows(group.get()))
                QVERIFY(row.column != QStringLiteral("测试"));
            return;
        }
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), kind + QStringLiteral("测试："));
        QCOMPARE(editor->toolTip(), toolTip);
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            QCOMPARE(kind, QStringLiteral("line"));
            QCOMPARE(edit->maxLength(), maxLength);
            // Five keys more than fit are typed: for length 30, 35 keys leave 30 characters.
            QTest::keyClicks(edit, QString(maxLength + 5, QLatin1Char('a')));
            QCOMPARE(edit->text().size(), maxLength);
        } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
            QCOMPARE(kind, QStringLiteral("comb"));
            QVERIFY(!box->isEditable());
            QStringList shown;
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
            QCOMPARE(shown, items);
            // The first member is preselected here as well.
            QCOMPARE(box->currentIndex(), 0);
        } else {
            auto *spin = qobject_cast<QSpinBox *>(editor);
            QVERIFY(spin);
            QCOMPARE(kind, QStringLiteral("spin"));
            QCOMPARE(spin->value(), value);
            // The lower bound of 1 means that an editor of this kind cannot show 0 or a negative
            // number.
            QCOMPARE(spin->minimum(), 1);
            QCOMPARE(spin->maximum(), 999999999);
        }
    }

    void groupRowsFollowTheTable() {
        auto group = groupOf(QStringLiteral("leasein"));
        QStringList columns, kinds;
        for (const fieldEditorRow &row : fieldEditorRows(group.get())) {
            columns << row.column;
            kinds << row.kind;
        }
        // Follows the order of the table's columns. The registration number is left out, as it is
        // entered once for the whole form.
        QCOMPARE(columns, (QStringList{"承方名称", "承方电话", "承方性别", "承方证件号码",
                                       "承方户籍地址", "承租人数"}));
        QCOMPARE(kinds, (QStringList{"line", "line", "comb", "line", "line", "spin"}));
        auto *form = qobject_cast<QFormLayout *>(group->layout());
        // Row 0 of the layout has the label and its editor side by side, and the buddy must be
        // that same editor.
        auto *first = qobject_cast<QLabel *>(form->itemAt(0, QFormLayout::LabelRole)->widget());
        QCOMPARE(first->text(), QStringLiteral("承方名称："));
        QCOMPARE(first->buddy(), form->itemAt(0, QFormLayout::FieldRole)->widget());

        // A group without an object name is not a data group.
        group->setObjectName(QString());
        QVERIFY(fieldEditorRows(group.get()).isEmpty());

        // The only column is the registration number, so nothing remains to be edited.
        testDb::exec(
            QStringLiteral("CREATE TABLE zundar.onlynumber (登记编号 CHAR(15) PRIMARY KEY)"));
        auto empty = groupOf(QStringLiteral("onlynumber"));
        QCOMPARE(empty->layout()->count(), 0);
        // A table the server does not know gives an empty group, silently.
        auto missing = groupOf(QStringLiteral("nosuchtable"));
        QCOMPARE(missing->layout()->count(), 0);
    }

    // Each row gives a stored value, the text shown for it, and the value read back without any
    // change by the user. An invalid QVariant stands for NULL.
    void valuesInAndOut_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("stored"); // invalid: NULL
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("saved"); // invalid: NULL
        const QVariant null;
        QTest::newRow("text") << "varchar(20)" << QVariant("王五") << "王五" << QVariant("王五");
        // The blanks are kept on screen and removed only when the value is read for saving.
        QTest::newRow("text trimmed")
            << "varchar(20)" << QVariant("  王五 ") << "  王五 " << QVariant("王五");
        // After trimming nothing is left, and empty text is saved as NULL, not as an empty string.
        QTest::newRow("blank text is NULL") << "varchar(20)" << QVariant("   ") << "   " << null;
        QTest::newRow("NULL text") << "varchar(20)" << null << "" << null;
        QTest::newRow("number") << "int(11)" << QVariant("42") << "42" << QVariant("42");
        // A spin box cannot be blank: NULL shows as 1 and is then saved as 1. Text that is no
        // number ends the same way.
        QTest::newRow("NULL number") << "int(11)" << null << "1" << QVariant("1");
        QTest::newRow("not a number") << "int(11)" << QVariant("abc") << "1" << QVariant("1");
        QTest::newRow("choice") << "enum('男','女')" << QVariant("女") << "女" << QVariant("女");
        // A choice editor, in contrast, can show NULL as blank and gives NULL back.
        QTest::newRow("NULL choice") << "enum('男','女')" << null << "" << null;
        // A value outside the list survives the round trip and is not replaced by the first
        // member.
        QTest::newRow("member not listed")
            << "enum('男','女')" << QVariant("其他") << "其他" << QVariant("其他");
        QTest::newRow("no members") << "enum()" << QVariant("") << "" << null;
    }
    void valuesInAndOut() {
        QFETCH(QString, type);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QVariant, saved);
        // Built by hand, so these rows need no column on the server. The second field is the type,
        // which decides the kind of editor.
        columnDescriptor column{QStringLiteral("x"), type, QStringLiteral("YES"), {}, {}, {}};
        // Created without a parent, hence owned by the pointer here.
        std::unique_ptr<QWidget> editor(createFieldEditor(column));
        QVERIFY(editor);
        putEditorValue(editor.get(), stored);
        if (auto *edit = qobject_cast<QLineEdit *>(editor.get()))
            QCOMPARE(edit->text(), shown);
        else if (auto *box = qobject_cast<QComboBox *>(editor.get()))
            QCOMPARE(box->currentText(), shown);
        else
            QCOMPARE(qobject_cast<QSpinBox *>(editor.get())->text(), shown);
        const QVariant value = editorValueForSave(editor.get());
        // The result must be null exactly when the expected value is invalid. Values are then
        // compared as text, so 42 as a number or as a string both pass.
        QCOMPARE(value.isNull(), !saved.isValid());
        if (saved.isValid())
            QCOMPARE(value.toString(), saved.toString());
    }

    // A stored value the list lacks is shown beside the members, not in
    // place of one; the operator can still choose a member, and the next
    // registration shown takes the stand-in away again.
    void storedChoiceBesideTheMembers() {
        columnDescriptor column{QStringLiteral("x"),
                                QStringLiteral("enum('男','女')"),
                                QStringLiteral("YES"),
                                {},
                                {},
                                {}};
        std::unique_ptr<QWidget> editor(createFieldEditor(column));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        // NULL adds a blank entry to the two members, giving 3.
        putEditorValue(box, QVariant());
        QCOMPARE(box->count(), 3);
        // Index 1 is still the second member, so the extra entry does not shift the members.
        box->setCurrentIndex(1);
        QCOMPARE(editorValueForSave(box).toString(), QStringLiteral("女"));
        putEditorValue(box, QStringLiteral("其他"));
        // Still 3: the blank entry has been replaced by the new value, not joined by it. Otherwise
        // the list would grow with each registration shown.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("其他"));
        putEditorValue(box, QStringLiteral("男"));
        // A listed value needs no extra entry, so the count falls back to 2.
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->currentIndex(), 0);
    }

    void fieldListings() {
        // The region, year and running number of lease are left out, as is the registration number
        // of the data tables below.
        QCOMPARE(myTools::treeColumns(QStringLiteral("lease")),
                 (QStringList{"登记日期", "有效日起", "有效日止", "收费金额"}));
        QVERIFY(!myTools::treeColumns(QStringLiteral("leaseout")).contains("登记编号"));
        QCOMPARE(myTools::treeColumns(QStringLiteral("leaseout")).first(),
                 QStringLiteral("出方名称"));
        // The registration number comes once at the front, then the columns of leaseout, leasein
        // and leasehouse, and those of lease last.
        QCOMPARE(myTools::combinedFieldList(),
                 QStringLiteral("登记编号,出方名称,出方电话,出方性别,出方证件号码,出方住址,"
                                "承方名称,承方电话,承方性别,承方证件号码,承方户籍地址,承租人数,"
                                "房屋坐落,用途,房屋结构,建筑面积,房间数,月租金,产权证号,"
                                "登记日期,有效日起,有效日止,收费金额"));
    }
};

ZUNDAR_TEST_MAIN(tst_fieldEditors)
#include "tst_fieldEditors.moc"
