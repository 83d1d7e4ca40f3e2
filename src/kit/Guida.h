#pragma once

#include <QDialog>
#include <QPlainTextEdit>

class QLabel;
class QPushButton;
namespace Look {
class Backdrop;
class PictureButton;
} // namespace Look

// The help window's text box: read-only, word-wrapped, scrolling. It keeps the text exactly as
// the asking window gave it (CR LF CR LF between paragraphs) while showing it as paragraphs.
class GuidaText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GuidaText(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QString m_text;
    bool m_exact = false;
};

// The help window: one topic whose title and text the asking window supplies, and a link that
// opens the user guide "Guida.pdf" from the program folder. Created fresh on every request,
// owned by the asking window, shown with exec().
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    // programFolder (with its trailing separator) locates "Guida.pdf"; empty means the folder of
    // the running executable.
    explicit TfrmGuida(QWidget* parent, const QString& programFolder = QString());

    // Every help command does the same: a fresh window owned by the asking one, its title and
    // text filled in, shown modally and destroyed on closing.
    static void showHelp(
        QWidget* owner, const QString& programFolder, const QString& title, const QString& text);

    Look::Backdrop* shpSfondo;
    QLabel* imgLogo;
    QLabel* lblTitolo;
    GuidaText* txtGuida;
    Look::PictureButton* imgPDF;
    Look::PictureButton* lnkWeb;
    QPushButton* btnChiudi;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    QString m_programFolder;
};
