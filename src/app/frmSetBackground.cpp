/*
 * Lets the operator choose the picture, its fill mode and whether it shows, and passes each change
 * straight to the main window, which holds the live state and redraws. The widgets start from that
 * state, not from the settings file. A change enables the save button; saving writes the three
 * values that the main window reads at its next start and disables the button again. Leaving
 * without saving keeps the change for the running program only.
 */
#include "app/frmSetBackground.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

// Starting m_picture from the main window's path means that saving without opening a file writes
// the current path back instead of clearing it.
frmSetBackground::frmSetBackground(mainWindow *window)
    : QWidget(window), m_mainWindow(window), m_picture(window->backgroundPicture()) {
    setupUi();

    // The widgets get their values before the signals are connected; otherwise merely opening the
    // form could redraw the background and enable saving.
    m_displayBox->setChecked(m_mainWindow->showBackground());
    if (m_mainWindow->stretchBackground())
        m_stretchButton->setChecked(true);
    else
        m_tileButton->setChecked(true);
    enableChoices(m_displayBox->isChecked());
    m_saveButton->setEnabled(false);

    connect(m_exitButton, &QPushButton::clicked, this, &frmSetBackground::btExitClicked);
    connect(m_openButton, &QPushButton::clicked, this, &frmSetBackground::btOpenClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &frmSetBackground::btSaveClicked);
    connect(m_displayBox, &QCheckBox::stateChanged, this, &frmSetBackground::chboxStateChanged);
    // One connection covers both radio buttons: they share the frame as parent and exclude each
    // other, so switching to either toggles the stretch button once.
    connect(m_stretchButton, &QRadioButton::toggled, this, &frmSetBackground::rbStateChanged);
}

void frmSetBackground::setupUi() {
    setWindowTitle(QStringLiteral("设置背景"));

    m_displayBox = new QCheckBox(QStringLiteral("显示背景"), this);
    m_displayBox->setObjectName(QStringLiteral("chkDisplay"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    m_stretchButton = new QRadioButton(QStringLiteral("拉伸    "), frame);
    m_stretchButton->setObjectName(QStringLiteral("rbStretch"));
    m_tileButton = new QRadioButton(QStringLiteral("平铺"), frame);
    m_tileButton->setObjectName(QStringLiteral("rbTile"));
    auto *choices = new QHBoxLayout(frame);
    choices->addWidget(m_stretchButton);
    choices->addWidget(m_tileButton);
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(m_displayBox);
    topRow->addWidget(frame);

    m_openButton = new QPushButton(QStringLiteral("文件(&O)"), this);
    m_openButton->setObjectName(QStringLiteral("btOpen"));
    m_saveButton = new QPushButton(QStringLiteral("保存(&S)"), this);
    m_saveButton->setObjectName(QStringLiteral("btSave"));
    m_exitButton = new QPushButton(QStringLiteral("退出(&E)"), this);
    m_exitButton->setObjectName(QStringLiteral("btExit"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_openButton, m_saveButton, m_exitButton}) {
        button->setDefault(true);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addLayout(buttons);
}

// With the display off the choices are greyed but keep their values, which saving still writes.
void frmSetBackground::enableChoices(bool enabled) {
    m_stretchButton->setEnabled(enabled);
    m_tileButton->setEnabled(enabled);
    m_openButton->setEnabled(enabled);
}

void frmSetBackground::btExitClicked() {
    mainWindow::closeForm(this);
}

void frmSetBackground::chboxStateChanged() {
    const bool display = m_displayBox->isChecked();
    enableChoices(display);
    m_mainWindow->setShowBackground(display);
    m_mainWindow->applyBackground();
    m_saveButton->setEnabled(true);
}

void frmSetBackground::rbStateChanged() {
    m_mainWindow->setStretchBackground(m_stretchButton->isChecked());
    m_mainWindow->applyBackground();
    m_saveButton->setEnabled(true);
}

void frmSetBackground::btOpenClicked() {
    const QString path = myDialogs::getOpenFileName(this, QStringLiteral("打开图片"), QString(),
                                                    QStringLiteral("图片文件 (*.png *.jpg *.bmp)"));
    // Without a path the picture and the save button stay as they were.
    if (path.isEmpty())
        return;
    m_picture = path;
    m_mainWindow->setBackgroundPicture(path);
    m_mainWindow->applyBackground();
    m_saveButton->setEnabled(true);
}

void frmSetBackground::btSaveClicked() {
    {
        // The settings object is destroyed at the end of this block, which writes the file before
        // the message is shown.
        auto settings = appSettings();
        settings->setValue(QStringLiteral("Background/FileName"), m_picture);
        settings->setValue(QStringLiteral("Background/Display"), m_displayBox->isChecked());
        settings->setValue(QStringLiteral("Background/FillTo"), m_stretchButton->isChecked());
    }
    m_saveButton->setEnabled(false);
    m_mainWindow->statusBar()->showMessage(QStringLiteral("设置已保存"), 2000);
}
