#pragma once

#include <QWidget>

class mainWindow;

class frmViewLease : public QWidget {
    Q_OBJECT
public:
    explicit frmViewLease(mainWindow *window);

private:
    mainWindow *m_mainWindow;
};
