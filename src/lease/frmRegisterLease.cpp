#include "lease/frmRegisterLease.h"

#include "app/mainWindow.h"

frmRegisterLease::frmRegisterLease(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("登记备案"));
}

void frmRegisterLease::openOnNumber(const QString &number) {
    Q_UNUSED(number);
}
