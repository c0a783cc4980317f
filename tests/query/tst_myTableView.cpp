/*
 * Checks the text a table view puts on the clipboard, with tabs between cells and line breaks
 * between rows, after selecting by code, by action or by mouse. The copied block reaches from the
 * smallest to the largest selected row and column, so it can include cells that are not selected.
 * Copying goes through the action, Ctrl+C or a direct call of myCopyDataToClipoard(), whose result
 * tells whether there was anything to copy. The clipboard outlives each test, so a known text or a
 * clear() beforehand tells a fresh copy from a leftover.
 */
#include "testSupport.h"

#include "query/myTableView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>

// The copyable grid: what reaches the clipboard for a selection.
class tst_myTableView : public QObject {
    Q_OBJECT

private:
    // A grid of four rows and three columns; cell (r, c) shows "r<r>c<c>",
    // except one empty cell and one number.
    static QStandardItemModel *makeModel(QObject *parent) {
        // Owned by the parent: setModel() does not take over a model, so the tests pass the view
        // and both go together.
        auto *model = new QStandardItemModel(4, 3, parent);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        model->item(2, 1)->setText(QString());
        // Stored as a number and not as text, so copying has to convert it.
        model->item(3, 2)->setData(120, Qt::DisplayRole);
        return model;
    }

    // Takes the row before the column, while a QRect in the data table holds the column as x. The
    // default flag adds to the present selection, which is how two separate ranges come about.
    static void select(myTableView &view, int top, int left, int bottom, int right,
                       QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select) {
        QAbstractItemModel *m = view.model();
        view.selectionModel()->select(QItemSelection(m->index(top, left), m->index(bottom, right)),
                                      flags);
    }

private slots:
    void carriesItsTwoActionsAsContextMenu() {
        myTableView view;
        // With this policy Qt builds the menu from actions() in their order, so the positions
        // checked below are the positions in the menu.
        QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(view.actions().size(), 2);
        QCOMPARE(view.actions().at(0)->text(), QStringLiteral("复制选定内容到粘贴板"));
        QCOMPARE(view.actions().at(1)->text(), QStringLiteral("选择所有单元格"));
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void copiesTheSelectedBlock_data() {
        QTest::addColumn<QList<QRect>>("selections"); // (left, top) .. (right, bottom)
        QTest::addColumn<QString>("expected");
        // Both points given to a QRect belong to it: (0, 1) and (2, 2) mean columns 0 to 2 of rows
        // 1 and 2.
        QTest::newRow("two rows of three columns")
            << QList<QRect>{QRect(QPoint(0, 1), QPoint(2, 2))}
            << QStringLiteral("r1c0\tr1c1\tr1c2\nr2c0\t\tr2c2");
        QTest::newRow("one cell") << QList<QRect>{QRect(QPoint(1, 0), QPoint(1, 0))}
                                  << QStringLiteral("r0c1");
        QTest::newRow("empty cell keeps its place")
            << QList<QRect>{QRect(QPoint(1, 2), QPoint(2, 3))}
            << QStringLiteral("\tr2c2\nr3c1\t120");
        // Separate selections give the block between them, also when the
        // lower one was selected first.
        QTest::newRow("two separate cells")
            << QList<QRect>{QRect(QPoint(0, 0), QPoint(0, 0)), QRect(QPoint(1, 2), QPoint(1, 2))}
            << QStringLiteral("r0c0\tr0c1\nr1c0\tr1c1\nr2c0\t");
        // Cells (3, 2) and (1, 1) span rows 1 to 3 and columns 1 to 2, six cells with only two of
        // them selected.
        QTest::newRow("lower-right selected first")
            << QList<QRect>{QRect(QPoint(2, 3), QPoint(2, 3)), QRect(QPoint(1, 1), QPoint(1, 1))}
            << QStringLiteral("r1c1\tr1c2\n\tr2c2\nr3c1\t120");
    }

    void copiesTheSelectedBlock() {
        QFETCH(QList<QRect>, selections);
        QFETCH(QString, expected);
        myTableView view;
        view.setModel(makeModel(&view));
        for (const QRect &r : selections)
            select(view, r.top(), r.left(), r.bottom(), r.right());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        view.copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Copies the same selection once more by a direct call, because trigger() gives no result
        // to check.
        QVERIFY(view.myCopyDataToClipoard());
    }

    void selectAllThenCopyGivesTheWholeTable() {
        myTableView view;
        view.setModel(makeModel(&view));
        view.selectAllAction()->trigger();
        QVERIFY(view.myCopyDataToClipoard());
        QCOMPARE(
            QGuiApplication::clipboard()->text(),
            QStringLiteral("r0c0\tr0c1\tr0c2\nr1c0\tr1c1\tr1c2\nr2c0\t\tr2c2\nr3c0\tr3c1\t120"));
    }

    void nothingSelectedLeavesTheClipboardAlone() {
        myTableView view;
        view.setModel(makeModel(&view));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QVERIFY(!view.myCopyDataToClipoard());
        view.copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        myTableView empty; // no model at all
        // A view without a model has no selection model either, so the copy has to cope with both
        // being null.
        QVERIFY(!empty.myCopyDataToClipoard());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void mouseSelectionAndCtrlC() {
        myTableView view;
        view.setModel(makeModel(&view));
        view.resize(400, 300);
        view.show();
        // The clicks need cells that are laid out, and show() can return before the window is on
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QAbstractItemModel *m = view.model();
        // visualRect() gives viewport coordinates, so the clicks go to the viewport, while the key
        // press goes to the view itself.
        QWidget *cells = view.viewport();
        QTest::mouseClick(cells, Qt::LeftButton, {}, view.visualRect(m->index(1, 0)).center());
        // Shift extends the selection from the first click at (1, 0) to (2, 2).
        QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier,
                          view.visualRect(m->index(2, 2)).center());
        QGuiApplication::clipboard()->clear();
        // A plain QAbstractItemView answers this key with the current cell alone, which would be
        // r2c2.
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("r1c0\tr1c1\tr1c2\nr2c0\t\tr2c2"));
    }
};

ZUNDAR_TEST_MAIN(tst_myTableView)
#include "tst_myTableView.moc"
