/*
 * Sets Qt's override wait cursor on construction and restores it at most once, through release()
 * or destruction.
 */
#include "kit/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { release(); }

void BusyCursor::release()
{
    if (!m_on)
        return;
    m_on = false;
    QGuiApplication::restoreOverrideCursor();
}
