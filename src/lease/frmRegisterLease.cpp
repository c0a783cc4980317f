/*
 * Shows one lease registration and lets the user add, change or delete it. The form is a small
 * state machine: m_state is normal, adding, amending or deleting, and updateControls() derives
 * from it which widgets are enabled. In the normal state a typed number loads its registration;
 * the add, change and delete buttons only switch the state. The confirm button checks the input,
 * gathers all editors into one record and passes it to saveLease(), and only success or the
 * abandon button leads back to normal.
 */
#include "lease/frmRegisterLease.h"

#include "app/appSettings.h"
#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "app/myTools.h"
#include "lease/fieldEditors.h"
#include "lease/leaseSaver.h"
#include "lease/registrationNumber.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The first four are the values m_state can take, compared as text; kWarning is only a dialog
// title.
const QString kNormal = QStringLiteral("正常");
const QString kAdding = QStringLiteral("增加");
const QString kAmending = QStringLiteral("修改");
const QString kDeleting = QStringLiteral("删除");
const QString kWarning = QStringLiteral("警告");

QDateEdit *dateEditor(QWidget *parent, const QString &name, bool calendarPopup = false) {
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(calendarPopup);
    // 90 pixels, unless the screen's font needs more to show the whole date.
    edit->setMaximumWidth(qMax(90, edit->sizeHint().width()));
    return edit;
}

QPushButton *button(QWidget *parent, const QString &caption, QHBoxLayout *row) {
    auto *b = new QPushButton(caption, parent);
    row->addWidget(b);
    return b;
}
} // namespace

frmRegisterLease::frmRegisterLease(mainWindow *window)
    : QWidget(window), m_mainWindow(window), m_state(kNormal) {
    setWindowTitle(QStringLiteral("登记备案"));
    setupUi();

    connect(m_addButton, &QPushButton::clicked, this, &frmRegisterLease::btAddClicked);
    connect(m_editButton, &QPushButton::clicked, this, &frmRegisterLease::btEditClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &frmRegisterLease::btDeleClicked);
    connect(m_yesButton, &QPushButton::clicked, this, &frmRegisterLease::btYesClicked);
    connect(m_noButton, &QPushButton::clicked, this, &frmRegisterLease::btNoClicked);
    connect(m_printButton, &QPushButton::clicked, this, &frmRegisterLease::btPrintClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &frmRegisterLease::btExitClicked);
    // textEdited is emitted for the user's typing but not for setText(), so numbers set by the
    // code do not start a lookup.
    connect(m_numberEditor, &QLineEdit::textEdited, this, &frmRegisterLease::slotEditLinDJBH);

    // No number is entered yet, so change and delete start disabled, and so do the data editors.
    updateControls();
}

