#include "db/frmManageServer.h"

#include "app/mainWindow.h"

frmManageServer::frmManageServer(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("配置服务器"));
}
