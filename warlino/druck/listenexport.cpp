/*
 * Both exports wrap their grid in a source adapter and hand it to one helper, which writes the
 * file and leaves messages and opening to HtmlExport. File names are appended to datenOrdner as
 * they are, so the folder has to end with a separator.
 */
#include "druck/listenexport.h"

#include "tabellen/datengridhtml.h"
#include "druck/druckseite.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "tabellen/htmlexport.h"

#include <QApplication>

namespace warlino {

namespace Listenexport {

namespace {
const QString Fehlertext = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.");

bool exportieren(QWidget* fenster, const QString& pfad, const HtmlTabellenQuelle& quelle, const QString& gespeichert)
{
    // Override cursors stack: this one is taken off inside schreiben, so the writer has to run
    // exactly once for each export.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool geschrieben = false;
    // Captures by reference, which holds because schreiben is used only while this function runs.
    const auto schreiben = [&](const QString& p, QString* grund) {
        geschrieben = FlexGridHTML::HtmlSchreiben(quelle, p, grund);
        QApplication::restoreOverrideCursor(); // before the message the user answers
        return geschrieben;
    };
    return HtmlExport::schreibenUndOeffnen(fenster, pfad, schreiben, {gespeichert, Fehlertext});
}
} // namespace

bool registerExportieren(QWidget* fenster, const DatenGrid& grid, int registerNr, const QString& datenOrdner)
{
    const DatenGridHtml quelle(grid);
    return exportieren(fenster, datenOrdner + Druckseite::registerHtmlDateiName(registerNr), quelle,
                       QStringLiteral("Datei wurde exportiert nach  "));
}

bool seiteExportieren(QWidget* fenster, const FlexTabelle& seite, const QDate& heute, const QString& datenOrdner)
{
    const FlexTabelleHtml quelle(seite);
    return exportieren(fenster, datenOrdner + Druckseite::htmlDateiName(heute), quelle,
                       QStringLiteral("Datei gespeichert unter "));
}

} // namespace Listenexport

} // namespace warlino
