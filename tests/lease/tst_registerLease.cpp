/*
 * Operates the registration form as a user would, by keys and clicks, and compares the outcome
 * with the rows on the server. init() gives each test and data row a schema of its own and reads
 * the server's year; login() then opens a window with one form, which cleanup() destroys. Tests
 * that change a table's definition before login() test how the form is built, those that change it
 * afterwards test a form whose lists are out of date. The save tests take a snapshot() first and
 * compare it after a refused save, so a single leftover row, in the log too, is noticed.
 */
#include "leaseFixtures.h"
#include "registrationFixtures.h"
#include "testSupport.h"

#include "app/mainWindow.h"
#include "lease/frmRegisterLease.h"
#include "lease/leaseSaver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStatusBar>
#include <QThread>

#include <thread>

using namespace registrationFixtures;

namespace {
// The first six of a number's 15 digits; four for the year and five for the running number follow.
const QString kRegion = QStringLiteral("370102");
}

// The registration form: its controls by state, looking numbers up, and
// adding, amending and deleting registrations against the server.
class tst_registerLease : public QObject {
    Q_OBJECT

private:
    // Set from the server in init(), so it is valid only once that has run. Expected numbers and
    // dates are built from it.
    int m_year = 0;
    // Owns the window and through it the forms, so form pointers taken in a test become invalid
    // when it is reset or replaced.
    std::unique_ptr<mainWindow> m_window;

    // Builds the whole 15-digit number. number(1) and number(9) differ in the last digit only,
    // which typingLoadsAStoredNumber makes use of.
    QString number(int running, int yearOffset = 0) const {
        return leaseFixtures::number(kRegion, m_year + yearOffset, running);
    }

    // Assigning the window destroys an earlier one, together with the forms in it.
    frmRegisterLease *login() {
        m_window = testDb::loginAs();
        return openForm(m_window.get());
    }

    // Asks the window and not the application, whose focus widget is null while no window is
    // active. This way the focus checks work without activating the window.
    QWidget *focused() const { return m_window->focusWidget(); }

    // Clears the editor and types key by key, so the form reacts to each change as it does for a
    // user. After the last digit the number is whole and a stored registration is loaded, unless
    // the form is adding.
    static void typeNumber(frmRegisterLease *form, const QString &text) {
        form->numberEditor()->selectAll();
        QTest::keyClick(form->numberEditor(), Qt::Key_Backspace);
        QTest::keyClicks(form->numberEditor(), text);
    }

    // Callers use the result at once without checking it. The warning names the missing column
    // before a null pointer ends the test.
    static QLineEdit *line(frmRegisterLease *form, const QString &column) {
        auto *edit = fieldEditor<QLineEdit>(form, "line", column);
        if (!edit)
            qWarning("no text editor for %s", qPrintable(column));
        return edit;
    }
    static QComboBox *comb(frmRegisterLease *form, const QString &column) {
        return fieldEditor<QComboBox>(form, "comb", column);
    }
    static QSpinBox *spin(frmRegisterLease *form, const QString &column) {
        return fieldEditor<QSpinBox>(form, "spin", column);
    }

    // Fills the three text columns that the server requires, one in each data table. Tests for a
    // refused save call this first and then spoil a single column, so that only one thing can be
    // wrong.
    static void fillRequired(frmRegisterLease *form) {
        line(form, "出方名称")->setText(QStringLiteral("张三"));
        line(form, "承方名称")->setText(QStringLiteral("李四"));
        line(form, "房屋坐落")->setText(QStringLiteral("人民路1号"));
    }

    // A stored registration of this year with a value in most columns.
    QString storeFull(int running = 1) {
        const QString n = number(running);
        // The values differ from the presets of a new form: fee 200, the second choice instead of
        // the first, 3 tenants instead of 1. A form that failed to load them would therefore be
        // noticed.
        insertRegistration(n, QDate(m_year, 3, 5), QDate(m_year, 3, 6), QDate(m_year + 1, 3, 5),
                           200,
                           {{"出方名称", "张三"}, {"出方电话", "13800000000"}, {"出方性别", "女"}},
                           {{"承方名称", "李四"}, {"承方性别", "男"}, {"承租人数", 3}},
                           {{"房屋坐落", "人民路1号"}, {"用途", "商业"}, {"建筑面积", 80}});
        return n;
    }

    // Collects captions in the order of this table, so the expected lists have to follow the same
    // order. For the three data groups the group itself is asked, not its editors.
    static QStringList enabledControls(frmRegisterLease *form) {
        const QList<QPair<QString, QWidget *>> controls{
            {"增加", form->addButton()},
            {"修改", form->editButton()},
            {"删除", form->deleteButton()},
            {"确定", form->yesButton()},
            {"放弃", form->noButton()},
            {"打印", form->printButton()},
            {"退出", form->exitButton()},
            {"编号", form->numberEditor()},
            {"登记日期", form->registrationDateEditor()},
            {"有效日起", form->validFromEditor()},
            {"有效日止", form->validToEditor()},
            {"金额", form->feeEditor()},
            {"出租人", form->lessorGroup()},
            {"承租人", form->lesseeGroup()},
            {"房屋信息", form->houseGroup()}};
        QStringList names;
        for (const auto &c : controls)
            if (c.second->isEnabled())
                names << c.first;
        return names;
    }

private slots:
    void initTestCase() {
        // Removed before the region is set, so that settings from an earlier run cannot take part.
        testDb::removeSettingsFile();
        setRegion(kRegion);
    }

    // Runs before each data row as well. Tests count on starting without registrations, so that
    // the first proposed number is number(1).
    void init() {
        testDb::createSchema();
        myDialogs::clear();
        // Taken from the server's clock and not the local one, which may be in another year around
        // New Year.
        m_year = testDb::scalar(QStringLiteral("SELECT YEAR(CURDATE())")).toInt();
    }

