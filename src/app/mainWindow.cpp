/*
 * Frames the program: it builds the menus, shows the login form as the first sub-window and later
 * opens the other forms in the same area. Access hangs on one number, m_level, which starts at 10
 * for nobody logged in; afterLogin sets it and updateActions then enables the menu entries it
 * permits. afterLogin also creates the schema if it is missing and moves the default database
 * connection, which the queries here share. Background, tool bar and server options come from the
 * settings file at start. Closing logs the exit and may stop a server this program started.
 */
#include "app/mainWindow.h"

#include "app/appSettings.h"
#include "app/appSetup.h"
#include "app/frmSetBackground.h"
#include "app/myDialogs.h"
#include "app/myTools.h"
#include "db/frmLogin.h"
#include "db/frmManageServer.h"
#include "db/localServer.h"
#include "db/operationLog.h"
#include "lease/frmRegisterLease.h"
#include "query/frmSearchLease.h"
#include "query/frmViewLease.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTextStream>
#include <QThread>
#include <QToolBar>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace {
const char *const kLevelProperty = "actionLevel";
}

// The order matters: the about entry uses the window title, the menus need the actions, and
// updateActions finds the actions through the menus.
mainWindow::mainWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("ZUNDAR"));
    setWindowIcon(QIcon(QStringLiteral(":/image/zundar.ico")));
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    m_level = 10;
    updateActions();

    readStartupSettings();
    // Connected only after the saved visibility has been applied, so that applying it does not
    // write the setting back.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &mainWindow::saveToolBarsState);

    m_loginForm = new frmLogin(this);
    m_loginWindow = addForm(m_loginForm);
}

mainWindow::~mainWindow() = default;

frmLogin *mainWindow::loginForm() const {
    return m_loginForm.data();
}

