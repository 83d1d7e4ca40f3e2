#include "GuideShots.h"

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "access/PasswordStore.h"
#include "app/Avvio.h"
#include "app/Startup.h"
#include "catalogue/ApriArchivio.h"
#include "catalogue/CreaArchivio.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "printing/TicketBatch.h"
#include "report/ReportUi.h"
#include "storage/EventArchive.h"
#include "storage/EventDefaults.h"
#include "storage/LogoFiles.h"
#include "storage/SafetyCopies.h"
#include "storage/TicketRecord.h"
#include "support/ScriptedBoxes.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#ifndef CORVALDA_ART_PNG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <stdexcept>

namespace {

const QString kEvent = QStringLiteral("Concerto di Primavera");
const QSize kWorkingSize(1016, 713);

struct SampleCard {
    const char* acquirente;
    const char* via;
    const char* citta;
    const char* cel;
    const char* spettatore;
    const char* posto;
    const char* note;
    bool pagato;
};

// Plausible cards, so the lists and the grid look like an organiser's real work.
const SampleCard kCards[] = {
    { "Maria Rossi", "Via Garibaldi 12", "Bologna", "3471234567", "Maria Rossi", "Platea, fila A, posto 1",
        "", true },
    { "Giuseppe Bianchi", "Corso Italia 5", "Modena", "3389876543", "Luca Bianchi", "Platea, fila A, posto 2",
        "Ritira il biglietto alla cassa", false },
    { "Anna Verdi", "Piazza Maggiore 3", "Bologna", "3351122334", "Anna Verdi", "Platea, fila B, posto 7", "",
        true },
    { "Paolo Esposito", "Via Roma 48", "Ferrara", "3204455667", "Sara Esposito", "Galleria, posto 12",
        "Paga con bonifico", false },
    { "Giulia Romano", "Via Mazzini 21", "Imola", "3298877665", "Giulia Romano", "Palco 2, posto 3", "",
        true },
    { "Francesco Colombo", "Viale Carducci 9", "Bologna", "3396655443", "Marco Colombo", "Galleria, posto 13",
        "Socio del circolo", false },
    // A seat sold twice by mistake, for the duplicate search to find.
    { "Elena Ricci", "Via Emilia 70", "Forl\xC3\xAC", "3287766554", "Elena Ricci", "Galleria, posto 12", "",
        false },
};

const QString kPrezzo = QStringLiteral("15,00");
const QString kCaption = QStringLiteral("Orchestra giovanile e coro della città");
const QString kScritta = QStringLiteral("Teatro Comunale, 21/03/2027 ore 21:00");

void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A square logo for the first card: what an organiser would load from a picture file.
QImage sampleLogo()
{
    QImage logo(400, 400, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(160, 140), 260);
    fill.setColorAt(0, QColor(0xE0, 0x4A, 0x3C));
    fill.setColorAt(1, QColor(0x8B, 0x1A, 0x1A));
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(20, 20, 360, 360));
    QFont note(QStringLiteral("DejaVu Sans"));
    note.setPixelSize(230);
    p.setFont(note);
    p.setPen(Qt::white);
    p.drawText(QRectF(20, 0, 360, 360), Qt::AlignCenter, QString(QChar(0x266B)));
    QFont words(QStringLiteral("DejaVu Sans"));
    words.setPixelSize(38);
    words.setBold(true);
    p.setFont(words);
    p.drawText(QRectF(20, 260, 360, 60), Qt::AlignCenter, QStringLiteral("PRIMAVERA"));
    return logo;
}

// The sample program folder: the password file, one event with its cards, remembered
// values and first logo.
void fillProgramFolder(const QString& folder)
{
    QString error;
    if (!PasswordStore(folder).store(QStringLiteral("mulinovelaport"), &error))
        fail(error);

    const QString archive = folder + kEvent + QStringLiteral(".eve");
    int number = 0;
    for (const SampleCard& c : kCards) {
        TicketRecord r;
        r.setText(TicketRecord::Acquirente, text(c.acquirente));
        r.setText(TicketRecord::Via, text(c.via));
        r.setText(TicketRecord::Citta, text(c.citta));
        r.setText(TicketRecord::Cel, text(c.cel));
        r.setText(TicketRecord::Num, QString::number(++number));
        r.setText(TicketRecord::Prezzo, kPrezzo);
        r.setText(TicketRecord::Spettatore, text(c.spettatore));
        r.setText(TicketRecord::Posto, text(c.posto));
        r.setText(TicketRecord::Evento, kEvent);
        r.setText(TicketRecord::Luogo, kCaption);
        r.setText(TicketRecord::Scritta, kScritta);
        r.setText(TicketRecord::Note, text(c.note));
        r.setPaid(c.pagato);
        if (!EventArchive::appendCard(archive, r))
            fail(QStringLiteral("Unable to write the sample archive ") + archive);
    }

    const EventDefaults defaults { kPrezzo, kEvent, kCaption, kScritta };
    if (!defaults.write(EventDefaults::path(folder, kEvent), &error))
        fail(error);

    // Every card keeps the logo it was saved with: the first card's, inherited by the next.
    const QByteArray logo = LogoFiles::encode(sampleLogo());
    if (!LogoFiles::ensureFolder(folder))
        fail(QStringLiteral("Unable to write the sample logo"));
    for (qint64 position = 1; position <= qint64(std::size(kCards)); ++position) {
        if (!LogoFiles::save(LogoFiles::filePath(folder, kEvent, position), logo))
            fail(QStringLiteral("Unable to write the sample logo"));
    }
}

