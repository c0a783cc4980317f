#pragma once

#include <QWidget>

class mainWindow;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(mainWindow *window);

private:
    mainWindow *m_mainWindow;
};
