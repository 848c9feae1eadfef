/*
 * Lets the user tick categories of one kind, adds up their amounts for the month given at opening
 * and shows them in a month chart. cboGruppe_Click loads the kind into m_konten and, row for row,
 * into the list. gewaehlt turns the ticks back into categories by that shared position, and both
 * the sum and the chart start from its result. m_tabelle names the table the keys belong to and
 * changes together with m_konten.
 */
#include "charts/frmauswahlkonten.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "datenbank/datenbank.h"
#include "oberflaeche/dialoge.h"
#include "charts/frmdiagrmonat.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "charts/kontenrahmen.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kassolo {

namespace {
// Group numbers are the combo index plus 1: 1 is income, 3 other costs, and 2 or anything else
// means fixed costs.
Jahresbuch::Art artDerGruppe(int gruppe)
{
    return gruppe == 1 ? Jahresbuch::Art::Ein : gruppe == 3 ? Jahresbuch::Art::Sonst : Jahresbuch::Art::Fix;
}
} // namespace

frmAuswahlKonten::frmAuswahlKonten(Buch& buch, int monat, QWidget* parent, QWidget* hauptfenster)
    : QDialog(parent), m_hauptfenster(hauptfenster), m_buch(buch), m_monat(monat)
{
    setObjectName(QStringLiteral("frmAuswahlKonten"));
    setWindowTitle(QStringLiteral("Kontenauswahl für Diagrammansicht"));
    setFixedSize(Twips::pxGerundet(8325), Twips::pxGerundet(6915));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    Frame7 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame7"), Formbau::gerundet(120, 120, 8100, 6015),
                                     QStringLiteral("Konten"));
    Frame7->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    cboGruppe = Formbau::neu<QComboBox>(Frame7, QStringLiteral("cboGruppe"), Formbau::gerundet(60, 300, 2130, 315));
    cboGruppe->addItems(
        {QStringLiteral("Einnahmen"), QStringLiteral("Fixe Kosten"), QStringLiteral("Sonstige Kosten")});
    cboGruppe->setAccessibleName(QStringLiteral("Gruppe auswählen"));
    List1 = Formbau::neu<QListWidget>(Frame7, QStringLiteral("List1"), Formbau::gerundet(60, 720, 4680, 5010));
    List1->setAccessibleName(QStringLiteral("Konten"));
    Text1 = Formbau::neu<QLineEdit>(Frame7, QStringLiteral("Text1"), Formbau::gerundet(4980, 780, 2895, 285));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setAccessibleName(QStringLiteral("Summe Auswahl"));
    QFont fett = font();
    fett.setBold(true);
    Command2 = Formbau::neu<QPushButton>(Frame7, QStringLiteral("Command2"), Formbau::gerundet(4980, 1140, 2895, 375),
                                         QStringLiteral("Summe Auswahl berechnen"));
    Command2->setFont(fett);
    Command1 = Formbau::neu<QPushButton>(Frame7, QStringLiteral("Command1"), Formbau::gerundet(4980, 1560, 2895, 435),
                                         QStringLiteral("&Diagramm anzeigen"));
    Command1->setFont(fett);
    Command3 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command3"), Formbau::gerundet(7680, 6300, 555, 555),
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());

    // activated fires only on a choice by the user, also when the same entry is chosen again,
    // which clears the ticks. setCurrentIndex does not raise it, so the constructor calls the
    // handler itself.
    connect(cboGruppe, &QComboBox::activated, this, [this] { cboGruppe_Click(); });
    connect(Command2, &QPushButton::clicked, this, &frmAuswahlKonten::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAuswahlKonten::Command1_Click);
    connect(Command3, &QAbstractButton::clicked, this, &QDialog::reject);

    // Has to be set before the first cboGruppe_Click, which reads the categories through it.
    m_db = m_buch.datenbank();
    cboGruppe->setCurrentIndex(1);
    cboGruppe_Click();
    Formbau::erstesZeigen(this, [this] { cboGruppe_Click(); });
    Barrierefrei::namenSetzen(this);
}

frmAuswahlKonten::~frmAuswahlKonten() = default;

void frmAuswahlKonten::cboGruppe_Click()
{
    const int index = cboGruppe->currentIndex();
    if (index < 0)
        return;
    mGruppe = index + 1;
    const Jahresbuch::Art art = artDerGruppe(mGruppe);
    QVector<KontenDiagramm::Konto> konten;
    // The rows go into a local list first, so a failed read leaves m_konten and m_tabelle matching
    // each other. Without a database the reading is skipped and the list comes out empty.
    if (m_db && !KontenDiagramm::kontenLesen(*m_db, art, &konten))
        return; // the list and the hand-over keep what they had
    m_konten = konten;
    List1->clear();
    for (const KontenDiagramm::Konto& k : m_konten) {
        // With List1 as its parent the item is appended, so row i of the list stands for entry i
        // of m_konten; sorting the list would break gewaehlt.
        auto* item = new QListWidgetItem(k.name, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_tabelle = KontenDiagramm::art(art).tabelle;
    // Nothing is ticked yet, so the sum is 0. Later ticks do not change the box until Command2 is
    // clicked.
    Text1->setText(QStringLiteral("0"));
}

QVector<KontenDiagramm::Konto> frmAuswahlKonten::gewaehlt() const
{
    QVector<KontenDiagramm::Konto> g;
    // Bounded by both lengths, so a row without a matching entry in m_konten is never looked up.
    for (int i = 0; i < List1->count() && i < m_konten.size(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            g << m_konten.at(i);
    return g;
}

void frmAuswahlKonten::Command2_Click() { Text1->setText(KontenDiagramm::monatsSumme(gewaehlt(), m_monat).text()); }

void frmAuswahlKonten::Command1_Click()
{
    const QVector<KontenDiagramm::Konto> g = gewaehlt();
    if (g.isEmpty()) {
        Dialoge::meldung(this,
                         QStringLiteral("Es sind keine Konten ausgewählt.   Sie müssen erst Konten auswählen.") +
                             QLatin1Char('\r') +
                             QStringLiteral("Markieren Sie die gewünschten Konten durch Mausklick auf die Checkboxen "
                                            "links neben dem Kontonamen."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins);
        return;
    }
    // The chart gets the table name and the keys, not the amounts held here, so both have to come
    // from the same load of the list.
    frmDiagrMonat::Kontenwahl wahl{m_tabelle, {}};
    for (const KontenDiagramm::Konto& k : g)
        wahl.nr << k.nr;
    {
        // The inner block destroys the chart window before the list is filled again.
        frmDiagrMonat dlg(m_buch, wahl, m_monat, this, m_hauptfenster);
        dlg.exec();
    }
    // Back from the chart: the list starts again without ticks.
    cboGruppe_Click();
}

} // namespace kassolo