// The widgets are made in the order the Enter key walks them: the number,
// the dates, the lessor, the lessee, the fee, the house, the buttons.
void frmRegisterLease::setupUi() {
    m_headerFrame = new QFrame(this);
    m_headerFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *header = new QHBoxLayout(m_headerFrame);
    auto *numberLabel =
        new QLabel(QStringLiteral("<h4><font color=red>登记编号：</font></h4>"), m_headerFrame);
    m_numberEditor = new QLineEdit(m_headerFrame);
    m_numberEditor->setObjectName(QStringLiteral("linDJBH"));
    m_numberEditor->setStyleSheet(QStringLiteral("QLineEdit { font: bold 14px; color: red }"));
    m_numberEditor->setMaximumWidth(130);
    m_numberEditor->setMaxLength(kRegistrationNumberLength);
    // The pattern asks for the full count of digits, yet a shorter number counts as intermediate
    // and can still be typed.
    m_numberEditor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{%1}").arg(kRegistrationNumberLength)),
        m_numberEditor));
    numberLabel->setBuddy(m_numberEditor);
    m_registrationDate = dateEditor(m_headerFrame, QStringLiteral("datDJRQ"), true);
    m_validFrom = dateEditor(m_headerFrame, QStringLiteral("datYXQQ"));
    m_validTo = dateEditor(m_headerFrame, QStringLiteral("datYXQZ"));
    header->addWidget(numberLabel);
    header->addWidget(m_numberEditor);
    header->addSpacing(30);
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("登记日期："), m_headerFrame));
    header->addWidget(m_registrationDate);
    header->addSpacing(30);
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("有效期："), m_headerFrame));
    header->addWidget(m_validFrom);
    header->addWidget(new QLabel(QStringLiteral("—"), m_headerFrame));
    header->addWidget(m_validTo);

    const QString blue = QStringLiteral("QLabel { color: blue;}");
    m_lessorGroup = createDataGroup(QStringLiteral("出租人"), QStringLiteral("leaseout"), blue, 1);
    m_lesseeGroup = createDataGroup(QStringLiteral("承租人"), QStringLiteral("leasein"), blue, 1);

    // The fee is a column of the lease table itself, so this group gets no table name and stays
    // out of the loops over the three data groups.
    m_feeGroup = new QGroupBox(QStringLiteral("收费信息"), this);
    auto *feeForm = new QFormLayout(m_feeGroup);
    feeForm->setContentsMargins(20, 5, 10, 1);
    m_fee = new QSpinBox(m_feeGroup);
    m_fee->setObjectName(QStringLiteral("spnSFJE"));
    // The range comes before the value, so a configured price above 99999 is cut to that; without
    // a setting the fee starts at 120.
    m_fee->setRange(0, 99999);
    m_fee->setToolTip(QStringLiteral("可通过 菜单/设置维护/默认收费金额 进行默认设置"));
    m_fee->setValue(appSettings()->value(QStringLiteral("/ZUNDAR/Price"), 120).toInt());
    feeForm->addRow(QStringLiteral("金额（元）："), m_fee);

    m_houseGroup = createDataGroup(QStringLiteral("房屋信息"), QStringLiteral("leasehouse"),
                                   QStringLiteral("QLabel { color: green;}"), 5);

    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *buttons = new QHBoxLayout(m_buttonFrame);
    m_addButton = button(m_buttonFrame, QStringLiteral("增加(&A)"), buttons);
    m_editButton = button(m_buttonFrame, QStringLiteral("修改(&M)"), buttons);
    m_deleteButton = button(m_buttonFrame, QStringLiteral("删除(&D)"), buttons);
    m_yesButton = button(m_buttonFrame, QStringLiteral("确定(&Y)"), buttons);
    m_noButton = button(m_buttonFrame, QStringLiteral("放弃(&N)"), buttons);
    m_printButton = button(m_buttonFrame, QStringLiteral("打印(&P)"), buttons);
    m_exitButton = button(m_buttonFrame, QStringLiteral("退出(&E)"), buttons);

    auto *left = new QVBoxLayout;
    left->addWidget(m_lessorGroup);
    left->addWidget(m_lesseeGroup);
    auto *right = new QVBoxLayout;
    right->addWidget(m_feeGroup);
    right->addWidget(m_houseGroup);

    // The header and the buttons span both columns; between them the two parties stand on the
    // left, the fee and the house on the right.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_headerFrame, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(m_buttonFrame, 2, 0, 1, 2);
}

// The object name doubles as the table name: loadLease() selects from it and btYesClicked() hands
// it on in the record. With an empty name fieldEditorRows() would find no editors in the group.
QGroupBox *frmRegisterLease::createDataGroup(const QString &title, const QString &table,
                                             const QString &labelStyle, int bottomMargin) {
    auto *group = new QGroupBox(title, this);
    group->setObjectName(table);
    group->setStyleSheet(labelStyle);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(20, 5, 10, bottomMargin);
    createFieldEditors(table, form);
    return group;
}

// setText() does not emit textEdited, so the slot is called directly. It reads the number from the
// editor, which is why the text has to be set first.
void frmRegisterLease::openOnNumber(const QString &number) {
    m_numberEditor->setText(number);
    slotEditLinDJBH(number);
}

// Has to run after every change of m_state or of the number. While deleting, for example, only
// confirm, abandon and exit can be used, and the registration is shown but locked.
void frmRegisterLease::updateControls() {
    const bool normal = m_state == kNormal;
    const bool editing = m_state == kAdding || m_state == kAmending;
    // Any text counts here; enterEditState() checks the length once a button is pressed.
    const bool hasNumber = !m_numberEditor->text().trimmed().isEmpty();

    m_addButton->setEnabled(normal);
    m_editButton->setEnabled(normal && hasNumber);
    m_deleteButton->setEnabled(normal && hasNumber);
    m_yesButton->setEnabled(!normal);
    m_noButton->setEnabled(!normal);
    m_printButton->setEnabled(normal);
    m_exitButton->setEnabled(true);
    // Locked while amending or deleting, so that the change applies to the number it was started
    // with.
    m_numberEditor->setEnabled(normal || m_state == kAdding);
    const QList<QWidget *> inputs{m_registrationDate, m_validFrom,   m_validTo,   m_fee,
                                  m_lessorGroup,      m_lesseeGroup, m_houseGroup};
    // Disabling a group box disables the editors inside it too.
    for (QWidget *w : inputs)
        w->setEnabled(editing);
}

