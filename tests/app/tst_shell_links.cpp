/*
 * Checks how command strings become the URLs the system opens, and how the information and splash
 * windows hand their links over. TMisc::urlFor is fed quoted and unquoted commands and must give
 * valid URLs. The windows are clicked and what they hand over is read back from m_messages, which
 * init empties before each test so every count starts at zero. Layout tests pin exact pixels, and
 * the colour test presses a link's text or picture to see the link recolour and come back.
 */
#include "app/Info.h"
#include "app/Maker.h"
#include "app/Splash.h"
#include "kit/Look.h"
#include "kit/OpenURL.h"
#include "support/MessageRecorder.h"

#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

// The opener and the two link windows: what is handed to the system, and the link colours.
class TestShellLinks : public QObject {
    Q_OBJECT
private slots:
    void init();

    void openerTargets_data();
    void openerTargets();
    void makerAddresses();
    void infoMailLinkEncoded();
    void infoLayout();
    void splashWebLink();
    void linkColours_data();
    void linkColours();

private:
    // opened collects each command the windows hand over; linkColours expects exactly one entry,
    // which works only because init clears it.
    MessageRecorder m_messages;
};

void TestShellLinks::init() { m_messages.clear(); }

void TestShellLinks::openerTargets_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("url");
    // The surrounding double quotes are dropped and the blanks kept, giving a local file URL for
    // the same path.
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/home/io/Programmi Corvalda/Guida.pdf\"")
        << QUrl::fromLocalFile(QStringLiteral("/home/io/Programmi Corvalda/Guida.pdf"));
    // A colon inside the quoted path must still give a file URL, not be read as a scheme
    // separator.
    QTest::newRow("quoted path with colon")
        << QStringLiteral("\"/dati/ore 21:00/Biglietti.xls\"")
        << QUrl::fromLocalFile(QStringLiteral("/dati/ore 21:00/Biglietti.xls"));
    QTest::newRow("web address") << QStringLiteral("https://www.example.org")
                                 << QUrl(QStringLiteral("https://www.example.org"));
    QTest::newRow("quoted mail link")
        << QStringLiteral("\"mailto:info@example.org?subject=Software%20Corvalda\"")
        << QUrl(QStringLiteral("mailto:info@example.org?subject=Software%20Corvalda"));
    // Blanks and the comma stay unescaped in the command; urlFor must give the same URL that
    // TolerantMode parsing of that text gives.
    QTest::newRow("unescaped WhatsApp link")
        << QStringLiteral(
               "https://web.whatsapp.com/send?phone=393331234567&text=Gentile Rossi, biglietto n. 5")
        << QUrl(QStringLiteral(
                    "https://web.whatsapp.com/send?phone=393331234567&text=Gentile Rossi, biglietto n. 5"),
               QUrl::TolerantMode);
}

void TestShellLinks::openerTargets()
{
    QFETCH(QString, command);
    QFETCH(QUrl, url);
    const QUrl made = TMisc::urlFor(command);
    QCOMPARE(made, url);
    QVERIFY(made.isValid());
}

void TestShellLinks::makerAddresses()
{
    QVERIFY(!Maker::webAddressShown().contains(QStringLiteral("://")));
    QCOMPARE(Maker::webAddressOpened(), QStringLiteral("https://") + Maker::webAddressShown());
    QVERIFY(Maker::mailAddress().contains(u'@'));
}

void TestShellLinks::infoMailLinkEncoded()
{
    TfrmInfo frm(nullptr);
    frm.show();
    // The address text and the envelope both hand over the same quoted mailto command, so two
    // equal entries are expected.
    QTest::mouseClick(frm.lnkWeb, Qt::LeftButton);
    QTest::mouseClick(frm.imgEmail, Qt::LeftButton);
    const QString expected = QStringLiteral("\"mailto:") + Maker::mailAddress()
        + QStringLiteral("?subject=Software%20Corvalda&body=Salve%2C%20desidererei%20avere%20le%20seguenti%"
                         "20informazioni%20sul%20software%20in%20oggetto%3A\"");
    QCOMPARE(m_messages.opened, QStringList({ expected, expected }));
    QVERIFY(frm.isVisible());
    // The mail program gets subject and body whole.
    const QUrl url = TMisc::urlFor(expected);
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
        QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        QStringLiteral("Software Corvalda"));
}

