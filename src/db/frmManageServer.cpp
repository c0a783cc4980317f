/*
 * Edits the server settings that the login form reads: the address, the start command, and the
 * flags for starting and stopping with the program. The constructor loads the stored values into
 * the widgets and only then connects the signals. The choice between remote and local goes through
 * localHandle, which decides what can be edited, and changes to the command or the flags enable
 * the save button. Saving writes all four values and passes the stop flag on to the main window.
 */
#include "db/frmManageServer.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmManageServer::frmManageServer(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setupUi();

    auto settings = appSettings();
    // The fallback "localhost" is only shown; it is not stored until the operator saves. Until
    // then the login form finds no address and shows its own field.
    m_addressEdit->setText(
        settings->value(QStringLiteral("Server/Address"), QStringLiteral("localhost")).toString());
    m_fileEdit->setText(
        settings->value(QStringLiteral("Server/BinDir"), QStringLiteral("./mysql/bin/mysqld.exe"))
            .toString());
    m_autoStartBox->setChecked(settings->value(QStringLiteral("Server/AutoStart"), false).toBool());
    m_autoStopBox->setChecked(settings->value(QStringLiteral("Server/AutoStop"), false).toBool());
    // Lets go of the settings object as soon as the values are read.
    settings.reset();
    if (m_addressEdit->text().toUpper() == QLatin1String("LOCALHOST"))
        m_localButton->setChecked(true);
    else
        m_remoteButton->setChecked(true);

    connect(m_exitButton, &QPushButton::clicked, this, &frmManageServer::btExitClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &frmManageServer::btSaveClicked);
    // clicked is sent for the operator's clicks but not for setChecked, so the selection made
    // above does not run localHandle.
    connect(m_remoteButton, &QRadioButton::clicked, this, &frmManageServer::localHandle);
    connect(m_localButton, &QRadioButton::clicked, this, &frmManageServer::localHandle);
    connect(m_fileButton, &QPushButton::clicked, this, &frmManageServer::btSelectFileClicked);
    connect(m_autoStartBox, &QCheckBox::stateChanged, this, &frmManageServer::setBtSaveEnabeld);
    connect(m_autoStopBox, &QCheckBox::stateChanged, this, &frmManageServer::setBtSaveEnabeld);
    connect(m_fileEdit, &QLineEdit::textChanged, this, &frmManageServer::setBtSaveEnabeld);

    // Brings the enabled state of the fields in line with the loaded address. It also enables the
    // save button, so the button has to be disabled after this call, not before: nothing has been
    // changed yet.
    localHandle();
    m_saveButton->setEnabled(false);
}

