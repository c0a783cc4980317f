#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class mainWindow;

// 配置服务器: where the database server is, the command that starts the
// local one, and whether it starts and stops with the program.
class frmManageServer : public QWidget {
    Q_OBJECT
public:
    explicit frmManageServer(mainWindow *window);

public slots:
    void btExitClicked();
    void btSaveClicked();
    void localHandle();
    void btSelectFileClicked();
    void setBtSaveEnabeld();

private:
    void setupUi();

    mainWindow *m_mainWindow;
    QRadioButton *m_remoteButton = nullptr;
    QRadioButton *m_localButton = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QPushButton *m_fileButton = nullptr;
    QCheckBox *m_autoStartBox = nullptr;
    QCheckBox *m_autoStopBox = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_exitButton = nullptr;
};
