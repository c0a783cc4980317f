#include "app/appSetup.h"

#include "db/myUtf8Codec.h"

#include <QCoreApplication>
#include <QLocale>

// The icons are compiled into the static core library, whose resource
// initialiser the linker would drop: register them explicitly.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

void setupApplication() {
    initResources();
    QCoreApplication::setApplicationName(QStringLiteral("ZUNDAR"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.1"));
    QTextCodec::setCodecForLocale(gb18030());
    // A Chinese program for a Chinese office: dates in grids, calendars and
    // the toolkit's own texts follow Chinese conventions whatever the
    // workstation's system locale is.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    myUtf8Codec::install();
}

QTextCodec *gb18030() {
    static QTextCodec *codec = QTextCodec::codecForName("GB18030");
    return codec;
}
