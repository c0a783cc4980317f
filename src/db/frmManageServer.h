#pragma once

#include <QWidget>

class mainWindow;

class frmManageServer : public QWidget {
    Q_OBJECT
public:
    explicit frmManageServer(mainWindow *window);

private:
    mainWindow *m_mainWindow;
};
