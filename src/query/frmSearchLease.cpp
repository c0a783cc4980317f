#include "query/frmSearchLease.h"

#include "app/mainWindow.h"

frmSearchLease::frmSearchLease(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("搜索查询"));
}
