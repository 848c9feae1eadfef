#include "tabellen/flexgridhtml.h"

#include "grundwerte/programmidentitaet.h"
#include "grundwerte/farben.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/zahl.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
const QString kZeilenende = QStringLiteral("\r\n");
// One indentation step of an outline; kept without the semicolon, as browsers have
// always read it, so exported files look the same as they always did.
const QString kEinzug = QStringLiteral("&nbsp&nbsp&nbsp&nbsp");

// Escaping for attribute values: like HtmlText, but an empty value stays empty
// (FACE="&nbsp;" would name a font that does not exist).
QString attributText(const QString& text) { return text.isEmpty() ? QString() : FlexGridHTML::HtmlText(text); }

QString programmName()
{
    const QString name = QCoreApplication::applicationName();
    return attributText(name.isEmpty() ? Programm::titel() : name);
}

// Negative widths are nonsense from a grid; they count as nothing.
qint64 breite(const HtmlTabellenQuelle& grid, int spalte) { return std::max(0, grid.spaltenBreite(spalte)); }

// The value a Boolean cell holds: the text read as a table cell is, German or plain
// notation; anything that does not read as a number holds 0.
double wahrheitsWert(const QString& text) { return Zahl::lesen(text, Zahl::Zelle).value_or(0.0); }

// "#%": the ratio in whole percent, halves rounded up, no leading zero.
QString prozentText(double verhaeltnis)
{
    if (!std::isfinite(verhaeltnis) || verhaeltnis < 0)
        verhaeltnis = 0;
    const qint64 prozent = qint64(std::floor(verhaeltnis * 100.0 + 0.5));
    return QLatin1Char('"') + (prozent != 0 ? QString::number(prozent) : QString()) + QStringLiteral("%\"");
}

QString ausrichtung(int wert)
{
    switch (wert) {
    case 0: return QStringLiteral(" VALIGN=TOP");
    case 1: return QString();
    case 2: return QStringLiteral(" VALIGN=BOTTOM");
    case 3: return QStringLiteral(" ALIGN=CENTER VALIGN=TOP");
    case 4: return QStringLiteral(" ALIGN=CENTER");
    case 5: return QStringLiteral(" ALIGN=CENTER VALIGN=BOTTOM");
    case 6: return QStringLiteral(" ALIGN=RIGHT VALIGN=TOP");
    case 7: return QStringLiteral(" ALIGN=RIGHT");
    case 8: return QStringLiteral(" ALIGN=RIGHT VALIGN=BOTTOM");
    default: return QString();
    }
}
} // namespace

