#include "tabellen/datengrid.h"
#include "tabellen/datengridintern.h"

#include "grundwerte/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

void DatenGrid::setUeberschrift(const QString& feld, const QString& text)
{
    SpalteInfo& i = m_modell->info(feld);
    i.ueberschrift = text;
    i.ueberschriftGesetzt = true;
}

void DatenGrid::setBreite(int spalte, int twips)
{
    const int l = logisch(spalte);
    if (l < 0 || twips < 0)
        return;
    m_breiten.insert(m_modell->feldVon(l).toLower(), Twips::pxGerundet(twips));
    if (m_ansicht->columnWidth(l) != Twips::pxGerundet(twips) || m_ansicht->isColumnHidden(l))
        m_ansicht->setColumnWidth(l, Twips::pxGerundet(twips));
}

int DatenGrid::breite(int spalte) const
{
    // A hidden column keeps its width; the view reports 0 for it.
    const int l = logisch(spalte);
    if (l < 0)
        return 0;
    if (!m_ansicht->isColumnHidden(l))
        return m_ansicht->columnWidth(l) * Twips::proPixel;
    return m_breiten.value(m_modell->feldVon(l).toLower(), m_ansicht->horizontalHeader()->defaultSectionSize()) *
           Twips::proPixel;
}

void DatenGrid::setSichtbar(int spalte, bool sichtbar)
{
    const int l = logisch(spalte);
    if (l < 0)
        return;
    m_verborgen.insert(m_modell->feldVon(l).toLower(), !sichtbar);
    if (m_ansicht->isColumnHidden(l) == !sichtbar)
        return; // unchanged: spare the view its relayout
    m_ansicht->setColumnHidden(l, !sichtbar);
    m_fuss->update();
}

bool DatenGrid::sichtbar(int spalte) const
{
    const int l = logisch(spalte);
    return l >= 0 && !m_ansicht->isColumnHidden(l);
}

void DatenGrid::setGesperrt(const QString& feld, bool gesperrt) { m_modell->info(feld).gesperrt = gesperrt; }
bool DatenGrid::gesperrt(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->gesperrt;
}
void DatenGrid::setFormat(const QString& feld, Format format) { m_modell->info(feld).format = format; }
void DatenGrid::setFussText(const QString& feld, const QString& text)
{
    m_modell->info(feld).fuss = text;
    m_fuss->update();
}
void DatenGrid::setFusszeileSichtbar(bool sichtbar) { m_fuss->setVisible(sichtbar); }
bool DatenGrid::fusszeileSichtbar() const { return !m_fuss->isHidden(); }
QString DatenGrid::fussText(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->fuss : QString();
}
void DatenGrid::setKnopf(const QString& feld, bool knopf) { m_modell->info(feld).knopf = knopf; }
bool DatenGrid::knopf(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->knopf;
}
void DatenGrid::setKontrollkaestchen(const QString& feld, bool an) { m_modell->info(feld).kontrollkaestchen = an; }
void DatenGrid::setWerteListe(const QString& feld, const QStringList& werte) { m_modell->info(feld).werte = werte; }
void DatenGrid::setAuswahlListe(const QString& feld, RecordSet* liste, const QString& textFeld,
                                const QString& betragFeld)
{
    SpalteInfo& i = m_modell->info(feld);
    i.liste = liste;
    i.listeText = textFeld;
    i.listeBetrag = betragFeld;
}

QStringList DatenGrid::werteListe(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->werte : QStringList();
}

void DatenGrid::setWerteListeZeilen(const QString& feld, int anzahl)
{
    if (anzahl >= 1)
        m_modell->info(feld).werteZeilen = anzahl;
}

void DatenGrid::setFett(const QString& feld, bool fett)
{
    m_modell->info(feld).fett = fett;
    m_ansicht->viewport()->update();
}

bool DatenGrid::fett(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->fett;
}

void DatenGrid::setSpaltenFarbe(const QString& feld, const QColor& farbe)
{
    m_modell->info(feld).hintergrund = farbe;
    m_ansicht->viewport()->update();
}

QColor DatenGrid::spaltenFarbe(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->hintergrund : QColor();
}

DatenGrid::Layout DatenGrid::layout() const
{
    Layout l;
    l.schriftGroesse = schrift().pointSizeF();
    l.ueberschriftGroesse = m_ueberschriftSchrift ? m_ueberschriftSchrift->pointSizeF() : 0.0;
    l.kopfHintergrund = m_kopfHintergrund;
    l.kopfSchrift = m_kopfSchrift;
    for (int s = 0; s < spaltenAnzahl(); ++s) {
        const QString feld = spaltenFeld(s);
        l.spalten.append({feld, breite(s), sichtbar(s), spaltenFarbe(feld)});
    }
    return l;
}

void DatenGrid::setLayout(const Layout& l)
{
    if (l.schriftGroesse > 0) {
        QFont f = schrift();
        f.setPointSizeF(l.schriftGroesse);
        setSchrift(f);
    }
    if (l.ueberschriftGroesse > 0) {
        QFont f = ueberschriftSchrift();
        f.setPointSizeF(l.ueberschriftGroesse);
        setUeberschriftSchrift(f);
    }
    if (l.kopfHintergrund.isValid() && l.kopfSchrift.isValid())
        setKopfFarben(l.kopfHintergrund, l.kopfSchrift);
    for (const Layout::Spalte& s : l.spalten) {
        const int nr = spaltenIndex(s.feld);
        if (nr < 0)
            continue;
        setBreite(nr, s.breite);
        setSichtbar(nr, s.sichtbar);
        setSpaltenFarbe(s.feld, s.hintergrund);
    }
}

