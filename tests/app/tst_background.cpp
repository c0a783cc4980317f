/*
 * Drives the main window and its background form through their real widgets and checks the outcome
 * in three places: the style sheet text, the pixels the sub-window area paints, and the stored
 * settings. One two-coloured picture is written at the start and shared by the tests, while
 * settings and dialog records are reset before each of them. File dialogs are answered from a
 * queue, so a reply has to be pushed before the click that asks for it.
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/frmSetBackground.h"
#include "app/mainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

using testDb::child;

// The picture behind the sub-windows, the background form, and the
// remembered visibility of the toolbar.
class tst_background : public QObject {
    Q_OBJECT

private:
    // Removes the folder with its pictures when the test object is destroyed, so the paths stay
    // valid for the whole run.
    QTemporaryDir m_dir;
    QString m_picture; // 40 x 40: left half red, right half blue

    QString writePicture(const QString &name) {
        const QString path = m_dir.filePath(name);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The painter is a temporary that ends with this statement, so the image is no longer
        // being painted on when it is saved.
        QPainter(&image).fillRect(20, 0, 20, 40, Qt::blue);
        // A failed write only warns and the path is still returned; the pixel checks are what
        // would fail then.
        if (!image.save(path, "PNG"))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // What the sub-window area shows, with its sub-windows out of the way.
    static QImage areaImage(mainWindow *window) {
        // Leaves the sub-windows minimised afterwards. Tests can still click buttons of the form,
        // since click() does not need a visible widget.
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
            sub->showMinimized();
        testDb::settle(20);
        return window->mdiArea()->grab().toImage();
    }

    static QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

    // The fixed size keeps the pixel positions probed by the tests inside the area. The caller
    // owns the window, and a wait for exposure that times out is ignored.
    std::unique_ptr<mainWindow> login() {
        auto window = testDb::loginAs();
        window->resize(800, 600);
        window->showNormal();
        (void)QTest::qWaitForWindowExposed(window.get());
        return window;
    }

    // Goes through the menu action as a user would. With several such forms open, creation order
    // makes the newest one win; with none the result is null, which the caller has to check or
    // rely on.
    static frmSetBackground *openForm(mainWindow *window) {
        window->findAction(QStringLiteral("设置背景图片"))->trigger();
        frmSetBackground *form = nullptr;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *f = qobject_cast<frmSetBackground *>(sub->widget()))
                form = f;
        return form;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_picture = writePicture(QStringLiteral("picture.png"));
        testDb::createSchema();
    }

    // Qt Test runs this before each test function and again before each data row, so a row never
    // sees settings saved by the previous one.
    void init() {
        testDb::removeSettingsFile();
        myDialogs::clear();
    }

    void defaultAfterLoginIsGreyDots() {
        auto window = login();
        QCOMPARE(window->mdiArea()->background().style(), Qt::Dense7Pattern);
        QCOMPARE(window->styleSheet(),
                 QStringLiteral("QMdiArea { background-color: lightGray; } "));
        const QImage image = areaImage(window.get());
        // The probed square has 40 x 40 = 1600 pixels. More than 1000 must be exactly light grey
        // and at least one must be dark, which proves the dots without fixing their positions.
        int grey = 0, dark = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 50; ++x) {
                const QColor c = pixel(image, x, y);
                if (c.rgb() == QColor(QStringLiteral("lightgray")).rgb())
                    ++grey;
                else if (c.lightness() < 60)
                    ++dark;
            }
        QVERIFY2(grey > 1000 && dark > 0, qPrintable(QStringLiteral("%1 %2").arg(grey).arg(dark)));
    }

    void formStartsFromTheMainWindow_data() {
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("stretch");
        QTest::newRow("hidden, stretched") << false << true;
        QTest::newRow("shown, tiled") << true << false;
        QTest::newRow("shown, stretched") << true << true;
    }

    void formStartsFromTheMainWindow() {
        QFETCH(bool, display);
        QFETCH(bool, stretch);
        // Built directly, without login and without being shown. The empty style sheet expected at
        // the end also means that the three setters below must not apply anything by themselves
        // here.
        mainWindow window;
        window.setShowBackground(display);
        window.setStretchBackground(stretch);
        window.setBackgroundPicture(m_picture);
        frmSetBackground *form = openForm(&window);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("设置背景"));
        QCOMPARE(child<QCheckBox>(form, "chkDisplay")->isChecked(), display);
        QCOMPARE(child<QRadioButton>(form, "rbStretch")->isChecked(), stretch);
        QCOMPARE(child<QRadioButton>(form, "rbTile")->isChecked(), !stretch);
        // The fill choice and the open button follow the tick box: they are enabled only while a
        // picture is to be shown.
        for (const char *name : {"rbStretch", "rbTile", "btOpen"})
            QCOMPARE(child<QWidget>(form, name)->isEnabled(), display);
        QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
        // Building the form changes nothing on screen.
        QCOMPARE(window.styleSheet(), QString());
    }

    void tickThenChoosePictureShowsItStretched() {
        auto window = login();
        frmSetBackground *form = openForm(window.get());
        auto *display = child<QCheckBox>(form, "chkDisplay");
        auto *save = child<QPushButton>(form, "btSave");
        // Ticking takes effect at once, before saving. With no picture chosen yet the area still
        // gets the plain grey sheet.
        display->click();
        QVERIFY(window->showBackground());
        QVERIFY(save->isEnabled());
        QVERIFY(child<QPushButton>(form, "btOpen")->isEnabled());
        QCOMPARE(window->styleSheet(),
                 QStringLiteral("QMdiArea { background-color: lightGray; } "));

        myDialogs::pushReply(m_picture);
        child<QPushButton>(form, "btOpen")->click();
        const myDialogRecord dialog = myDialogs::lastDialog();
        QCOMPARE(dialog.kind, QStringLiteral("openFile"));
        QCOMPARE(dialog.title, QStringLiteral("打开图片"));
        QCOMPARE(dialog.details.value("filter").toString(),
                 QStringLiteral("图片文件 (*.png *.jpg *.bmp)"));
        QCOMPARE(window->backgroundPicture(), m_picture);
        // The dot pattern has to go once a picture is shown.
        QCOMPARE(window->mdiArea()->background().style(), Qt::NoBrush);
        QCOMPARE(window->styleSheet(), QStringLiteral("QMdiArea { border-image: url(") + m_picture +
                                           QStringLiteral(");}"));

        // Stretched: the red half covers the left half of the area.
        const QImage image = areaImage(window.get());
        // Stretched over the width w, the 40-pixel picture changes colour at w / 2, so w / 4 is
        // red and w * 3 / 4 is blue. The probe at x = 25 tells stretching from tiling: in a
        // 40-pixel tile, 25 lies in the blue half.
        const int w = image.width();
        QCOMPARE(pixel(image, 25, 100), QColor(Qt::red));
        QCOMPARE(pixel(image, w / 4, 100), QColor(Qt::red));
        QCOMPARE(pixel(image, w * 3 / 4, 100), QColor(Qt::blue));
    }

    void tileRepeatsFromTheTopLeft() {
        auto window = login();
        // Set on the window before the form opens, so the form starts with its fill choice enabled
        // and the tile button can be clicked.
        window->setShowBackground(true);
        window->setBackgroundPicture(m_picture);
        frmSetBackground *form = openForm(window.get());
        child<QRadioButton>(form, "rbTile")->click();
        QVERIFY(!window->stretchBackground());
        QVERIFY(child<QPushButton>(form, "btSave")->isEnabled());
        QCOMPARE(window->styleSheet(), QStringLiteral("QMdiArea {background-image: url(") +
                                           m_picture + QStringLiteral(");}"));
        const QImage image = areaImage(window.get());
        // The frame of the area is a pixel or two wide; probe the middle of
        // each half of each tile.
        for (int tile = 0; tile < 4; ++tile) {
            // Tile 2 is probed at x = 90 and x = 110, which are 10 and 30 within the tile. The
            // second probe at y = 50 lies in the next row of tiles, so it covers the repeat
            // downwards too.
            QCOMPARE(pixel(image, tile * 40 + 10, 10), QColor(Qt::red));
            QCOMPARE(pixel(image, tile * 40 + 30, 50), QColor(Qt::blue));
        }
        child<QRadioButton>(form, "rbStretch")->click();
        QVERIFY(window->stretchBackground());
        QVERIFY(window->styleSheet().contains(QStringLiteral("border-image")));
    }

    void cancelledDialogKeepsThePicture() {
        auto window = login();
        frmSetBackground *form = openForm(window.get());
        child<QCheckBox>(form, "chkDisplay")->click();
        myDialogs::pushReply(m_picture);
        child<QPushButton>(form, "btOpen")->click();
        // Saving first disables the button, so the check after the cancelled dialog can show that
        // cancelling does not count as a change.
        child<QPushButton>(form, "btSave")->click();
        child<QPushButton>(form, "btOpen")->click(); // no reply: cancelled
        QCOMPARE(window->backgroundPicture(), m_picture);
        QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
        // Choosing another fill has to enable saving again; a click on a disabled button does
        // nothing, and FillTo would then not read "false" below.
        child<QRadioButton>(form, "rbTile")->click();
        child<QPushButton>(form, "btSave")->click();
        auto settings = appSettings();
        QCOMPARE(settings->value("Background/FileName").toString(), m_picture);
        QCOMPARE(settings->value("Background/Display").toString(), QStringLiteral("true"));
        QCOMPARE(settings->value("Background/FillTo").toString(), QStringLiteral("false"));
    }

    void saveKeepsItForTheNextStart_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("left with 退出") << false;
    }

    void saveKeepsItForTheNextStart() {
        QFETCH(bool, save);
        const QString shown =
            QStringLiteral("QMdiArea { border-image: url(") + m_picture + QStringLiteral(");}");
        {
            // This window lives in its own block so that it is destroyed before the next login,
            // which then has nothing but the settings file to start from.
            auto window = login();
            frmSetBackground *form = openForm(window.get());
            child<QCheckBox>(form, "chkDisplay")->click();
            myDialogs::pushReply(m_picture);
            child<QPushButton>(form, "btOpen")->click();
            if (save) {
                child<QPushButton>(form, "btSave")->click();
                QVERIFY(!child<QPushButton>(form, "btSave")->isEnabled());
                QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("设置已保存"));
            }
            // The guarded pointer turns null when the form is deleted, which shows that leaving
            // destroys the form and does not merely hide it.
            QPointer<frmSetBackground> guard(form);
            child<QPushButton>(form, "btExit")->click();
            testDb::settle(10);
            QVERIFY(!guard);
            // Leaving without saving still keeps the picture in the running window; the difference
            // shows only after the next login.
            QCOMPARE(window->styleSheet(), shown);
        }
        auto next = login();
        QCOMPARE(next->styleSheet(),
                 save ? shown : QStringLiteral("QMdiArea { background-color: lightGray; } "));
    }

    // Folders and file names with blanks or brackets are common for
    // pictures; the style sheet must still find the file.
    void awkwardPathsStillShow_data() {
        // The names carry characters that have a meaning inside url(...) or end a style sheet
        // rule, plus one outside ASCII.
        QTest::addColumn<QString>("name");
        QTest::newRow("blank") << QStringLiteral("my picture.png");
        QTest::newRow("brackets") << QStringLiteral("picture (1).png");
        QTest::newRow("apostrophe") << QStringLiteral("o'clock.png");
        QTest::newRow("quote") << QStringLiteral("say \"x\".png");
        QTest::newRow("closing bracket") << QStringLiteral("a).png");
        QTest::newRow("semicolon brace") << QStringLiteral("a;}b.png");
        QTest::newRow("chinese") << QStringLiteral("背景图片.png");
    }

    void awkwardPathsStillShow() {
        QFETCH(QString, name);
        const QString path = writePicture(name);
        auto window = login();
        window->setBackgroundPicture(path);
        window->setShowBackground(true);
        for (bool stretch : {true, false}) {
            window->setStretchBackground(stretch);
            // Called after each change of mode, so the grab below shows the mode just set.
            window->applyBackground();
            const QImage image = areaImage(window.get());
            QCOMPARE(pixel(image, 10, 10), QColor(Qt::red));
            // The blue probe depends on the mode: x = 30 is blue in the first tile but would be
            // red in a stretched picture, whose blue half starts at the middle of the area.
            QCOMPARE(pixel(image, stretch ? image.width() * 3 / 4 : 30, 50), QColor(Qt::blue));
        }
    }

    void toolbarVisibilityIsRemembered() {
        {
            mainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.toolBar()->isVisible());
            // Hiding must write the setting at once, as the check before close() expects.
            window.toolBar()->toggleViewAction()->trigger(); // the context menu's entry
            QVERIFY(!window.toolBar()->isVisible());
            QCOMPARE(appSettings()->value("ToolBar/Display").toString(), QStringLiteral("false"));
            window.close();
        }
        {
            mainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // isHidden() is true only for a widget that is itself hidden, so this cannot pass
            // merely because the window around it is not visible.
            QVERIFY(window.toolBar()->isHidden());
            // Restoring the hidden state must not overwrite the stored value.
            QCOMPARE(appSettings()->value("ToolBar/Display").toString(), QStringLiteral("false"));
            window.toolBar()->toggleViewAction()->trigger();
            QVERIFY(window.toolBar()->isVisible());
            QCOMPARE(appSettings()->value("ToolBar/Display").toString(), QStringLiteral("true"));
        }
    }
};

ZUNDAR_TEST_MAIN(tst_background)
#include "tst_background.moc"