bool FlexGridHTML::HtmlSchreiben(const HtmlTabellenQuelle& grid, const QString& pfad, double twipsProPixel,
                                 QString* grund)
{
    // Written beside the target and renamed at the end, so a failure never leaves a
    // truncated export (nor destroys an older file of the same name).
    GanzeDatei datei(pfad);
    if (!datei.ok()) {
        if (grund)
            *grund = datei.grund();
        return false;
    }

    if (!(twipsProPixel > 0) || !std::isfinite(twipsProPixel))
        twipsProPixel = 15.0;

    QString aus;
    auto zeile = [&aus](const QString& text) {
        aus += text;
        aus += kZeilenende;
    };

    const QString programm = programmName();
    zeile(QStringLiteral("<HTML>"));
    zeile(QStringLiteral("<HEAD>"));
    zeile(QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=utf-8\">"));
    zeile(QStringLiteral("<META NAME=\"Generator\" CONTENT=\"") + programm + QStringLiteral("\">"));
    zeile(QStringLiteral("<TITLE>") + programm + QStringLiteral("</TITLE>"));
    zeile(QStringLiteral("</HEAD>"));
    zeile(QStringLiteral("<BODY>") + kZeilenende + kZeilenende);

    const int spalten = std::max(0, grid.spaltenAnzahl());
    const int zeilen = std::max(0, grid.zeilenAnzahl());

    // The table is as wide as the grid's columns, at least as wide as the control; the
    // factor 1.3 keeps the browser's wider font from wrapping the cells.
    qint64 gesamt = 0;
    for (int c = 0; c < spalten; ++c)
        gesamt += breite(grid, c);
    gesamt = std::max<qint64>(gesamt, grid.steuerelementBreite());
    const float tabellenPixel = float(double(gesamt) * 1.3 / twipsProPixel);

    const QString gitterSchrift = grid.schriftName();
    zeile(QStringLiteral("<FONT FACE=\"") + attributText(gitterSchrift) + QStringLiteral("\" SIZE=1>") + kZeilenende +
          QStringLiteral("<TABLE BORDER CELLSPACING=0 CELLPADDING=2 VALIGN=CENTER") + QStringLiteral(" BGCOLOR=") +
          HtmlFarbe(grid.hintergrund()) + QStringLiteral(" BORDERCOLOR=") + HtmlFarbe(grid.gitterFarbe()) +
          QStringLiteral(" WIDTH=") + QString::number(qint64(tabellenPixel)) + QLatin1Char('>') + kZeilenende);

    const int festeZeilen = grid.festeZeilen();
    const int festeSpalten = grid.festeSpalten();
    const bool gliederung = grid.gliederungsleiste() > 0;
    const int gliederungsSpalte = grid.gliederungsSpalte();
    // Rows below a subtotal row take its indentation until the next subtotal row.
    QString einzug;

    for (int r = 0; r < zeilen; ++r) {
        if (grid.zeileVerborgen(r) || grid.zeilenHoehe(r) <= 0)
            continue;
        zeile(QStringLiteral("<TR>"));
        for (int c = 0; c < spalten; ++c) {
            if (grid.spalteVerborgen(c) || grid.spaltenBreite(c) <= 0)
                continue;
            const HtmlTabellenQuelle::Bereich b = grid.verbundenerBereich(r, c);
            // Only the first cell of a merged range is written; it spans the others.
            if (b.ersteSpalte < c || b.ersteZeile < r)
                continue;

            QString spanne;
            if (b.letzteSpalte > c)
                spanne += QStringLiteral(" COLSPAN=") + QString::number(b.letzteSpalte - c + 1);
            if (b.letzteZeile > r)
                spanne += QStringLiteral(" ROWSPAN=") + QString::number(b.letzteZeile - r + 1);

            qint64 bereichsBreite = 0;
            for (int i = std::max(0, b.ersteSpalte); i <= std::min(b.letzteSpalte, spalten - 1); ++i)
                bereichsBreite += breite(grid, i);
            const double zellPixel = double(bereichsBreite) * 1.3 / twipsProPixel;
            const QString breitenText = prozentText(tabellenPixel > 0 ? zellPixel / double(tabellenPixel) : 0.0);

            const bool fest = r < festeZeilen || c < festeSpalten;
            const int datentyp = grid.spaltenDatentyp(c);
            const QString anzeige = grid.anzeigeText(r, c);
            QString text = anzeige;
            if (datentyp == HtmlTabellenQuelle::Wahrheitswert && r >= festeZeilen)
                text = wahrheitsWert(anzeige) != 0 ? QStringLiteral("Y") : QString();
            text = HtmlText(text);

            if (gliederung && c == gliederungsSpalte) {
                if (grid.istZwischensumme(r))
                    einzug = kEinzug.repeated(std::max(0, grid.gliederungsEbene(r)));
                text.prepend(einzug);
            }

            QString hintergrund;
            if (const qint64 farbe = grid.zellHintergrund(r, c); farbe != 0)
                hintergrund = QStringLiteral(" BGCOLOR=") + HtmlFarbe(farbe);
            else if (fest)
                hintergrund = QStringLiteral(" BGCOLOR=") + HtmlFarbe(grid.festHintergrund());

            const QString rahmen =
                fest ? QStringLiteral(" BORDERCOLOR=") + HtmlFarbe(grid.festGitterFarbe()) : QString();

            QString schrift;
            if (const QString name = grid.zellSchrift(r, c); name != gitterSchrift)
                schrift += QStringLiteral(" FACE=\"") + attributText(name) + QLatin1Char('"');
            if (const qint64 farbe = grid.zellVordergrund(r, c); farbe != 0)
                schrift += QStringLiteral(" COLOR=") + HtmlFarbe(farbe);
            else if (fest)
                schrift += QStringLiteral(" COLOR=") + HtmlFarbe(grid.festVordergrund());

            const bool fett = grid.zellFett(r, c);
            const bool kursiv = grid.zellKursiv(r, c);
            const bool unterstrichen = grid.zellUnterstrichen(r, c);

            // The alignment belongs to the column; a general column aligns by its content.
            const int ausrichtungsWert = grid.spaltenAusrichtung(c);
            QString ausgerichtet;
            if (ausrichtungsWert >= 0 && ausrichtungsWert <= 8)
                ausgerichtet = ausrichtung(ausrichtungsWert);
            else if (datentyp == HtmlTabellenQuelle::Datum)
                ausgerichtet.clear();
            else if (datentyp == HtmlTabellenQuelle::Wahrheitswert)
                ausgerichtet = QStringLiteral(" ALIGN=CENTER");
            else if (IstZahl(anzeige))
                ausgerichtet = QStringLiteral(" ALIGN=RIGHT");

            QString td = QStringLiteral("<TD WIDTH=") + breitenText + hintergrund + ausgerichtet + rahmen + spanne +
                         QLatin1Char('>');
            if (!schrift.isEmpty())
                td += QStringLiteral("<FONT") + schrift + QLatin1Char('>');
            if (fett)
                td += QStringLiteral("<B>");
            if (kursiv)
                td += QStringLiteral("<I>");
            if (unterstrichen)
                td += QStringLiteral("<U>");
            td += text;
            // Closed in the order they were opened; browsers have always accepted it.
            if (fett)
                td += QStringLiteral("</B>");
            if (kursiv)
                td += QStringLiteral("</I>");
            if (unterstrichen)
                td += QStringLiteral("</U>");
            if (!schrift.isEmpty())
                td += QStringLiteral("</FONT>");
            td += QStringLiteral("</TD>");
            zeile(td);
        }
        zeile(QStringLiteral("</TR>"));
    }

    zeile(QStringLiteral("</TABLE>") + kZeilenende + kZeilenende + QStringLiteral("</BODY>") + kZeilenende +
          QStringLiteral("</HTML>") + kZeilenende + kZeilenende);

    datei.schreiben(aus.toUtf8());
    return datei.abschliessen(grund);
}

