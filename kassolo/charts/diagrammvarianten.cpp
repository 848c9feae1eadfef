/*
 * Builds the table of chart windows and looks entries up by form name. Apart from the first, each
 * entry starts as a copy of an earlier one and sets only what differs, so a change to summen or
 * monat also reaches the entries copied from it unless they set that field again. The table is
 * built on the first lookup and stays unchanged afterwards.
 */
#include "charts/diagrammvarianten.h"

namespace kassolo {

namespace {
using W = DiagrEinst::Wert;

QVector<DiagrammVariante> alleVarianten()
{
    QVector<DiagrammVariante> liste;
    DiagrammVariante summen;
    summen.fenster = QStringLiteral("frmDiagrSummen");
    summen.einstDatei = QStringLiteral("DiagrEinst.txt");
    summen.dateiWerte = {W::Typ, W::Datenwahl, W::Ansicht};
    summen.reihenfolge = {W::Datenwahl, W::Typ, W::Ansicht};
    summen.rahmenMenue = true;
    liste << summen;

    DiagrammVariante saldo = summen;
    saldo.fenster = QStringLiteral("frmDiagrSaldo");
    saldo.einstDatei = QStringLiteral("DiagrEinst2.txt");
    saldo.diagrammOben = 0;
    saldo.rahmenMenue = false;
    saldo.ueberlappName = QStringLiteral("Label1");
    saldo.ueberlappNurBalken2D = true;
    saldo.linienFlach = true;
    saldo.torteStapelt = false;
    saldo.aussenTitel = QStringLiteral("Farbe& äußerer Bereich");
    saldo.textGroesseName = QStringLiteral("mnuTextGr");
    saldo.textGroesseTitel = QStringLiteral("Text&größe");
    liste << saldo;

    // The month and year charts: two chart types (bars, pie), no per-cent display.
    DiagrammVariante monat = summen;
    // The copy is taken from summen, not saldo, so the overlap and flat-line settings of the
    // balance do not carry over; only its title for the outer area is reused below.
    monat.typAnzahl = 2;
    monat.prozentKnopf = false;
    monat.rahmenMenue = false;
    monat.dateiWerte = {W::Typ, W::Ansicht, W::Rahmen};
    monat.reihenfolge = {W::Rahmen, W::Typ, W::Ansicht};
    monat.ersterSatz = {0, 1, 1};
    monat.aussenTitel = saldo.aussenTitel;
    monat.textGroesseName = QStringLiteral("mnuTextgr");
    monat.textGroesseTitel = QStringLiteral("Text&größe");
    // frmDiagramm and frmDiagrAuswahl share one settings file, so their dateiWerte have to stay
    // equal even though their reihenfolge differs.
    for (auto [name, datei] :
         {std::pair{"frmDiagramm", "DiagrEinst1.txt"}, std::pair{"frmDiagrAuswahl", "DiagrEinst1.txt"},
          std::pair{"frmDiagrEinn", "DiagrEinst3.txt"}, std::pair{"frmDiagrSonst", "DiagrEinst4.txt"}}) {
        DiagrammVariante v = monat;
        v.fenster = QLatin1String(name);
        v.einstDatei = QLatin1String(datei);
        if (v.fenster == QLatin1String("frmDiagrAuswahl"))
            v.diagrammLinks = 0;
        // The fixed-cost chart selects the stored view before its chart-type click.
        if (v.fenster == QLatin1String("frmDiagramm"))
            v.reihenfolge = {W::Rahmen, W::Ansicht, W::Typ};
        liste << v;
    }
    DiagrammVariante jahr = monat;
    jahr.fenster = QStringLiteral("frmDiagrJahr");
    jahr.einstDatei = QStringLiteral("DiagrEinst5.txt");
    // Unlike in the month charts, the order of the values in the file is also the order in which
    // they are applied.
    jahr.dateiWerte = {W::Ansicht, W::TextPosition, W::TextAbstand};
    jahr.reihenfolge = jahr.dateiWerte;
    jahr.drittesInt16 = true;
    jahr.ersterSatz = {1, 0, 12};
    liste << jahr;
    // Copied from jahr so that drittesInt16 carries over, along with the two chart types that jahr
    // has from monat.
    DiagrammVariante sumFix = jahr;
    sumFix.fenster = QStringLiteral("frmDiagrSumFix");
    sumFix.einstDatei = QStringLiteral("DiagrEinst6.txt");
    sumFix.dateiWerte = {W::Typ, W::Ansicht, W::TextAbstand};
    sumFix.reihenfolge = sumFix.dateiWerte;
    sumFix.ersterSatz = {0, 1, 12};
    liste << sumFix;
    return liste;
}
} // namespace

const DiagrammVariante* DiagrammVarianten::variante(const QString& fenster)
{
    // Built once and never changed, so the returned pointers stay valid for as long as the program
    // runs normally.
    static const QVector<DiagrammVariante> liste = alleVarianten();
    for (const DiagrammVariante& v : liste)
        if (v.fenster == fenster)
            return &v;
    return nullptr;
}

} // namespace kassolo
