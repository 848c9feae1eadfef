#include "htmlexport.h"

#include "datengridhtml.h"
#include "dialoge.h"
#include "frmmain.h"
#include "global.h"
#include "plattform.h"


namespace {
const QString kFilter = QStringLiteral("*.html (Dateien)|*.html");
const QString kTitel = QStringLiteral("Speichern unter");

// gDateiName holds the proposal only while the save dialog is prepared and shown.
struct DateiNameVorschlag {
    explicit DateiNameVorschlag(const QString& name) { Global::gDateiName = name; }
    ~DateiNameVorschlag() { Global::gDateiName.clear(); }
};

bool keineKonten(frmMain* f, bool alleArten, Jahresbuch::Art art)
{
    bool leer = true;
    for (Jahresbuch::Art a : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        if (!alleArten && a != art)
            continue;
        if (RecordSet* rs = f->ado(a); rs && rs->recordCount() > 0)
            leer = false;
    }
    if (leer)
        Dialoge::meldung(f, QStringLiteral("Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
    return leer;
}

} // namespace

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag,
                                     const std::function<bool(const QString&)>& schreiben)
{
    const DateiNameVorschlag name(vorschlag);
    const QString pfad = ComDialog::ShowSave(besitzer, kFilter, kTitel, Global::gDatenPfad, Global::gDateiName);
    if (pfad.isEmpty())
        return false;
    if (!schreiben(pfad)) {
        Dialoge::meldung(besitzer, QStringLiteral("Die Datei konnte nicht gespeichert werden:\r") + pfad,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Kassolo"));
        return false;
    }
    Dialoge::meldung(besitzer, QStringLiteral("Datei gespeichert unter ") + pfad);
    Plattform::oeffnen(pfad);
    return true;
}

bool HtmlExport::speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag)
{
    return speichernUndOeffnen(besitzer, vorschlag,
                               [&tabelle](const QString& pfad) { return FlexGridHTML::HtmlSchreiben(tabelle, pfad); });
}

QString HtmlExport::dateiName(Jahresbuch::Art art)
{
    switch (art) {
    case Jahresbuch::Art::Ein: return QStringLiteral("Einnahmen.html");
    case Jahresbuch::Art::Fix: return QStringLiteral("FixeKosten.html");
    case Jahresbuch::Art::Sonst: return QStringLiteral("SonstigeKosten.html");
    }
    return QString();
}

bool HtmlExport::kategorien(frmMain* f, Jahresbuch::Art art)
{
    if (!f || !f->grid(art) || keineKonten(f, false, art))
        return false;
    // Only what the grid shows goes out: its visible columns, and only the rows that a
    // ticked 0,00 box leaves in the record set.
    f->grid(art)->commitEdit();
    return HtmlExport::speichernUndOeffnen(f, DatenGridHtml(*f->grid(art)), dateiName(art));
}