// The first sheet of the sample event's tickets, five to a sheet, drawn by the same painting
// as the printer's, on a sheet of paper with a thin grey edge.
QImage printedSheet(const QString& folder)
{
    std::vector<qint64> positions;
    for (qint64 position = 1; position <= qint64(std::size(kCards)); ++position)
        positions.push_back(position);
    const TicketBatch batch(
        { folder + kEvent + QStringLiteral(".eve"), folder, kEvent, positions }, TicketSheet::kMaxPerSheet);
    const QSizeF paper = batch.pageLayout(0).fullRect(QPageLayout::Millimeter).size();
    const double dpi = 96;
    QImage sheet(qRound(paper.width() / 25.4 * dpi) + 2, qRound(paper.height() / 25.4 * dpi) + 2,
        QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
    sheet.fill(QColor(0xA0, 0xA0, 0xA0));
    QPainter p(&sheet);
    p.fillRect(QRect(1, 1, sheet.width() - 2, sheet.height() - 2), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(1, 1);
    batch.paintPage(0, p);
    return sheet;
}

// A plain framed panel with a title bar and words, for what the program hands to other
// programs or leaves in a folder: drawn from the real texts, so the guide shows them exactly.
QImage notePanel(const QString& title, const QStringList& lines, int width)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int bar = 30;
    const int margin = 18;
    const QRect textArea(margin, bar + margin, width - 2 * margin, 10000);
    int height = bar + 2 * margin;
    for (const QString& line : lines)
        height += metrics.boundingRect(textArea, Qt::TextWordWrap, line).height() + 6;
    QImage image(width, std::max(height, 220), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, width, bar), QColor(0xDD, 0xE2, 0xE8));
    p.setPen(QColor(0x5A, 0x6B, 0x7D));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(margin, 0, width - 2 * margin, bar), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.setFont(font);
    int y = bar + margin;
    for (const QString& line : lines) {
        const QRect box
            = metrics.boundingRect(QRect(margin, y, width - 2 * margin, 10000), Qt::TextWordWrap, line);
        p.drawText(QRect(margin, y, width - 2 * margin, box.height()), Qt::TextWordWrap, line);
        y += box.height() + 6;
    }
    return image;
}

// The safety copies folder as a file manager lists it: the copies' names, sizes and times.
QImage safetyCopiesFolder(const QString& programFolder)
{
    const QDir copies(programFolder + SafetyCopies::folderName());
    const QFileInfoList files = copies.entryInfoList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        fail(QStringLiteral("Opening the sample event made no safety copy"));
    QStringList lines;
    for (const QFileInfo& file : files)
        lines << file.fileName() + QStringLiteral("   (") + QString::number((file.size() + 1023) / 1024)
                + QStringLiteral(" kB, ") + file.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                + u')';
    return notePanel(SafetyCopies::folderName(), lines, 640);
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The client area as the user sees it, under a plain title bar bearing the window's caption,
// so the reader recognises the window by its title.
QImage framed(QWidget* window)
{
    settle();
    const QImage client = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int bar = 26;
    QImage shot(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    shot.fill(QColor(0x5A, 0x6B, 0x7D));
    QPainter p(&shot);
    QLinearGradient title(0, 0, 0, bar);
    title.setColorAt(0, QColor(0xF4, 0xF6, 0xF8));
    title.setColorAt(1, QColor(0xDD, 0xE2, 0xE8));
    p.fillRect(QRect(1, 1, client.width(), bar - 1), title);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(10, 1, client.width() - 20, bar - 1), Qt::AlignVCenter | Qt::AlignLeft,
        window->windowTitle().trimmed());
    p.drawImage(1, bar, client);
    return shot;
}

// Working windows open maximised; the guide shows them at their design size.
QImage framedWorking(QWidget* window)
{
    window->setWindowState(Qt::WindowNoState);
    window->resize(kWorkingSize);
    return framed(window);
}

void click(QWidget* command)
{
    if (!command || !command->isVisible())
        fail(QStringLiteral("Command not reachable: ")
            + (command ? command->objectName() : QStringLiteral("(none)")));
    QTest::mouseClick(command, Qt::LeftButton);
}

// Runs trigger, which opens a modal window; once that window is up, onModal works with it
// and the window is closed (unless onModal closed it), which ends the trigger's own wait.
void withModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& onModal)
{
    QWidget* before = QApplication::activeModalWidget();
    bool seen = false;
    auto* poll = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, qApp, [&, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            poll->stop();
            seen = true;
            settle();
            onModal(modal);
            // A window onModal answered itself keeps that answer: closing it again would
            // overwrite it.
            if (!modal->isVisible())
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (waited.elapsed() > 20000) {
            poll->stop();
        }
    });
    poll->start(20);
    trigger();
    poll->deleteLater();
    if (!seen)
        fail(QStringLiteral("A window did not open"));
}

