#include "buch/global.h"

#include "dateikopie.h"
#include "dialoge.h"
#include "htmlexport.h"
#include "plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

void Global::zuruecksetzen()
{
    gJahr = gMonat = gMonatIndex = 0;
    gBuchDatei.clear();
    gDatenPfad.clear();
    gProgPfad.clear();
    gBriefPfad.clear();
    gAdressDb60.clear();
    gAdressDb50.clear();
    gAktKonto.clear();
    gKontoPos = gEinznwPos = 0;
    gNeuerKontoName.clear();
    gGeaendert = gNeuKontoNull = gNurAuswahl = gSortierModus = false;
    gKontoGruppe.clear();
    gEditMonat = 0;
    gBetrag = 0;
    gDateiName.clear();
    gLandCode = 0;
    gFarbe1 = gFarbe2 = 0;
    gSchriftName.clear();
    gSchriftFett = false;
    gSchriftGroesse = gKopfFarbe = gKopfSchrift = gDesign = 0;
    gMusik = false;
    gWavDatei.clear();
    gPasswort.clear();
    gNeuesJahr = gWeiteresBuch = gAbbruch = gNeuLaden = gOhneSicherung = gBankkontoNeu = false;
    gUsbZiel.clear();
    gBankkontoDatei.clear();
    gAuswahlNr.clear();
    gAuswahlTabelle.clear();
    gAuswahlAnzahl = 0;
}

void Global::BuchNeuAnlegen(QWidget* besitzer)
{
    const QString quelle = gProgPfad + QStringLiteral("ksl80.zkx");
    const QString ziel = gDatenPfad + QString::number(gJahr) + QStringLiteral(" Kassolo") + QStringLiteral(".zkh");
    SchreibschutzEntfernen(quelle); // errors ignored: the copy is made writable below anyway

    int nummer = 0;
    QString beschreibung;
    if (!QFileInfo(quelle).isFile()) {
        nummer = 53;
        beschreibung = QStringLiteral("Datei nicht gefunden: %1").arg(quelle);
    } else if (QFileInfo::exists(ziel) && !QFileInfo(ziel).isFile()) {
        // Something else under the book's name (a folder) is no damaged book: say what it is.
        Dialoge::meldung(besitzer,
                         QStringLiteral("Im Datenordner gibt es unter dem Namen \"%1\" keine Datei, sondern einen "
                                        "Ordner. Das Buch für %2 kann deshalb nicht angelegt werden. Benennen Sie den "
                                        "Ordner bitte um oder verschieben Sie ihn.")
                             .arg(QFileInfo(ziel).fileName())
                             .arg(gJahr),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Kassolo"));
        return;
    } else if (QFileInfo::exists(ziel)) {
        nummer = 58;
        beschreibung = QStringLiteral("Datei existiert bereits: %1").arg(ziel);
    } else if (Dateikopie::kopieren(quelle, ziel, Dateikopie::Modus::NichtUeberschreiben) != 0) {
        // Copied under a temporary name first, so a failed copy leaves no half-made book.
        nummer = 75;
        beschreibung = QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1").arg(ziel);
    }
    if (nummer != 0) {
        Dialoge::fehlerMelden(besitzer, nummer, QStringLiteral("Kassolo"), beschreibung);
        return;
    }
    gBuchDatei = QFileInfo(ziel).fileName();
}

void Global::WavAbspielen() { Plattform::WavAbspielen(gWavDatei); }

void Global::StartCalculator() { Plattform::StartCalculator(gProgPfad); }

QString Global::programmDatei(const QString& name) { return Plattform::programmDatei(gProgPfad, name); }

void Global::programmAnmelden()
{
    Dialoge::setzeProgrammTitel(QStringLiteral("Kassolo"));
    HtmlExport::setzeStartOrdner([] { return gDatenPfad; });
}
