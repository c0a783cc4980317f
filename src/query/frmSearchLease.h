#pragma once

#include <QWidget>

class mainWindow;

class frmSearchLease : public QWidget {
    Q_OBJECT
public:
    explicit frmSearchLease(mainWindow *window);

private:
    mainWindow *m_mainWindow;
};
