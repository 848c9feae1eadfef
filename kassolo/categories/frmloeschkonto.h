#pragma once
// Deletes categories of one kind: the chosen category, its itemized entries of all twelve
// months and the renumbering of the rest, in one transaction; then a match falls into
// the waste bin. Stays open for further deletions.
#include "buch/buch.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class BildKnopf;

namespace kassolo {

class frmLoeschKonto : public QDialog
{
    Q_OBJECT
public:
    // aktKonto: the name of the category to preselect; kontoPos: the list position chosen
    // last, kept when that name is not found.
    frmLoeschKonto(Buch& buch, Jahresbuch::Art art, const QString& aktKonto, int kontoPos, QWidget* parent = nullptr);
    // The list position chosen last (the name found, the category deleted), which the
    // dialog leaves for the next command.
    int kontoPos() const { return m_kontoPos; }

    // False (after the message of the kind) when the kind holds no category: the window
    // is not shown then.
    bool kontenVorhanden();

    QLabel* Label3 = nullptr;
    QListWidget* lstAuswahl = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* cmdClose = nullptr;
    QWidget* Shape1 = nullptr;
    QLabel* imgFeuer = nullptr;
    QLabel* imgLoesch = nullptr;
    QLabel* imgWolke = nullptr;
    QTimer* Timer = nullptr;
    QTimer* tmrLoesch = nullptr;

    void Command1_Click();
    // The animation's phase: 1 while the match falls, 0 while the smoke rises.
    int phase() const { return m_phase; }
    // One tick of the animation (public so that it can be stepped without waiting).
    void tmrLoesch_Timer();

private:
    void steuerelementeAufbauen(int d);
    void bilderAufbauen(int d);
    void KontenListeFuellen(bool suchen);
    void lstAuswahl_Click();
    void LoeschAnimationStarten();
    void setzeOrt(QLabel* bild, double links, double oben);
    Buch& m_buch;
    Jahresbuch::Art m_art;
    QString m_aktKonto;
    int m_kontoPos;
    bool m_fuellen = false;
    int m_phase = 1;
    // Places of the pictures in twips, moved 80 per tick.
    double m_feuerLinks = 0, m_feuerOben = 0, m_wolkeLinks = 0, m_wolkeOben = 0;
    double m_shapeOben = 0, m_loeschOben = 0, m_loeschLinks = 0, m_vollLinks = 0, m_leerHoehe = 855;
};

} // namespace kassolo
