/*
 * Picks a logo file: a handler, when set, answers from the title and filter and is shared by every
 * TLogoDialog through one static; otherwise a real dialog asks for an existing file.
 */
#include "editor/LogoDialog.h"

#include <QFileDialog>

namespace {

TLogoDialog::Handler& handler()
{
    static TLogoDialog::Handler h;
    return h;
}

} // namespace

void TLogoDialog::setHandler(Handler h) { handler() = std::move(h); }

QString TLogoDialog::Execute(QWidget* parent) const
{
    if (handler())
        return handler()(Title, Filter);

    QFileDialog dialog(parent, Title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(Filter);
    dialog.setDefaultSuffix(DefaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