void TestShellLinks::infoLayout()
{
    TfrmInfo frm(nullptr);
    QCOMPARE(frm.windowTitle(), QStringLiteral(" Informazioni su Corvalda"));
    QCOMPARE(frm.size(), QSize(473, 579));
    auto* pan = frm.findChild<QWidget*>(QStringLiteral("panContainer"));
    QVERIFY(pan);
    QCOMPARE(pan->geometry(), QRect(15, 15, 442, 490));
    QCOMPARE(frm.btnChiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(frm.lnkWeb->text(), Maker::mailAddress());
    QCOMPARE(frm.lnkWeb->pos(), QPoint(46, 528));
    QCOMPARE(frm.imgEmail->geometry(), QRect(15, 531, 23, 16));
    frm.show();
    QTest::mouseClick(frm.btnChiudi, Qt::LeftButton);
    QVERIFY(!frm.isVisible());
}

void TestShellLinks::splashWebLink()
{
    QWidget owner;
    owner.setGeometry(100, 100, 1016, 713);
    owner.show();
    TfrmSplash frm(&owner);
    QCOMPARE(frm.size(), QSize(661, 467));
    QCOMPARE(frm.lnkWeb->text(), Maker::webAddressShown());
    frm.show();
    QTest::mouseClick(frm.lnkWeb, Qt::LeftButton);
    QTest::mouseClick(frm.imgWeb, Qt::LeftButton);
    QCOMPARE(m_messages.opened, QStringList({ Maker::webAddressOpened(), Maker::webAddressOpened() }));
    // The web address goes out bare, without the double quotes the mail command carries.
    QVERIFY(!m_messages.opened.first().startsWith(u'"'));
    QVERIFY(frm.isVisible());
    QTest::mouseClick(frm.btnChiudi, Qt::LeftButton);
    QVERIFY(!frm.isVisible());
}

void TestShellLinks::linkColours_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("picture");
    // window 0 builds the information window and 1 the splash; picture names the widget pressed,
    // the link text itself or the picture beside it.
    QTest::newRow("information, text") << 0 << QStringLiteral("lnkWeb");
    QTest::newRow("information, envelope") << 0 << QStringLiteral("imgEmail");
    QTest::newRow("splash, text") << 1 << QStringLiteral("lnkWeb");
    QTest::newRow("splash, globe") << 1 << QStringLiteral("imgWeb");
}

void TestShellLinks::linkColours()
{
    QFETCH(int, window);
    QFETCH(QString, picture);
    std::unique_ptr<QDialog> frm;
    if (window == 0)
        frm.reset(new TfrmInfo(nullptr));
    else
        frm.reset(new TfrmSplash(nullptr));
    frm->show();
    auto* link = frm->findChild<QLabel*>(QStringLiteral("lnkWeb"));
    auto* target = frm->findChild<QWidget*>(picture);
    QVERIFY(link && target);
    // Pressing either widget turns the link text orange, 0xFFA500, and releasing it brings back
    // dark blue, 0x00008B.
    QCOMPARE(Look::linkColour(link), QColor(0x00, 0x00, 0x8B));
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().family(), QStringLiteral("Tahoma"));
    QTest::mousePress(target, Qt::LeftButton);
    QCOMPARE(Look::linkColour(link), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(target, Qt::LeftButton);
    QCOMPARE(Look::linkColour(link), QColor(0x00, 0x00, 0x8B));
    // Press and release together make one opening.
    QCOMPARE(m_messages.opened.size(), 1);
}

QTEST_MAIN(TestShellLinks)
#include "tst_shell_links.moc"
