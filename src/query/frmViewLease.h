#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QDateEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class mainWindow;

// 浏览查询: the registrations of a registration-date range with the fields
// ticked in a field tree; fee total, export and the detail view.
class frmViewLease : public QWidget {
    Q_OBJECT
public:
    explicit frmViewLease(mainWindow *window);

    QTableWidget *resultGrid() const { return m_tableWid; }
    QDateEdit *rangeStart() const { return m_dateStart; }
    QDateEdit *rangeEnd() const { return m_dateEnd; }
    QTreeWidget *fieldTree() const { return m_treeField; }
    QPushButton *viewButton() const { return m_btView; }
    QPushButton *exportButton() const { return m_bt2File; }
    QPushButton *detailButton() const { return m_btDetail; }
    QPushButton *sumPriceButton() const { return m_btSumPrice; }
    QPushButton *exitButton() const { return m_btExit; }

    // The column list of the browse statement: the ticked fields, tables
    // in tree order and fields in column order, as quoted identifiers.
    QStringList selectedColumns() const;
    // The browse statement; the range start and end go to its two "?".
    QString browseStatement() const;

public slots:
    void btViewClicked();
    void bt2FileClicked();
    void btDetailClicked();
    void btSumPriceClicked();
    void treeFieldItemCheckChanged(QTreeWidgetItem *item, int column);
    void btExitClicked();

private:
    void setupUi();
    void fillFieldTree();

    mainWindow *m_mainWindow;
    QTableWidget *m_tableWid = nullptr;
    QDateEdit *m_dateStart = nullptr;
    QDateEdit *m_dateEnd = nullptr;
    QPushButton *m_btView = nullptr;
    QPushButton *m_bt2File = nullptr;
    QPushButton *m_btDetail = nullptr;
    QPushButton *m_btSumPrice = nullptr;
    QPushButton *m_btExit = nullptr;
    QTreeWidget *m_treeField = nullptr;
};
