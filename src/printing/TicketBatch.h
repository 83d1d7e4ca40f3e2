#pragma once

#include "printing/TicketSheet.h"
#include "report/PageSource.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

// The cards a batch prints: whatever list named them hands over the event and the cards'
// positions in its own order; the batch reads the cards and their logos itself.
struct TicketBatchSource {
    QString archivePath;
    QString programFolder; // with its trailing separator: the logo folder lies there
    QString eventName; // as the logo files carry it
    std::vector<qint64> positions; // 1-based, in the order they print
};

// The logos of a batch. Every card has a file of its own, yet most events give every card the
// same picture: files with the same bytes get one and the same picture, which the PDF then
// embeds only once. A file that is missing or no readable picture gives no picture, so the
// logo box stays empty. What is kept is bounded, whatever the number of different logos.
class LogoCache {
public:
    static constexpr qsizetype kMaxKeptBytes = 64LL * 1024 * 1024;
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    QImage logo(const QString& path);

private:
    QHash<QByteArray, QImage> m_pictures; // by a digest of the file's bytes
    qsizetype m_keptBytes = 0;
};

// A batch of tickets laid out sheet by sheet, each sheet only when asked for: the cards of
// one sheet are read from the archive (opened, read and closed for that sheet alone), filled
// into the template and drawn; a few sheets are kept for a preview scrolling back and forth.
class TicketBatch : public PageSource {
public:
    // Raises a ReportError when the ticket template cannot be read.
    TicketBatch(TicketBatchSource source, int perSheet);

    int perSheet() const { return m_perSheet; }
    qsizetype cardCount() const { return qsizetype(m_source.positions.size()); }
    int pageCount() const override;
    QPageLayout pageLayout(int index) const override;
    void paintPage(int index, QPainter& painter) const override;

    // One sheet (0-based) laid out. Raises a ReportError, in words for the user, when a card
    // of it cannot be read.
    const PreparedPage& sheet(int index) const;

    // Opens the archive once and makes sure it holds every listed card, so that a list that
    // no longer matches the archive is reported before anything is printed. Raises a
    // ReportError naming the first card missing.
    void checkCards() const;

private:
    std::vector<TicketTexts> readSheet(int index) const;

    TicketBatchSource m_source;
    int m_perSheet;
    mutable TicketSheet::Layout m_layout;
    mutable LogoCache m_logos;
    // The last sheets laid out, most recent last.
    static constexpr size_t kKeptSheets = 4;
    mutable std::vector<std::pair<int, PreparedPage>> m_kept;
};
