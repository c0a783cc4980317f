#pragma once

#include <QString>
#include <QWidget>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class mainWindow;

// 登记备案: registers a lease, looks one up by its number, amends or deletes
// it and hands it to the certificate printer. The basic information sits
// in the header and the fee group; the lessor, lessee and house data are
// field editors built from the columns of leaseout, leasein and leasehouse.
// The state (正常, 增加, 修改, 删除) decides which controls are enabled.
class frmRegisterLease : public QWidget {
    Q_OBJECT
public:
    explicit frmRegisterLease(mainWindow *window);
    // Shows the registration with this number (the detail buttons of the
    // browse and search forms come here through the main window).
    void openOnNumber(const QString &number);

    QString state() const { return m_state; }

    QLineEdit *numberEditor() const { return m_numberEditor; }
    QDateEdit *registrationDateEditor() const { return m_registrationDate; }
    QDateEdit *validFromEditor() const { return m_validFrom; }
    QDateEdit *validToEditor() const { return m_validTo; }
    QSpinBox *feeEditor() const { return m_fee; }
    QGroupBox *lessorGroup() const { return m_lessorGroup; }
    QGroupBox *lesseeGroup() const { return m_lesseeGroup; }
    QGroupBox *feeGroup() const { return m_feeGroup; }
    QGroupBox *houseGroup() const { return m_houseGroup; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *editButton() const { return m_editButton; }
    QPushButton *yesButton() const { return m_yesButton; }
    QPushButton *noButton() const { return m_noButton; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *exitButton() const { return m_exitButton; }

    // Shows the registration with this number; false (and nothing changed)
    // when there is none.
    bool loadLease(const QString &number);
    // Enables the controls as the state and the number editor say.
    void updateControls();
    // Empties the text editors and resets the dates to the login date and
    // the login year.
    void clearEditors();
    // Proposes the next number for the registration date shown.
    void newRegistrationNumber();

public slots:
    void btAddClicked();
    void btEditClicked();
    void btDeleClicked();
    void btYesClicked();
    void btNoClicked();
    void btPrintClicked();
    void btExitClicked();
    void slotEditLinDJBH(const QString &text = QString());

private:
    void setupUi();
    QGroupBox *createDataGroup(const QString &title, const QString &table,
                               const QString &labelStyle, int bottomMargin);
    void focusFirstEditor(QGroupBox *group);
    void enterEditState(const QString &state, bool focusLessor);

    QLineEdit *m_numberEditor = nullptr;
    mainWindow *m_mainWindow;
    QFrame *m_headerFrame = nullptr;
    QDateEdit *m_registrationDate = nullptr;
    QDateEdit *m_validFrom = nullptr;
    QDateEdit *m_validTo = nullptr;
    QSpinBox *m_fee = nullptr;
    QGroupBox *m_lessorGroup = nullptr;
    QGroupBox *m_lesseeGroup = nullptr;
    QGroupBox *m_feeGroup = nullptr;
    QGroupBox *m_houseGroup = nullptr;
    QFrame *m_buttonFrame = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_yesButton = nullptr;
    QPushButton *m_noButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QString m_state;
};
