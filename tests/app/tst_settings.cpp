/*
 * Checks the settings file both through appSettings() and as raw bytes, and checks the values a
 * new mainWindow takes from it. init() deletes the file before each test, so each one starts from
 * the defaults. Most writes go through a temporary appSettings() object that is released at the
 * end of the statement; the next call then has to find the value in the file.
 */
#include "testSupport.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

// The settings file beside the executable: defaults, key spelling, encoding
// and writers that do not overwrite each other.
class tst_settings : public QObject {
    Q_OBJECT

private:
    // Gives an empty array for a file that can't be opened as well as for an empty one.
    QByteArray fileBytes() {
        QFile f(settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() { testDb::removeSettingsFile(); }

    void defaultsWithNoFile() {
        QVERIFY(!QFile::exists(settingsFilePath()));
        mainWindow window;
        QCOMPARE(window.regionCode(), QStringLiteral("000000"));
        QCOMPARE(window.backgroundPicture(), QString());
        QCOMPARE(window.showBackground(), false);
        QCOMPARE(window.stretchBackground(), true);
        QCOMPARE(window.stopServerOnExit(), false);
        // isHidden() is used because the window is never shown here; isVisible() would be false
        // for any toolbar in it.
        QVERIFY(!window.toolBar()->isHidden());
        QCOMPARE(window.startedServer(), qint64(0));
        QCOMPARE(window.level(), 10);
        // Reading defaults creates no file.
        QVERIFY(!QFile::exists(settingsFilePath()));
    }

    void startupKeysAreRead() {
        {
            // Each value is the opposite of, or differs from, the default checked in
            // defaultsWithNoFile(), so a key that is not read shows up. The scope releases the
            // object before the window reads the file.
            auto s = appSettings();
            s->setValue(QStringLiteral("Register/Region"), QStringLiteral("330102"));
            s->setValue(QStringLiteral("Background/FileName"), QStringLiteral("/tmp/底图.png"));
            s->setValue(QStringLiteral("Background/Display"), true);
            s->setValue(QStringLiteral("Background/FillTo"), false);
            s->setValue(QStringLiteral("Server/AutoStop"), true);
            s->setValue(QStringLiteral("ToolBar/Display"), false);
        }
        mainWindow window;
        QCOMPARE(window.regionCode(), QStringLiteral("330102"));
        QCOMPARE(window.backgroundPicture(), QStringLiteral("/tmp/底图.png"));
        QCOMPARE(window.showBackground(), true);
        QCOMPARE(window.stretchBackground(), false);
        QCOMPARE(window.stopServerOnExit(), true);
        QVERIFY(window.toolBar()->isHidden());
    }

    void leadingSlashNamesTheSameKey() {
        appSettings()->setValue(QStringLiteral("/Server/Address"), QStringLiteral("db.example"));
        QCOMPARE(appSettings()->value(QStringLiteral("Server/Address")).toString(),
                 QStringLiteral("db.example"));
        appSettings()->setValue(QStringLiteral("Server/Address"), QStringLiteral("other"));
        QCOMPARE(appSettings()->value(QStringLiteral("/Server/Address")).toString(),
                 QStringLiteral("other"));
        // A single "Address=" proves that the two spellings share one entry and that the second
        // write replaced the first.
        QCOMPARE(fileBytes().count("Address="), 1);
    }

    void fileIsGb18030() {
        // Values are written in GB18030; key names are escaped the settings
        // class's way and read back the same.
        appSettings()->setValue(QStringLiteral("Background/FileName"),
                                QStringLiteral("/图/张三.png"));
        appSettings()->setValue(QStringLiteral("LoginUser/张三"), 1);
        const QByteArray bytes = fileBytes();
        // These are the GB18030 bytes of 张三: d5c5 for 张 and c8fd for 三. The next check makes sure
        // that the UTF-8 form is absent.
        QVERIFY2(bytes.contains(QByteArray::fromHex("d5c5c8fd")), bytes.constData());
        QVERIFY(!bytes.contains(QStringLiteral("张三").toUtf8()));
        QCOMPARE(appSettings()->value(QStringLiteral("Background/FileName")).toString(),
                 QStringLiteral("/图/张三.png"));
        auto s = appSettings();
        s->beginGroup(QStringLiteral("LoginUser"));
        // The key was written in escaped form, and childKeys() must give the name back decoded.
        QCOMPARE(s->childKeys(), QStringList{QStringLiteral("张三")});
    }

    void writersKeepEachOthersKeys() {
        // Two forms open at once: each write takes the file as it is now.
        auto first = appSettings();
        // Both objects exist before either writes. If the second saved the file as it was when it
        // was opened, the price written by the first would be lost.
        auto second = appSettings();
        first->setValue(QStringLiteral("ZUNDAR/Price"), 150);
        first.reset();
        second->setValue(QStringLiteral("Server/Address"), QStringLiteral("localhost"));
        second.reset();
        // Someone else (another program run) adds a key between two writes.
        {
            QFile f(settingsFilePath());
            // Appending directly goes past the settings class, so the next writer has to pick the
            // new section up from the file.
            QVERIFY(f.open(QIODevice::Append));
            f.write("\n[PageSetup]\nsize=A5\n");
        }
        appSettings()->setValue(QStringLiteral("ToolBar/Display"), false);

        auto s = appSettings();
        QCOMPARE(s->value(QStringLiteral("ZUNDAR/Price")).toInt(), 150);
        QCOMPARE(s->value(QStringLiteral("Server/Address")).toString(),
                 QStringLiteral("localhost"));
        // The section and the key inside it are addressed as one path, section first.
        QCOMPARE(s->value(QStringLiteral("PageSetup/size")).toString(), QStringLiteral("A5"));
        QCOMPARE(s->value(QStringLiteral("ToolBar/Display")).toBool(), false);
    }

    void foundBesideTheExecutable() {
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        // With a relative path the file would land in this temporary folder, which is checked to
        // be empty below. The directory is restored before the comparisons so that a failure can't
        // leave later tests in it.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        appSettings()->setValue(QStringLiteral("Register/Region"), QStringLiteral("110101"));
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QFileInfo(settingsFilePath()).absolutePath(),
                 QCoreApplication::applicationDirPath());
        QCOMPARE(QFileInfo(settingsFilePath()).fileName(), QStringLiteral("ZUNDAR.ini"));
        QVERIFY(fileBytes().contains("Region=110101"));
    }

    void valuesOfAnotherTypeConvert() {
        {
            QFile f(settingsFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Written as raw text to get values that the program would not store itself.
            f.write("[ZUNDAR]\nPrice=abc\n[Server]\nAutoStop=0\nAutoStart=yes\n");
        }
        auto s = appSettings();
        // The default applies only when the key is absent. "abc" is present but is no number, so
        // the result is 0 and not 120.
        QCOMPARE(s->value(QStringLiteral("ZUNDAR/Price"), 120).toInt(), 0);
        QCOMPARE(s->value(QStringLiteral("Server/AutoStop"), true).toBool(), false);
        // As text, "0" converts to false, while "yes" converts to true because it is neither
        // empty, "0" nor "false".
        QCOMPARE(s->value(QStringLiteral("Server/AutoStart"), false).toBool(), true);
    }
};

ZUNDAR_TEST_MAIN(tst_settings)
#include "tst_settings.moc"
