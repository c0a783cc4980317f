#include "db/myUtf8Codec.h"

namespace {
// Looked up once: the driver converts every value of every row through here.
QTextCodec *utf8() {
    static QTextCodec *const codec = QTextCodec::codecForMib(106);
    return codec;
}
} // namespace

QByteArray myUtf8Codec::name() const {
    return QByteArrayLiteral("utf8mb3");
}

QList<QByteArray> myUtf8Codec::aliases() const {
    return {QByteArrayLiteral("utf8mb4")};
}

int myUtf8Codec::mibEnum() const {
    return 2999;
}

void myUtf8Codec::install() {
    static myUtf8Codec *codec = new myUtf8Codec; // owned by the toolkit's codec registry
    Q_UNUSED(codec);
}

QString myUtf8Codec::convertToUnicode(const char *in, int length, ConverterState *state) const {
    return utf8()->toUnicode(in, length, state);
}

QByteArray myUtf8Codec::convertFromUnicode(const QChar *in, int length,
                                           ConverterState *state) const {
    return utf8()->fromUnicode(in, length, state);
}
