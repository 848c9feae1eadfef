/*
 * Exports the table of one category kind as an HTML page. A missing window or grid, or a kind
 * without rows, ends the export with false; otherwise the open cell edit is committed first, so
 * the page holds the last typed value, and the grid goes to the suite's save-and-open flow.
 */
#include "mainwindow/htmlexport.h"

#include "buch/global.h"
#include "datengridhtml.h"
#include "dialoge.h"
#include "mainwindow/frmmain.h"
#include "plattform.h"

namespace {
// One row in a counted kind is enough for false. With alleArten set, art plays no part and all
// three kinds count; a kind without a record set counts as empty. The message appears here, so the
// caller just stops.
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
