/*
 * Shows the login form and opens the default database connection that the rest of the program
 * queries. A click on the login button sets up a new connection from the fields and passes it to
 * tryOpen, whose result decides what follows: success goes on to the main window, a refusal ends
 * the attempt, and a missing server may be started and tried once more. The fields are filled from
 * the settings when the form is built, and the context menu actions write names and the address
 * back there.
 */
#include "db/frmLogin.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "app/myTools.h"
#include "db/localServer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

namespace {
// How long a freshly started server may take to accept connections.
const int kServerStartWaitMs = 9000;
// The pause between two attempts; with 9000 ms in all, there are at most about 90 of them, fewer
// when an attempt itself takes time.
const int kServerPollMs = 100;

// Error numbers of the client library that mean "no server there": no
// socket (2002), nothing listening at the address (2003).
bool isNoServer(const QString &code) {
    return code == QLatin1String("2002") || code == QLatin1String("2003");
}
} // namespace

frmLogin::frmLogin(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    // The widgets must exist before the settings are written into them.
    setupUi();

    auto settings = appSettings();
    // The start flag and the command are read once, here; a change saved later reaches only a
    // login form built after it.
    m_autoStart = settings->value(QStringLiteral("Server/AutoStart"), false).toBool();
    m_serverCommand = settings->value(QStringLiteral("Server/BinDir")).toString();
    m_serverEdit->setText(settings->value(QStringLiteral("Server/Address")).toString());
    if (!m_serverEdit->text().isEmpty()) {
        // A configured address is used without being shown.
        m_serverLabel->hide();
        m_serverEdit->hide();
    }
    settings->beginGroup(QStringLiteral("LoginUser"));
    // Each remembered name is a key of the LoginUser group, so the keys are the list and their
    // values are not read.
    m_userCombo->addItems(settings->childKeys());
    settings->endGroup();

    connect(m_loginButton, &QPushButton::clicked, this, &frmLogin::btLoginClicked);
    // Leaving the login closes the main window, not just this form.
    connect(m_exitButton, &QPushButton::clicked, m_mainWindow, &QWidget::close);

    m_userCombo->setFocus();
}

