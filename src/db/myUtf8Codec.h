#pragma once

#include <QTextCodec>

// The MySQL driver looks its text codec up by the connection's character
// set name. MariaDB names UTF-8 "utf8mb3" (and "utf8mb4"), which the toolkit
// does not know, so the driver would fall back to the locale codec, GB18030,
// and garble every Chinese name and value. This codec answers to those names
// with plain UTF-8. Constructing it registers it; one instance serves the
// whole program.
class myUtf8Codec : public QTextCodec {
public:
    QByteArray name() const override;
    QList<QByteArray> aliases() const override;
    int mibEnum() const override;

    // Registers the codec once.
    static void install();

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length,
                                  ConverterState *state) const override;
};
