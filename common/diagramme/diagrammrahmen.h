#pragma once
// The frame every chart window carries around its chart: the chart-type icons, the 3-D
// options with depth, elevation and rotation, legend, outlines, overlap, shading,
// colours and text size, saving, copying and printing, the window's geometry (the chart
// keeps its proportions, the toolbox follows it) and the window's chart settings file.
// What differs between the chart windows is data: one DiagrammVariante per window, kept
// by the program that has the window. A window derives from DiagrammRahmen, adds its own
// frames (data choice, text options) and answers the hooks for the values of its
// settings file that the frame does not own.
//
// Lengths are twips (15 per pixel at 96 dots per inch), as the windows were designed.
#include <QDialog>
#include <QPointer>
#include <QVector>
#include <array>
#include <optional>

#include "diagramme/diagrammansicht.h"

class BildKnopf;
class Diagramm;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolButton;

// Sizes and places as pure functions, so that they are tested without a window.
namespace DiagrammGeometrie {
// Twips per horizontal pixel for a logical resolution (15 at 96 dpi).
double twipsProPixel(double logischeDpi);
// Fewer than 15 twips per pixel: large fonts.
inline bool grosseSchrift(double tpp) { return tpp < 15.0; }
// Whole twips, halves to the even value.
int runden(double wert);
struct Groesse {
    int hoehe = 0;
    int breite = 0;
    bool operator==(const Groesse& o) const { return hoehe == o.hoehe && breite == o.breite; }
};
// The chart's size for the window's inner size: the chart keeps its height/width ratio
// and fills the inner width or height; a minimised window (width 0) keeps `aktuell`; a
// ratio of 0 or less takes the whole inner area.
Groesse DiagrGroesseBerechnen(int innenBreite, int innenHoehe, double verhaeltnis, Groesse aktuell);
// Top of the toolbox frames and of the chart-type icons below a chart.
inline int rahmenOben(int diagrammOben, int diagrammHoehe) { return diagrammOben + diagrammHoehe + 50; }
inline int typOben(int diagrammOben, int diagrammHoehe) { return diagrammOben + diagrammHoehe + 90; }
int maxHoehe(int bildschirmHoehe);
int minHoehe(int diagrammHoehe, int typHoehe, double tpp);
// The window's height and width after the limits of the activation.
Groesse fensterGrenzen(Groesse fenster, int minHoehe, int maxHoehe);
// Place of chart-type icon i (0 to 5) in twips; large fonts shrink places and sizes by 0.78.
QRectF typFeld(int index, double tpp);
// The size text of a chart of the given twips: "               Abmessungen  <w> x <h> Pixel
// [<w> cm x <h> cm]" with the pixels by the twips per pixel across and down and the
// centimetres with one German decimal.
QString abmessungenText(int breiteTwips, int hoeheTwips, double tppQuer, double tppHoch);
} // namespace DiagrammGeometrie

// The chart settings files: one record of three plain numbers per window.
namespace DiagrEinst {
// What a value of a file means.
enum class Wert { Typ, Datenwahl, Ansicht, Rahmen, TextPosition, TextAbstand };
using Satz = std::array<int, 3>;
// Reads the first three values. Blanks and line ends between them are accepted; a value
// that is no number reads 0. Fails (nullopt) when the text ends before the third value
// or a value does not fit its type (0 to 255; the third -32768 to 32767 when drittesInt16).
std::optional<Satz> lesen(const QByteArray& inhalt, bool drittesInt16);
// "a,b,c" + CR LF.
QByteArray text(const Satz& satz);
// Replaces the file whole; false when it could not be written.
bool schreiben(const QString& pfad, const Satz& satz);
} // namespace DiagrEinst

// What differs from window to window.
struct DiagrammVariante {
    QString fenster;                               // form name
    QString einstDatei;                            // settings file in the data folder; empty: none
    std::array<DiagrEinst::Wert, 3> dateiWerte{};  // meaning of the values in file order
    std::array<DiagrEinst::Wert, 3> reihenfolge{}; // order in which reading applies them
    bool drittesInt16 = false;
    int typAnzahl = 6;                         // chart-type icons: 6, or 2 (bars, pie)
    int diagrammLinks = 60, diagrammOben = 60; // chart place in twips
    bool rahmenKnopf = true;                   // chkOutlines
    bool rahmenMenue = false;                  // "Balken umranden (Rahmen)"
    bool prozentKnopf = true;                  // chkPercent
    QString ueberlappName = QStringLiteral("lblUeberlap50");
    bool ueberlappNurBalken2D = false; // the overlap icon hides in 3-D and for other types
    bool linienFlach = false;          // lines also switch per cent and stacking off
    bool torteStapelt = true;          // the pie switches stacking on
    QString aussenTitel = QStringLiteral("Farbe &äußerer Bereich");
    QString textGroesseName = QStringLiteral("mnuTgr");
    QString textGroesseTitel = QStringLiteral("Textgröße");
    bool druck1zu1 = false;               // "Drucken ( 1 zu 1)" offered
    DiagrEinst::Satz ersterSatz{1, 0, 1}; // what a first opening writes
};

class DiagrammRahmen : public QDialog
{
    Q_OBJECT
public:
    DiagrammRahmen(const DiagrammVariante& variante, const QString& datenOrdner, QWidget* parent = nullptr);
    ~DiagrammRahmen() override;

