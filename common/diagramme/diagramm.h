#pragma once
// A chart without a window: its series, titles, legend, axes, 3-D view and the free
// value labels that stand at its points. The chart windows change it (usually with the
// redraw held) and DiagrammAnsicht draws it; tests read it directly.
//
// Series come either from a RecordSet bound to the chart (series n draws the n-th entry
// of the field list, one point per row; NULL counts 0) or are set point by point.
// Colours are stored as the suite stores them (0x00BBGGRR, see farben.h). Series,
// points and value labels are counted from 1, as the chart windows address them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class RecordSet;

class Diagramm : public QObject
{
    Q_OBJECT
public:
    // The chart types by their codes.
    enum Typ { Linien = 1, Balken = 2, Torte = 3, BalkenGestapelt = 4, Flaeche = 5, Radar = 10, RadarGefuellt = 11 };
    // Where a value label stands beside its point.
    enum class Seite { Oben, Unten, Links, Rechts, Mitte };
    // Shading of the 3-D faces.
    enum Schattierung { Farbverlauf = 1, Muster = 2, Ohne = 3 };

    struct Titel {
        QString text;
        QString schrift = QStringLiteral("Arial");
        int groesse = 10;
        bool fett = false;
        int hintergrund = -1; // -1: none (the chart's background shows through)
        int rahmen = 0;       // 0: no border
        int rahmenBreite = 0;
        int links = -1; // left edge in pixels; -1 centres the title
    };
    struct Legende {
        bool sichtbar = true;
        bool umgekehrt = false;
        QString schrift = QStringLiteral("Arial");
        int groesse = 9;
        bool fett = false;
        int hintergrund = 0xF0F0F0;
        int textfarbe = 0;
        int rahmen = 0;
        int rahmenBreite = 0;
    };
    struct Achse {
        QString titel;
        bool titelFett = false;
    };
    struct Wertebeschriftung {
        QString name;
        int reihe = 1; // attached to point `punkt` of series `reihe`
        int punkt = 1;
        Seite seite = Seite::Oben;
        int drehung = 0;  // 0, 90 or 270 degrees
        int abstand = 10; // pixels between the point and the text
        int groesse = 7;
        bool fett = false;
        int rahmen = 0;
        int rahmenBreite = 0;
        int hintergrund = 0xFFFFFF;
        QString text;
        bool sichtbar = false;
        QString schrift; // font face; empty: the view's default face
    };
    // Everything the view draws. Change it through aendern() so the view follows.
    struct Darstellung {
        int typ = Balken;
        bool gestapelt = false;         // the stacking switch (area and pie)
        bool prozent = false;           // the value axis shows per cent of each point's sum
        QStringList felder;             // bound series: field names of the record set
        QStringList reihenNamen;        // legend texts by series position
        QVector<int> reihenFarben;      // by series position; positions beyond the series keep theirs
        QVector<QVector<double>> werte; // unbound series, point by point
        QStringList punktNamen;         // labels of the category axis; empty: 1, 2, 3 ...
        Titel kopf;
        Titel fuss;
        Legende legende;
        Achse xAchse;
        Achse yAchse;
        int hintergrund = 0xFFFFFF;      // the whole control (outer area)
        int innenHintergrund = 0xFFFFFF; // the plot area (inner area)
        int innenRahmen = 0;
        int innenRahmenBreite = 0;
        bool umrandung = true; // outlines around bars, areas and slices
        int ueberlappung = 0;  // bar overlap in per cent
        int tiefe = 0;         // 3-D view: depth, elevation, rotation, each 0 to 45
        int erhebung = 0;
        int drehung = 0;
        int schattierung = Farbverlauf;
        QVector<Wertebeschriftung> beschriftungen;
    };

    explicit Diagramm(QObject* parent = nullptr);

    const Darstellung& darstellung() const { return m_d; }
    // Applies a change; the view redraws at once, or once the hold ends.
    void aendern(const std::function<void(Darstellung&)>& aenderung);

    // The redraw hold nests: each anhalten(true) needs its anhalten(false).
    void anhalten(bool an);
    bool angehalten() const { return m_halt > 0; }

    // Binding to a record set (nullptr unbinds). The set's rows are the points.
    void bindeAn(const RecordSet* rs);

    // Series and points as drawn (bound or set point by point).
    int reihenAnzahl() const;
    int punktAnzahl() const;
    double wert(int reihe, int punkt) const;
    // A point set to NaN stays empty: it draws as 0 and wert() gives 0.
    bool leer(int reihe, int punkt) const;
    QString reihenName(int reihe) const;
    int reihenFarbe(int reihe) const;
    // A colour for a series position without a colour of its own.
    static int vorgabeFarbe(int reihe);
    QString punktName(int punkt) const;

    // Value labels by 1-based index.
    int beschriftungAnzahl() const { return int(m_d.beschriftungen.size()); }
    int beschriftungHinzufuegen(); // returns the new label's index
    const Wertebeschriftung* beschriftung(int index) const;
    // Changes label `index`; false when there is no such label.
    bool beschriftungAendern(int index, const std::function<void(Wertebeschriftung&)>& aenderung);
    // Changes every label with one redraw (none without labels), as a chart window's
    // toolbox does: shown or hidden, turned, moved off the point.
    void beschriftungenAendern(const std::function<void(Wertebeschriftung&)>& aenderung);
    void texteZeigen(bool an);
    void texteDrehen(int grad);
    void texteAbstand(int abstand);

    // How often the view was told to redraw (tests check that a held change draws once).
    int zeichnungen() const { return m_zeichnungen; }

signals:
    void geaendert();

private:
    void gaendert();

    Darstellung m_d;
    QPointer<const RecordSet> m_rs;
    int m_halt = 0;
    bool m_ausstehend = false;
    int m_zeichnungen = 0;
};
