/*
 * Searches the registrations of a date range by one keyword and lists the matches in a grid.
 * btSearchClicked() trims the keyword and has searchStatement() build the SQL; that puts the two
 * dates into the bind list, and keywordCondition() appends the patterns. Which columns are
 * compared depends on whether the keyword is all digits and on its length. The keyword travels as
 * a bound value, so the order of the list must follow the order of the question marks.
 */
#include "query/frmSearchLease.h"

#include "app/mainWindow.h"
#include "app/myTools.h"
#include "query/leaseListing.h"
#include "query/mySqlQuery.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {
// The escape character of the LIKE comparisons. Not the backslash, whose
// meaning in statement text depends on the server's SQL mode.
const QChar kEscape = QLatin1Char('!');
// The character named here must be the same as kEscape, which literalPattern() puts in front of
// the wildcards.
const QString kLike = QStringLiteral(" LIKE ? ESCAPE '!'");
} // namespace

frmSearchLease::frmSearchLease(mainWindow *window) : QWidget(window), m_mainWindow(window) {
    setWindowTitle(QStringLiteral("搜索查询"));
    setupUi();

    connect(m_btSearch, &QPushButton::clicked, this, &frmSearchLease::btSearchClicked);
    connect(m_btDetail, &QPushButton::clicked, this, &frmSearchLease::btDetailClicked);
    connect(m_btExit, &QPushButton::clicked, this, &frmSearchLease::btExitClicked);
}

void frmSearchLease::setupUi() {
    m_linKeyword = new QLineEdit(this);
    m_linKeyword->setObjectName(QStringLiteral("linKeyword"));
    auto *keywordLabel = new QLabel(QStringLiteral("关键字："), this);
    keywordLabel->setBuddy(m_linKeyword);
    m_btSearch = new QPushButton(QStringLiteral("搜索(&S)"), this);

    m_tableWid = leaseListing::createResultGrid(this);

    m_lblNote = new QLabel(
        QStringLiteral(
            "　说明：1、可以智能搜索出方名称、承方名称、坐落位置，也可以智能搜索电话号码、"
            "登记编号； \n"
            "       2、若为5位（含)以下数字，只搜索登记编号。6位（含）以上则在电话、"
            "登记编号中搜索。"),
        this);

    m_btDetail = new QPushButton(QStringLiteral("查看详细(&D)"), this);
    m_btDetail->setToolTip(QStringLiteral("查看当前记录详细情况，以便打印、修改、删除。"));
    m_btExit = new QPushButton(QStringLiteral("退出(&E)"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(keywordLabel);
    top->addWidget(m_linKeyword);
    top->addSpacing(30);
    top->addWidget(m_btSearch);
    top->addSpacing(30);

    // Hands back the two date editors through the pointers. searchStatement() reads them, so they
    // must exist before the first search.
    QFrame *rangeFrame =
        leaseListing::createDateRange(this, m_mainWindow, &m_dateStart, &m_dateEnd);

    auto *grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 3);
    grid->addWidget(m_tableWid, 1, 0, 1, 3);
    grid->addWidget(m_lblNote, 2, 0, 1, 3);
    grid->addWidget(rangeFrame, 3, 0);
    grid->addWidget(m_btDetail, 3, 1);
    grid->addWidget(m_btExit, 3, 2);
}

// The keyword 50%_a! becomes 50!%!_a!!, so its wildcards match only themselves. The reserve covers
// the worst case, in which every character is escaped.
QString frmSearchLease::literalPattern(const QString &keyword) {
    QString escaped;
    escaped.reserve(keyword.size() * 2);
    for (const QChar c : keyword) {
        if (c == kEscape || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += kEscape;
        escaped += c;
    }
    return escaped;
}

// Appends to the list and does not clear it, because the caller has already stored the range dates
// there.
QString frmSearchLease::keywordCondition(const QString &keyword, QVariantList *binds) const {
    const QString literal = literalPattern(keyword);
    const QString contains = QLatin1Char('%') + literal + QLatin1Char('%');
    const QString endsWith = QLatin1Char('%') + literal;
    const QString number = leaseListing::numberColumn();
    const auto like = [](const QString &column) { return column + kLike; };
    if (!myTools::isAsciiDigits(keyword)) {
        *binds << contains << contains << contains;
        // The parentheses are needed because AND binds tighter than OR. Without them the date
        // range would limit only the first comparison.
        return QLatin1Char('(') + like(myTools::quoteIdentifier(m_outName)) +
               QStringLiteral(" OR ") + like(myTools::quoteIdentifier(m_inName)) +
               QStringLiteral(" OR ") + like(myTools::quoteIdentifier(m_houseLocation)) +
               QLatin1Char(')');
    }
    // A short digit keyword is compared with the end of the number only: 00012 finds
    // 123456202400012. A pattern open on both sides would let 2024 match every number of that
    // year.
    if (keyword.size() <= 5) {
        *binds << endsWith;
        return like(number);
    }
    *binds << endsWith << contains << contains;
    // The first mark takes the pattern for the end of the number, the other two take the contains
    // pattern for the telephones. For 123456 the list grows by %123456, %123456% and %123456%, in
    // this order.
    return QLatin1Char('(') + like(number) + QStringLiteral(" OR ") +
           like(myTools::quoteIdentifier(m_outPhone)) + QStringLiteral(" OR ") +
           like(myTools::quoteIdentifier(m_inPhone)) + QLatin1Char(')');
}

// The list is assigned, not extended, so whatever the caller left in it is dropped.
QString frmSearchLease::searchStatement(const QString &keyword, QVariantList *binds) const {
    *binds = {m_dateStart->date(), m_dateEnd->date()};
    const QString condition = keywordCondition(keyword, binds);
    const QStringList columns{leaseListing::numberColumn(),
                              myTools::quoteIdentifier(QStringLiteral("登记日期")),
                              myTools::quoteIdentifier(m_outName),
                              myTools::quoteIdentifier(m_outPhone),
                              myTools::quoteIdentifier(m_inName),
                              myTools::quoteIdentifier(m_inPhone),
                              myTools::quoteIdentifier(m_houseLocation)};
    // The keyword condition is joined with AND, so it relies on fromClause() ending in a WHERE
    // condition. The range marks stand there, ahead of the patterns.
    return QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + leaseListing::fromClause() +
           QStringLiteral(" AND ") + condition + leaseListing::orderClause();
}

void frmSearchLease::btSearchClicked() {
    // Emptied before the keyword is tested, so a blank keyword leaves an empty grid and not the
    // previous matches.
    m_tableWid->setRowCount(0);
    const QString keyword = m_linKeyword->text().trimmed();
    if (keyword.isEmpty())
        return;

    QVariantList binds;
    mySqlQuery query;
    // Must run before setBindValues(), since building the statement is what fills the list.
    query.setStatement(searchStatement(keyword, &binds));
    query.setBindValues(binds);
    query.fill(m_tableWid);
    m_tableWid->resizeColumnsToContents();
    // The count is the number of grid rows after the fill, and the message stays for 3 seconds.
    m_mainWindow->statusBar()->showMessage(QStringLiteral("信息：共搜索到 ") +
                                               QString::number(m_tableWid->rowCount()) +
                                               QStringLiteral("条记录."),
                                           3000);
}

void frmSearchLease::btDetailClicked() {
    leaseListing::openCurrentRow(m_mainWindow, m_tableWid, this);
}

void frmSearchLease::btExitClicked() {
    mainWindow::closeForm(this);
}
