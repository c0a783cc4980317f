/*
 * Gives a table view two actions, copy and select all, that serve as its context menu. Copying
 * turns the selection into text by reading the model, not the painted cells, and hands it to the
 * clipboard.
 */
#include "query/myTableView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStringList>

myTableView::myTableView(QWidget *parent)
    : QTableView(parent), m_copyAction(new QAction(QStringLiteral("复制选定内容到粘贴板"), this)),
      m_selectAllAction(new QAction(QStringLiteral("选择所有单元格"), this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_copyAction->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to when this view or a child has the focus, so that several such views
    // in one window do not compete for the same key.
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_copyAction);
    addAction(m_selectAllAction);
    // The menu is made of the widget's own actions, in the order they were added above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copyAction, &QAction::triggered, this, &myTableView::myCopyDataToClipoard);
    connect(m_selectAllAction, &QAction::triggered, this, &QAbstractItemView::selectAll);
}

QString myTableView::selectedText() const {
    if (!model() || !selectionModel())
        return QString();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    // The block spans every selected cell, whatever order the selection
    // was made in.
    int top = selected.first().row();
    int bottom = top;
    int left = selected.first().column();
    int right = left;
    for (const QModelIndex &index : selected) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
        left = qMin(left, index.column());
        right = qMax(right, index.column());
    }
    QStringList lines;
    lines.reserve(bottom - top + 1);
    QStringList cells;
    // Cells inside the rectangle are written even when they are not selected: picking (0,0) and
    // (2,1) gives three lines of two cells.
    for (int row = top; row <= bottom; ++row) {
        cells.clear();
        for (int column = left; column <= right; ++column)
            cells.append(model()->index(row, column, rootIndex()).data().toString());
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

bool myTableView::myCopyDataToClipoard() {
    // Checked first because selectedText() would return an empty string and wipe what the
    // clipboard holds.
    if (!selectionModel() || !selectionModel()->hasSelection())
        return false;
    QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
    return true;
}
