#pragma once

#include <QString>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCreaArchivio;
class TfrmApriArchivio;
class TfrmBiglietti;

// The six windows that live for the whole run, and the program folder every window and
// store works in. Created once at start-up; windows reach one another through it.
struct WindowSet {
    QString programFolder; // with its trailing separator

    TfrmPassword* frmPassword = nullptr;
    TfrmAvvio* frmAvvio = nullptr;
    TfrmCambiaPassword* frmCambiaPassword = nullptr;
    TfrmCreaArchivio* frmCreaArchivio = nullptr;
    TfrmApriArchivio* frmApriArchivio = nullptr;
    TfrmBiglietti* frmBiglietti = nullptr;
};
