#pragma once
// The month overview as a table, without a window: the income, fixed-cost and
// other-cost categories of one month side by side with their amounts, then the sums of
// the month, the total spending and the balance. It reads the main window's data
// connections as they are (ordered, and filtered by the 0,00 boxes) and the month's row
// of Summen; it writes nothing. The HTML export writes it through FlexGridHTML.
#include "flexgridhtml.h"

#include <QList>
#include <QString>

class frmMain;

class MonatsTabelle : public HtmlTabellenQuelle
{
public:
    static constexpr int Spalten = 8;

    struct Zelle {
        QString text;
        bool fett = false;
        qint64 hintergrund = 0; // 0x00BBGGRR, 0 for none
    };

    // monat 1..12; a month outside gives the table without amounts.
    MonatsTabelle(frmMain* f, int monat);

    // The title line: the book's name without year and extension, a blank, the year
    // ("2008 Familie Kassolo.zkh" of 2008 gives "Familie Kassolo 2008").
    static QString titel(const QString& buchDatei, int jahr);

    const Zelle& zelle(int zeile, int spalte) const { return m_zeilen.at(zeile).at(spalte); }
    int kategorieZeilen() const { return m_n; }

    int spaltenAnzahl() const override { return Spalten; }
    int zeilenAnzahl() const override { return int(m_zeilen.size()); }
    int spaltenBreite(int spalte) const override;
    int zeilenHoehe(int zeile) const override;
    bool spalteVerborgen(int) const override { return false; }
    bool zeileVerborgen(int) const override { return false; }
    int steuerelementBreite() const override { return 0; }
    int festeZeilen() const override { return 0; }
    int festeSpalten() const override { return 0; }
    Bereich verbundenerBereich(int zeile, int spalte) const override;
    QString anzeigeText(int zeile, int spalte) const override { return zelle(zeile, spalte).text; }
    qint64 zellHintergrund(int zeile, int spalte) const override { return zelle(zeile, spalte).hintergrund; }
    bool zellFett(int zeile, int spalte) const override { return zelle(zeile, spalte).fett; }
    int spaltenAusrichtung(int spalte) const override;
    QString schriftName() const override { return QStringLiteral("Arial"); }

private:
    QList<QList<Zelle>> m_zeilen;
    QList<bool> m_verbinden; // rows whose equal neighbouring texts merge
    int m_n = 0;
    int m_breiten[Spalten] = {};
};
