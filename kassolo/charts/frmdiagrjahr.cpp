#include "charts/frmdiagrjahr.h"

#include "charts/diagrammvarianten.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "oberflaeche/dialoge.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "oberflaeche/formbau.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace kassolo {

namespace {
KontenRahmen::Form jahrForm()
{
    KontenRahmen::Form f;
    f.panel = KontenRahmen::Form::Panel::Jahr;
    f.jahrAnsicht = true;
    f.optionenLinks = 6180;
    f.optionenBreite = 1500;
    f.textLinks = 7770;
    f.textBreite = 2175;
    return f;
}
} // namespace

frmDiagrJahr::frmDiagrJahr(Buch& buch, QWidget* parent, QWidget* hauptfenster)
    : KontenRahmen(*DiagrammVarianten::variante(QStringLiteral("frmDiagrJahr")), jahrForm(), parent, hauptfenster),
      m_buch(buch)
{
    setWindowTitle(QStringLiteral(" Grafische Übersicht jährliche Summen    Einnahmen, Ausgaben und Saldo"));
    frDaten = Formbau::neu<QGroupBox>(nullptr, QStringLiteral("frDaten"), {});
    // The caption in two lines, so that the frame keeps the toolbox row's width.
    Command1 =
        Formbau::neu<QPushButton>(frDaten, QStringLiteral("Command1"), {}, QStringLiteral("Weiteres Jahr\nhinzufügen"));
    Command1->setAccessibleName(QStringLiteral("Weiteres Jahr hinzufügen"));
    QFont fett = Command1->font();
    fett.setBold(true);
    Command1->setFont(fett);
    Command1->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    Command1->setToolTip(QStringLiteral("Anderes Jahr zum Vergleich hinzufügen"));
    Command1->setGeometry(px(90), px(240), px(1620), px(600));
    connect(Command1, &QPushButton::clicked, this, &frmDiagrJahr::Command1_Click);
    rahmenHinzufuegen(frDaten, 4380, 1710, 2115);
    // The legend button starts unpressed here; the legend keeps the chart's own state.
    Check1->setChecked(false);
    laden();
}

frmDiagrJahr::~frmDiagrJahr() = default;

void frmDiagrJahr::laden()
{
    Diagramm* d = diagramm();
    m_db = m_buch.datenbank();
    if (m_db)
        KontenDiagramm::jahressummenLesen(*m_db, &m_summen, &mAnzahlMonate);
    KontenDiagramm::titelSetzen(*d, KontenDiagramm::jahrFuss(m_buch.jahr()), 11595, twipsProPixel(),
                                variante().diagrammLinks);
    d->aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Balken; });
    // The year chart's view: 10/10/10 straight into the chart, while the spinners keep
    // their design values (depth at 0 under the number 5) and the numbers stay enabled.
    {
        const QSignalBlocker b(UpDown1);
        UpDown1->setValue(0);
    }
    winkelZeigen(1, 5);
    lblDepth->setEnabled(true);
    lblElevation->setEnabled(true);
    lblRotation->setEnabled(true);
    opt3D_Click(1);
    KontenDiagramm::jahrAufbauen(*d, m_summen);
    groesseWieHauptfenster();
    DiagrEinstLesen();
    // The stored distance is drawn as the display shows it, even when the display's text
    // did not change.
    lblAbstand_Change();
}

void frmDiagrJahr::Command1_Click()
{
    const QString pfad = ComDialog::ShowOpen(this, QStringLiteral("*.zkh (Kassolo)|*.zkh"),
                                             QStringLiteral("Anderes Jahr öffnen"), Global::gDatenPfad);
    if (pfad.isEmpty())
        return;
    // Only an existing book is read; nothing is ever created or written.
    std::shared_ptr<Datenbank> db;
    KontenDiagramm::Jahressummen andere;
    if (QFileInfo(pfad).isFile())
        db = Jahresbuch::oeffnen(pfad, nullptr, true);
    if (!db || !KontenDiagramm::jahressummenLesen(*db, &andere)) {
        Dialoge::meldung(this, QStringLiteral("Die Datei kann nicht als Haushaltsbuch gelesen werden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    m_altesJahr = db;
    mVergleichsJahr = KontenDiagramm::vergleichsJahr(pfad);
    Diagramm* d = diagramm();
    d->anhalten(true);
    KontenDiagramm::vergleichAufbauen(*d, m_summen, andere, m_buch.jahr(), mVergleichsJahr);
    d->anhalten(false);
}

} // namespace kassolo
