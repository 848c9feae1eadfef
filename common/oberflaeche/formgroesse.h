#pragma once
// Keeps a window's controls and fonts in proportion to the window's size. When the window
// is made, clsResize records its outer size and the place, size and font of every
// control; at every later size it places each control at the recorded values times the
// ratio of the current outer width and height to the recorded ones (fonts by the smaller
// ratio). New values are always computed from the records, never from the current ones,
// so rounding never drifts.
//
// The geometry knows no widget: it works on a ResizeFlaeche, the list of a window's
// controls in twips. WidgetFlaeche reads and places the children of a QWidget window;
// tests give a list of their own.
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class QAbstractButton;
class QWidget;

// The record of one control. Lengths in twips, relative to the control's container.
class clsControl
{
public:
    int Tag = 0; // ordinal of the record in its collection, from 1
    int Top = 0;
    int Left = 0; // a parked control's place without the parking offset
    int Width = 0;
    int Height = 0;
    int X1 = 0; // a line's ends
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    short ResizeOption = 0; // 1 keeps the width, 2 the height, 3 both; others scale both
    QString Name;           // the key: the control's name (with its index in an array)
    float Fontsize = 0;     // points; 0 when the control has no readable font
    bool FontSizing = true;
};

// The recorded outer geometry of the window (frame and caption included), twips.
class clsForm
{
public:
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
};

// The records of one window in the order they were added, found by key without regard to
// case. A key belongs to one record: an add under a taken key is refused (nullptr) and
// changes nothing, so the first record of a key stays.
class col_Controls
{
public:
    std::shared_ptr<clsControl> Add(int lTop, int lLeft, int lWidth, int lHeight, const QString& sName,
                                    float iFontSize);
    std::shared_ptr<clsControl> AddLine(int lX1, int lX2, int lY1, int lY2, const QString& sName);
    std::shared_ptr<clsControl> Item(const QString& ItemName) const; // nullptr for an unknown key
    int Count() const { return int(m_liste.size()); }

private:
    bool aufnehmen(const std::shared_ptr<clsControl>& c);
    QList<std::shared_ptr<clsControl>> m_liste;
    QHash<QString, int> m_index; // case-folded key -> position
};

// A window as the resizer sees it: its outer geometry and its controls, counted from 0 in
// the window's order (containers before what they hold). Every length is twips; a value
// that cannot be read makes the reader return false.
class ResizeFlaeche
{
public:
    virtual ~ResizeFlaeche() = default;
    struct Rechteck {
        double links = 0, oben = 0, breite = 0, hoehe = 0;
    };
    struct Linie {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    virtual Rechteck aussen() const = 0;
    virtual void setAussenGroesse(int breite, int hoehe) = 0;

    // The number of controls; each pass of the resizer asks it first, so a list may be
    // read anew here.
    virtual int anzahl() const = 0;
    virtual QString schluessel(int i) const = 0;
    virtual bool istLinie(int) const { return false; }
    virtual bool lage(int i, Rechteck* r) const = 0;
    virtual bool linie(int, Linie*) const { return false; }
    // Points; false for a control without a font.
    virtual bool schrift(int i, float* punkte) const = 0;
    virtual void setSchrift(int i, double punkte) = 0;
    virtual void platzieren(int i, const Rechteck& r) = 0;
    virtual void setLinie(int, const Linie&) {}
    virtual void setLinks(int i, double links) = 0;
};

class clsResize
{
public:
    // Parked controls (a negative left) count as lying this far left of their place.
    static constexpr int Parkversatz = 75000;

    // The window whose controls are managed; set before Initialize. The resizer does not
    // own it.
    void oForm(ResizeFlaeche* fenster) { m_fenster = fenster; }
    // Records the window's outer geometry and every control it can read; a key already
    // recorded keeps its first record. Without a window nothing is recorded.
    void Initialize();
    // Fits every recorded control to the window's current outer size. Nothing happens
    // before Initialize or when the recorded size is 0; a control without a record keeps
    // its place.
    void DoResize();
    // The recorded layout (fonts included); with bWithForm also the recorded window size.
    void DoResize_First(bool bWithForm);
    // Per control (by key), after Initialize: how its size follows the window and whether
    // its font does. An unknown key changes nothing.
    void ResizeOption(const QString& schluessel, int iResizeOption, bool bFontSizing);
    // Within this many percent of the recorded size the recorded layout is shown.
    float ScaleMinMax() const { return m_toleranz; }
    void ScaleMinMax(float vNewValue) { m_toleranz = vNewValue; }

    const col_Controls& controls() const { return m_controls; }
    const clsForm& form() const { return m_form; }

private:
    static float Minimum(float a, float b) { return a > b ? b : a; }
    void platzieren(double breitenFaktor, double hoehenFaktor, bool mitOption, bool nurWennSkaliert,
                    double schriftFaktor);
    col_Controls m_controls;
    clsForm m_form;
    ResizeFlaeche* m_fenster = nullptr;
    float m_toleranz = 0;
    bool m_aufgenommen = false;
};

// The controls of a Qt window: the named widgets below it (object names from the forms;
// Qt's own inner widgets, menu, tool and status bars are left out), descending into plain
// containers (frames, group boxes, stacked pages, widgets marked as Behaelter). The outer
// size is the frame geometry; where the desktop did not tell the frame at the first
// reading (a window recorded before it is shown), the client size throughout. The list is
// read anew at every call, so a widget made later simply has no record.
// A push button, check box or round button whose caption would be cut at its new place gets
// a smaller font until the caption fits (not below 6 pt).
class WidgetFlaeche : public ResizeFlaeche
{
public:
    explicit WidgetFlaeche(QWidget* fenster);
    ~WidgetFlaeche() override;
    // A widget class of a form's own that holds controls (a page) is looked into when it
    // carries this property set to true.
    static constexpr const char* Behaelter = "formBehaelter";

    Rechteck aussen() const override;
    void setAussenGroesse(int breite, int hoehe) override;
    int anzahl() const override;
    QString schluessel(int i) const override;
    bool lage(int i, Rechteck* r) const override;
    bool schrift(int i, float* punkte) const override;
    void setSchrift(int i, double punkte) override;
    void platzieren(int i, const Rechteck& r) override;
    void setLinks(int i, double links) override;

    QWidget* widget(int i) const;

private:
    static void beschriftungEinpassen(QAbstractButton* knopf);
    struct Daten;
    std::unique_ptr<Daten> d;
};