    const DiagrammVariante& variante() const { return m_v; }
    Diagramm* diagramm() const { return m_diagramm; }
    double twipsProPixel() const { return m_tpp; }
    int px(double twips) const;
    double twips(int pixel) const;

    // Chart type, view and options (as the user's clicks do). A window whose chart-type or
    // view click does more (bar texts, its menus) answers them itself.
    virtual void lblChartType_Click(int index);
    int markierterTyp() const; // the icon with a border; 0 when none has one
    virtual void opt3D_Click(int index);
    void UpDown_Change(int nummer); // 1 depth, 2 elevation, 3 rotation
    // The 3-D angle the toolbox shows under its title (1 depth, 2 elevation, 3 rotation);
    // a window may show a value its spinner does not hold.
    int winkel(int nummer) const { return m_winkel.at(std::size_t(nummer - 1)); }
    void winkelZeigen(int nummer, int wert);
    void Check1_Click();
    void chkOutlines_Click();
    void mnuRahmen_Click();
    void chkPercent_Click();
    void Ueberlappen_Click();
    void SchattenSetzen(int schattierung);
    void mnuAussen_Click();
    void mnuInnen_Click();
    void textGroesse(int punkte);
    // Output. The save commands ask for a path in the data folder.
    void speichernAls(DiagrammAnsicht::Format format);
    void kopieren();
    void drucken(DiagrammAnsicht::Anpassung anpassung);
    // A typed name without its format's extension gets it appended (".bmp" and ".BMP"
    // count, ".Bmp" does not).
    static QString mitEndung(const QString& pfad, DiagrammAnsicht::Format format);

    // Settings file of the window.
    void DiagrEinstLesen();
    // Written once when the window closes; a window with a settings file of its own
    // writes that instead.
    virtual void DiagrEinstSchreiben();
    DiagrEinst::Satz einstellungenSammeln() const;
    QString einstPfad() const;

    // Geometry: the chart size rule and the toolbox places; the limits of the activation.
    DiagrammGeometrie::Groesse DiagrGroesseBerechnen() const;
    void layoutAnwenden();
    void fensterGrenzenAnwenden(QWidget* hauptfenster);
    // Takes the main window's place and size (the load).
    void wieHauptfenster(QWidget* hauptfenster);

    // Controls, public so that tests drive them as a user would.
    DiagrammAnsicht* Chart2D1 = nullptr;
    QWidget* frTyp = nullptr;
    QVector<QToolButton*> lblChartType;
    QGroupBox* frmDreiD = nullptr;
    std::array<QPushButton*, 2> opt3D{};
    QPushButton* chkPercent = nullptr;
    QPushButton* chkOutlines = nullptr;
    QLabel* lblDepth = nullptr;
    QLabel* lblElevation = nullptr;
    QLabel* lblRotation = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QScrollBar* UpDown2 = nullptr;
    QScrollBar* UpDown3 = nullptr;
    QGroupBox* frWerte = nullptr;
    QToolButton* Check1 = nullptr;
    QToolButton* lblUeberlap50 = nullptr; // named as the variant says
    BildKnopf* picBeenden = nullptr;
    QMenuBar* menue = nullptr;
    QAction* mnuRahmen = nullptr;
    QAction* mnuDruckNone = nullptr;
    QAction* aktion(const QString& name) const;

    double mVerhaeltnis = 0;

protected:
    // The window's own frames below the chart (data choice, text options): placed at the
    // frames' top, with their design left and size in twips.
    void rahmenHinzufuegen(QWidget* rahmen, int links, int breite, int hoehe);
    QWidget* flaeche() const { return m_flaeche; }
    // Values of the settings file that belong to the window (data choice, text options).
    // lesen: the current value; anwenden: false when the value names no control.
    virtual int wertLesen(DiagrEinst::Wert wert) const;
    virtual bool wertAnwenden(DiagrEinst::Wert wert, int zahl);
    // The first activation (after the window is shown).
    virtual void aktivieren() {}
    // The chart-type click's first step: marks icon `index` alone; false, nothing marked,
    // when the index names no icon.
    bool typMarkieren(int index);
    // The 3-D view from the angles the toolbox shows, or flat (all three 0).
    void ansichtSetzen(bool flach);

    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class Flaeche;
    // The surface's size in pixels: the design's (false) or the least that shows the
    // toolbox under a chart (true).
    QSize flaechenGroesse(bool mindest) const;
    // Left edge of the legend frame in twips: right of the 3-D box and the window's frames.
    int legendeLinks() const;
    void aufbauen();
    void menueAufbauen();
    void ueberlappSymbol(bool sichtbar);
    QAction* eintrag(QMenu* m, const char* name, const QString& titel);

    DiagrammVariante m_v;
    std::array<int, 3> m_winkel{5, 10, 10}; // as lblDepth, lblElevation, lblRotation show them
    QString m_datenOrdner;
    double m_tpp = 15.0;
    Diagramm* m_diagramm = nullptr;
    QWidget* m_flaeche = nullptr;
    struct Zusatz {
        QPointer<QWidget> w;
        int links, breite, hoehe;
    };
    QVector<Zusatz> m_zusatz;
    bool m_geschrieben = false;
};
