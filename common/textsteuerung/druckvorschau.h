#pragma once
// The print preview of a text control's document: one page fitted into the window, two
// pages side by side, or one page at 75 % or 100 % of its real size with scroll bars.
// The user pages through the document, zooms with the buttons or a click on the page and
// prints from here. The pages are painted by Seitenmaler as the printer gets them, so the
// preview changes nothing in the control: neither its text nor its own zoom.
#include <QDialog>
#include <QPointer>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class TextSteuerung;

class frmPrintPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* eltern = nullptr);

    // Shows the control's pages from page 1, one page fitted into the window, and returns
    // when the user closes the window.
    void ShowPreview(TextSteuerung& tx);
    // Everything ShowPreview does before it waits (tests show the window themselves).
    void vorbereiten(TextSteuerung& tx);

    // Asked when "Drucken" is pressed, with the first and last page and the copies preset
    // to the whole document once; false prints nothing. Without it every page is printed
    // once on the default printer, without a dialog.
    std::function<bool(int& von, int& bis, int& kopien)> druckEinrichtung;

    // The view: the current (left) page from 1, the zoom level (0 fitted, 1 = 75 %,
    // 2 = 100 %) and whether two pages stand side by side.
    int seite() const { return m_seite; }
    int zoomStufe() const { return m_stufe; }
    bool zweiSeiten() const { return m_zweiSeiten; }
    // The zoom in percent a page picture is painted at; below 10 nothing is painted (0).
    int seitenZoom() const;
    // A click on a page picture (0 the left, 1 the right), at a point of the picture.
    void seiteGeklickt(int welche, const QPoint& punkt, Qt::KeyboardModifiers umschalter);

    QFrame* Frame1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnPages = nullptr;
    QPushButton* btnZoomIn = nullptr;
    QPushButton* btnZoomOut = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblPage = nullptr;
    QWidget* picMain = nullptr;
    QWidget* picPage1 = nullptr;
    QWidget* picPage2 = nullptr;
    QScrollBar* scrollH = nullptr;
    QScrollBar* scrollV = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void knoepfeBauen();
    void SetZoom(int stufe);
    void UpdateControls();
    void RefreshPages();
    void anordnen();
    void seitenAnordnen(int mainB, int mainH);
    void bildlauf();
    void btnPages_Click();
    void btnPrint_Click();
    int seitenZahl() const;

    QPointer<TextSteuerung> m_tx;
    int m_seiteB = 11906; // page size in twips
    int m_seiteH = 16838;
    int m_seite = 1;
    int m_stufe = 0;
    bool m_zweiSeiten = false;
};
