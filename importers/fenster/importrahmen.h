#pragma once
// What the importers' windows share: a fixed white window of an inner size in twips,
// centred on the screen at its first showing, with the blue tick as its icon; the
// read-only instructions in dark blue bold; bold buttons; the hourglass while a run works,
// and the notice while it reads an old file.
#include "datenbank/altdatenbank.h"
#include "oberflaeche/formbau.h"

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QPlainTextEdit;
class QWidget;

namespace importer {

namespace Importrahmen {

void fensterEinrichten(QDialog* fenster, const QString& name, const QString& titel, int breite, int hoehe);
// The instructions: the lines as they stand, no border, no typing.
QPlainTextEdit* anleitung(QWidget* fenster, const Formbau::Platz& platz, const QStringList& zeilen);
// The buttons' and the instructions' font; a button's caption is fitted into its width.
void fett(QWidget* w);

// Opens the chosen old file with the importer's own check under the hourglass. A file the
// check refuses is told under the title, and nullptr comes back.
using Oeffner = std::unique_ptr<AltDatenbank> (*)(const QString& pfad, QString* meldung);
std::unique_ptr<AltDatenbank> quelleOeffnen(QWidget* fenster, Oeffner oeffner, const QString& pfad,
                                            const QString& titel);

// The hourglass for as long as it lives, and over the window the notice (modal, so that
// the window takes no input meanwhile) while an old Jet file is read.
class Sanduhr
{
public:
    explicit Sanduhr(QWidget* fenster);
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    AltDatenbank::Wartehinweis m_lesen;
};

} // namespace Importrahmen

} // namespace importer
