#include "startwindow/programmstart.h"

#include "datenbank/dateikopie.h"

#include "buch/global.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace kassolo {

namespace {
[[nodiscard]] bool uebergabeSchreiben(const QString& datei, const QString& inhalt)
{
    const QString ordner = Programmstart::uebergabeOrdner();
    if (ordner.isEmpty())
        return false;
    // The word processor may never have run yet; its letter folder is made for it, so
    // that "noBrief" is not lost and it opens the letter form by mistake.
    if (!Global::OrdnerVorhanden(ordner) && !QDir().mkpath(ordner))
        return false;
    Global::SchreibschutzEntfernen(ordner + datei);
    return SatzDatei::schreiben(ordner + datei, {{inhalt}});
}

// A failed copy leaves no half file, and an existing file is never overwritten.
bool kopieren(const QString& quelle, const QString& ziel)
{
    return Dateikopie::kopieren(quelle, ziel, Dateikopie::Modus::NichtUeberschreiben) == 0;
}
} // namespace

bool Programmstart::starten(const QString& name)
{
    const QString pfad = Global::gProgPfad + name;
    if (Global::gProgPfad.isEmpty() || !Global::FileExists(pfad))
        return false;
    return Plattform::programmStarten(pfad);
}

QString Programmstart::uebergabeOrdner()
{
    return Global::gBriefPfad.isEmpty() ? Global::gProgPfad : Global::gBriefPfad;
}

QString Programmstart::adressDatenbank()
{
    using namespace Global;
    const QString aktuell = gDatenPfad.isEmpty() ? QString() : gDatenPfad + Adressen50;
    for (const QString& kandidat : {gAdressDb60, aktuell, gAdressDb50})
        if (FileExists(kandidat))
            return kandidat;
    return QString();
}

// A hand-over that cannot be written costs only how the word processor opens (the letter
// form or an empty document, the address database, as the files said last): it starts
// all the same.
void Programmstart::TextverarbeitungStarten()
{
    (void)uebergabeSchreiben(PosmaroDatei, QStringLiteral("noBrief"));
    starten(Scribolo);
}

void Global::BriefmodusStarten()
{
    using namespace Programmstart;
    (void)uebergabeSchreiben(PosmaroDatei, QStringLiteral("Brief"));
    if (!gDatenPfad.isEmpty() && !FileExists(gDatenPfad + Adressen50) && FileExists(gProgPfad + Adressen50))
        kopieren(gProgPfad + Adressen50, gDatenPfad + Adressen50);
    const QString db = adressDatenbank();
    if (!db.isEmpty())
        (void)uebergabeSchreiben(PosmaroDbDatei, db);
    starten(Scribolo);
}

} // namespace kassolo