// Fills the form from the lease row and then from one row of each data table. The false returns
// all come before the first widget is changed, so a failed lookup leaves the form as it was.
bool frmRegisterLease::loadLease(const QString &number) {
    // Every stored registration has a 15-digit number; anything shorter
    // (a number still being typed) finds nothing without asking the server.
    if (number.size() != kRegistrationNumberLength || !myTools::isAsciiDigits(number))
        return false;
    // The lease table keeps the number split into region, year and running number, whereas the
    // data tables hold it whole in 登记编号.
    const registrationNumberParts parts = splitRegistrationNumber(number);
    QSqlQuery lease(QSqlDatabase::database());
    lease.prepare(QStringLiteral("SELECT 登记日期,有效日起,有效日止,收费金额 FROM lease "
                                 "WHERE 地区=? AND 年度=? AND 编号=?"));
    lease.addBindValue(parts.region);
    lease.addBindValue(parts.year);
    lease.addBindValue(parts.running);
    if (!lease.exec() || !lease.next())
        return false;

    m_registrationDate->setDate(lease.value(0).toDate());
    m_validFrom->setDate(lease.value(1).toDate());
    m_validTo->setDate(lease.value(2).toDate());
    m_fee->setValue(lease.value(3).toInt());
    // Setting the text again would move the cursor while the user is typing, so an equal number is
    // left alone.
    if (m_numberEditor->text() != number)
        m_numberEditor->setText(number);

    for (QGroupBox *group : {m_lessorGroup, m_lesseeGroup, m_houseGroup}) {
        const QList<fieldEditorRow> rows = fieldEditorRows(group);
        if (rows.isEmpty())
            continue;
        // The columns are selected in the order of the rows, so result column i belongs to
        // rows.at(i) below. Keep the two in step.
        QStringList columns;
        for (const fieldEditorRow &row : rows)
            columns.append(myTools::quoteIdentifier(row.column));
        QSqlQuery data(QSqlDatabase::database());
        // Table and column names cannot be bound as values, so they are quoted into the text; the
        // number is bound.
        data.prepare(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                     QStringLiteral(" FROM ") + myTools::quoteIdentifier(group->objectName()) +
                     QStringLiteral(" WHERE 登记编号=?"));
        data.addBindValue(number);
        // When the table has no row for this number, or the query fails, every editor of the group
        // is given NULL, so that nothing of the registration shown before stays behind.
        const bool found = data.exec() && data.next();
        for (int i = 0; i < rows.size(); ++i)
            putEditorValue(rows.at(i).editor,
                           found && !data.isNull(i) ? data.value(i) : QVariant());
    }
    return true;
}

// Choice lists, number fields and the fee keep their last values, which a new registration
// therefore starts from.
void frmRegisterLease::clearEditors() {
    // Only the text field editors: the spin boxes hold line edits of their
    // own, which must keep showing their numbers.
    for (QGroupBox *group : {m_lessorGroup, m_lesseeGroup, m_houseGroup})
        for (const fieldEditorRow &row : fieldEditorRows(group))
            if (auto *edit = qobject_cast<QLineEdit *>(row.editor))
                edit->clear();
    // The period defaults to the whole calendar year of the login date: a login on 2024-05-10
    // gives 2024-01-01 to 2024-12-31.
    const QDate login = m_mainWindow->loginDate();
    m_registrationDate->setDate(login);
    m_validFrom->setDate(QDate(login.year(), 1, 1));
    m_validTo->setDate(QDate(login.year(), 12, 31));
}

// Reads the registration date from its editor, so that date must be set before this is called.
void frmRegisterLease::newRegistrationNumber() {
    m_numberEditor->setText(
        proposeRegistrationNumber(m_mainWindow->regionCode(), m_registrationDate->date()));
}

// While adding, the typed number is meant for a new registration, and loading an existing one
// would overwrite the entries. The controls are refreshed in either case, since change and delete
// depend on whether there is a number.
void frmRegisterLease::slotEditLinDJBH(const QString &) {
    if (m_state != kAdding)
        loadLease(m_numberEditor->text().trimmed());
    updateControls();
}

// The group itself takes the focus when its table gave no editors, since first() must not be
// called on an empty list.
void frmRegisterLease::focusFirstEditor(QGroupBox *group) {
    const QList<fieldEditorRow> rows = fieldEditorRows(group);
    if (rows.isEmpty())
        group->setFocus();
    else
        rows.first().editor->setFocus();
}

void frmRegisterLease::btAddClicked() {
    if (m_state != kNormal)
        return;
    // Comes first because it resets the registration date, from which newRegistrationNumber() then
    // proposes the number.
    clearEditors();
    m_state = kAdding;
    newRegistrationNumber();
    updateControls();
    // Must follow updateControls(): a disabled widget cannot take the focus, and the groups are
    // disabled in the normal state.
    focusFirstEditor(m_lessorGroup);
}

