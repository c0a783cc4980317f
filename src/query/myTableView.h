#pragma once

#include <QTableView>

class QAction;

// A read-only grid whose context menu copies the selected cells to the
// clipboard as text: cells separated by tabs, rows by line feeds, ready to
// paste into a spreadsheet.
class myTableView : public QTableView {
    Q_OBJECT
public:
    explicit myTableView(QWidget *parent = nullptr);

    QAction *copyAction() const { return m_copyAction; }
    QAction *selectAllAction() const { return m_selectAllAction; }

    // The text that copying the current selection puts on the clipboard:
    // the rectangle that holds every selected cell. Empty when nothing is
    // selected.
    QString selectedText() const;

public slots:
    // Puts the selected block on the clipboard and returns true; with
    // nothing selected it leaves the clipboard alone and returns false.
    bool myCopyDataToClipoard();

private:
    QAction *m_copyAction;
    QAction *m_selectAllAction;
};
