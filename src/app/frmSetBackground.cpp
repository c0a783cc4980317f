#include "app/frmSetBackground.h"

#include "app/mainWindow.h"

frmSetBackground::frmSetBackground(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("设置背景"));
}