void frmManageServer::setupUi() {
    setWindowTitle(QStringLiteral("配置服务器"));

    auto *placeFrame = new QFrame(this);
    placeFrame->setFrameShape(QFrame::Box);
    placeFrame->setFrameShadow(QFrame::Raised);
    // Both radio buttons have the same parent, which makes them exclude each other without a
    // button group.
    m_remoteButton = new QRadioButton(QStringLiteral("远程(&N)"), placeFrame);
    m_remoteButton->setObjectName(QStringLiteral("rbRemote"));
    m_localButton = new QRadioButton(QStringLiteral("本机(&L)"), placeFrame);
    m_localButton->setObjectName(QStringLiteral("rbLocal"));
    auto *placeRow = new QHBoxLayout(placeFrame);
    placeRow->addWidget(m_remoteButton);
    placeRow->addStretch();
    placeRow->addWidget(m_localButton);

    auto *serverFrame = new QFrame(this);
    serverFrame->setFrameShape(QFrame::Box);
    serverFrame->setFrameShadow(QFrame::Raised);
    auto *serverRows = new QVBoxLayout(serverFrame);

    auto *addressRow = new QHBoxLayout;
    m_addressEdit = new QLineEdit(serverFrame);
    m_addressEdit->setObjectName(QStringLiteral("edtAddress"));
    addressRow->addWidget(new QLabel(QStringLiteral("地址："), serverFrame));
    addressRow->addWidget(m_addressEdit);
    serverRows->addLayout(addressRow);

    auto *fileRow = new QHBoxLayout;
    m_fileEdit = new QLineEdit(serverFrame);
    m_fileEdit->setObjectName(QStringLiteral("edtFile"));
    m_fileEdit->setMinimumWidth(250);
    m_fileButton = new QPushButton(QStringLiteral("▲"), serverFrame);
    m_fileButton->setObjectName(QStringLiteral("btSelectFile"));
    m_fileButton->setToolTip(QStringLiteral("选择mysqld.exe文件"));
    m_fileButton->setMaximumWidth(25);
    fileRow->addWidget(new QLabel(QStringLiteral("文件："), serverFrame));
    fileRow->addWidget(m_fileEdit);
    fileRow->addWidget(m_fileButton);
    serverRows->addLayout(fileRow);

    auto *flagRow = new QHBoxLayout;
    m_autoStartBox = new QCheckBox(QStringLiteral("随程序启动"), serverFrame);
    m_autoStartBox->setObjectName(QStringLiteral("chkAutoStart"));
    m_autoStopBox = new QCheckBox(QStringLiteral("随程序关闭"), serverFrame);
    m_autoStopBox->setObjectName(QStringLiteral("chkAutoStop"));
    flagRow->addWidget(m_autoStartBox);
    flagRow->addStretch();
    flagRow->addWidget(m_autoStopBox);
    serverRows->addLayout(flagRow);

    m_saveButton = new QPushButton(QStringLiteral("保存(&S)"), this);
    m_saveButton->setObjectName(QStringLiteral("btSave"));
    m_exitButton = new QPushButton(QStringLiteral("退出(&E)"), this);
    m_exitButton->setObjectName(QStringLiteral("btExit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_exitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(placeFrame);
    layout->addWidget(serverFrame);
    layout->addLayout(buttons);
}

// Closes the form without writing anything; only btSaveClicked stores values.
void frmManageServer::btExitClicked() {
    mainWindow::closeForm(this);
}

// Choosing local overwrites the address with "localhost"; choosing remote leaves the text as it is
// for the operator to edit.
void frmManageServer::localHandle() {
    const bool local = m_localButton->isChecked();
    if (local)
        m_addressEdit->setText(QStringLiteral("localhost"));
    // Command and flags apply only to a server on this machine. Disabling them keeps their
    // contents, so they are still saved and are there again when local is chosen.
    m_fileEdit->setEnabled(local);
    m_autoStartBox->setEnabled(local);
    m_autoStopBox->setEnabled(local);
    setBtSaveEnabeld();
}

// Serves several signals with different arguments, which the slot ignores. It does not compare
// with the stored values, so ticking a box and unticking it again leaves the button enabled.
void frmManageServer::setBtSaveEnabeld() {
    m_saveButton->setEnabled(true);
}

void frmManageServer::btSelectFileClicked() {
    // The server program is mysqld.exe on Windows, mysqld or mariadbd here.
    const QString path = myDialogs::getOpenFileName(
        this, QStringLiteral("选择MYSQL服务器文件："), QStringLiteral("."),
        QStringLiteral("mysqld (mysqld mariadbd mysqld.exe)"));
    // A cancelled dialog keeps the command that is there.
    if (!path.isEmpty())
        m_fileEdit->setText(path);
}

void frmManageServer::btSaveClicked() {
    {
        // The settings object lives only in this block, so it is released before the main window
        // is told.
        auto settings = appSettings();
        // The address is stored as typed. An empty one makes the next login form show its address
        // field.
        settings->setValue(QStringLiteral("Server/Address"), m_addressEdit->text());
        settings->setValue(QStringLiteral("Server/BinDir"), m_fileEdit->text());
        settings->setValue(QStringLiteral("Server/AutoStart"), m_autoStartBox->isChecked());
        settings->setValue(QStringLiteral("Server/AutoStop"), m_autoStopBox->isChecked());
    }
    // The stop flag takes effect in the running program, whereas the start flag is read when a
    // login form is built.
    m_mainWindow->setStopServerOnExit(m_autoStopBox->isChecked());
    // Widgets and settings now agree, so there is nothing left to save until the next change.
    m_saveButton->setEnabled(false);
}
