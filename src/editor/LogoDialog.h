#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file-open dialog that picks a card's logo picture (`dlgFile`). Production shows the
// real dialog; tests install a handler that checks title and filters and answers a path.
class TLogoDialog {
public:
    QString Title = QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
    // JPEG first, as the user mostly picks photographs.
    QString Filter = QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
    QString DefaultExt = QStringLiteral("jpg");

    // The chosen file, or the empty text when the user cancels.
    QString Execute(QWidget* parent) const;

    using Handler = std::function<QString(const QString& title, const QString& filter)>;
    // Replaces the real dialog; an empty handler restores it.
    static void setHandler(Handler handler);
};
