#pragma once

#include <QWidget>

class mainWindow;

class frmRegisterLease : public QWidget {
    Q_OBJECT
public:
    explicit frmRegisterLease(mainWindow *window);
    // Shows the registration with this number (the detail buttons of the
    // browse and search forms come here through the main window).
    void openOnNumber(const QString &number);

private:
    mainWindow *m_mainWindow;
};
