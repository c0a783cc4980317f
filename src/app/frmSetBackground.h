#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class mainWindow;

// 设置背景: the picture behind the sub-windows, shown stretched or tiled.
// Every change shows in the main window at once; 保存 keeps it for the
// next start.
class frmSetBackground : public QWidget {
    Q_OBJECT
public:
    explicit frmSetBackground(mainWindow *window);

public slots:
    void btExitClicked();
    void btOpenClicked();
    void btSaveClicked();
    void chboxStateChanged();
    void rbStateChanged();

private:
    void setupUi();
    void enableChoices(bool enabled);

    mainWindow *m_mainWindow;
    QString m_picture;
    QCheckBox *m_displayBox = nullptr;
    QRadioButton *m_stretchButton = nullptr;
    QRadioButton *m_tileButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_exitButton = nullptr;
};
