#pragma once

#include "db/sqlScriptRunner.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSqlError>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class frmLogin;
class frmRegisterLease;

// The program's only top-level window: menus, toolbar, status bar and the
// sub-window area that hosts every form. It holds what the login
// established, and every form reads it from here.
class mainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit mainWindow(QWidget *parent = nullptr);
    ~mainWindow() override;

    // --- what the login established ---
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    QString operatorName() const { return m_operatorName; }
    QDate loginDate() const { return m_loginDate; }
    QString regionCode() const { return m_regionCode; }
    // Process id of the database server the login started, 0 if none.
    qint64 startedServer() const { return m_startedServer; }
    void setStartedServer(qint64 pid);
    bool stopServerOnExit() const { return m_stopServerOnExit; }
    void setStopServerOnExit(bool stop) { m_stopServerOnExit = stop; }

    // --- background (kept in step with the background form) ---
    QString backgroundPicture() const { return m_backgroundPicture; }
    void setBackgroundPicture(const QString &path) { m_backgroundPicture = path; }
    bool showBackground() const { return m_showBackground; }
    void setShowBackground(bool show) { m_showBackground = show; }
    bool stretchBackground() const { return m_stretchBackground; }
    void setStretchBackground(bool stretch) { m_stretchBackground = stretch; }
    void applyBackground();

    // --- the window's parts ---
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QLabel *statusText() const { return m_statusText; }
    QLabel *statusCaption() const { return m_statusCaption; }
    QLabel *dateField() const { return m_dateField; }
    QLabel *operatorField() const { return m_operatorField; }
    QLabel *levelField() const { return m_levelField; }
    QToolBar *toolBar() const { return m_toolBar; }
    frmLogin *loginForm() const;
    // Every menu action with its action level in its data.
    QList<QAction *> menuActions() const;
    // The menu action with this exact text, or nullptr.
    QAction *findAction(const QString &text) const;

    // Adds a form to the sub-window area and shows it.
    QMdiSubWindow *addForm(QWidget *form);
    // A form's 退出: closes its sub-window (or the form when it stands alone).
    static void closeForm(QWidget *form);

    // Enables every menu action allowed at the current level.
    void updateActions();
    // Everything that follows a successful login: schema, login date,
    // operator name and level, actions, background, log rows.
    void afterLogin(const QString &schemaName);

    // Opens the default connection; a failure shows "Database Error".
    bool openDatabase();
    // Creates the schema from datamodel.sql when the server has none.
    // Returns whether it created it.
    bool ensureSchema();
    // Runs the mysql client with the script against the default
    // connection's host, account and schema.
    sqlScriptRunner::result runSqlScript(const QString &scriptPath);
    // One row of the operation log (see operationLog).
    QSqlError writeLogRow(const QString &description);

    // Opens a registration form on a number: closes the oldest open
    // registration form, then creates, shows and loads a new one.
    frmRegisterLease *openRegistration(const QString &number);

signals:
    // Emitted before the mysql client is started for a script.
    void mySqlScriptStarted(const QString &scriptPath);

public slots:
    void slotRegisterLease();
    void slotViewLease();
    void slotSearchLease();
    void slotBackupData();
    void slotRestoreData();
    void slotClearData();
    void slotViewLog();
    void slotClearLog();
    void slotUserChangePWD();
    void slotManageUser();
    void slotSetPrice();
    void slotSetField();
    void slotSetPrintItem();
    void slotManageSelectedItem();
    void slotSetBackground();
    void slotManageServer();
    void slotHelp();
    void slotAbout();
    void saveToolBarsState();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void readStartupSettings();
    QAction *makeAction(const QString &text, const QString &icon, const QKeySequence &shortcut,
                        int actionLevel, const char *slot);
    QMdiSubWindow *openForm(QWidget *form, bool focus);
    void stopStartedServer();

    int m_level = 10;
    QString m_operatorName;
    QDate m_loginDate;
    QString m_regionCode;
    qint64 m_startedServer = 0;
    quint64 m_startedServerTime = 0; // when that process started, to know it again
    bool m_stopServerOnExit = false;
    QString m_backgroundPicture;
    bool m_showBackground = false;
    bool m_stretchBackground = true;

    QMdiArea *m_mdiArea = nullptr;
    QLabel *m_statusCaption = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_dateField = nullptr;
    QLabel *m_operatorField = nullptr;
    QLabel *m_levelField = nullptr;
    QToolBar *m_toolBar = nullptr;
    QPointer<frmLogin> m_loginForm;
    QPointer<QMdiSubWindow> m_loginWindow;

    QAction *m_registerAction = nullptr;
    QAction *m_viewAction = nullptr;
    QAction *m_searchAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_backupAction = nullptr;
    QAction *m_restoreAction = nullptr;
    QAction *m_clearDataAction = nullptr;
    QAction *m_viewLogAction = nullptr;
    QAction *m_clearLogAction = nullptr;
    QAction *m_changePasswordAction = nullptr;
    QAction *m_manageUserAction = nullptr;
    QAction *m_setFieldAction = nullptr;
    QAction *m_selectedItemAction = nullptr;
    QAction *m_setPriceAction = nullptr;
    QAction *m_printItemAction = nullptr;
    QAction *m_manageServerAction = nullptr;
    QAction *m_backgroundAction = nullptr;
    QAction *m_helpAction = nullptr;
    QAction *m_aboutAction = nullptr;
};
