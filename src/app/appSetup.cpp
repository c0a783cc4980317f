#include "app/appSetup.h"

#include "db/myUtf8Codec.h"

#include <QCoreApplication>
#include <QLocale>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// The icons are compiled into the static core library, whose resource
// initialiser the linker would drop: register them explicitly.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

void setupApplication() {
    initResources();
#ifdef __GLIBC__
    // A result grid holds a heap cell per value, millions of them for a
    // large browse, and the driver frees a temporary per value while it is
    // filled. glibc's fast bins then have to be merged again on every larger
    // request, which took a fifth of the fill; its per-thread cache serves
    // the small blocks just as well without them.
    mallopt(M_MXFAST, 0);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("ZUNDAR"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.1"));
    // GB18030 is used explicitly wherever the office's files and names need
    // it (settings file, readme.txt, fieldtype.txt, exports, operator
    // names). It is not made the locale codec: on Linux the toolkit converts
    // file names and process arguments through that codec, and a GB18030
    // locale codec would garble every Chinese file name on a UTF-8 system.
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
