#pragma once
// The bar: a borderless, always-on-top strip of 17 picture buttons docked at the top,
// the right or the left edge of the screen. One class serves both sizes: "frmMaxi" the
// large bar, "frmMini" the small one. The first showing loads the pictures and docks it
// at the top; later docking comes from the menu. Both sizes show the run's buttons and
// follow every change to them.
#include "leiste/knoepfe.h"
#include "leiste/leistenart.h"
#include "leiste/zustand.h"

#include <QWidget>
#include <array>

namespace leistor {

class Leistenknopf;

class frmLeiste : public QWidget
{
    Q_OBJECT
public:
    frmLeiste(Groesse groesse, Leistenzustand& zustand, Leistenknoepfe& knoepfe, QWidget* parent = nullptr);

    Groesse groesse() const { return m_groesse; }
    QWidget* Toolbar = nullptr;
    std::array<Leistenknopf*, 18> imgIcon{}; // 1 to 17; element 0 unused

    // Minimizes the bar into its taskbar button.
    void MeHide();
    void BarOben() { andocken(Seite::Oben); }
    // Docks at the side; nothing while minimized.
    void andocken(Seite seite);
    // The pictures of buttons 2 to 16 from the picture folder; a name whose file is
    // missing becomes the placeholder "non.ico".
    void IconsToImageList();
    // Reloads the picture of one button; false when it cannot be loaded, said to the user
    // when melden is set.
    bool NewIcon(int knopf, bool melden = true);
    // Frames round the buttons (the large bar only); the strip grows by one line.
    void rahmenSetzen(bool rahmen);

    // What a click on the button does (the click itself calls it too).
    void klick(int knopf);
    bool aktiviert() const { return m_aktiviert; }

signals:
    void menueGewuenscht(const QPoint& global);
    void beendenGewuenscht();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ersteAktivierung();
    // The window (in twips, a frame included) and the buttons where the docking puts them.
    void platzieren(const Leistenlage& lage, const QRect& fenster);
    QPixmap ladeBild(const QString& pfad) const;
    QRect schirmInTwips() const;
    // The bar of the chosen size, the one on the screen.
    bool inGebrauch() const;
    void ButtonsLesen();
    void knopfZeigen(int knopf, const Knopf& k);
    // A changed button: the bar in use says when its picture cannot be loaded, the other
    // one keeps its old picture silently.
    void knopfGeaendert(int knopf);

    Groesse m_groesse;
    Leistenzustand& z;
    Leistenknoepfe& m_knoepfe;
    bool m_aktiviert = false;
    Seite m_seite = Seite::Oben;
};

} // namespace leistor