// Stores the level as the action's data, where updateActions reads it back. The slot is a string
// because the same parameter takes this class's slots and the inherited close(); a misspelt name
// still compiles and is only reported by a warning at run time.
QAction *mainWindow::makeAction(const QString &text, const QString &icon,
                                const QKeySequence &shortcut, int actionLevel, const char *slot) {
    auto *action = new QAction(text, this);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setData(actionLevel);
    connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

// A lower level number means more rights: an entry of 1 needs level 1, an entry of 4 is open to
// levels 1 to 4, and 0 leaves an entry enabled for everyone, logged in or not.
void mainWindow::createActions() {
    m_registerAction = makeAction(QStringLiteral("登记备案"), QStringLiteral(":/image/tomboy.png"),
                                  Qt::Key_F2, 2, SLOT(slotRegisterLease()));
    m_viewAction = makeAction(QStringLiteral("浏览查询"), QStringLiteral(":/image/view.bmp"),
                              Qt::Key_F3, 3, SLOT(slotViewLease()));
    m_searchAction = makeAction(QStringLiteral("搜索查询"), QStringLiteral(":/image/search.png"),
                                Qt::Key_F4, 3, SLOT(slotSearchLease()));
    m_exitAction = makeAction(QStringLiteral("退    出"), QStringLiteral(":/image/exit.png"),
                              QKeySequence(Qt::CTRL + Qt::Key_Q), 0, SLOT(close()));
    m_backupAction =
        makeAction(QStringLiteral("备份业务数据"), QStringLiteral(":/image/filesave.png"),
                   QKeySequence(Qt::CTRL + Qt::Key_B), 2, SLOT(slotBackupData()));
    m_restoreAction = makeAction(QStringLiteral("恢复业务数据"), QStringLiteral(":/image/open.png"),
                                 QKeySequence(Qt::CTRL + Qt::Key_R), 2, SLOT(slotRestoreData()));
    m_clearDataAction =
        makeAction(QStringLiteral("清理业务数据"), QStringLiteral(":/image/delete.png"), {}, 1,
                   SLOT(slotClearData()));
    m_viewLogAction = makeAction(QStringLiteral("浏览日志"), {}, {}, 2, SLOT(slotViewLog()));
    m_clearLogAction =
        makeAction(QStringLiteral("清理所有日志"), QStringLiteral(":/image/delete.png"), {}, 1,
                   SLOT(slotClearLog()));
    m_changePasswordAction =
        makeAction(QStringLiteral("操作员修改密码"), QStringLiteral(":/image/keys.png"), {}, 4,
                   SLOT(slotUserChangePWD()));
    m_manageUserAction =
        makeAction(QStringLiteral("操作员管理"), QStringLiteral(":/image/user.png"), {}, 1,
                   SLOT(slotManageUser()));
    m_setFieldAction = makeAction(QStringLiteral("数据字段维护"), {}, {}, 1, SLOT(slotSetField()));
    m_selectedItemAction =
        makeAction(QStringLiteral("选择项目维护"), {}, {}, 2, SLOT(slotManageSelectedItem()));
    m_setPriceAction = makeAction(QStringLiteral("默认收费金额"), {}, {}, 1, SLOT(slotSetPrice()));
    m_printItemAction =
        makeAction(QStringLiteral("打印控制"), QStringLiteral(":/image/Printer.png"), {}, 2,
                   SLOT(slotSetPrintItem()));
    m_manageServerAction =
        makeAction(QStringLiteral("配置服务器"), {}, {}, 1, SLOT(slotManageServer()));
    m_backgroundAction =
        makeAction(QStringLiteral("设置背景图片"), QStringLiteral(":/image/picture.png"), {}, 0,
                   SLOT(slotSetBackground()));
    m_helpAction = makeAction(QStringLiteral("帮助说明"), QStringLiteral(":/image/help.png"),
                              Qt::Key_F1, 0, SLOT(slotHelp()));
    m_aboutAction = makeAction(QStringLiteral("关于") + windowTitle(),
                               QStringLiteral(":/image/card.gif"), {}, 0, SLOT(slotAbout()));
    m_aboutAction->setStatusTip(QStringLiteral("Show the application's About box"));
}

// updateActions reaches an action through these menus only, so one placed solely on the tool bar
// would keep its enabled state at every level.
void mainWindow::createMenus() {
    QMenu *business = menuBar()->addMenu(QStringLiteral("业务管理(&1)"));
    business->addAction(m_registerAction);
    business->addSeparator();
    business->addAction(m_viewAction);
    business->addSeparator();
    business->addAction(m_searchAction);
    business->addSeparator();
    business->addAction(m_exitAction);

    QMenu *data = menuBar()->addMenu(QStringLiteral("数据管理(&2)"));
    data->addAction(m_backupAction);
    data->addSeparator();
    data->addAction(m_restoreAction);
    data->addSeparator();
    data->addAction(m_clearDataAction);
    data->addSeparator();

    QMenu *log = menuBar()->addMenu(QStringLiteral("日志管理(&3)"));
    log->addAction(m_viewLogAction);
    log->addSeparator();
    log->addAction(m_clearLogAction);

    QMenu *setup = menuBar()->addMenu(QStringLiteral("设置维护(&4)"));
    setup->addAction(m_changePasswordAction);
    setup->addAction(m_manageUserAction);
    setup->addSeparator();
    setup->addAction(m_setFieldAction);
    setup->addAction(m_selectedItemAction);
    setup->addAction(m_setPriceAction);
    setup->addSeparator();
    setup->addAction(m_printItemAction);
    setup->addAction(m_manageServerAction);
    setup->addSeparator();
    setup->addAction(m_backgroundAction);

    QMenu *help = menuBar()->addMenu(QStringLiteral("帮助(&5)"));
    help->addAction(m_helpAction);
    help->addSeparator();
    help->addAction(m_aboutAction);
}

void mainWindow::createToolBar() {
    m_toolBar = addToolBar(QStringLiteral("工具栏"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->addAction(m_registerAction);
    m_toolBar->addAction(m_viewAction);
    m_toolBar->addAction(m_searchAction);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_backupAction);
    m_toolBar->addAction(m_restoreAction);
    m_toolBar->addSeparator();
}

void mainWindow::createStatusBar() {
    m_statusCaption = new QLabel(QStringLiteral(" 状态："), this);
    m_statusText = new QLabel(this);
    m_statusText->setIndent(3);
    m_dateField = new QLabel(QStringLiteral("    -  -  "), this);
    m_operatorField = new QLabel(QStringLiteral("操作员："), this);
    m_levelField = new QLabel(QStringLiteral("级别："), this);
    statusBar()->addWidget(m_statusCaption, 0);
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->addWidget(m_dateField, 0);
    statusBar()->addWidget(m_operatorField, 0);
    statusBar()->addWidget(m_levelField, 0);
}

// Without a settings file the defaults give region 000000, no background, stretched filling, no
// server stop and a visible tool bar. The background keys are those that frmSetBackground writes,
// so the names must match on both sides.
void mainWindow::readStartupSettings() {
    auto settings = appSettings();
    m_regionCode =
        settings->value(QStringLiteral("Register/Region"), QStringLiteral("000000")).toString();
    m_backgroundPicture = settings->value(QStringLiteral("Background/FileName")).toString();
    m_showBackground = settings->value(QStringLiteral("Background/Display"), false).toBool();
    m_stretchBackground = settings->value(QStringLiteral("Background/FillTo"), true).toBool();
    m_stopServerOnExit = settings->value(QStringLiteral("Server/AutoStop"), false).toBool();
    m_toolBar->setVisible(settings->value(QStringLiteral("ToolBar/Display"), true).toBool());
}

// Looks one level deep: the entries of a submenu would not be found, and so would escape
// updateActions and findAction.
QList<QAction *> mainWindow::menuActions() const {
    QList<QAction *> result;
    for (QAction *menuAction : menuBar()->actions()) {
        if (!menuAction->menu())
            continue;
        for (QAction *action : menuAction->menu()->actions())
            if (!action->isSeparator())
                result.append(action);
    }
    return result;
}

QAction *mainWindow::findAction(const QString &text) const {
    for (QAction *action : menuActions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void mainWindow::updateActions() {
    for (QAction *action : menuActions()) {
        const int actionLevel = action->data().toInt();
        // At level 2 an entry of 2, 3 or 4 is enabled and one of 1 is not, since 2 <= 1 fails.
        action->setEnabled(actionLevel == 0 || m_level <= actionLevel);
    }
}

// Closing the sub-window deletes it together with the form inside, so a pointer to the form must
// not be used after that.
QMdiSubWindow *mainWindow::addForm(QWidget *form) {
    QMdiSubWindow *window = m_mdiArea->addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    window->show();
    return window;
}

// A form in the MDI area has its sub-window as parent; closing that one removes frame and form
// together. A form shown on its own is closed directly.
void mainWindow::closeForm(QWidget *form) {
    if (auto *window = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        window->close();
    else
        form->close();
}

QMdiSubWindow *mainWindow::openForm(QWidget *form, bool focus) {
    QMdiSubWindow *window = addForm(form);
    if (focus)
        form->setFocus();
    return window;
}

// Expects the operator's account and password on the default connection. The schema must exist
// before the connection can open on it, and the date query and the log rows need the reopened
// connection, so the steps keep this order.
void mainWindow::afterLogin(const QString &schemaName) {
    m_statusText->clear();
    if (m_loginWindow)
        m_loginWindow->close();

    const bool created = ensureSchema();

    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    db.setDatabaseName(schemaName);
    openDatabase();

    QSqlQuery today(db);
    // The date comes from the server and so does not depend on the workstation's clock; if the
    // query fails, m_loginDate keeps its value.
    if (today.exec(QStringLiteral("SELECT CURDATE();")) && today.next())
        m_loginDate = today.value(0).toDate();
    m_dateField->setText(m_loginDate.toString(QStringLiteral("yyyy-MM-dd")));

    const QString account = db.userName();
    m_operatorName =
        account == QLatin1String("root") ? account : myTools::decodeOperatorName(account);
    m_operatorField->setText(QStringLiteral("操作员：") + m_operatorName);

    m_level = myTools::operatorLevel(account, db.databaseName());
    m_levelField->setText(QStringLiteral("权限：") + myTools::levelName(m_level));

    updateActions();
    applyBackground();

    // The row about the new schema waits until here, when the connection has been reopened on the
    // operator's schema and the operator is known.
    if (created)
        writeLogRow(QStringLiteral("建立模型"));
    writeLogRow(QStringLiteral("登录系统"));

    showMaximized();
}

// Closes an open connection first, since a changed schema name counts only from the next open. The
// handle is a copy that shares the default connection, so the result holds for everyone who uses
// it.
bool mainWindow::openDatabase() {
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    if (db.isOpen())
        db.close();
    if (db.open())
        return true;
    myDialogs::critical(nullptr, QStringLiteral("Database Error"), db.lastError().text());
    return false;
}

// Returns true only if this call created the schema and the script succeeded; an existing schema
// and a failure both give false. The connection is closed on return either way.
bool mainWindow::ensureSchema() {
    openDatabase();
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    bool created = false;
    {
        // The block ends the query's life before db.close(): a query should not outlive the open
        // connection it works on.
        QSqlQuery query(db);
        const bool exists =
            query.exec(QStringLiteral("SHOW DATABASES LIKE 'zundar';")) && query.next();
        if (!exists) {
            m_statusText->setText(QStringLiteral("正在从模板恢复创建数据库……"));
            if (query.exec(QStringLiteral(
                    "CREATE DATABASE zundar DEFAULT CHARACTER SET utf8 COLLATE utf8_general_ci"))) {
                // runSqlScript takes the target schema from the connection's name setting. Setting
                // it does not move the connection that is already open; only the script goes to
                // zundar.
                const QString previous = db.databaseName();
                db.setDatabaseName(QStringLiteral("zundar"));
                const sqlScriptRunner::result r = runSqlScript(QStringLiteral("datamodel.sql"));
                if (r.ok) {
                    created = true;
                    m_statusText->setText(QStringLiteral(
                        "第一次运行，创建数据库OK。请设置打印控制、初始化用途等选择项目。"));
                } else {
                    // Leave no half-made schema behind: the next login tries again.
                    query.exec(QStringLiteral("DROP DATABASE zundar"));
                    db.setDatabaseName(previous);
                    m_statusText->setText(QStringLiteral("创建数据库失败：") + r.errorText);
                }
            } else {
                m_statusText->setText(QStringLiteral("创建数据库失败：") +
                                      query.lastError().text());
            }
        }
    }
    db.close();
    return created;
}

// Hands the script to a runner with the login data of the default connection, whose schema name
// must be set beforehand. Override cursors form a stack, so each set needs its matching restore.
sqlScriptRunner::result mainWindow::runSqlScript(const QString &scriptPath) {
    const QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    sqlScriptRunner runner(db.hostName(), db.userName(), db.password(), db.databaseName());
    emit mySqlScriptStarted(scriptPath);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const sqlScriptRunner::result r = runner.run(scriptPath);
    QApplication::restoreOverrideCursor();
    return r;
}

QSqlError mainWindow::writeLogRow(const QString &description) {
    return operationLog::writeLogRow(this, description);
}

// Callers change the background members first and then call this. Display switched off and an
// empty path both give the grey pattern.
void mainWindow::applyBackground() {
    if (!m_showBackground || m_backgroundPicture.isEmpty()) {
        m_mdiArea->setBackground(QBrush(Qt::Dense7Pattern));
        setStyleSheet(QStringLiteral("QMdiArea { background-color: lightGray; } "));
        return;
    }
    // The style sheet takes an ordinary path as it is inside url(...); a
    // path with quotes, brackets or the sheet's own punctuation
    // (o'clock.png) only as a quoted string.
    QString url = m_backgroundPicture;
    bool needsQuotes = false;
    for (const QChar c : url)
        needsQuotes = needsQuotes || QStringLiteral("'\"(){};").contains(c);
    // Inner quotes are escaped before the outer ones are added, or those would be escaped too:
    // /p/a"b.png becomes "/p/a\"b.png", while /p/a.png stays bare.
    if (needsQuotes) {
        url.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        url = QLatin1Char('"') + url + QLatin1Char('"');
    }
    m_mdiArea->setBackground(QBrush(Qt::NoBrush));
    // border-image scales one picture to the whole area; background-image keeps its size and
    // repeats it.
    if (m_stretchBackground)
        setStyleSheet(QStringLiteral("QMdiArea { border-image: url(") + url +
                      QStringLiteral(");}"));
    else
        setStyleSheet(QStringLiteral("QMdiArea {background-image: url(") + url +
                      QStringLiteral(");}"));
}

// At most one registration window is closed, the earliest created, since the list is in creation
// order and the loop stops at the first match. The returned form belongs to its new sub-window and
// is deleted when that closes.
frmRegisterLease *mainWindow::openRegistration(const QString &number) {
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->windowTitle() == QStringLiteral("登记备案") ||
            (window->widget() && window->widget()->windowTitle() == QStringLiteral("登记备案"))) {
            window->close();
            break;
        }
    }
    // Loaded before it is shown: the form never shows empty first.
    auto *form = new frmRegisterLease(this);
    form->openOnNumber(number);
    addForm(form);
    return form;
}

void mainWindow::slotRegisterLease() {
    openForm(new frmRegisterLease(this), true);
}
void mainWindow::slotViewLease() {
    openForm(new frmViewLease(this), true);
}
void mainWindow::slotSearchLease() {
    openForm(new frmSearchLease(this), true);
}
void mainWindow::slotBackupData() {}
void mainWindow::slotRestoreData() {}
void mainWindow::slotClearData() {}
void mainWindow::slotViewLog() {
    operationLog::viewLog(this);
}
void mainWindow::slotClearLog() {
    operationLog::clearLog(this);
}
void mainWindow::slotUserChangePWD() {}
void mainWindow::slotManageUser() {}
void mainWindow::slotSetField() {}
void mainWindow::slotSetPrintItem() {}
void mainWindow::slotManageSelectedItem() {}
void mainWindow::slotSetBackground() {
    openForm(new frmSetBackground(this), false);
}
void mainWindow::slotManageServer() {
    openForm(new frmManageServer(this), false);
}

void mainWindow::slotSetPrice() {
    const int current = appSettings()->value(QStringLiteral("ZUNDAR/Price"), 120).toInt();
    bool ok = false;
    const int price = myDialogs::getInt(this, QStringLiteral("对话框"),
                                        QStringLiteral("请输入默认收费金额（单位：元）　　"),
                                        current, 1, 99999, 1, &ok);
    if (ok)
        appSettings()->setValue(QStringLiteral("ZUNDAR/Price"), price);
}

void mainWindow::slotHelp() {
    // The path is relative to the working directory, not to the executable's folder as the
    // settings file is.
    QFile file(QStringLiteral("./readme.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        myDialogs::beep();
        statusBar()->showMessage(QStringLiteral("打开文件“readme.txt”失败。"), 2000);
        return;
    }
    QTextStream in(&file);
    // Must come before readAll(), which decodes with the codec set at that time.
    in.setCodec(gb18030());
    // Created without a parent; addForm puts it into a sub-window, which deletes it on closing.
    auto *viewer = new QPlainTextEdit(in.readAll());
    viewer->setReadOnly(true);
    viewer->setWindowTitle(QStringLiteral("帮助说明"));
    QMdiSubWindow *window = addForm(viewer);
    window->resize(550, 350);
}

void mainWindow::slotAbout() {
    // Stays empty when the query fails, for instance while the connection is not open; the box is
    // shown all the same.
    QString serverVersion;
    QSqlQuery query(QSqlDatabase::database(QSqlDatabase::defaultConnection, false));
    if (query.exec(QStringLiteral("SELECT VERSION();")) && query.next())
        serverVersion = query.value(0).toString();
    const QString text =
        QStringLiteral("<p><h3>") + QCoreApplication::applicationName() +
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; Version ") +
        QCoreApplication::applicationVersion() + QStringLiteral("</h3><p>Qt Ver:") +
        QString::fromLatin1(qVersion()) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp; MySQL Ver:") +
        serverVersion +
        QStringLiteral("</p><p>&nbsp;&nbsp;&nbsp;&nbsp;"
                       "本产品适用于县（市）房屋租赁管理部门，专用于房屋租赁登记备案。采用 Qt4.8 "
                       "和 MySQL5.5 开发，可单机、网络运行，具有良好的跨平台性，可运行于Windows、"
                       "Linux、MAC等系列。</p>");
    myDialogs::about(this, QStringLiteral("关于") + windowTitle(), text);
}

void mainWindow::saveToolBarsState() {
    appSettings()->setValue(QStringLiteral("ToolBar/Display"), m_toolBar->isVisible());
}

void mainWindow::keyPressEvent(QKeyEvent *event) {
    // Return acts as Tab and moves the focus on. Only keys that the focused widget has not handled
    // arrive here. The event is posted, not sent, so it is handled after this one has finished,
    // and the event queue deletes it, which is why it is allocated with new.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QCoreApplication::postEvent(this,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void mainWindow::closeEvent(QCloseEvent *event) {
    // A window closed before login writes no row, as no operator is known. The row has to go in
    // before the server is stopped below, because that may be the server it is written to.
    if (m_level != 10)
        writeLogRow(QStringLiteral("退出系统"));
    event->accept();
    if (m_startedServer != 0 && m_stopServerOnExit)
        stopStartedServer();
}

void mainWindow::setStartedServer(qint64 pid) {
    m_startedServer = pid;
    m_startedServerTime = localServer::startTime(pid);
}

void mainWindow::stopStartedServer() {
    // Only the server this program started, found by its process id: ask it
    // to shut down and wait at most two seconds. Should that server have
    // ended meanwhile and its pid gone to another process, leave that alone.
    const pid_t pid = static_cast<pid_t>(m_startedServer);
    // Cleared first, so that a second close event cannot signal the pid again.
    m_startedServer = 0;
    // The test for pid <= 0 comes first because kill() with 0 or a negative number addresses more
    // than one process. The tests run from left to right, so the signal goes out only after the
    // others have passed.
    if (pid <= 0 || !localServer::isRunning(pid) ||
        localServer::startTime(pid) != m_startedServerTime || ::kill(pid, SIGTERM) != 0)
        return;
    QElapsedTimer timer;
    timer.start();
    // With pauses of 20 ms this asks about a hundred times at most. After that the program goes on
    // closing even if the server is still shutting down.
    while (timer.elapsed() < 2000) {
        ::waitpid(pid, nullptr, WNOHANG); // reaps it if it is our own child
        if (!localServer::isRunning(pid))
            break;
        QThread::msleep(20);
    }
}
