#include "app/appSetup.h"

#include "db/myUtf8Codec.h"

#include <QCoreApplication>

void setupApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("ZUNDAR"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.1"));
    QTextCodec::setCodecForLocale(gb18030());
    myUtf8Codec::install();
}

QTextCodec *gb18030() {
    static QTextCodec *codec = QTextCodec::codecForName("GB18030");
    return codec;
}
