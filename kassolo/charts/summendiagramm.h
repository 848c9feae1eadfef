#pragma once
// The two charts of the month totals, without a window: "frmDiagrSummen" (income, fixed
// costs, other costs, balance) and "frmDiagrSaldo" (income, spending, balance) are
// twins, so one table says what differs, and the steps below work on the chart model
// (Diagramm) and the rows of table Summen. The window (frmdiagrsummen.*) only calls them.
//
// Value labels: label block n holds the labels (n - 1) * 12 + 1 to n * 12; label
// (n - 1) * 12 + m stands at month m of series n.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class Diagramm;
class RecordSet;

namespace kassolo {

namespace SummenDiagramm {

enum class Fenster { Summen, Saldo };

struct Reihe {
    QString name;  // legend text
    QString feld;  // field of table Summen
    int farbe = 0; // 0x00BBGGRR
};
// One data choice: its option's caption, its series in chart order and the footer
// text that the year follows.
struct Wahl {
    QString titel;
    QVector<Reihe> reihen;
    QString fuss;
};
// A switch of the value labels of one block.
struct BlockSchalter {
    QString name;   // chkEinnahmen ...
    QString anfang; // caption at opening
    QString an;     // caption while checked
    QString aus;    // caption while unchecked
    int block = 1;
};
struct Zwilling {
    QString fenster;
    QString titel;        // window caption
    QString quelle;       // record source
    QVector<Reihe> laden; // series after loading
    QString ladeFuss;     // footer after loading
    std::array<Wahl, 5> wahlen;
    QStringList blockFelder; // the field of each label block (creation)
    QVector<BlockSchalter> schalter;
    // Design places of the data-choice options in their frame: left, top, width, height.
    std::array<std::array<int, 4>, 5> optionOrte{};
    int datenBreite = 0; // width of frDaten
    int optionenLinks = 0, optionenBreite = 0, datenLinks = 0;
    int schalterHoehe = 0;
    QVector<int> schalterOben;  // tops of the block switches, then chkDezimal
    bool dezimalZuerst = false; // the decimal switch runs before the blocks are shown
    int blockAnzahl() const { return int(blockFelder.size()); }
    int beschriftungAnzahl() const { return 12 * blockAnzahl(); }
};

const Zwilling& zwilling(Fenster f);

// An amount as "###0.00" (dezimal) or "###0": no thousands separator, the decimal
// separator of the user's number settings, halves away from zero, no "-0".
QString betragText(double betrag, bool dezimal);

// The month totals of one field by month (index 0 = January); NULL and missing months
// count 0. *vorhanden tells which months have a row.
QVector<double> monatsWerte(const RecordSet& rs, const QString& feld, QVector<bool>* vorhanden = nullptr);

// The set-up of the load: field list, legend texts, colours, titles, fonts, bars, axis
// titles. tpp: the screen's twips per pixel (for the header's place).
void einrichten(Diagramm& d, const Zwilling& z, int jahr, int diagrammBreiteTwips, double tpp);
// The activation's value labels (only when the chart holds none yet): attached, 7 points,
// hidden, with the whole-number amounts of the "Alle" layout.
void beschriftungenAnlegen(Diagramm& d, const Zwilling& z, const RecordSet& rs);
// The rebuild of data choice k (0 to 4). bloeckeAn[b - 1]: the switch of block b is
// checked. Runs the decimal switch as its last step (or before showing the blocks).
void datenWahl(Diagramm& d, const Zwilling& z, int k, const RecordSet& rs, int jahr, const QVector<bool>& bloeckeAn,
               bool dezimal);
// The decimal switch: rewrites the label blocks that choice k uses.
void dezimalSchalten(Diagramm& d, const Zwilling& z, int k, const RecordSet& rs, bool dezimal);
// Shows or hides the twelve labels of block b.
void blockZeigen(Diagramm& d, int block, bool an);

} // namespace SummenDiagramm

} // namespace kassolo
