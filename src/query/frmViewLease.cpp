/*
 * Lists the registrations of a date range with columns the user picks in a tree, and offers an
 * export, a fee total and a jump to the details. The tree is filled once from the table columns;
 * btViewClicked() turns its checked entries into a SELECT, binds the two dates and fills the grid.
 * The export and the detail button work on that grid, while the fee total asks the database again.
 * These three buttons stay disabled until the first browse.
 */
#include "query/frmViewLease.h"

#include "app/mainWindow.h"
#include "app/myDialogs.h"
#include "app/myTools.h"
#include "query/csvExport.h"
#include "query/leaseListing.h"
#include "query/mySqlQuery.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

namespace {
const QString kNumberField = QStringLiteral("登记编号");
} // namespace

frmViewLease::frmViewLease(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("浏览查询"));
    setupUi();
    // The tree is filled before itemChanged is connected, so the slot answers only to changes made
    // after construction.
    fillFieldTree();

    m_bt2File->setEnabled(false);
    m_btDetail->setEnabled(false);
    m_btSumPrice->setEnabled(false);

    connect(m_btView, &QPushButton::clicked, this, &frmViewLease::btViewClicked);
    connect(m_bt2File, &QPushButton::clicked, this, &frmViewLease::bt2FileClicked);
    connect(m_btDetail, &QPushButton::clicked, this, &frmViewLease::btDetailClicked);
    connect(m_btSumPrice, &QPushButton::clicked, this, &frmViewLease::btSumPriceClicked);
    connect(m_btExit, &QPushButton::clicked, this, &frmViewLease::btExitClicked);
    connect(m_treeField, &QTreeWidget::itemChanged, this, &frmViewLease::treeFieldItemCheckChanged);
}

void frmViewLease::setupUi() {
    m_tableWid = leaseListing::createResultGrid(this);

    m_btView = new QPushButton(QStringLiteral("浏览(&V)"), this);
    m_bt2File = new QPushButton(QStringLiteral("导出(&F)"), this);
    m_bt2File->setToolTip(QStringLiteral("可以导出CSV文件、文本文件，以供共享数据。"));
    m_btDetail = new QPushButton(QStringLiteral("详细情况(&D)"), this);
    m_btDetail->setToolTip(QStringLiteral("查看当前记录详细情况，以便打印、修改、删除。"));
    m_btSumPrice = new QPushButton(QStringLiteral("收费小计"), this);
    m_btSumPrice->setToolTip(QStringLiteral("收费金额合计"));
    m_btExit = new QPushButton(QStringLiteral("退出(&E)"), this);

    m_treeField = new QTreeWidget(this);
    m_treeField->setObjectName(QStringLiteral("treeField"));
    m_treeField->setColumnCount(1);
    m_treeField->setHeaderHidden(true);
    m_treeField->setRootIsDecorated(true);
    m_treeField->setSortingEnabled(false);
    m_treeField->setDragEnabled(false);
    m_treeField->setMaximumWidth(150);

    // Sets both date editor members, which the browse and the fee total read for their bounds.
    QFrame *rangeFrame =
        leaseListing::createDateRange(this, m_mainWindow, &m_dateStart, &m_dateEnd);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(rangeFrame);
    bottom->addWidget(m_btView);
    bottom->addWidget(m_bt2File);
    bottom->addWidget(m_btDetail);
    bottom->addWidget(m_btSumPrice);
    bottom->addWidget(m_btExit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_treeField, 0, 0);
    grid->addWidget(m_tableWid, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);
}

void frmViewLease::fillFieldTree() {
    static const struct {
        const char *text;
        const char *table;
    } groups[] = {{"基础信息", "lease"},
                  {"出租方信息", "leaseout"},
                  {"承租方信息", "leasein"},
                  {"房屋信息", "leasehouse"}};
    // No automatic tristate flag is set, so a group's box does not follow its children. Passing a
    // group's state down is the work of treeFieldItemCheckChanged().
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    const auto makeItem = [&](const QString &text) {
        auto *item = new QTreeWidgetItem(QStringList{text});
        item->setFlags(flags);
        // Every entry starts checked, so the first browse shows all columns unless the user clears
        // some.
        item->setCheckState(0, Qt::Checked);
        return item;
    };
    for (const auto &group : groups) {
        const QString table = QString::fromUtf8(group.table);
        QTreeWidgetItem *top = makeItem(QString::fromUtf8(group.text));
        top->setData(0, Qt::UserRole, table);
        // The number is added by hand as the first child of the first group. selectedColumns()
        // recognizes it by that position, so moving it or reordering the groups breaks the lookup
        // there.
        if (table == QLatin1String("lease"))
            top->addChild(makeItem(kNumberField));
        for (const QString &column : myTools::treeColumns(table))
            top->addChild(makeItem(column));
        m_treeField->addTopLevelItem(top);
    }
    m_treeField->expandAll();
}

