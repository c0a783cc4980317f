#include "db/frmLogin.h"

#include "app/mainWindow.h"

frmLogin::frmLogin(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("操作员登录"));
}
