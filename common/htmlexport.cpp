/*
 * Both exports run through one sequence: the table overload only wraps FlexGridHTML::HtmlSchreiben
 * in a callback, and the general one asks for the path, calls that callback and reports the
 * outcome. The start folder function is the one state they share.
 */
#include "htmlexport.h"

#include "dialoge.h"
#include "flexgridhtml.h"
#include "plattform.h"

namespace {
const QString kFilter = QStringLiteral("*.html (Dateien)|*.html");
const QString kTitel = QStringLiteral("Speichern unter");
std::function<QString()> g_startOrdner;
} // namespace

void HtmlExport::setzeStartOrdner(std::function<QString()> ordner) { g_startOrdner = std::move(ordner); }

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag,
                                     const std::function<bool(const QString&)>& schreiben)
{
    // Tested first because calling an empty std::function throws std::bad_function_call.
    const QString ordner = g_startOrdner ? g_startOrdner() : Plattform::homeOrdner();
    const QString pfad = ComDialog::ShowSave(besitzer, kFilter, kTitel, ordner, vorschlag);
    if (pfad.isEmpty())
        return false;
    if (!schreiben(pfad)) {
        Dialoge::meldung(besitzer, QStringLiteral("Die Datei konnte nicht gespeichert werden:\r") + pfad,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, Dialoge::programmTitel());
        return false;
    }
    Dialoge::meldung(besitzer, QStringLiteral("Datei gespeichert unter ") + pfad);
    // The return value below depends on the write alone, not on whether the file could be opened.
    Plattform::oeffnen(pfad);
    return true;
}

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag)
{
    // Capturing by reference is enough: the callback runs before this call returns and is not
    // kept.
    return speichernUndOeffnen(besitzer, vorschlag,
                               [&tabelle](const QString& pfad) { return FlexGridHTML::HtmlSchreiben(tabelle, pfad); });
}
