#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class mainWindow;

// 搜索查询: the registrations of a date range that match one keyword in
// the names, the location, the telephone numbers or the end of the
// registration number.
class frmSearchLease : public QWidget {
    Q_OBJECT
public:
    explicit frmSearchLease(mainWindow *window);

    QLineEdit *keywordEditor() const { return m_linKeyword; }
    QPushButton *searchButton() const { return m_btSearch; }
    QTableWidget *resultGrid() const { return m_tableWid; }
    QDateEdit *rangeStart() const { return m_dateStart; }
    QDateEdit *rangeEnd() const { return m_dateEnd; }
    QPushButton *detailButton() const { return m_btDetail; }
    QPushButton *exitButton() const { return m_btExit; }

    // The LIKE pattern for a keyword taken literally: "!" (the escape
    // character of the statement), "%" and "_" are escaped.
    static QString literalPattern(const QString &keyword);
    // The search statement for a (trimmed, non-empty) keyword, and the
    // values of its "?": the range start and end, then the patterns.
    QString searchStatement(const QString &keyword, QVariantList *binds) const;

public slots:
    void btSearchClicked();
    void btDetailClicked();
    void btExitClicked();

private:
    void setupUi();
    // The keyword condition and its bound patterns.
    QString keywordCondition(const QString &keyword, QVariantList *binds) const;

    mainWindow *m_mainWindow;
    QLineEdit *m_linKeyword = nullptr;
    QPushButton *m_btSearch = nullptr;
    QLabel *m_lblNote = nullptr;
    QTableWidget *m_tableWid = nullptr;
    QDateEdit *m_dateStart = nullptr;
    QDateEdit *m_dateEnd = nullptr;
    QPushButton *m_btDetail = nullptr;
    QPushButton *m_btExit = nullptr;
    const QString m_outPhone = QStringLiteral("出方电话");
    const QString m_outName = QStringLiteral("出方名称");
    const QString m_inPhone = QStringLiteral("承方电话");
    const QString m_inName = QStringLiteral("承方名称");
    const QString m_houseLocation = QStringLiteral("房屋坐落");
};
