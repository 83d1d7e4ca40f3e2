/*
 * Gives each test function a new harness and editor, and forgets the boxes recorded before.
 */
#include "support/EditorTest.h"

#include <QTest>
#include <QWidget>

void EditorTest::startEditor(Event event)
{
    m_harness = std::make_unique<EditorHarness>();
    QVERIFY(m_harness->folder.isValid());
    if (event == Event::Chosen)
        m_harness->chooseEvent();
    w = m_harness->editor();
    // The recorder outlives the harness, so boxes from the previous test function are dropped
    // here.
    m_messages.clear();
}

void EditorTest::stopEditor()
{
    w = nullptr;
    m_harness.reset();
}

void EditorTest::click(QWidget* command) { QTest::mouseClick(command, Qt::LeftButton); }