    // The window goes before the next init() sets up the schema again, so no form of the last test
    // works on the new tables.
    void cleanup() { m_window.reset(); }

    void layoutAndPresets() {
        setDefaultFee(150);
        // Must precede login(), as the editors are created from the table's columns when the form
        // is built.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse ADD 备案日期 DATE"));
        frmRegisterLease *form = login();
        // Changed as soon as the form exists. The form has already taken 150, which is checked
        // further down, and no failing check can leave 150 behind as the default.
        setDefaultFee(120);
        QCOMPARE(form->windowTitle(), QStringLiteral("登记备案"));

        QStringList captions;
        // Read from the layout, so the order on screen is checked and not just the captions. Items
        // that are no buttons are skipped.
        QLayout *buttons = form->addButton()->parentWidget()->layout();
        for (int i = 0; i < buttons->count(); ++i)
            if (auto *b = qobject_cast<QPushButton *>(buttons->itemAt(i)->widget()))
                captions << b->text();
        QCOMPARE(captions, (QStringList{"增加(&A)", "修改(&M)", "删除(&D)", "确定(&Y)", "放弃(&N)",
                                        "打印(&P)", "退出(&E)"}));

        QLineEdit *numberEdit = form->numberEditor();
        QCOMPARE(numberEdit->styleSheet(),
                 QStringLiteral("QLineEdit { font: bold 14px; color: red }"));
        QCOMPARE(numberEdit->maximumWidth(), 130);
        // Letters, the blank and the hyphen are refused, which leaves 1234.
        QTest::keyClicks(numberEdit, QStringLiteral("12ab 3-4"));
        QCOMPARE(numberEdit->text(), QStringLiteral("1234"));
        // Fourteen more digits would make 18, and input stops at 15.
        QTest::keyClicks(numberEdit, QStringLiteral("56789012345678"));
        QCOMPARE(numberEdit->text(), QStringLiteral("123456789012345"));

        for (QDateEdit *d :
             {form->registrationDateEditor(), form->validFromEditor(), form->validToEditor()}) {
            QCOMPARE(d->displayFormat(), QStringLiteral("yyyy-MM-dd"));
            // Narrow (90 pixels), but never narrower than the whole date.
            QCOMPARE(d->maximumWidth(), qMax(90, d->sizeHint().width()));
            // Only the registration date opens a calendar.
            QCOMPARE(d->calendarPopup(), d == form->registrationDateEditor());
        }

        const QList<QGroupBox *> groups{form->lessorGroup(), form->lesseeGroup(), form->feeGroup(),
                                        form->houseGroup()};
        QStringList titles, names, styles;
        for (QGroupBox *g : groups) {
            titles << g->title();
            names << g->objectName();
            styles << g->styleSheet();
        }
        QCOMPARE(titles, (QStringList{"出租人", "承租人", "收费信息", "房屋信息"}));
        // The names are table names. The fee group has none, so it is not treated as a data group
        // and its editor is handled separately.
        QCOMPARE(names, (QStringList{"leaseout", "leasein", "", "leasehouse"}));
        QCOMPARE(styles, (QStringList{"QLabel { color: blue;}", "QLabel { color: blue;}", "",
                                      "QLabel { color: green;}"}));
        QCOMPARE(form->lessorGroup()->layout()->contentsMargins(), QMargins(20, 5, 10, 1));
        QCOMPARE(form->feeGroup()->layout()->contentsMargins(), QMargins(20, 5, 10, 1));
        QCOMPARE(form->houseGroup()->layout()->contentsMargins(), QMargins(20, 5, 10, 5));

        // The fee's minimum is 0, unlike the number editors of the data groups, which start at 1.
        QCOMPARE(form->feeEditor()->value(), 150);
        QCOMPARE(form->feeEditor()->minimum(), 0);
        QCOMPARE(form->feeEditor()->maximum(), 99999);
        QCOMPARE(form->feeEditor()->toolTip(),
                 QStringLiteral("可通过 菜单/设置维护/默认收费金额 进行默认设置"));

        // A date column has no editor anywhere in the form.
        for (QLabel *label : form->findChildren<QLabel *>())
            QVERIFY(!label->text().startsWith(QStringLiteral("备案日期")));
        QCOMPARE(line(form, "出方名称")->toolTip(), QStringLiteral("不允许空"));
        QCOMPARE(line(form, "出方电话")->toolTip(), QString());
        QCOMPARE(comb(form, "出方性别")->currentText(), QStringLiteral("男"));
        QCOMPARE(spin(form, "承租人数")->value(), 1);
    }