void frmLogin::setupUi() {
    setWindowTitle(QStringLiteral("操作员登录"));
    setWindowIcon(QIcon(QStringLiteral(":/image/keys.png")));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    auto *grid = new QGridLayout(frame);

    m_serverLabel = new QLabel(QStringLiteral("服  务  器(&A)："), frame);
    m_serverLabel->setObjectName(QStringLiteral("lblServer"));
    m_serverEdit = new QLineEdit(frame);
    m_serverEdit->setObjectName(QStringLiteral("edtServer"));
    m_serverLabel->setBuddy(m_serverEdit);
    grid->addWidget(m_serverLabel, 0, 0);
    grid->addWidget(m_serverEdit, 0, 1);

    auto *userLabel = new QLabel(QStringLiteral("操作员姓名(&N)："), frame);
    m_userCombo = new QComboBox(frame);
    m_userCombo->setObjectName(QStringLiteral("cbxUser"));
    // Names that were never remembered can be typed in.
    m_userCombo->setEditable(true);
    userLabel->setBuddy(m_userCombo);
    grid->addWidget(userLabel, 2, 0);
    grid->addWidget(m_userCombo, 2, 1);

    auto *passwordLabel = new QLabel(QStringLiteral("操作员密码(&P)："), frame);
    m_passwordEdit = new QLineEdit(frame);
    m_passwordEdit->setObjectName(QStringLiteral("edtPassword"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_passwordEdit);
    grid->addWidget(passwordLabel, 3, 0);
    grid->addWidget(m_passwordEdit, 3, 1);

    // The widgets show their own actions as their context menu. The
    // combo's line edit defers its menu to the combo.
    auto *remember = new QAction(QIcon(QStringLiteral(":/image/Users.png")),
                                 QStringLiteral("记忆当前用户"), m_userCombo);
    auto *forget = new QAction(QIcon(QStringLiteral(":/image/delete.png")),
                               QStringLiteral("忘记当前用户"), m_userCombo);
    connect(remember, &QAction::triggered, this, &frmLogin::rememberUser);
    connect(forget, &QAction::triggered, this, &frmLogin::forgetUser);
    m_userCombo->addAction(remember);
    m_userCombo->addAction(forget);
    m_userCombo->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_userCombo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);

    auto *rememberAddress = new QAction(QStringLiteral("记忆当前服务器"), m_serverEdit);
    connect(rememberAddress, &QAction::triggered, this, &frmLogin::rememberServer);
    m_serverEdit->addAction(rememberAddress);
    // This menu can be reached only while the field is visible, that is, when no address was
    // stored as the form was built.
    m_serverEdit->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_loginButton = new QPushButton(QStringLiteral("登录(&L)"), this);
    // Enter moves from field to field; on the button itself it logs in.
    m_loginButton->setAutoDefault(true);
    m_loginButton->setObjectName(QStringLiteral("btLogin"));
    m_exitButton = new QPushButton(QStringLiteral("退出(&E)"), this);
    m_exitButton->setObjectName(QStringLiteral("btExit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_exitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void frmLogin::btLoginClicked() {
    const QString name = m_userCombo->currentText();
    // With no name the client library would log in as the operating system's
    // user: an account the operator never named.
    if (name.isEmpty()) {
        myDialogs::beep();
        m_mainWindow->statusBar()->showMessage(QStringLiteral("登录失败，姓名或密码错误"), 2000);
        m_userCombo->setFocus();
        return;
    }
    // The operator types the readable name, but the server knows the account under its hex form.
    const QString account =
        name == QLatin1String("root") ? name : myTools::encodeOperatorName(name);

    // A new default connection replaces the one of an earlier attempt.
    {
        // The handle lives in a block of its own because removeDatabase needs every QSqlDatabase
        // copy of the connection to be gone. Passing false fetches the connection without opening
        // it.
        QSqlDatabase previous = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        if (previous.isValid())
            previous.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    db.setHostName(m_serverEdit->text());
    // The server's own schema mysql is selected, so logging in does not depend on a schema of the
    // program.
    db.setDatabaseName(QStringLiteral("mysql"));
    db.setUserName(account);
    db.setPassword(m_passwordEdit->text());

    int result = tryOpen();
    // Only 0 is dealt with here. On -1 tryOpen has already told the operator why, and the method
    // ends without a further message.
    if (result == 0) {
        if (m_serverEdit->text().toUpper() == QLatin1String("LOCALHOST") && m_autoStart) {
            m_mainWindow->statusBar()->showMessage(QStringLiteral("正在启动mysql数据库，请稍等……"),
                                                   3000);
            startLocalServer();
            // The wait only probes the server and closes its connection again, so the real login
            // is made here. It also reports the failure if the server never came up.
            result = tryOpen();
            if (result == 0) {
                myDialogs::beep();
                m_mainWindow->statusBar()->showMessage(
                    QStringLiteral("偿试自启动数据库失败,请确认") + m_serverCommand, 90000);
                return;
            }
        } else {
            myDialogs::beep();
            m_mainWindow->statusBar()->showMessage(
                QStringLiteral("登录失败，原因是Mysql数据库没有启动"), 9000);
            return;
        }
    }
    if (result == 1)
        m_mainWindow->afterLogin(QStringLiteral("zundar"));
}

// Opens the connection that btLoginClicked has set up and sorts the outcome by the client
// library's error number. It must not be called before that connection exists.
int frmLogin::tryOpen() {
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    if (db.open())
        return 1;
    const QSqlError error = db.lastError();
    const QString code = error.nativeErrorCode();
    // 1045 is the server's "access denied": wrong name or password.
    if (code == QLatin1String("1045")) {
        myDialogs::beep();
        m_mainWindow->statusBar()->showMessage(QStringLiteral("登录失败，姓名或密码错误"), 2000);
        m_userCombo->setFocus();
        return -1;
    }
    // No message is shown here, because the caller may still start the server and try again.
    if (isNoServer(code))
        return 0;
    myDialogs::beep();
    m_mainWindow->statusText()->setText(myTools::readableErrorText(error));
    m_userCombo->setFocus();
    return -1;
}

void frmLogin::startLocalServer() {
    const qint64 pid = localServer::startDetached(m_serverCommand);
    // The id is handed over even when it is 0, so the main window is also told of a start that
    // failed.
    m_mainWindow->setStartedServer(pid);
    if (pid == 0)
        return;

    // Wait until the server answers (a refusal of the account is an answer
    // too) or its process has ended, repainting meanwhile but taking no
    // input, so that login is as quick as the server allows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The button stays disabled during the wait, so that no second login can replace the
    // connection being polled.
    m_loginButton->setEnabled(false);
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    QElapsedTimer timer;
    timer.start();
    // The time is checked only between attempts, so one slow open can exceed the limit. A server
    // process that dies ends the wait at once.
    while (timer.elapsed() < kServerStartWaitMs && localServer::isRunning(pid)) {
        if (db.open()) {
            db.close();
            break;
        }
        const QString code = db.lastError().nativeErrorCode();
        // 2013 is a connection lost midway, which a server still starting up can cause, so it is
        // waited out like 2002 and 2003. With the codes 2002, 2013, 1045 in turn, the loop pauses
        // twice and stops at the third.
        if (!isNoServer(code) && code != QLatin1String("2013"))
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(kServerPollMs);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_loginButton->setEnabled(true);
    // Override cursors are stacked, so each one set needs exactly one restore.
    QApplication::restoreOverrideCursor();

    // A process that has ended must not stay recorded as the started server, since its id may be
    // given to another process. One that is merely slow keeps its entry.
    if (!localServer::isRunning(pid))
        m_mainWindow->setStartedServer(0);
}

// Stores the name as typed, not the hex account, as a key with the dummy value 1. The open list is
// not changed; the name appears when the form is next built.
void frmLogin::rememberUser() {
    const QString name = m_userCombo->currentText();
    if (!name.isEmpty())
        appSettings()->setValue(QStringLiteral("LoginUser/") + name, 1);
}

// Removes only the stored key, so the name stays in the open list until the form is built again.
void frmLogin::forgetUser() {
    const QString name = m_userCombo->currentText();
    if (!name.isEmpty())
        appSettings()->remove(QStringLiteral("LoginUser/") + name);
}

// Once an address is stored, the next login form uses it and hides the field.
void frmLogin::rememberServer() {
    const QString address = m_serverEdit->text();
    if (!address.isEmpty())
        appSettings()->setValue(QStringLiteral("Server/Address"), address);
}