// The common way into amending and deleting. Nothing is written here; the database is touched only
// once the user confirms.
void frmRegisterLease::enterEditState(const QString &state, bool focusLessor) {
    if (m_state != kNormal)
        return;
    // Only the length is tested at this point; registrationNumberProblem() examines the number
    // further on confirmation.
    if (m_numberEditor->text().trimmed().size() != kRegistrationNumberLength) {
        m_mainWindow->statusBar()->showMessage(QStringLiteral("当前登记编号错误!"), 2000);
        myDialogs::beep();
        m_numberEditor->setFocus();
        return;
    }
    m_state = state;
    updateControls();
    // A deletion leaves the data editors disabled, so there is no field to move to.
    if (focusLessor)
        focusFirstEditor(m_lessorGroup);
}

void frmRegisterLease::btEditClicked() {
    enterEditState(kAmending, true);
}

void frmRegisterLease::btDeleClicked() {
    enterEditState(kDeleting, false);
}

// Carries out the change that m_state stands for. Every exit other than success leaves the state
// and the entries untouched, so the user can correct them and confirm again, or abandon.
void frmRegisterLease::btYesClicked() {
    leaseChange change;
    if (m_state == kAdding)
        change = leaseChange::add;
    else if (m_state == kAmending)
        change = leaseChange::amend;
    else if (m_state == kDeleting)
        change = leaseChange::remove;
    else
        return;

    // The end must be later than the start; equal dates are refused too. The test also runs for a
    // deletion, where the date editors are disabled, hence the check before moving the focus.
    if (m_validTo->date() <= m_validFrom->date()) {
        myDialogs::warning(this, kWarning, QStringLiteral("有效期错误，请检查"));
        if (m_validTo->isEnabled())
            m_validTo->setFocus();
        return;
    }
    // An empty text means the number is acceptable. The last argument tells the check whether the
    // number is for a new registration.
    const QString problem =
        registrationNumberProblem(m_numberEditor->text(), m_mainWindow->regionCode(),
                                  m_mainWindow->loginDate(), change == leaseChange::add);
    if (!problem.isEmpty()) {
        myDialogs::warning(this, kWarning, problem);
        m_numberEditor->setFocus();
        return;
    }

    leaseRecord record;
    record.number = normalizedRegistrationNumber(m_numberEditor->text());
    record.registrationDate = m_registrationDate->date();
    record.validFrom = m_validFrom->date();
    record.validTo = m_validTo->date();
    record.fee = m_fee->value();
    // Each data group becomes one entry: its table name with pairs of column and value, where an
    // empty text is already a null value. The record is built the same way for all three kinds of
    // change.
    for (QGroupBox *group : {m_lessorGroup, m_lesseeGroup, m_houseGroup}) {
        leaseRecord::dataRow row{group->objectName(), {}};
        for (const fieldEditorRow &editor : fieldEditorRows(group))
            row.values.append({editor.column, editorValueForSave(editor.editor)});
        record.dataRows.append(row);
    }

    const leaseSaveResult result = saveLease(change, record, m_mainWindow);
    if (result.ok) {
        m_mainWindow->statusBar()->showMessage(QStringLiteral("数据保存OK."), 3000);
        // After a deletion the texts and dates are reset, while an added or amended registration
        // stays on show and can be changed further.
        if (change == leaseChange::remove)
            clearEditors();
        m_state = kNormal;
        updateControls();
        return;
    }
    // A number without a registration has a message of its own and does not go through the
    // database error text below.
    if (result.notFound) {
        myDialogs::warning(this, kWarning, QStringLiteral("没有此登记编号的登记，请检查"));
        m_numberEditor->setFocus();
        return;
    }
    myDialogs::beep();
    // Set by leaseSaveErrorMessage() through the pointer; for a duplicate the focus goes to the
    // number, the entry to change.
    bool duplicate = false;
    const QString message =
        leaseSaveErrorMessage(myTools::readableErrorText(result.error), &duplicate);
    myDialogs::critical(this, QStringLiteral("错误"), message);
    if (duplicate)
        m_numberEditor->setFocus();
}

void frmRegisterLease::btNoClicked() {
    if (m_state == kNormal)
        return;
    // Drops the number of the abandoned addition before updateControls() runs, so that change and
    // delete are disabled until another number is entered.
    if (m_state == kAdding)
        m_numberEditor->clear();
    m_state = kNormal;
    updateControls();
}

void frmRegisterLease::btPrintClicked() {
    // The certificate printer takes the number from here.
}

void frmRegisterLease::btExitClicked() {
    mainWindow::closeForm(this);
}