    // The setup is a comma-separated list of steps carried out on a new form, and the list names
    // the controls that must then be enabled.
    void controlsFollowState_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("enabled");
        const QStringList inputs{"登记日期", "有效日起", "有效日止", "金额",
                                 "出租人",   "承租人",   "房屋信息"};
        // Without a number there is nothing to amend or delete, so those two buttons are off.
        QTest::newRow("fresh") << "" << QStringList{"增加", "打印", "退出", "编号"};
        QTest::newRow("a number typed")
            << "type" << QStringList{"增加", "修改", "删除", "打印", "退出", "编号"};
        // The + is evaluated before the <<, so the two lists are joined before they enter the row.
        // The number stays editable while adding.
        QTest::newRow("adding") << "add" << QStringList{"确定", "放弃", "退出", "编号"} + inputs;
        // The number is locked here, since an amendment must not move to another registration.
        QTest::newRow("amending") << "edit" << QStringList{"确定", "放弃", "退出"} + inputs;
        // Deleting only needs a yes or no, so the inputs are off.
        QTest::newRow("deleting") << "delete" << QStringList{"确定", "放弃", "退出"};
        QTest::newRow("abandoned amendment")
            << "edit,abandon" << QStringList{"增加", "修改", "删除", "打印", "退出", "编号"};
        // Abandoning an addition clears the number, which switches amending and deleting off
        // again. After an abandoned amendment the number is still there.
        QTest::newRow("abandoned addition")
            << "add,abandon" << QStringList{"增加", "打印", "退出", "编号"};
    }
    void controlsFollowState() {
        QFETCH(QString, setup);
        QFETCH(QStringList, enabled);
        // Stored before the form opens, so that the edit and delete steps have a registration to
        // load.
        const QString stored = storeFull();
        frmRegisterLease *form = login();
        // Empty parts are skipped, so the empty setup of the first row means no steps at all.
        for (const QString &step : setup.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("type"))
                QTest::keyClicks(form->numberEditor(), QStringLiteral("3701"));
            else if (step == QLatin1String("add"))
                form->addButton()->click();
            else if (step == QLatin1String("abandon"))
                form->noButton()->click();
            else {
                // Amending and deleting demand a whole number, while the four digits of the "type"
                // step are enough to enable their buttons.
                typeNumber(form, stored);
                (step == QLatin1String("edit") ? form->editButton() : form->deleteButton())
                    ->click();
            }
        }
        QCOMPARE(enabledControls(form), enabled);
        // The fee group stays enabled in each state; what changes is its editor.
        QVERIFY(form->feeGroup()->isEnabled());
    }

    void typingLoadsAStoredNumber() {
        const QString stored = storeFull();
        const QString bare = number(2);
        insertRegistration(bare, QDate(m_year, 4, 1), QDate(m_year, 4, 2), QDate(m_year, 10, 1),
                           90);
        // Leaves a registration with three of its four rows, for the case of a missing house row
        // below.
        testDb::exec(QStringLiteral("DELETE FROM zundar.leasehouse WHERE 登记编号=?"), {bare});
        frmRegisterLease *form = login();

        QTest::keyClicks(form->numberEditor(), stored);
        QCOMPARE(form->state(), QStringLiteral("正常"));
        QCOMPARE(form->registrationDateEditor()->date(), QDate(m_year, 3, 5));
        QCOMPARE(form->validFromEditor()->date(), QDate(m_year, 3, 6));
        QCOMPARE(form->validToEditor()->date(), QDate(m_year + 1, 3, 5));
        // 200 can only come from the stored registration.
        QCOMPARE(form->feeEditor()->value(), 200);
        QCOMPARE(line(form, "出方名称")->text(), QStringLiteral("张三"));
        QCOMPARE(line(form, "出方电话")->text(), QStringLiteral("13800000000"));
        QCOMPARE(comb(form, "出方性别")->currentText(), QStringLiteral("女"));
        QCOMPARE(spin(form, "承租人数")->value(), 3);
        QCOMPARE(comb(form, "用途")->currentText(), QStringLiteral("商业"));
        QCOMPARE(spin(form, "建筑面积")->value(), 80);
        QVERIFY(form->editButton()->isEnabled());

        // A partial number, or a whole one that is not stored, leaves the
        // registration on screen.
        QTest::keyClick(form->numberEditor(), Qt::Key_Backspace);
        QCOMPARE(line(form, "出方名称")->text(), QStringLiteral("张三"));
        // The stored number ends in 1. Backspace leaves 14 digits, and the 9 makes it number(9),
        // which is whole but not stored.
        QTest::keyClicks(form->numberEditor(), QStringLiteral("9"));
        QCOMPARE(form->numberEditor()->text(), number(9));
        QCOMPARE(line(form, "出方名称")->text(), QStringLiteral("张三"));
        QCOMPARE(form->feeEditor()->value(), 200);
        // The buttons depend on the number editor not being empty, not on whether the number is
        // stored. changingAnUnknownNumber covers what a save then does.
        QVERIFY(form->editButton()->isEnabled());

        // A registration without a house row shows the house editors empty.
        typeNumber(form, bare);
        QCOMPARE(line(form, "出方名称")->text(), QStringLiteral("出租人002"));
        // Blank, not the address of the registration shown before. Old values left here would look
        // like part of this one.
        QCOMPARE(line(form, "房屋坐落")->text(), QString());
        QCOMPARE(form->feeEditor()->value(), 90);

        // While adding, typing looks nothing up.
        form->addButton()->click();
        // Starting an addition empties the text editors.
        QCOMPARE(line(form, "出方名称")->text(), QString());
        typeNumber(form, stored);
        QCOMPARE(line(form, "出方名称")->text(), QString());
        // Still the 90 of the registration shown before: the 200 of the number just typed was not
        // fetched.
        QCOMPARE(form->feeEditor()->value(), 90);
    }

    void openingOnANumberClosesTheOldestForm() {
        const QString stored = storeFull();
        m_window = testDb::loginAs();
        frmRegisterLease *first = openForm(m_window.get());
        frmRegisterLease *second = openForm(m_window.get());
        // Turns null when the form is deleted, so the test can ask about it without touching a
        // dead object.
        QPointer<frmRegisterLease> firstAlive(first);
        frmRegisterLease *opened = m_window->openRegistration(stored);
        // Closing a form deletes it later, from the event loop, which therefore has to run first.
        testDb::settle(10);
        QVERIFY(!firstAlive);
        QList<QWidget *> forms;
        for (QMdiSubWindow *w : m_window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            forms << w->widget();
        // Compared by identity in order of creation, because a count of two alone would not tell
        // which form had been closed.
        QCOMPARE(forms, (QList<QWidget *>{second, opened}));
        QCOMPARE(opened->numberEditor()->text(), stored);
        QCOMPARE(line(opened, "出方名称")->text(), QStringLiteral("张三"));
        QVERIFY(opened->editButton()->isEnabled());

        opened->exitButton()->click();
        testDb::settle(10);
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    }

    void addingStoresTheForm() {
        // The column has a default but no editor. The default takes effect only if the form's
        // insert leaves the column out instead of writing NULL.
        testDb::exec(
            QStringLiteral("ALTER TABLE zundar.leasehouse ADD 备案日期 DATE DEFAULT '2011-01-01'"));
        frmRegisterLease *form = login();
        form->addButton()->click();
        const QString n = number(1);
        // The schema holds no registrations, so the first proposal is 1.
        QCOMPARE(form->numberEditor()->text(), n);
        QCOMPARE(form->registrationDateEditor()->date(), m_window->loginDate());
        // A new registration is proposed as valid for the whole calendar year.
        QCOMPARE(form->validFromEditor()->date(), QDate(m_year, 1, 1));
        QCOMPARE(form->validToEditor()->date(), QDate(m_year, 12, 31));
        QCOMPARE(focused(), line(form, "出方名称"));

        // The blanks around the name must not reach the server, see the stored value below.
        line(form, "出方名称")->setText(QStringLiteral("  张三 "));
        // Only blanks are typed, and they must be stored as NULL.
        QTest::keyClicks(line(form, "出方电话"), QStringLiteral("   "));
        comb(form, "承方性别")->setCurrentIndex(1);
        line(form, "承方名称")->setText(QStringLiteral("李四"));
        line(form, "房屋坐落")->setText(QStringLiteral("人民路1号"));
        spin(form, "月租金")->setValue(1500);
        form->feeEditor()->setValue(180);
        // A start other than the proposed one, so that the stored date must have come from the
        // editor.
        form->validFromEditor()->setDate(QDate(m_year, 2, 1));
        form->yesButton()->click();

        QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("数据保存OK."));
        // The form goes back to the normal state and keeps the number, so the same registration
        // can be amended straight away, as is done below.
        QCOMPARE(form->state(), QStringLiteral("正常"));
        QCOMPARE(form->numberEditor()->text(), n);
        QVERIFY(form->editButton()->isEnabled());
        QCOMPARE(storedValue("lease", "登记日期", n).toDate(), m_window->loginDate());
        QCOMPARE(storedValue("lease", "有效日起", n).toDate(), QDate(m_year, 2, 1));
        QCOMPARE(storedValue("lease", "有效日止", n).toDate(), QDate(m_year, 12, 31));
        QCOMPARE(storedValue("lease", "收费金额", n).toInt(), 180);
        QCOMPARE(storedValue("leaseout", "出方名称", n).toString(), QStringLiteral("张三"));
        // Empty text editors store NULL; choice and number editors their value.
        QVERIFY(storedValue("leaseout", "出方电话", n).isNull());
        QVERIFY(storedValue("leaseout", "出方住址", n).isNull());
        QCOMPARE(storedValue("leaseout", "出方性别", n).toString(), QStringLiteral("男"));
        QCOMPARE(storedValue("leasein", "承方性别", n).toString(), QStringLiteral("女"));
        QCOMPARE(storedValue("leasein", "承租人数", n).toInt(), 1);
        QCOMPARE(storedValue("leasehouse", "月租金", n).toInt(), 1500);
        // Never touched, so the editor's starting value of 1 is stored.
        QCOMPARE(storedValue("leasehouse", "建筑面积", n).toInt(), 1);
        QCOMPARE(storedValue("leasehouse", "备案日期", n).toDate(), QDate(2011, 1, 1));
        QCOMPARE(logDescriptions().last(), QStringLiteral("增加") + n);
        QCOMPARE(
            testDb::scalar("SELECT 用户 FROM zundar.log ORDER BY 日期 DESC LIMIT 1").toString(),
            QStringLiteral("root"));

        // The column without an editor keeps its value when amended.
        testDb::exec(QStringLiteral("UPDATE zundar.leasehouse SET 备案日期='2013-05-05'"));
        form->editButton()->click();
        QCOMPARE(focused(), line(form, "出方名称"));
        line(form, "房屋坐落")->setText(QStringLiteral("人民路2号"));
        form->yesButton()->click();
        QCOMPARE(form->state(), QStringLiteral("正常"));
        QCOMPARE(storedValue("leasehouse", "房屋坐落", n).toString(), QStringLiteral("人民路2号"));
        QCOMPARE(storedValue("leasehouse", "备案日期", n).toDate(), QDate(2013, 5, 5));
    }

    // Enter walks the form like Tab: lessor fields, then the lessee's.
    void enterMovesToTheNextField() {
        frmRegisterLease *form = login();
        // Real key events need an active window, since QApplication::focusWidget() is null without
        // one.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        form->addButton()->click();
        // Starts with the second field because the addition has put the focus in the first. The
        // last step leaves the lessor's group for the lessee's.
        const QList<QWidget *> expected{line(form, "出方电话"), comb(form, "出方性别"),
                                        line(form, "出方证件号码"), line(form, "出方住址"),
                                        line(form, "承方名称")};
        for (QWidget *next : expected) {
            // The key goes to whichever widget has the focus, so one wrong step makes the
            // following ones fail too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            testDb::settle(10);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void amendingWritesEveryTable() {
        const QString n = storeFull();
        // Takes the lessee's row away, so that the amendment's update of this table matches
        // nothing.
        testDb::exec(QStringLiteral("DELETE FROM zundar.leasein WHERE 登记编号=?"), {n});
        frmRegisterLease *form = login();
        form->openOnNumber(n);
        form->editButton()->click();
        QCOMPARE(form->state(), QStringLiteral("修改"));
        QVERIFY(!form->numberEditor()->isEnabled());
        form->registrationDateEditor()->setDate(QDate(m_year, 3, 9));
        // The new dates, the 0 fee and the cleared phone cover values that differ in kind from the
        // stored ones, including one that must become NULL.
        form->validToEditor()->setDate(QDate(m_year + 2, 1, 1));
        form->feeEditor()->setValue(0);
        line(form, "出方电话")->clear();
        comb(form, "出方性别")->setCurrentText(QStringLiteral("男"));
        // Typed into the group whose row is missing. The save still reports success, and the text
        // is stored nowhere.
        line(form, "承方名称")->setText(QStringLiteral("王五"));
        spin(form, "建筑面积")->setValue(95);
        form->yesButton()->click();

        QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
        QCOMPARE(form->state(), QStringLiteral("正常"));
        QCOMPARE(storedValue("lease", "登记日期", n).toDate(), QDate(m_year, 3, 9));
        QCOMPARE(storedValue("lease", "有效日止", n).toDate(), QDate(m_year + 2, 1, 1));
        QCOMPARE(storedValue("lease", "收费金额", n).toInt(), 0);
        QVERIFY(storedValue("leaseout", "出方电话", n).isNull());
        QCOMPARE(storedValue("leaseout", "出方性别", n).toString(), QStringLiteral("男"));
        QCOMPARE(storedValue("leasehouse", "建筑面积", n).toInt(), 95);
        // A missing data row is not created by an amendment.
        QCOMPARE(rowsOf("leasein", n), 0);
        QCOMPARE(logDescriptions().last(), QStringLiteral("修改") + n);
    }

    void deletingRemovesAllFourRows() {
        const QString n = storeFull();
        // A second registration, which must keep its four rows. A delete with too wide a condition
        // would take it as well.
        const QString other = storeFull(2);
        frmRegisterLease *form = login();
        typeNumber(form, n);
        form->deleteButton()->click();
        QCOMPARE(form->state(), QStringLiteral("删除"));
        form->yesButton()->click();

        QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
        for (const QString &table : QStringList{"lease", "leaseout", "leasein", "leasehouse"}) {
            QCOMPARE(rowsOf(table, n), 0);
            QCOMPARE(rowsOf(table, other), 1);
        }
        QCOMPARE(logDescriptions().last(), QStringLiteral("删除") + n);
        QCOMPARE(form->state(), QStringLiteral("正常"));
        // The number stays while the other inputs return to the presets of a new form. Since the
        // editor is not empty, the amend and delete buttons stay enabled although the registration
        // is gone.
        QCOMPARE(form->numberEditor()->text(), n);
        QCOMPARE(line(form, "出方名称")->text(), QString());
        QCOMPARE(line(form, "房屋坐落")->text(), QString());
        QCOMPARE(form->registrationDateEditor()->date(), m_window->loginDate());
        QCOMPARE(form->validFromEditor()->date(), QDate(m_year, 1, 1));
        QCOMPARE(form->validToEditor()->date(), QDate(m_year, 12, 31));
        QVERIFY(form->editButton()->isEnabled());
        QVERIFY(form->deleteButton()->isEnabled());
    }

    // A registration whose choice value is NULL, or a member the form's
    // list lacks (added after the form was built), keeps it through an
    // amendment that leaves the editor alone.
    void untouchedChoiceValuesSurvive() {
        const QString n = storeFull();
        // Set before the form loads the number, so it is shown as blank.
        testDb::exec(QStringLiteral("UPDATE zundar.leaseout SET 出方性别=NULL"));
        frmRegisterLease *form = login();
        // Has to come after login(), so that the form's list was built without the new member.
        testDb::exec(QStringLiteral("ALTER TABLE zundar.leasehouse MODIFY 用途 "
                                    "ENUM('住宅','商业','办公','仓储','其他','厂房')"));
        testDb::exec(QStringLiteral("UPDATE zundar.leasehouse SET 用途='厂房'"));

        typeNumber(form, n);
        QCOMPARE(comb(form, "出方性别")->currentText(), QString());
        QCOMPARE(comb(form, "用途")->currentText(), QStringLiteral("厂房"));
        // Only the name is changed in this amendment. The two choice editors are still written,
        // and must write back what they were given.
        form->editButton()->click();
        line(form, "出方名称")->setText(QStringLiteral("张三丰"));
        form->yesButton()->click();
        QVERIFY2(myDialogs::shown().isEmpty(), qPrintable(myDialogs::lastDialog().text));
        QCOMPARE(storedValue("leaseout", "出方名称", n).toString(), QStringLiteral("张三丰"));
        QVERIFY(storedValue("leaseout", "出方性别", n).isNull());
        QCOMPARE(storedValue("leasehouse", "用途", n).toString(), QStringLiteral("厂房"));
        // A listed value in the same save shows that ordinary choices are unaffected.
        QCOMPARE(storedValue("leasein", "承方性别", n).toString(), QStringLiteral("男"));

        // The listed members stay selectable.
        form->editButton()->click();
        // Selecting a member replaces the blank and the unlisted value, and both changes must be
        // stored.
        comb(form, "出方性别")->setCurrentText(QStringLiteral("女"));
        comb(form, "用途")->setCurrentText(QStringLiteral("住宅"));
        form->yesButton()->click();
        QCOMPARE(storedValue("leaseout", "出方性别", n).toString(), QStringLiteral("女"));
        QCOMPARE(storedValue("leasehouse", "用途", n).toString(), QStringLiteral("住宅"));
    }

    // A required column left empty: the column's message, nothing written,
    // whichever of the statements fails.
    void requiredTextLeftEmpty_data() {
        // The rows are named after the position of the failing insert; lease is the first. The
        // later it fails, the more inserts have to be undone.
        QTest::addColumn<QString>("column");
        QTest::newRow("lessor, second statement") << "出方名称";
        QTest::newRow("lessee, third statement") << "承方名称";
        QTest::newRow("house, fourth statement") << "房屋坐落";
    }
    void requiredTextLeftEmpty() {
        QFETCH(QString, column);
        frmRegisterLease *form = login();
        // Taken before the addition, so any row the refused save leaves behind shows up as a
        // difference.
        const QStringList before = snapshot();
        form->addButton()->click();
        fillRequired(form);
        // Overwrites one of the required values with blanks. They are saved as NULL, and the
        // server refuses the row.
        line(form, column)->setText(QStringLiteral("   "));
        form->yesButton()->click();
        QCOMPARE(myDialogs::beepCount(), 1);
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("critical"));
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("错误"));
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("“") + column + QStringLiteral("”不允许空，请修正后保存。"));
        QCOMPARE(snapshot(), before);
        // The lease row is inserted first and was accepted, so it is missing only if the whole
        // save was undone.
        QCOMPARE(rowsOf("lease", form->numberEditor()->text()), 0);
        // The form stays in the adding state, so the user can fill in the column and save again.
        QCOMPARE(form->state(), QStringLiteral("增加"));
        QVERIFY(form->yesButton()->isEnabled());
    }

    // A statement refused by the server at any point leaves none of the
    // save's rows behind, the log row included.
    void failedStatementUndoesTheSave_data() {
        // The state is the form's own name for what it is doing, and the event is the statement
        // that the trigger refuses.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("event");
        QTest::newRow("adding") << "增加"
                                << "INSERT";
        QTest::newRow("amending") << "修改"
                                  << "UPDATE";
        QTest::newRow("deleting") << "删除"
                                  << "DELETE";
    }
    void failedStatementUndoesTheSave() {
        QFETCH(QString, state);
        QFETCH(QString, event);
        // Needed in the amending and deleting rows: the trigger fires per row, so without a
        // lessee's row there would be nothing to refuse.
        const QString n = storeFull();
        // Refuses the chosen kind of statement on leasein. When adding, lease and leaseout have
        // been written by then, so there is something to undo.
        testDb::exec(QStringLiteral("CREATE TRIGGER zundar.refuse BEFORE %1 ON zundar.leasein "
                                    "FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                    "SET MESSAGE_TEXT='leasein refused'")
                         .arg(event));
        frmRegisterLease *form = login();
        typeNumber(form, n);
        // Taken after the trigger exists and before the save.
        const QStringList before = snapshot();
        if (state == QStringLiteral("增加")) {
            // The form now proposes a new number, so the trigger is the only reason for the save
            // to fail.
            form->addButton()->click();
            fillRequired(form);
        } else if (state == QStringLiteral("修改")) {
            form->editButton()->click();
            form->feeEditor()->setValue(1);
            line(form, "出方名称")->setText(QStringLiteral("改名"));
        } else {
            form->deleteButton()->click();
        }
        form->yesButton()->click();
        // Only the start is compared, as the driver adds text of its own after the server's
        // message.
        QVERIFY(myDialogs::lastDialog().text.startsWith(QStringLiteral("leasein refused")));
        QCOMPARE(myDialogs::lastDialog().title, QStringLiteral("错误"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(form->state(), state);
        // The session is back in autocommit: a later save commits.
        form->noButton()->click();
        // Without the trigger the same form and connection must be able to save. If the
        // transaction were still open, the fee would not be visible to the other connection that
        // reads it back.
        testDb::exec(QStringLiteral("DROP TRIGGER zundar.refuse"));
        typeNumber(form, n);
        form->editButton()->click();
        form->feeEditor()->setValue(7);
        form->yesButton()->click();
        QCOMPARE(storedValue("lease", "收费金额", n).toInt(), 7);
    }

    void outOfRangeNumber() {
        // SMALLINT ends at 32767, while the editor accepts up to 999999999. So 40000 can be
        // entered, and it is the server that refuses it.
        testDb::exec(
            QStringLiteral("ALTER TABLE zundar.leasehouse MODIFY 房间数 SMALLINT DEFAULT 1"));
        frmRegisterLease *form = login();
        const QStringList before = snapshot();
        form->addButton()->click();
        fillRequired(form);
        spin(form, "房间数")->setValue(40000);
        form->yesButton()->click();
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("“房间数”超出允许范围，请修正后保存。"));
        // As with a missing value, nothing of the save may remain.
        QCOMPARE(snapshot(), before);
        QCOMPARE(form->state(), QStringLiteral("增加"));
    }

    void sameNumberTwice() {
        frmRegisterLease *form = login();
        form->addButton()->click();
        const QString n = form->numberEditor()->text();
        fillRequired(form);
        form->yesButton()->click();
        QCOMPARE(rowsOf("lease", n), 1);
        const QStringList before = snapshot();

        form->addButton()->click();
        // The proposal moves on to 2, and the number already used is then typed over it by hand.
        QCOMPARE(form->numberEditor()->text(), number(2));
        typeNumber(form, n);
        fillRequired(form);
        // A different name, so that overwriting the first registration would show in the snapshot.
        line(form, "出方名称")->setText(QStringLiteral("另一人"));
        form->yesButton()->click();
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("critical"));
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("已有此登记编号，请修正后再试保存。"));
        // The focus returns to the number, the one input that has to be corrected.
        QCOMPARE(focused(), form->numberEditor());
        QCOMPARE(snapshot(), before);
        QCOMPARE(form->state(), QStringLiteral("增加"));
    }

    // Another workstation registers the proposed number between the
    // proposal and the save: its registration wins, this form gets the
    // duplicate message and writes nothing, and the next proposal moves on.
    void competingWorkstations() {
        frmRegisterLease *form = login();
        // The number is proposed here and saved much later; proposing it reserves nothing on the
        // server.
        form->addButton()->click();
        const QString n = form->numberEditor()->text();
        fillRequired(form);

        // The transaction makes the other registration appear in one step, as a save from another
        // form would.
        testDb::exec(QStringLiteral("START TRANSACTION"));
        // lease keeps the number in three columns, split after the sixth and the tenth digit; the
        // data tables hold it in one piece.
        testDb::exec(
            QStringLiteral(
                "INSERT INTO zundar.lease (地区,年度,编号,登记日期) VALUES (?,?,?,CURDATE())"),
            {n.left(6), n.mid(6, 4), n.mid(10)});
        testDb::exec(
            QStringLiteral("INSERT INTO zundar.leaseout (登记编号,出方名称) VALUES (?,'别处')"),
            {n});
        testDb::exec(
            QStringLiteral("INSERT INTO zundar.log (日期,用户,描述) VALUES (NOW(),'别处',?)"),
            {QStringLiteral("增加") + n});
        testDb::exec(QStringLiteral("COMMIT"));
        // The baseline includes the competitor's rows, which must remain as they are.
        const QStringList competitor = snapshot();

        form->yesButton()->click();
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("已有此登记编号，请修正后再试保存。"));
        QCOMPARE(snapshot(), competitor);
        QCOMPARE(storedValue("leaseout", "出方名称", n).toString(), QStringLiteral("别处"));
        // The competitor wrote no lessee's row, so one found here would come from the refused
        // save.
        QCOMPARE(rowsOf("leasein", n), 0);

        form->noButton()->click();
        // A new addition asks for a fresh proposal. Abandoning first is needed, because the add
        // button is off while adding.
        form->addButton()->click();
        QCOMPARE(form->numberEditor()->text(), number(2));
        fillRequired(form);
        form->yesButton()->click();
        QCOMPARE(rowsOf("leasein", number(2)), 1);

        // Two forms proposing the same number: the first to save wins.
        frmRegisterLease *a = openForm(m_window.get());
        frmRegisterLease *b = openForm(m_window.get());
        // Both proposals are made before either form saves. Numbers 1 and 2 are taken, so both get
        // 3.
        a->addButton()->click();
        b->addButton()->click();
        QCOMPARE(a->numberEditor()->text(), number(3));
        QCOMPARE(b->numberEditor()->text(), number(3));
        fillRequired(a);
        fillRequired(b);
        // Makes the two registrations distinguishable, so the last check shows whose name was
        // stored.
        line(b, "出方名称")->setText(QStringLiteral("后来者"));
        a->yesButton()->click();
        const QStringList afterFirst = snapshot();
        // Clears the record, so that the dialog checked next must come from the second form.
        myDialogs::clear();
        b->yesButton()->click();
        QCOMPARE(myDialogs::lastDialog().text,
                 QStringLiteral("已有此登记编号，请修正后再试保存。"));
        QCOMPARE(snapshot(), afterFirst);
        QCOMPARE(storedValue("leaseout", "出方名称", number(3)).toString(), QStringLiteral("张三"));
    }

    // The server rolls the whole transaction back when it picks this save
    // as a deadlock victim; the statements after the failure must not then
    // commit one by one.
    void deadlockVictimLeavesNothing() {
        // A table the form never uses, to which the other transaction adds rows just to gain
        // weight.
        testDb::exec(QStringLiteral("CREATE TABLE zundar.ballast (n INT) ENGINE=InnoDB"));
        frmRegisterLease *form = login();
        // Applies to the form's connection. The wait for the lock must outlast the other thread's
        // pause of half a second, or the save would end with a timeout and not a deadlock.
        QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("SET innodb_lock_wait_timeout=10"));
        form->addButton()->click();
        const QString n = form->numberEditor()->text();
        fillRequired(form);
        const QStringList before = snapshot();

        // Lets the form save only once the other transaction holds its lock.
        QSemaphore ready;
        std::thread other([&] {
            {
                // A Qt database connection may only be used in the thread that created it, so this
                // thread opens one of its own. The enclosing block destroys the connection object
                // and the query before removeDatabase, which expects the connection to be out of
                // use.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), "other");
                db.setHostName(QStringLiteral("localhost"));
                db.setUserName(QStringLiteral("root"));
                db.setPassword(testDb::rootPassword());
                db.setDatabaseName(QStringLiteral("zundar"));
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("START TRANSACTION"));
                // Many changed rows make this transaction the heavier one,
                // so that the server rolls the form's back.
                q.exec(QStringLiteral("INSERT INTO ballast SELECT seq FROM seq_1_to_500"));
                // Holds the form's number in leasein without committing. The form's insert there
                // has to wait for it.
                q.prepare(QStringLiteral("INSERT INTO leasein (登记编号,承方名称) VALUES (?,'x')"));
                q.addBindValue(n);
                q.exec();
                // Released after the insert, so the form cannot get to the lessee's row first.
                ready.release();
                QThread::msleep(500); // the form now waits for that row
                // Closes the circle: the form has inserted this lease row and waits for leasein,
                // while this transaction holds leasein and now waits for lease. The server ends
                // that by rolling one of them back.
                q.prepare(QStringLiteral(
                    "INSERT INTO lease (地区,年度,编号,登记日期) VALUES (?,?,?,CURDATE())"));
                q.addBindValue(n.left(6));
                q.addBindValue(n.mid(6, 4));
                q.addBindValue(n.mid(10));
                q.exec();
                // Removes the other side's rows too, so the snapshot can be compared with the
                // state before.
                q.exec(QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        ready.acquire();
        // Blocks this thread until the server has chosen, which is why the other side needs a
        // thread of its own.
        form->yesButton()->click();
        // Joined before the first check, because a failing check returns and a std::thread
        // destroyed while joinable ends the program. It also makes sure that the rollback is done.
        other.join();

        QVERIFY2(myDialogs::lastDialog().text.startsWith(QStringLiteral("Deadlock")),
                 qPrintable(myDialogs::lastDialog().text));
        // Nothing of the save may exist, neither from before the failure nor from statements sent
        // after it.
        QCOMPARE(snapshot(), before);
        QCOMPARE(form->state(), QStringLiteral("增加"));
    }

    // Amending or deleting a number that has no registration writes
    // nothing and says so instead of reporting success.
    void changingAnUnknownNumber_data() {
        QTest::addColumn<bool>("amend");
        QTest::newRow("amend") << true;
        QTest::newRow("delete") << false;
    }
    void changingAnUnknownNumber() {
        QFETCH(bool, amend);
        storeFull();
        frmRegisterLease *form = login();
        // Loads the stored registration first. Typing number(5) afterwards leaves its data on
        // screen, so the form looks filled although the number is unknown.
        typeNumber(form, number(1));
        typeNumber(form, number(5));
        const QStringList before = snapshot();
        (amend ? form->editButton() : form->deleteButton())->click();
        form->yesButton()->click();
        // A warning and not an error: the server refuses nothing, the statements simply match no
        // row.
        QCOMPARE(myDialogs::lastDialog().kind, QStringLiteral("warning"));
        QCOMPARE(myDialogs::lastDialog().text, QStringLiteral("没有此登记编号的登记，请检查"));
        QCOMPARE(snapshot(), before);
        // The message of a successful save must not appear.
        QVERIFY(m_window->statusBar()->currentMessage().isEmpty());
    }

    void amendOrDeleteNeedsAWholeNumber_data() {
        QTest::addColumn<bool>("amend");
        QTest::newRow("amend") << true;
        QTest::newRow("delete") << false;
    }
    void amendOrDeleteNeedsAWholeNumber() {
        QFETCH(bool, amend);
        frmRegisterLease *form = login();
        // One digit short: enough to enable the buttons, not enough to name a registration.
        QTest::keyClicks(form->numberEditor(), number(1).left(14));
        // Moves the focus away, so that finding it in the number editor below proves that the form
        // put it there.
        form->addButton()->setFocus();
        (amend ? form->editButton() : form->deleteButton())->click();
        // The form does not enter the amending or deleting state at all, so there is nothing to
        // abandon.
        QCOMPARE(form->state(), QStringLiteral("正常"));
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("当前登记编号错误!"));
        QCOMPARE(myDialogs::beepCount(), 1);
        QCOMPARE(focused(), form->numberEditor());
    }

    void abandoning() {
        const QString n = storeFull();
        frmRegisterLease *form = login();
        form->addButton()->click();
        QVERIFY(!form->numberEditor()->text().isEmpty());
        form->noButton()->click();
        QCOMPARE(form->state(), QStringLiteral("正常"));
        // The proposed number is cleared, and with it the reason to offer amending.
        QCOMPARE(form->numberEditor()->text(), QString());
        QVERIFY(!form->editButton()->isEnabled());

        // Abandoning an amendment keeps what was typed; nothing is reloaded.
        typeNumber(form, n);
        form->editButton()->click();
        line(form, "出方名称")->setText(QStringLiteral("未保存"));
        form->noButton()->click();
        QCOMPARE(form->state(), QStringLiteral("正常"));
        // The unsaved name stays on screen although the server still has the old one, as the last
        // check of this part shows.
        QCOMPARE(line(form, "出方名称")->text(), QStringLiteral("未保存"));
        QCOMPARE(form->numberEditor()->text(), n);
        QCOMPARE(storedValue("leaseout", "出方名称", n).toString(), QStringLiteral("张三"));

        // Adding keeps the fee and the choice and number editors shown.
        form->addButton()->click();
        // Values of the registration shown before are carried into the new one, except for the
        // text editors, which are emptied.
        QCOMPARE(form->feeEditor()->value(), 200);
        QCOMPARE(comb(form, "出方性别")->currentText(), QStringLiteral("女"));
        QCOMPARE(spin(form, "承租人数")->text(), QStringLiteral("3"));
        QCOMPARE(form->feeEditor()->text(), QStringLiteral("200"));
        QCOMPARE(line(form, "出方名称")->text(), QString());
    }

    // Each row has an error text, the message made from it, and whether it counts as a duplicate
    // number. No server is involved.
    void saveErrorMessages_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("duplicate");
        // The column name is taken from between the quotes and the driver's addition is dropped.
        QTest::newRow("null")
            << "Column '出方名称' cannot be null QMYSQL3: Unable to execute statement"
            << "“出方名称”不允许空，请修正后保存。" << false;
        QTest::newRow("range") << "Out of range value for column '房间数' at row 1 QMYSQL3: x"
                               << "“房间数”超出允许范围，请修正后保存。" << false;
        // The duplicate message does not repeat the entry, whose form with hyphens differs from
        // the number the user sees.
        QTest::newRow("duplicate") << "Duplicate entry '370102-2026-1' for key 'PRIMARY' QMYSQL3: x"
                                   << "已有此登记编号，请修正后再试保存。" << true;
        // A text that does not match a known pattern exactly is passed on unchanged, so no error
        // is lost.
        QTest::newRow("letter case counts") << "Column 'a' Cannot Be Null"
                                            << "Column 'a' Cannot Be Null" << false;
        // Here the words appear further back, so neither the message nor the flag may change.
        QTest::newRow("duplicate only at the start") << "x Duplicate entry '1'"
                                                     << "x Duplicate entry '1'" << false;
        QTest::newRow("other") << "Lost connection to server"
                               << "Lost connection to server" << false;
    }
    void saveErrorMessages() {
        QFETCH(QString, error);
        QFETCH(QString, message);
        QFETCH(bool, duplicate);
        // Starts with the opposite of the expected value. The function therefore has to set the
        // flag in both cases and cannot pass by leaving it alone.
        bool isDuplicate = !duplicate;
        QCOMPARE(leaseSaveErrorMessage(error, &isDuplicate), message);
        QCOMPARE(isDuplicate, duplicate);
    }
};

ZUNDAR_TEST_MAIN(tst_registerLease)
#include "tst_registerLease.moc"
