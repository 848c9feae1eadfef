#pragma once
// The window of a Diagramm: draws the model with Qt Charts and lays over it what Qt
// Charts has not: the header and footer boxes, a pseudo depth for the 3-D view (side
// and top faces by depth, elevation and rotation, shaded as the model asks) and the
// value labels at their points. It also turns the chart into pictures, the clipboard
// and paper. No chart window reaches Qt Charts except through this class.
#include <QImage>
#include <QPointF>
#include <QWidget>

class Diagramm;
class DiagrammBild;

class DiagrammAnsicht : public QWidget
{
    Q_OBJECT
public:
    explicit DiagrammAnsicht(Diagramm* diagramm, QWidget* parent = nullptr);
    ~DiagrammAnsicht() override;

    Diagramm* diagramm() const { return m_diagramm; }
    // Builds the drawing from the model now (normally done once the model's changes of
    // one turn of the event loop are in).
    void neuAufbauen();
    // Builds it only when the model changed since the last build.
    void aufbauenWennNoetig() const;

    // Where point `punkt` of series `reihe` stands in the widget (the end of its bar, its
    // line point, the middle of its slice); false when the chart does not draw it.
    bool punktPosition(int reihe, int punkt, QPointF* ort) const;

    // The chart as shown, at the widget's size (or the given one).
    QImage bild(QSize groesse = QSize()) const;

    // Pictures: BMP as a bitmap, SVG and PDF as vector drawings. Written whole or not at
    // all; false with the German reason in *grund.
    enum class Format { Bmp = 1, Svg = 2, Pdf = 3 };
    bool speichern(const QString& pfad, Format format, QString* grund = nullptr) const;
    // Puts the chart as an image on the clipboard.
    bool kopieren() const;
    // How the chart is fitted to the page.
    enum class Anpassung { Keine = 1, Breite = 2, Hoehe = 3, Seite = 4, Maximal = 5 };
    // Prints to the default printer, or into the PDF of setDruckZiel. False with a German
    // message when there is no printer or the printing fails.
    bool drucken(Anpassung anpassung, QString* meldung = nullptr) const;
    // Sends printing into a PDF file without any window (tests); empty: the printer.
    static void setDruckZiel(const QString& pdfPfad);

    QSize sizeHint() const override { return {773, 373}; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Diagramm* m_diagramm;
    DiagrammBild* m_bild;
    bool m_veraltet = false;
};
