#pragma once

#include <QWidget>

class mainWindow;

class frmSetBackground : public QWidget {
    Q_OBJECT
public:
    explicit frmSetBackground(mainWindow *window);

private:
    mainWindow *m_mainWindow;
};
