/*
 * Runs an export from the choice of the path to the opened file. The overloads narrow down to the
 * one taking texts, which alone calls the writer and reports the outcome; the others add the usual
 * texts, the save dialog or a writer for a table.
 */
#include "tabellen/htmlexport.h"

#include "oberflaeche/dialoge.h"
#include "tabellen/flexgridhtml.h"
#include "grundwerte/plattform.h"
#include "grundwerte/programmidentitaet.h"

namespace {
const QString kFilter = QStringLiteral("*.html (Dateien)|*.html");
const QString kTitel = QStringLiteral("Speichern unter");
} // namespace

bool HtmlExport::schreibenUndOeffnen(QWidget* besitzer, const QString& pfad, const Schreiber& schreiben)
{
    return schreibenUndOeffnen(
        besitzer, pfad, schreiben,
        {QStringLiteral("Datei gespeichert unter "), QStringLiteral("Die Datei konnte nicht gespeichert werden:\r%1")});
}

bool HtmlExport::schreibenUndOeffnen(QWidget* besitzer, const QString& pfad, const Schreiber& schreiben,
                                     const Texte& texte)
{
    QString grund;
    if (!schreiben(pfad, &grund)) {
        // The reason is appended after the path was filled in, so a "%1" inside it is not taken
        // for a placeholder.
        const QString text =
            grund.isEmpty() ? texte.fehler.arg(pfad) : texte.fehler.arg(pfad) + QLatin1Char('\r') + grund;
        Dialoge::meldung(besitzer, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, Programm::titel());
        return false;
    }
    Dialoge::meldung(besitzer, texte.gespeichert + pfad);
    // The result tells only that the file was written; whether a program opened it does not count.
    Plattform::oeffnen(pfad);
    return true;
}

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag, const Schreiber& schreiben)
{
    const QString pfad = ComDialog::ShowSave(besitzer, kFilter, kTitel, Programm::exportOrdner(), vorschlag);
    if (pfad.isEmpty())
        return false;
    return schreibenUndOeffnen(besitzer, pfad, schreiben);
}

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag)
{
    // Capturing the table by reference is enough, because the writer is called before this
    // function returns.
    return speichernUndOeffnen(besitzer, vorschlag, [&tabelle](const QString& pfad, QString* grund) {
        return FlexGridHTML::HtmlSchreiben(tabelle, pfad, grund);
    });
}
