#pragma once
// Who the running program is: the identity a program gives at its start, asked for by the
// shared code below the program shell (message boxes, the names of temporaries, generated
// HTML, the settings store, where an export starts).
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>

namespace Programm {

// ---- who the program is ----

struct Identitaet {
    QString titel;               // message boxes, the names of temporaries, generated HTML
    QString version;             // "8.9.112"
    QString einstellungsBereich; // the name of the per-user settings store; empty: the title
    // The folder an export's save dialog starts in, asked anew for every export (the data
    // folder is settled after the start and may change while the program runs). Empty:
    // the home folder.
    std::function<QString()> exportOrdner;
};

// Tells the shared code who is running (main() through ausfuehren, tests directly).
void anmelden(Identitaet id);
// The title; before anmelden the application's name.
QString titel();
QString version();
// The program's per-user settings store.
std::unique_ptr<QSettings> einstellungen();
// Where an export's save dialog starts.
QString exportOrdner();

} // namespace Programm
