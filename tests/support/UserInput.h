#pragma once

// Input as a user gives it: typing key by key, double-clicking an entry of a list.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTest>

// Types text into a widget key by key, as a user would; characters beyond ASCII (which QTest's
// key tables lack) arrive as key events carrying their text.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Double-clicks the list's row near its left end. A double-click is a press, a release, then
// the second press: the view takes the entry under the first press.
inline void doubleClickRow(QAbstractItemView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at(30, list->visualRect(index).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The row selected in the list, or -1.
inline int selectedRow(const QAbstractItemView* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
