#pragma once
// The charts of the categories and of the year, without a window: the month charts of one
// kind (fixed costs, income, other costs, and the chart of categories chosen in a list),
// the year chart of the four totals with an optional comparison book, and the yearly sums
// of every category of a kind. The windows (frmdiagrmonat.*, frmdiagrjahr.*,
// frmdiagrsumfix.*, frmauswahlkonten.*) read the book with their own read-only queries,
// hand the rows to these steps and only call them.
//
// Every bar is a series of its own with one point; bar n, series n, legend entry n and bar
// text n ("Label" + n) belong to the same row, a row with an empty name included.
#include "buch/jahresbuch.h"
#include "diagramme/diagramm.h"
#include "grundwerte/geld.h"

#include <QString>
#include <QVector>
#include <array>
#include <memory>

class Datenbank;

namespace kassolo {

namespace KontenDiagramm {

// One category row as the charts read it; amounts that are NULL count 0.
struct Konto {
    qint64 nr = 0;
    QString name;
    std::array<double, 12> monat{};
    Geld summeJahr;
};

// All rows of a kind in lfdnr order; false with *fehler set when the table cannot be read.
bool kontenLesen(Datenbank& db, Jahresbuch::Art art, QVector<Konto>* konten, QString* fehler = nullptr);

// The kinds of the month charts (and of the chart of chosen categories).
struct Art {
    Jahresbuch::Art art;
    QString name;       // "Fixe Kosten", as the footer and the group list name it
    QString tabelle;    // "FixeKosten", the value of the hand-over
    QString fussWorte;  // "Fixe Kosten für Monat "
    QString summenFuss; // "Summen fixe Kosten für das Jahr  "
};
const Art& art(Jahresbuch::Art a);
// The kind of a table name ("FixeKosten" ...); nullptr for any other text.
const Art* artZurTabelle(const QString& tabelle);

// "Fixe Kosten für Monat März  2024": words, month name, two blanks, the year.
QString monatsFuss(const QString& worte, int monat, int jahr);

// An amount as "###0.00": no grouping, two decimals, the locale's decimal sign.
QString betragText(double betrag);

// Header "Kassolo" centred over the chart's width, the footer, the legend and the inner
// area: the same look in every chart window of the categories and of the year.
void titelSetzen(Diagramm& d, const QString& fuss, int diagrammBreiteTwips, double tpp, int fussLinks);
// The fonts, frames and colours of that look, without the texts and places (the sums
// window sets those its own way).
void rahmenStil(Diagramm::Darstellung& s);

// How the bar texts of a build look.
struct TextArt {
    int groesse = 7;
    int drehung = 90; // degrees: 0, 90, 270
    int abstand = 10;
};

// The month chart of a kind: one bar per row with its amount of the month, the names in
// the legend and on the bars, the axis titles.
void monatAufbauen(Diagramm& d, const QVector<Konto>& konten, int monat, const TextArt& text);
// Another month: the bar values and the footer only.
void monatWechseln(Diagramm& d, const QVector<Konto>& konten, int monat, const QString& fuss);

// The chart of chosen categories: bar texts "name amount" horizontal at distance 15, the
// sum of the month in the title of the category axis; returns that sum.
Geld auswahlAufbauen(Diagramm& d, const QVector<Konto>& gewaehlt, int monat);
// Another month: values, bar texts, the sum's axis title and the footer.
Geld auswahlWechseln(Diagramm& d, const QVector<Konto>& gewaehlt, int monat, const QString& fuss);
// The sum of a month over the rows (each amount to the money type first).
Geld monatsSumme(const QVector<Konto>& konten, int monat);
// "Summe Auswahl  " and the sum grouped with two decimals.
QString auswahlTitel(Geld summe);

// The four totals of a book's Summen rows; NULL counts 0.
struct Jahressummen {
    std::array<Geld, 4> werte{}; // income, fixed costs, other costs, balance
};
bool jahressummenLesen(Datenbank& db, Jahressummen* summen, int* zeilen = nullptr);
// The year chart: four bars with their colours, names and amounts.
void jahrAufbauen(Diagramm& d, const Jahressummen& summen);
// Eight bars: each total of the open year followed by that of the other year.
void vergleichAufbauen(Diagramm& d, const Jahressummen& offen, const Jahressummen& andere, int jahr,
                       const QString& vergleichsJahr);
// The year of another book: the four leading digits of its file name, else its base name.
QString vergleichsJahr(const QString& pfad);
// The footer of the year chart.
QString jahrFuss(int jahr);

// The yearly sums of a kind: one bar per row with SummeJahr; texts by the caller's rule.
// namen: the texts are the names, otherwise the amounts.
void summenAufbauen(Diagramm& d, const QVector<Konto>& konten, int drehung, bool namen);

// Bar-text changes on every text of the chart, with one redraw (the chart's own
// texteZeigen, texteDrehen and texteAbstand do the rest).
void textePosition(Diagramm& d, int index); // 0 above, 1 below, 2 right, 3 left, 4 centred
// The names of the series (true) or the amounts of the bars as texts.
void texteInhalt(Diagramm& d, bool namen);

} // namespace KontenDiagramm

} // namespace kassolo