QString FlexGridHTML::HtmlFarbe(qint64 farbe)
{
    if (Farben::istSystemfarbe(farbe))
        farbe = Farben::systemfarbe(int(farbe - 0x80000000LL));
    const QString hex = QStringLiteral("%1").arg(quint32(farbe & 0xFFFFFF), 6, 16, QLatin1Char('0')).toUpper();
    // The value is BBGGRR; HTML wants RRGGBB.
    return QStringLiteral("\"#") + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2) + QLatin1Char('"');
}

QString FlexGridHTML::HtmlText(const QString& text)
{
    QString t = text;
    // "&" first, so the entities inserted after it are not escaped a second time.
    Ersetzen(t, QStringLiteral("&"), QStringLiteral("&amp;"));
    Ersetzen(t, QStringLiteral("<"), QStringLiteral("&lt;"));
    Ersetzen(t, QStringLiteral(">"), QStringLiteral("&gt;"));
    Ersetzen(t, QStringLiteral("\""), QStringLiteral("&quot;"));
    // An empty cell would otherwise lose its border in old browsers.
    return t.isEmpty() ? QStringLiteral("&nbsp;") : t;
}

bool FlexGridHTML::IstZahl(const QString& text)
{
    // Only blanks are trimmed; a tab or line break makes the text no number.
    int anfang = 0;
    int ende = int(text.size());
    while (anfang < ende && text.at(anfang) == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && text.at(ende - 1) == QLatin1Char(' '))
        --ende;

    bool punkt = false;
    for (int i = anfang; i < ende; ++i) {
        const QChar z = text.at(i);
        if (z >= QLatin1Char('0') && z <= QLatin1Char('9'))
            continue;
        if (z == QLatin1Char(','))
            continue; // thousands separators or the decimal comma, any number of them
        if (z == QLatin1Char('.')) {
            if (punkt)
                return false;
            punkt = true;
            continue;
        }
        if (z == QLatin1Char('-') && i == anfang)
            continue;
        return false;
    }
    return true;
}

void FlexGridHTML::Ersetzen(QString& text, const QString& suche, const QString& ersatz)
{
    if (suche.isEmpty())
        return;
    // QString::replace continues after each inserted replacement, so it never re-scans.
    text.replace(suche, ersatz, Qt::CaseSensitive);
}
