/*
 * Draws one bar per category with its yearly sum and rebuilds the chart when another kind is
 * chosen. The constructor lays out the three kind buttons and calls laden(), which opens the data
 * source and starts with the fixed costs. Option1_Click() then reads the chosen kind through the
 * same connection, rebuilds the bars and puts the user's text direction back. While laden()
 * builds, mAufbauLaeuft keeps that handler from acting.
 */
#include "charts/frmdiagrsumfix.h"

#include "charts/diagrammvarianten.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

namespace kassolo {

namespace {
KontenRahmen::Form sumFixForm()
{
    KontenRahmen::Form f;
    f.panel = KontenRahmen::Form::Panel::SumFix;
    // The positions leave room for the kind frame between the two others: the options end at 4380
    // + 2040 = 6420, the kind frame runs from 6510 to 8310, and the text frame starts at 8400.
    // Changing one width means moving its neighbours.
    f.optionenLinks = 4380;
    f.optionenBreite = 2040;
    f.textLinks = 8400;
    f.textBreite = 2200;
    return f;
}
} // namespace

frmDiagrSumFix::frmDiagrSumFix(Buch& buch, QWidget* parent, QWidget* hauptfenster)
    : KontenRahmen(*DiagrammVarianten::variante(QStringLiteral("frmDiagrSumFix")), sumFixForm(), parent, hauptfenster),
      m_buch(buch)
{
    setWindowTitle(QStringLiteral(" Grafische Übersicht jährliche Summen \"Fixe Kosten\""));
    frDaten = Formbau::neu<QGroupBox>(nullptr, QStringLiteral("frDaten"), {}, QStringLiteral("Konten Auswahl:"));
    rahmenStil(frDaten);
    // A button group is exclusive by default, so pressing one kind releases the others.
    auto* gruppe = new QButtonGroup(this);
    static const char* titel[3] = {"Einnahmen", "Fixe Kosten", "Sonstige Kosten"};
    for (int k = 0; k < 3; ++k) {
        auto* b = Formbau::neu<QPushButton>(frDaten, QStringLiteral("Option1_%1").arg(k), {}, QLatin1String(titel[k]));
        b->setCheckable(true);
        b->setFont(QFont());
        // The tops are 300, 720 and 1140, which leaves 60 between buttons of height 360; the last
        // one ends at 1500, inside the frame's 2115.
        b->setGeometry(px(120), px(300 + k * 420), px(1560), px(360));
        gruppe->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, k] { Option1_Click(k); });
        Option1[k] = b;
    }
    // Must match the kind that laden() reads. setChecked() does not emit clicked, so no handler
    // runs here.
    Option1[1]->setChecked(true);
    rahmenHinzufuegen(frDaten, 6510, 1800, 2115);
    laden();
}

frmDiagrSumFix::~frmDiagrSumFix() = default;

Jahresbuch::Art frmDiagrSumFix::artZuIndex(int index)
{
    // 0 gives income and 2 other costs; every other number falls to the fixed costs.
    // Option1_Click() has already turned away numbers outside 0 to 2, so from there only 1 takes
    // that way.
    return index == 0 ? Jahresbuch::Art::Ein : index == 2 ? Jahresbuch::Art::Sonst : Jahresbuch::Art::Fix;
}

QVector<KontenDiagramm::Konto> frmDiagrSumFix::lesen(Jahresbuch::Art art) const
{
    // Without a database or after a failed read the list is empty, never partly filled; the bar
    // count is then 0.
    QVector<KontenDiagramm::Konto> konten;
    if (m_db && !KontenDiagramm::kontenLesen(*m_db, art, &konten))
        konten.clear();
    return konten;
}

void frmDiagrSumFix::laden()
{
    Diagramm* d = diagramm();
    mAufbauLaeuft = true;
    m_db = m_buch.datenbank();
    const QVector<KontenDiagramm::Konto> konten = lesen(Jahresbuch::Art::Fix);
    mBalkenAnzahl = int(konten.size());
    KontenDiagramm::titelSetzen(*d,
                                KontenDiagramm::art(Jahresbuch::Art::Fix).summenFuss + QString::number(m_buch.jahr()),
                                11595, twipsProPixel(), variante().diagrammLinks);
    d->aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Balken; });
    opt3D_Click(1);
    KontenDiagramm::summenAufbauen(*d, konten, 90, false);
    d->aendern([](Diagramm::Darstellung& s) {
        s.yAchse.titel = QStringLiteral("Euro");
        s.yAchse.titelFett = true;
        s.xAchse.titel = QStringLiteral("Konten");
        s.xAchse.titelFett = true;
    });
    // Released before the stored settings are read, so that a kind choice made from then on takes
    // effect.
    mAufbauLaeuft = false;
    groesseWieHauptfenster();
    DiagrEinstLesen();
}

void frmDiagrSumFix::Option1_Click(int index)
{
    if (mAufbauLaeuft || index < 0 || index > 2)
        return;
    Option1[index]->setChecked(true);
    // The text direction and the name choice are taken from the buttons before the rebuild, which
    // resets the texts; the direction is applied again afterwards, 0 for horizontal and 90
    // otherwise.
    const bool horizontal = optDrehen[1]->isChecked();
    const bool namen = Option2[0]->isChecked();
    Diagramm* d = diagramm();
    d->anhalten(true);
    const Jahresbuch::Art art = artZuIndex(index);
    const QVector<KontenDiagramm::Konto> konten = lesen(art);
    mBalkenAnzahl = int(konten.size());
    // The rebuild starts its texts afresh: above the bar, distance 12, size 7, shown.
    KontenDiagramm::summenAufbauen(*d, konten, 0, !Option2[1]->isChecked());
    d->aendern([&](Diagramm::Darstellung& s) {
        s.fuss.text = KontenDiagramm::art(art).summenFuss + QString::number(m_buch.jahr());
        s.legende.sichtbar = true;
    });
    d->texteDrehen(horizontal ? 0 : 90);
    if (!namen && !Option2[1]->isChecked())
        Option2_Click(1);
    d->anhalten(false);
}

} // namespace kassolo
