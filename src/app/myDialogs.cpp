/*
 * Each dialog call takes one of two paths, chosen by a flag in a single process-wide state object:
 * the real Qt dialog, or a record appended to a list plus, for calls that return a value, a reply
 * from a queue. Replies are used in the order they were pushed, so a test switches the mode on and
 * queues its answers before triggering the code that asks. The records can be read back afterwards
 * and stay until they are cleared.
 */
#include "app/myDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace {
struct scriptState {
    bool scripted = false;
    QList<QVariant> replies;
    QList<myDialogRecord> shown;
};

// The function-local static is built on first use and returned by reference, so all the static
// methods work on the same flag, queue and list.
scriptState &state() {
    static scriptState s;
    return s;
}

void showBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // exec() blocks until the user closes the box, so the box can live on the stack.
    box.exec();
}
} // namespace

void myDialogs::setScripted(bool on) {
    state().scripted = on;
}
bool myDialogs::isScripted() {
    return state().scripted;
}
void myDialogs::pushReply(const QVariant &reply) {
    state().replies.append(reply);
}
QList<myDialogRecord> myDialogs::shown() {
    return state().shown;
}

// QList::last() must not be called on an empty list, hence the blank record when nothing has been
// shown.
myDialogRecord myDialogs::last() {
    return state().shown.isEmpty() ? myDialogRecord{} : state().shown.last();
}

// Searches from the newest record backwards: after "critical", "beep", "beep" it returns the
// "critical" one. With no match, or an empty list, the record is blank.
myDialogRecord myDialogs::lastDialog() {
    const auto &all = state().shown;
    for (int i = all.size() - 1; i >= 0; --i)
        if (all.at(i).kind != QLatin1String("beep"))
            return all.at(i);
    return {};
}

int myDialogs::beepCount() {
    int n = 0;
    for (const auto &r : state().shown)
        if (r.kind == QLatin1String("beep"))
            ++n;
    return n;
}

// The mode itself is left as it was; only the two lists are emptied.
void myDialogs::clear() {
    state().shown.clear();
    state().replies.clear();
}

// False means "cancelled", either because the queue is empty or because the reply taken is an
// invalid QVariant. An invalid reply is still removed, so it cancels exactly one call.
bool myDialogs::takeReply(QVariant *reply) {
    if (state().replies.isEmpty()) {
        *reply = QVariant();
        return false;
    }
    *reply = state().replies.takeFirst();
    return reply->isValid();
}

// The kind text matters beyond display: lastDialog() and beepCount() compare it with "beep".
void myDialogs::record(const QString &kind, const QString &title, const QString &text,
                       const QVariantMap &details) {
    state().shown.append(myDialogRecord{kind, title, text, details});
}

void myDialogs::critical(QWidget *parent, const QString &title, const QString &text) {
    // Plain messages take no reply. With Yes queued, a warning followed by a question still gives
    // Yes to the question.
    if (isScripted()) {
        record(QStringLiteral("critical"), title, text);
        return;
    }
    showBox(QMessageBox::Critical, parent, title, text);
}

void myDialogs::warning(QWidget *parent, const QString &title, const QString &text) {
    if (isScripted()) {
        record(QStringLiteral("warning"), title, text);
        return;
    }
    showBox(QMessageBox::Warning, parent, title, text);
}

void myDialogs::information(QWidget *parent, const QString &title, const QString &text) {
    if (isScripted()) {
        record(QStringLiteral("information"), title, text);
        return;
    }
    showBox(QMessageBox::Information, parent, title, text);
}

QMessageBox::StandardButton myDialogs::question(QWidget *parent, const QString &title,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) {
    if (isScripted()) {
        record(QStringLiteral("question"), title, text);
        QVariant reply;
        if (!takeReply(&reply))
            return QMessageBox::No;
        // The reply travels as the button's integer value and is cast back here.
        return static_cast<QMessageBox::StandardButton>(reply.toInt());
    }
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

void myDialogs::about(QWidget *parent, const QString &title, const QString &text) {
    if (isScripted()) {
        record(QStringLiteral("about"), title, text);
        return;
    }
    QMessageBox::about(parent, title, text);
}

int myDialogs::getInt(QWidget *parent, const QString &title, const QString &label, int value,
                      int minValue, int maxValue, int step, bool *ok) {
    if (isScripted()) {
        record(QStringLiteral("getInt"), title, label,
               {{QStringLiteral("value"), value},
                {QStringLiteral("min"), minValue},
                {QStringLiteral("max"), maxValue},
                {QStringLiteral("step"), step}});
        QVariant reply;
        const bool answered = takeReply(&reply);
        // Callers may pass a null ok.
        if (ok)
            *ok = answered;
        // The real dialog's spin box cannot leave its range.
        return answered ? qBound(minValue, reply.toInt(), maxValue) : value;
    }
    return QInputDialog::getInt(parent, title, label, value, minValue, maxValue, step, ok);
}

QString myDialogs::getText(QWidget *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode, const QString &text, bool *ok) {
    if (isScripted()) {
        record(QStringLiteral("getText"), title, label,
               {{QStringLiteral("text"), text}, {QStringLiteral("echoMode"), int(mode)}});
        QVariant reply;
        const bool answered = takeReply(&reply);
        if (ok)
            *ok = answered;
        // An empty but valid string reply sets ok to true, which is how it differs from a cancel.
        return answered ? reply.toString() : QString();
    }
    return QInputDialog::getText(parent, title, label, mode, text, ok);
}

QString myDialogs::getItem(QWidget *parent, const QString &title, const QString &label,
                           const QStringList &items, int current, bool editable, bool *ok) {
    if (isScripted()) {
        record(QStringLiteral("getItem"), title, label,
               {{QStringLiteral("items"), items}, {QStringLiteral("current"), current}});
        QVariant reply;
        const bool answered = takeReply(&reply);
        if (ok)
            *ok = answered;
        // The reply is the item's text, not its index in items.
        return answered ? reply.toString() : QString();
    }
    return QInputDialog::getItem(parent, title, label, items, current, editable, ok);
}

QString myDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter) {
    if (isScripted()) {
        // The caption is stored as the title and the text stays empty; the start directory and
        // filter go into the details.
        record(QStringLiteral("openFile"), caption, QString(),
               {{QStringLiteral("dir"), dir}, {QStringLiteral("filter"), filter}});
        QVariant reply;
        return takeReply(&reply) ? reply.toString() : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString myDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter) {
    if (isScripted()) {
        record(QStringLiteral("saveFile"), caption, QString(),
               {{QStringLiteral("dir"), dir}, {QStringLiteral("filter"), filter}});
        QVariant reply;
        // An empty path means cancelled, as with the real file dialog.
        return takeReply(&reply) ? reply.toString() : QString();
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void myDialogs::beep() {
    if (isScripted()) {
        record(QStringLiteral("beep"), QString(), QString());
        return;
    }
    QApplication::beep();
}
