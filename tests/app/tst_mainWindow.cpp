/*
 * Drives a mainWindow from the outside and checks what an operator would see: captions, actions,
 * shortcuts, focus, dialogs and sub-windows. Each test that needs a window builds its own, after
 * init() has removed the settings file and cleared the dialog record, so the built-in defaults
 * apply. Dialogs are answered by queueing a reply with myDialogs::pushReply() before the slot runs
 * and reading myDialogs::lastDialog() afterwards. The rights are tested by setting a level
 * directly; aboutBox() is the one test here that creates the schema and logs in.
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

// The main window before and around a login: menus, actions by level, the
// Enter key, the small dialogs and the help viewer.
class tst_mainWindow : public QObject {
    Q_OBJECT

private:
    // Keeps the order of menuActions(), which is the menu order and not the order of the expected
    // groups in actionsByLevel_data().
    static QStringList enabledActions(mainWindow &window) {
        QStringList names;
        for (QAction *a : window.menuActions())
            if (a->isEnabled())
                names << a->text();
        return names;
    }

    // Takes the title of the form inside each sub-window. CreationOrder keeps the list stable
    // whichever sub-window is active, so tests can compare it with a fixed sequence.
    static QStringList subWindowTitles(mainWindow &window) {
        QStringList titles;
        for (QMdiSubWindow *w : window.mdiArea()->subWindowList(QMdiArea::CreationOrder))
            titles << w->widget()->windowTitle();
        return titles;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() {
        testDb::removeSettingsFile();
        myDialogs::clear();
    }

    void menusToolbarAndStatusBar() {
        mainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("ZUNDAR"));
        QStringList menus;
        for (QAction *a : window.menuBar()->actions())
            menus << a->text();
        // The whole list is compared, so a menu that is added, removed or moved fails here as well
        // as a renamed one.
        QCOMPARE(menus, (QStringList{"业务管理(&1)", "数据管理(&2)", "日志管理(&3)", "设置维护(&4)",
                                     "帮助(&5)"}));
        QStringList actions;
        for (QAction *a : window.menuActions())
            actions << a->text();
        QCOMPARE(actions, (QStringList{"登记备案", "浏览查询", "搜索查询", "退    出",
                                       "备份业务数据", "恢复业务数据", "清理业务数据", "浏览日志",
                                       "清理所有日志", "操作员修改密码", "操作员管理",
                                       "数据字段维护", "选择项目维护", "默认收费金额", "打印控制",
                                       "配置服务器", "设置背景图片", "帮助说明", "关于ZUNDAR"}));
        // Actions are looked up by their menu text, and the blanks inside 退    出 are part of that
        // text.
        QCOMPARE(window.findAction("登记备案")->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(window.findAction("退    出")->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(window.findAction("恢复业务数据")->shortcut(), QKeySequence("Ctrl+R"));
        QCOMPARE(window.findAction("帮助说明")->shortcut(), QKeySequence(Qt::Key_F1));
        // Five actions have no icon and are exempt. The others must yield a 16 pixel pixmap; on
        // failure the message gives the action's text. A new action without an icon has to join
        // this list.
        for (QAction *a : window.menuActions())
            if (a->text() != "浏览日志" && a->text() != "数据字段维护" &&
                a->text() != "选择项目维护" && a->text() != "默认收费金额" &&
                a->text() != "配置服务器")
                QVERIFY2(!a->icon().pixmap(16).isNull(), qPrintable(a->text()));
        QVERIFY(!window.windowIcon().pixmap(16).isNull());

        QCOMPARE(window.toolBar()->windowTitle(), QStringLiteral("工具栏"));
        QStringList tools;
        // Separators are written as "|" so that their places are compared too; the list ends with
        // one.
        for (QAction *a : window.toolBar()->actions())
            tools << (a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(tools, (QStringList{"登记备案", "浏览查询", "搜索查询", "|", "备份业务数据",
                                     "恢复业务数据", "|"}));

        QCOMPARE(window.statusCaption()->text(), QStringLiteral(" 状态："));
        // Before a login the date field shows the yyyy-MM-dd pattern with blanks for digits: four,
        // two and two.
        QCOMPARE(window.dateField()->text(), QStringLiteral("    -  -  "));
        QCOMPARE(window.operatorField()->text(), QStringLiteral("操作员："));
        // This caption changes at login: tst_login expects 权限： followed by the level's name in the
        // same field.
        QCOMPARE(window.levelField()->text(), QStringLiteral("级别："));
        QCOMPARE(window.statusText()->indent(), 3);
        // The login form is the first and only sub-window.
        QCOMPARE(subWindowTitles(window), QStringList{QStringLiteral("操作员登录")});
    }

    // A smaller number means more rights, and 10 means that nobody is logged in. The groups add
    // up: 4 actions at level 10, 4 + 3 = 7 at level 3, 7 + 6 = 13 at level 2, and the full 19 at
    // levels 1 and 0. A new action must be added to "all" and to the lowest group that may use it.
    void actionsByLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("enabled");
        const QStringList always{"退    出", "设置背景图片", "帮助说明", "关于ZUNDAR"};
        const QStringList browse = QStringList{"浏览查询", "搜索查询", "操作员修改密码"};
        const QStringList operate = QStringList{"登记备案", "备份业务数据", "恢复业务数据",
                                                "浏览日志", "选择项目维护", "打印控制"};
        const QStringList all{"登记备案",     "浏览查询",       "搜索查询",     "退    出",
                              "备份业务数据", "恢复业务数据",   "清理业务数据", "浏览日志",
                              "清理所有日志", "操作员修改密码", "操作员管理",   "数据字段维护",
                              "选择项目维护", "默认收费金额",   "打印控制",     "配置服务器",
                              "设置背景图片", "帮助说明",       "关于ZUNDAR"};
        QTest::newRow("nobody") << 10 << always;
        QTest::newRow("浏览") << 3 << always + browse;
        QTest::newRow("操作") << 2 << always + browse + operate;
        QTest::newRow("主管") << 1 << all;
        QTest::newRow("超级用户") << 0 << all;
    }

    void actionsByLevel() {
        QFETCH(int, level);
        QFETCH(QStringList, enabled);
        mainWindow window;
        // Setting the level by hand replaces a login, so these rows need no database. The enabled
        // states are read after updateActions().
        window.setLevel(level);
        window.updateActions();
        QStringList actual = enabledActions(window);
        // The expected lists are joined group by group and not in menu order, so both sides are
        // sorted before the comparison.
        actual.sort();
        enabled.sort();
        QCOMPARE(actual, enabled);
    }

    void shortcutsBeforeLogin() {
        mainWindow window;
        window.show();
        // Qt delivers shortcuts to the active window, so the test activates it and waits before
        // sending keys.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // F2 belongs to 登记备案, which is disabled at level 10, so no form may open. The F1 step
        // below proves that shortcuts do arrive, so the unchanged list here is not just a lack of
        // focus.
        QTest::keyClick(&window, Qt::Key_F2);
        QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(subWindowTitles(window), QStringList{QStringLiteral("操作员登录")});
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(subWindowTitles(window), (QStringList{"操作员登录", "帮助说明"}));
    }

    void enterMovesToTheNextField() {
        mainWindow window;
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        // Qt's default tab order follows the order in which the fields are created, so first,
        // second, notes, third is also the order in which Enter should walk.
        auto *first = new QLineEdit(form);
        auto *second = new QLineEdit(form);
        auto *notes = new QPlainTextEdit(form);
        auto *third = new QLineEdit(form);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(notes);
        layout->addWidget(third);
        window.addForm(form);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        first->setFocus();
        // QTRY_VERIFY polls, because the focus may change only once the event loop has run.
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(second->hasFocus());
        // The keypad's Enter has a key code of its own, different from Key_Return, so both are
        // tried.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(notes->hasFocus());
        // A multi-line editor uses Enter itself.
        QTest::keyClicks(notes, "ab");
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "cd");
        // A focus move could arrive late, so the test waits a moment before it states that the
        // focus stayed.
        testDb::settle(50);
        QVERIFY(notes->hasFocus());
        QCOMPARE(notes->toPlainText(), QStringLiteral("ab\ncd"));
        // Other keys are left alone.
        QTest::keyClicks(first, "x");
        QCOMPARE(first->text(), QStringLiteral("x"));
    }

    void defaultFeeDialog() {
        mainWindow window;
        // The reply must be queued first, because slotSetPrice() shows the dialog and uses its
        // answer before it returns.
        myDialogs::pushReply(150);
        window.slotSetPrice();
        const myDialogRecord shown = myDialogs::lastDialog();
        QCOMPARE(shown.kind, QStringLiteral("getInt"));
        QCOMPARE(shown.title, QStringLiteral("对话框"));
        QCOMPARE(shown.text, QStringLiteral("请输入默认收费金额（单位：元）　　"));
        // 120 is the starting value while no price is stored, which holds here because init()
        // removed the file.
        QCOMPARE(shown.details.value("value").toInt(), 120);
        QCOMPARE(shown.details.value("min").toInt(), 1);
        QCOMPARE(shown.details.value("max").toInt(), 99999);
        QCOMPARE(shown.details.value("step").toInt(), 1);
        QCOMPARE(appSettings()->value("ZUNDAR/Price").toInt(), 150);

        // The next dialog starts from the stored value; Cancel keeps it.
        myDialogs::pushReply(QVariant());
        window.slotSetPrice();
        QCOMPARE(myDialogs::lastDialog().details.value("value").toInt(), 150);
        QCOMPARE(appSettings()->value("ZUNDAR/Price").toInt(), 150);
    }

    void helpViewerShowsReadme() {
        mainWindow window;
        // Called twice to show that a second request opens a second viewer and does not reuse the
        // first.
        window.slotHelp();
        window.slotHelp();
        QCOMPARE(subWindowTitles(window), (QStringList{"操作员登录", "帮助说明", "帮助说明"}));
        // In creation order the last sub-window is the viewer opened most recently.
        QMdiSubWindow *sub = window.mdiArea()->subWindowList(QMdiArea::CreationOrder).last();
        auto *viewer = qobject_cast<QPlainTextEdit *>(sub->widget());
        // The cast gives null for another kind of widget; the check ends the test before the
        // pointer is used.
        QVERIFY(viewer);
        QVERIFY(viewer->isReadOnly());
        // readme.txt is GB18030 on disk and reads back as Chinese text.
        QVERIFY(viewer->toPlainText().contains(QStringLiteral("使用说明")));
        // The size is that of the sub-window, so its frame and title bar are included.
        QCOMPARE(sub->size(), QSize(550, 350));
    }

    void helpViewerWithoutReadme() {
        // The readme is looked for in the current directory, so moving to an empty temporary
        // folder makes opening it fail. The old directory is restored before the checks, because a
        // failed check leaves the function at once and later tests would run in a folder that has
        // been deleted.
        const QString before = QDir::currentPath();
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        mainWindow window;
        window.slotHelp();
        QDir::setCurrent(before);
        QCOMPARE(myDialogs::beepCount(), 1);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("打开文件“readme.txt”失败。"));
        // A failed open must not leave an empty viewer behind.
        QCOMPARE(subWindowTitles(window), QStringList{QStringLiteral("操作员登录")});
    }

    void aboutBox() {
        mainWindow window;
        window.slotAbout(); // no connection yet: the server version is empty
        myDialogRecord shown = myDialogs::lastDialog();
        QCOMPARE(shown.kind, QStringLiteral("about"));
        QCOMPARE(shown.title, QStringLiteral("关于ZUNDAR"));
        QVERIFY(shown.text.startsWith(QStringLiteral("<p><h3>ZUNDAR&nbsp;")));
        // qVersion() gives the version of the Qt library in use at run time.
        QVERIFY(shown.text.contains(QStringLiteral(" Version 1.2.1</h3><p>Qt Ver:") +
                                    QString::fromLatin1(qVersion())));
        QVERIFY(shown.text.contains(QStringLiteral(" MySQL Ver:</p>")));

        testDb::createSchema();
        // With a connection the server's version fills the gap. The check below expects a server
        // whose version text begins with "10.".
        auto logged = testDb::loginAs();
        logged->slotAbout();
        shown = myDialogs::lastDialog();
        QVERIFY2(shown.text.contains(QStringLiteral("MySQL Ver:10.")), qPrintable(shown.text));
    }

    void gridDatesShowTheChineseWay() {
        // Whatever the workstation's system locale, a date or time in a
        // result grid reads the way the office writes it.
        QStyledItemDelegate delegate;
        // QLocale() is the application's default locale. Month and day carry no leading zeros: 1
        // March 2026 reads 2026/3/1.
        QCOMPARE(delegate.displayText(QDate(2026, 3, 1), QLocale()), QStringLiteral("2026/3/1"));
        // Only the date part is fixed here; the format of the time after it is left open.
        QVERIFY(delegate.displayText(QDateTime(QDate(2026, 3, 1), QTime(9, 5)), QLocale())
                    .startsWith(QStringLiteral("2026/3/1")));
    }

    void toolbarVisibilityIsRemembered() {
        {
            // The inner scope destroys the first window before the second is built, as between two
            // program runs. The setting is checked while the first window still exists, so it must
            // be stored at the moment of hiding and not at exit.
            mainWindow window;
            window.show();
            window.toolBar()->hide();
            QCOMPARE(appSettings()->value("ToolBar/Display").toBool(), false);
        }
        mainWindow again;
        again.show();
        // A child is visible only if its window is shown, so without again.show() this check would
        // pass for the wrong reason.
        QVERIFY(!again.toolBar()->isVisible());
        again.toolBar()->show();
        QCOMPARE(appSettings()->value("ToolBar/Display").toBool(), true);
    }
};

// The class with Q_OBJECT lives in this source file, so the generated moc code has to be included
// after it.
ZUNDAR_TEST_MAIN(tst_mainWindow)
#include "tst_mainWindow.moc"