void DatenGrid::setAusrichtung(const QString& feld, Qt::Alignment ausrichtung)
{
    if (ausrichtung != Qt::Alignment() && !(ausrichtung & Qt::AlignVertical_Mask))
        ausrichtung |= Qt::AlignVCenter;
    m_modell->info(feld).ausrichtung = int(ausrichtung);
    m_ansicht->viewport()->update();
}

void DatenGrid::setUeberschriftSchrift(const QFont& schrift)
{
    m_ueberschriftSchrift = schrift;
    m_ansicht->horizontalHeader()->setFont(schrift);
}

QFont DatenGrid::ueberschriftSchrift() const { return m_ansicht->horizontalHeader()->font(); }

void DatenGrid::setFussFett(bool fett)
{
    m_fussFett = fett;
    m_fuss->update();
}

QFont DatenGrid::fussSchrift() const
{
    QFont f = m_ansicht->font();
    if (m_fussFett)
        f.setBold(*m_fussFett);
    return f;
}

void DatenGrid::setSchrift(const QFont& schrift)
{
    m_ansicht->setFont(schrift);
    if (!m_ueberschriftSchrift)
        m_ansicht->horizontalHeader()->setFont(schrift);
    const int hoehe = QFontMetrics(schrift).height() + 6;
    if (QHeaderView* zeilen = m_ansicht->verticalHeader(); zeilen->defaultSectionSize() != hoehe) {
        // Every row takes the new height: the view lays itself out once instead of being
        // told of each row of a long table on its own.
        {
            const QSignalBlocker sperre(zeilen);
            zeilen->setDefaultSectionSize(hoehe);
        }
        m_ansicht->doItemsLayout();
    }
    m_fuss->setFont(schrift);
    m_fuss->setFixedHeight(QFontMetrics(schrift).height() + 8);
    m_fuss->update();
}

QFont DatenGrid::schrift() const { return m_ansicht->font(); }

void DatenGrid::setZeilenFarben(const QColor& gerade, const QColor& ungerade)
{
    QPalette p = m_ansicht->palette();
    p.setColor(QPalette::Base, gerade);
    p.setColor(QPalette::AlternateBase, ungerade);
    m_ansicht->setPalette(p);
}

QColor DatenGrid::zeilenFarbe(bool ungerade) const
{
    return m_ansicht->palette().color(ungerade ? QPalette::AlternateBase : QPalette::Base);
}

void DatenGrid::setKopfFarben(const QColor& hintergrund, const QColor& schrift)
{
    m_kopfHintergrund = hintergrund;
    m_kopfSchrift = schrift;
    kopfStilAnwenden();
}

void DatenGrid::kopfStilAnwenden()
{
    const QString rand = m_design == Flach ? QStringLiteral("1px solid #c0c0c0") : QStringLiteral("1px outset #a0a0a0");
    const QString stil = QStringLiteral("QHeaderView::section { background: %1; color: %2; border: %3; padding: 2px; }")
                             .arg(m_kopfHintergrund.name(), m_kopfSchrift.name(), rand);
    if (stil == m_kopfStil)
        return; // setting a style sheet is costly; the grid is set up on every load
    m_kopfStil = stil;
    m_ansicht->horizontalHeader()->setStyleSheet(stil);
    m_titel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; padding: 2px; }")
                               .arg(m_kopfHintergrund.name(), m_kopfSchrift.name()));
    m_fuss->update();
}

void DatenGrid::setDesign(int design)
{
    if (design < Flach || design > XP)
        return;
    m_design = design;
    switch (design) {
    case Flach:
        m_ansicht->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_ansicht->setShowGrid(true);
        break;
    case Dreidimensional:
    case Track3D:
        m_ansicht->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_ansicht->setLineWidth(2);
        break;
    default: m_ansicht->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); m_ansicht->setLineWidth(1);
    }
    m_ansicht->setMouseTracking(design == Track3D);
    kopfStilAnwenden();
}

int DatenGrid::zeilenHoeheTwips() const { return m_ansicht->verticalHeader()->defaultSectionSize() * Twips::proPixel; }

void DatenGrid::setZellFarbe(std::function<QColor(int, int)> f)
{
    m_modell->zellFarbe = std::move(f);
    m_ansicht->viewport()->update();
}

void DatenGrid::setEingabe(std::function<bool(int, int, const QVariant&)> f) { m_modell->eingabe = std::move(f); }

void DatenGrid::setTastenFilter(std::function<bool(int, const QString&)> f) { m_tastenFilter = std::move(f); }

bool DatenGrid::textErlaubt(int spalte, const QString& text) const
{
    if (!m_tastenFilter)
        return true;
    for (const QChar c : text)
        if (!m_tastenFilter(spalte, QString(c)))
            return false;
    return true;
}

void DatenGrid::setZellTipp(std::function<QString(int, int)> f) { m_modell->zellTipp = std::move(f); }
