#pragma once

#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QWidget;

// What one dialog showed, as the tests read it back.
struct myDialogRecord {
    QString kind; // "critical", "warning", "information", "question", "about",
                  // "getInt", "getText", "getItem", "openFile", "saveFile", "beep"
    QString title;
    QString text;
    QVariantMap details; // ranges, presets, filters
};

// Every message box, question, input dialog, file dialog and beep of the
// program goes through here. In normal use each call shows the toolkit's
// dialog. In scripted mode (the tests) nothing is shown: every call is
// recorded and answered from a queue of replies, or with the "cancel"
// answer when the queue is empty, so that no test waits on a modal dialog.
class myDialogs {
public:
    static void critical(QWidget *parent, const QString &title, const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);
    static void information(QWidget *parent, const QString &title, const QString &text);
    // Yes/No question; unscripted, unanswered, it gives No.
    static QMessageBox::StandardButton
    question(QWidget *parent, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static void about(QWidget *parent, const QString &title, const QString &text);

    static int getInt(QWidget *parent, const QString &title, const QString &label, int value,
                      int minValue, int maxValue, int step, bool *ok);
    static QString getText(QWidget *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode, const QString &text, bool *ok);
    static QString getItem(QWidget *parent, const QString &title, const QString &label,
                           const QStringList &items, int current, bool editable, bool *ok);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static void beep();

    // --- scripted mode, for the tests ---
    static void setScripted(bool on);
    static bool isScripted();
    // The next answer: a QMessageBox::StandardButton for a question, an int
    // for getInt, a QString for getText/getItem and the file dialogs. An
    // invalid QVariant answers "cancel".
    static void pushReply(const QVariant &reply);
    static QList<myDialogRecord> shown();
    static myDialogRecord last();       // the last one shown (beeps included)
    static myDialogRecord lastDialog(); // the last one that is not a beep
    static int beepCount();
    static void clear(); // forget what was shown and the queued replies

private:
    static bool takeReply(QVariant *reply);
    static void record(const QString &kind, const QString &title, const QString &text,
                       const QVariantMap &details = {});
};