// Copies the state of a group to its children. Each setCheckState() that changes a child emits
// itemChanged again and re-enters this slot, where the childless item returns at once, so the
// recursion ends after one level.
void frmViewLease::treeFieldItemCheckChanged(QTreeWidgetItem *item, int column) {
    if (item->childCount() == 0)
        return;
    const Qt::CheckState state = item->checkState(column);
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(column, state);
}

// Collects the checked columns in tree order, which becomes the column order of the grid and of
// the export.
QStringList frmViewLease::selectedColumns() const {
    QStringList columns;
    for (int t = 0; t < m_treeField->topLevelItemCount(); ++t) {
        const QTreeWidgetItem *top = m_treeField->topLevelItem(t);
        for (int i = 0; i < top->childCount(); ++i) {
            const QTreeWidgetItem *child = top->child(i);
            // Only the children count. A group's own box may still be checked after some of its
            // children were cleared, so it is not consulted.
            if (child->checkState(0) != Qt::Checked)
                continue;
            // The registration number is in all three party tables; the
            // lessor's is the one every listed registration has.
            if (t == 0 && i == 0)
                columns.append(leaseListing::numberColumn());
            else
                columns.append(myTools::quoteIdentifier(child->text(0)));
        }
    }
    return columns;
}

// Leaves two marks open for the range start and end, which btViewClicked() binds in that order.
QString frmViewLease::browseStatement() const {
    return QStringLiteral("SELECT ") + selectedColumns().join(QLatin1Char(',')) +
           leaseListing::fromClause() + leaseListing::orderClause();
}

void frmViewLease::btViewClicked() {
    mySqlQuery query;
    query.setStatement(browseStatement());
    query.setBindValues({m_dateStart->date(), m_dateEnd->date()});
    // Removes the rows of the previous browse, which may have had other columns.
    m_tableWid->setRowCount(0);
    query.fill(m_tableWid);
    m_tableWid->resizeColumnsToContents();
    // From here on there is a grid to work with. Nothing in this class disables the buttons again,
    // so they stay usable for later browses.
    m_bt2File->setEnabled(true);
    m_btDetail->setEnabled(true);
    m_btSumPrice->setEnabled(true);
}

// Adds up the fees in the database, so the total does not depend on whether the fee column is
// checked. The dates are read at the click: if they were changed after the last browse, the total
// is for the new range.
void frmViewLease::btSumPriceClicked() {
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("SELECT SUM(`收费金额`) FROM lease WHERE `登记日期`>=? AND "
                                 "`登记日期`<=?"));
    query.addBindValue(m_dateStart->date());
    query.addBindValue(m_dateEnd->date());
    if (!query.exec() || !query.next())
        return;
    // SUM gives NULL when no row is in the range.
    const qlonglong sum = query.value(0).toLongLong();
    // A NULL sum converts to 0, so an empty range is reported as 0元.
    myDialogs::information(this, QStringLiteral("信息"),
                           QStringLiteral("当前收费金额合计：") + QString::number(sum) +
                               QStringLiteral("元"));
}

// Passes the grid on, and the shared listing code opens the registration of the current row.
void frmViewLease::btDetailClicked() {
    leaseListing::openCurrentRow(m_mainWindow, m_tableWid, this);
}

// Exports the grid as it stands, with the columns and rows of the last browse, without asking the
// database again. The file type chosen in the dialog does not change the format: a .txt file gets
// the same comma-separated text.
void frmViewLease::bt2FileClicked() {
    const QString path =
        myDialogs::getSaveFileName(this, QStringLiteral("导出数据"), QStringLiteral("mydata.csv"),
                                   QStringLiteral("CSV(逗号分隔)(*.csv);;文本文件 (*.txt)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The success message below is reached only after the whole file has been committed.
    if (!csvExport::writeTable(m_tableWid, path))
        return;
    m_mainWindow->statusBar()->showMessage(QStringLiteral("导出数据成功."), 3000);
}

void frmViewLease::btExitClicked() {
    mainWindow::closeForm(this);
}
