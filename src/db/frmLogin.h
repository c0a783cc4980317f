#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class mainWindow;

// 操作员登录: opens the process-wide default connection with the operator's
// server account, starting the local server first when it is configured to
// start with the program and none answers.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(mainWindow *window);

public slots:
    void btLoginClicked();
    void rememberUser();
    void forgetUser();
    void rememberServer();

private:
    void setupUi();
    // 1: open; 0: no server at the address; -1: refused, already shown.
    int tryOpen();
    // Starts the server command and waits until the server accepts
    // connections, at most nine seconds; keeps its process id in the main
    // window.
    void startLocalServer();

    mainWindow *m_mainWindow;
    QLabel *m_serverLabel = nullptr;
    QLineEdit *m_serverEdit = nullptr;
    QComboBox *m_userCombo = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    bool m_autoStart = false;
    QString m_serverCommand;
};
