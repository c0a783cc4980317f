#include "query/frmViewLease.h"

#include "app/mainWindow.h"

frmViewLease::frmViewLease(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("浏览查询"));
}