QImage icon(const QString& iconPath)
{
#ifdef CORVALDA_ART_PNG
    // Without an SVG renderer the icon comes rendered in advance.
    const QImage image(iconPath);
    if (image.isNull())
        fail(QStringLiteral("Unable to read the icon ") + iconPath);
#else
    QSvgRenderer svg(iconPath);
    if (!svg.isValid())
        fail(QStringLiteral("Unable to read the icon ") + iconPath);
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    p.end();
#endif
    // The PDF writer keeps an opaque picture smaller and sharper than one with an alpha channel.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter o(&opaque);
    o.drawImage(0, 0, image);
    return opaque;
}

// Follows the user's road: access, change of password, start window, a new event, the event
// list, the sample event's first card and the windows its commands open; the boxes on the way
// are answered, and the links recorded, by `boxes`.
void takeAll(const QString& folder, QHash<QString, QImage>& shots, ScriptedBoxes& boxes)
{
    ProgramWindows program(folder);
    WindowSet& w = program.windows();

    w.frmPassword->show();
    settle();
    QTest::keyClicks(w.frmPassword->txtPassword, QStringLiteral("mulinovelaport"));
    shots.insert(QStringLiteral("password"), framed(w.frmPassword));

    click(w.frmPassword->btnCambiaPassword);
    settle();
    shots.insert(QStringLiteral("cambiapassword"), framed(w.frmCambiaPassword));
    click(w.frmCambiaPassword->cmdEsci);
    settle();

    QTest::keyClicks(w.frmPassword->txtPassword, QStringLiteral("mulinovelaport"));
    click(w.frmPassword->cmdOK);
    settle();
    shots.insert(QStringLiteral("avvio"), framedWorking(w.frmAvvio));

    click(w.frmAvvio->btnApp01);
    settle();
    QTest::keyClicks(w.frmCreaArchivio->txtFile, QStringLiteral("Torneo di calcetto 2027"));
    shots.insert(QStringLiteral("creaarchivio"), framedWorking(w.frmCreaArchivio));
    click(w.frmCreaArchivio->btnApplica);
    settle();

    click(w.frmAvvio->btnApp02);
    settle();
    const QList<QListWidgetItem*> sample
        = w.frmApriArchivio->lstFiles->findItems(kEvent + QStringLiteral(".eve"), Qt::MatchExactly);
    if (sample.size() != 1)
        fail(QStringLiteral("The sample event is not listed"));
    const QRect entry = w.frmApriArchivio->lstFiles->visualItemRect(sample.front());
    QTest::mouseClick(w.frmApriArchivio->lstFiles->viewport(), Qt::LeftButton, {}, entry.center());
    shots.insert(QStringLiteral("apriarchivio"), framedWorking(w.frmApriArchivio));
    click(w.frmApriArchivio->btnApri);
    settle();

    TfrmBiglietti& editor = *w.frmBiglietti;
    click(editor.cmdPrimo);
    if (editor.lblPosizione->text().trimmed() != QStringLiteral("1"))
        fail(QStringLiteral("The editor did not show the first card"));
    shots.insert(QStringLiteral("biglietti"), framedWorking(&editor));
    shots.insert(QStringLiteral("copie-sicurezza"), safetyCopiesFolder(folder));

    // The guard against a seat sold twice: the first card is given the second card's seat and
    // saved; the real question comes up, and "No" leaves the archive as it was.
    const QString seat = editor.txtPosto->text();
    editor.txtPosto->setText(text(kCards[1].posto));
    {
        const ScriptedBoxes::RealBoxes real(boxes);
        withModal([&] { click(editor.cmdSalva); },
            [&](QWidget* box) {
                // Shown over the editor, where the user meets it.
                QImage scene = framedWorking(&editor);
                const QImage question = framed(box);
                QPainter p(&scene);
                p.drawImage((scene.width() - question.width()) / 2, (scene.height() - question.height()) / 2,
                    question);
                p.end();
                shots.insert(QStringLiteral("doppione"), scene);
                auto* asked = qobject_cast<QMessageBox*>(box);
                if (!asked || !asked->button(QMessageBox::No))
                    fail(QStringLiteral("The save did not ask about the seat sold twice"));
                QTest::mouseClick(asked->button(QMessageBox::No), Qt::LeftButton);
            });
    }
    editor.txtPosto->setText(seat);

    withModal([&] { click(editor.cmdGuida); },
        [&](QWidget* help) { shots.insert(QStringLiteral("guida"), framed(help)); });

    withModal([&] { click(editor.cmdStampa); },
        [&](QWidget* print) { shots.insert(QStringLiteral("stampa"), framed(print)); });

    withModal([&] { click(editor.cmdAnteprima); },
        [&](QWidget* confirm) {
            shots.insert(QStringLiteral("anteprima"), framed(confirm));
            auto* show = confirm->findChild<QPushButton*>(QStringLiteral("btnStampa"));
            withModal([&] { click(show); },
                [&](QWidget* preview) {
                    preview->setWindowState(Qt::WindowNoState);
                    preview->resize(kWorkingSize);
                    shots.insert(QStringLiteral("anteprima-biglietto"), framed(preview));
                });
        });

    withModal([&] { click(editor.cmdTrova); },
        [&](QWidget* search) {
            auto* city = search->findChild<QLineEdit*>(QStringLiteral("txtCitta"));
            if (!city)
                fail(QStringLiteral("No field txtCitta in the search window"));
            QTest::keyClicks(city, QStringLiteral("Bologna"));
            shots.insert(QStringLiteral("trova"), framed(search));
            click(search->findChild<QPushButton*>(QStringLiteral("btnCerca")));
            settle();
            shots.insert(QStringLiteral("trova-risultati"), framed(search));
        });

    withModal([&] { click(editor.cmdTrova); },
        [&](QWidget* search) {
            click(search->findChild<QPushButton*>(QStringLiteral("btnCercaDoppioni")));
            settle();
            shots.insert(QStringLiteral("trova-doppioni"), framed(search));
        });

    withModal([&] { click(editor.cmdNonPagati); },
        [&](QWidget* unpaid) {
            shots.insert(QStringLiteral("riepilogo"), framed(unpaid));
            // The reminder to the first buyer in the list, as the link hands it over.
            auto* list = unpaid->findChild<QListView*>(QStringLiteral("lstRecords"));
            if (!list || list->model()->rowCount() == 0)
                fail(QStringLiteral("The unpaid list is empty"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                QPoint(30, list->visualRect(list->model()->index(0, 0)).center().y()));
            boxes.opened.clear();
            click(unpaid->findChild<QPushButton*>(QStringLiteral("btnPromemoria")));
            const QString link = boxes.opened.isEmpty() ? QString() : boxes.opened.constLast();
            const qsizetype phone = link.indexOf(QStringLiteral("phone="));
            const qsizetype words = link.indexOf(QStringLiteral("&text="));
            if (phone < 0 || words < 0)
                fail(QStringLiteral("The reminder opened no WhatsApp link"));
            const QString number
                = QUrl::fromPercentEncoding(link.mid(phone + 6, words - phone - 6).toLatin1());
            shots.insert(QStringLiteral("promemoria"),
                notePanel(QStringLiteral("Messaggio preparato per il numero ") + number,
                    { QUrl::fromPercentEncoding(link.mid(words + 6).toLatin1()) }, 640));
            withModal([&] { click(unpaid->findChild<QPushButton*>(QStringLiteral("btnStampaBiglietti"))); },
                [&](QWidget* choice) { shots.insert(QStringLiteral("stampa-biglietti"), framed(choice)); });
        });
    shots.insert(QStringLiteral("foglio-biglietti"), printedSheet(folder));

    withModal([&] { click(editor.cmdExcel); },
        [&](QWidget* exportWindow) { shots.insert(QStringLiteral("esporta"), framed(exportWindow)); });

    editor.close();
    settle();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

} // namespace

QHash<QString, QImage> GuideShots::take(const QString& iconPath, QString* error)
{
    QHash<QString, QImage> shots;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("Unable to create a temporary program folder");
        return {};
    }
    const QString folder = dir.path() + u'/';
    // Nothing may reach the desktop or wait on a box: links are recorded, boxes answered.
    ScriptedBoxes boxes;
    try {
        shots.insert(QStringLiteral("icona"), icon(iconPath));
        fillProgramFolder(folder);
        takeAll(folder, shots, boxes);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        shots.clear();
    }
    return shots;
}
