/*
 * Shows the month totals in one of two windows, whose layout, captions and data source come from a
 * twin table entry. Construction and activation are separate steps: the constructor builds the
 * switches and laden() binds the chart to the record set, then aktivieren() adds the labels, reads
 * the stored settings and draws the data choice. Until that point mLaden holds back
 * Option1_Click(). The pressed buttons are themselves the state: datenWahl() and bloeckeAn() read
 * them whenever the chart is rebuilt.
 */
#include "charts/frmdiagrsummen.h"

#include "charts/diagrammvarianten.h"
#include "oberflaeche/barrierefrei.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"

#include <QGroupBox>
#include <QPushButton>

namespace kassolo {

namespace {
QFont rahmenSchrift(QFont f)
{
    f.setBold(true);
    return f;
}

// The frame is created without a parent; the constructor fills it and then hands it to
// rahmenHinzufuegen().
QGroupBox* rahmen(const QString& titel, const char* name)
{
    auto* g = Formbau::neu<QGroupBox>(nullptr, QLatin1String(name), {}, titel);
    g->setFont(rahmenSchrift(g->font()));
    g->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    return g;
}
} // namespace

frmDiagrSummen::frmDiagrSummen(Buch& buch, Fenster art, QWidget* parent, QWidget* hauptfenster)
    : DiagrammRahmen(*DiagrammVarianten::variante(SummenDiagramm::zwilling(art).fenster), Global::gDatenPfad, parent),
      m_hauptfenster(hauptfenster),
      m_z(SummenDiagramm::zwilling(art)),
      m_buch(buch)
{
    setWindowTitle(m_z.titel);

    frOptionen = rahmen(QStringLiteral("Optionen Text"), "frOptionen");
    // The list blockSchalter gets the same order as m_z.schalter, and the handlers use one index
    // for both. schalterOben needs one entry more than there are switches, because its last entry
    // places the decimals button below them.
    for (int i = 0; i < m_z.schalter.size(); ++i) {
        const SummenDiagramm::BlockSchalter& s = m_z.schalter.at(i);
        auto* b = Formbau::neu<QPushButton>(frOptionen, s.name, {}, s.anfang);
        b->setCheckable(true);
        b->setFont(QFont());
        b->setGeometry(px(120), px(m_z.schalterOben.at(i)), px(2055), px(m_z.schalterHoehe));
        connect(b, &QPushButton::clicked, this, [this, i] { blockSchalter_Click(i); });
        blockSchalter << b;
    }
    chkDezimal =
        Formbau::neu<QPushButton>(frOptionen, QStringLiteral("chkDezimal"), {}, QStringLiteral("Kommastellen ein"));
    chkDezimal->setCheckable(true);
    chkDezimal->setFont(QFont());
    chkDezimal->setToolTip(QStringLiteral("Kommastellen ein- / ausschalten"));
    chkDezimal->setGeometry(px(120), px(m_z.schalterOben.last()), px(2055), px(m_z.schalterHoehe));
    connect(chkDezimal, &QPushButton::clicked, this, &frmDiagrSummen::chkDezimal_Click);
    rahmenHinzufuegen(frOptionen, m_z.optionenLinks, m_z.optionenBreite, 2115);

    frDaten = rahmen(QStringLiteral("Daten Auswahl:"), "frDaten");
    for (int k = 0; k < 5; ++k) {
        auto* b = Formbau::neu<QPushButton>(frDaten, QStringLiteral("Option1_%1").arg(k), {}, m_z.wahlen[k].titel);
        b->setCheckable(true);
        // Exclusive among the buttons with the same parent, so the five choices must stay direct
        // children of frDaten and no other auto-exclusive button may join them there.
        b->setAutoExclusive(true);
        b->setFont(QFont());
        const auto& o = m_z.optionOrte[k];
        b->setGeometry(px(o[0]), px(o[1]), px(o[2]), px(o[3]));
        connect(b, &QPushButton::clicked, this, [this, k] { Option1_Click(k); });
        Option1[k] = b;
    }
    Option1[0]->setChecked(true);
    rahmenHinzufuegen(frDaten, m_z.datenLinks, m_z.datenBreite, 2115);
    for (QGroupBox* g : {frmDreiD, frWerte}) {
        g->setFont(rahmenSchrift(g->font()));
        g->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
        for (QWidget* w : g->findChildren<QWidget*>())
            w->setFont(QFont());
    }
    laden();
}

frmDiagrSummen::~frmDiagrSummen() = default;

void frmDiagrSummen::laden()
{
    mLaden = true;
    // The open book's month sums, only read.
    adoSummen = new RecordSet(this);
    m_db = m_buch.datenbank();
    if (m_db) {
        adoSummen->setDatenbank(m_db);
        // A failed read is only logged. The window still opens, with the chart bound to a record
        // set that has no readable source.
        if (!adoSummen->setRecordSource(m_z.quelle))
            qWarning() << "Summen nicht lesbar:" << adoSummen->letzterFehler();
    }
    Diagramm* d = diagramm();
    d->bindeAn(adoSummen);
    SummenDiagramm::einrichten(*d, m_z, m_buch.jahr(), 11595, twipsProPixel());
    opt3D_Click(1);
    if (m_hauptfenster)
        wieHauptfenster(m_hauptfenster);
    else
        resize(px(11595 + 120 + 200), px(5595 + 2115 + 400));
}

// The order matters. The settings may press another data choice through wertAnwenden(), and while
// mLaden is still set that only moves the button. Once it is cleared, a single rebuild draws the
// final choice; cleared earlier, a changed choice would be drawn twice.
void frmDiagrSummen::aktivieren()
{
    Diagramm* d = diagramm();
    SummenDiagramm::beschriftungenAnlegen(*d, m_z, *adoSummen);
    DiagrEinstLesen();
    mLaden = false;
    // The stored data choice is drawn at once, "Alle" included.
    Option1_Click(datenWahl());
    fensterGrenzenAnwenden(m_hauptfenster);
}

int frmDiagrSummen::datenWahl() const
{
    for (int k = 0; k < 5; ++k)
        if (Option1[k]->isChecked())
            return k;
    // With no button pressed the first choice counts.
    return 0;
}

QVector<bool> frmDiagrSummen::bloeckeAn() const
{
    QVector<bool> an(m_z.blockAnzahl(), false);
    // Block numbers start at 1 and the list at 0, so the switch of block 3 sets an[2]. Blocks
    // without a switch stay false.
    for (int i = 0; i < blockSchalter.size(); ++i)
        an[m_z.schalter.at(i).block - 1] = blockSchalter.at(i)->isChecked();
    return an;
}

void frmDiagrSummen::Option1_Click(int index)
{
    if (mLaden || index < 0 || index > 4)
        return;
    // Needed for calls that do not come from a click, such as the one in aktivieren(). It emits no
    // clicked, so the handler does not call itself.
    Option1[index]->setChecked(true);
    // The states of the block switches and the decimals button are passed along, so that a new
    // data choice keeps what the user has switched on.
    SummenDiagramm::datenWahl(*diagramm(), m_z, index, *adoSummen, m_buch.jahr(), bloeckeAn(), chkDezimal->isChecked());
    chkDezimal->setText(chkDezimal->isChecked() ? QStringLiteral("Komma aus") : QStringLiteral("Komma ein"));
}

void frmDiagrSummen::blockSchalter_Click(int nummer)
{
    if (nummer < 0 || nummer >= blockSchalter.size())
        return;
    const SummenDiagramm::BlockSchalter& s = m_z.schalter.at(nummer);
    // A checkable button changes its state before clicked is emitted, so this is already the new
    // state. Only this block's labels are switched; a later rebuild picks the state up through
    // bloeckeAn().
    const bool an = blockSchalter.at(nummer)->isChecked();
    SummenDiagramm::blockZeigen(*diagramm(), s.block, an);
    blockSchalter.at(nummer)->setText(an ? s.an : s.aus);
}

void frmDiagrSummen::chkDezimal_Click()
{
    SummenDiagramm::dezimalSchalten(*diagramm(), m_z, datenWahl(), *adoSummen, chkDezimal->isChecked());
    // The caption names what the next click does: with decimals shown it reads "Komma aus".
    chkDezimal->setText(chkDezimal->isChecked() ? QStringLiteral("Komma aus") : QStringLiteral("Komma ein"));
}

// Adds the data choice to the settings the base class knows; all other values are passed on to it.
int frmDiagrSummen::wertLesen(DiagrEinst::Wert wert) const
{
    if (wert == DiagrEinst::Wert::Datenwahl)
        return datenWahl();
    return DiagrammRahmen::wertLesen(wert);
}

bool frmDiagrSummen::wertAnwenden(DiagrEinst::Wert wert, int zahl)
{
    if (wert != DiagrEinst::Wert::Datenwahl)
        return DiagrammRahmen::wertAnwenden(wert, zahl);
    // A stored number outside 0 to 4 is refused and the present choice stays.
    if (zahl < 0 || zahl > 4)
        return false;
    // A choice that is already pressed counts as applied and causes no rebuild. A stored 3 read
    // during activation only presses button 3, and aktivieren() draws it; after loading, the same
    // call redraws at once.
    if (!Option1[zahl]->isChecked()) {
        Option1[zahl]->setChecked(true);
        Option1_Click(zahl); // does nothing while loading
    }
    return true;
}

} // namespace kassolo
