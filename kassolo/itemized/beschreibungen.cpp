/*
 * Keeps one set of description entries in step between a list widget, the grid's choices for its
 * description column and a file. The list widget holds the working copy: reading fills it and the
 * grid together, and saving collects the entries back from it. The caller passes the path each
 * time, so a save for one category has to come before the read for the next.
 */
#include "itemized/beschreibungen.h"

#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "itemized/beschreibungsliste.h"
#include "itemized/einzelnachweise.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace kassolo {

Beschreibungen::Beschreibungen(QListWidget& liste, QPushButton& zeigen, QPushButton& loeschen, DatenGrid& grid,
                               QWidget* fenster)
    : QObject(fenster), m_liste(liste), m_zeigen(zeigen), m_loeschen(loeschen), m_grid(grid), m_fenster(fenster)
{
}

QString Beschreibungen::knopfText(bool offen)
{
    return offen ? QStringLiteral("v         Liste Beschreibung ausblenden         v")
                 : QStringLiteral("v         Liste Beschreibung bearbeiten         v");
}

QStringList Beschreibungen::eintraege() const
{
    QStringList liste;
    for (int i = 0; i < m_liste.count(); ++i)
        liste << m_liste.item(i)->text();
    return liste;
}

void Beschreibungen::lesen(const QString& pfad)
{
    // A missing file reads as an empty list, so the entries shown before are cleared here and in
    // the grid too.
    const QStringList liste = Beschreibungsliste::lesen(pfad);
    m_liste.clear();
    m_liste.addItems(liste);
    m_grid.setWerteListe(QStringLiteral("Beschreibung"), liste);
}

void Beschreibungen::speichern(const QString& pfad)
{
    // Must come first, since Beschreibungsliste::speichern returns false for an empty path and
    // that would be reported as a failure.
    if (pfad.isEmpty())
        return;
    QString grund;
    if (!Beschreibungsliste::speichern(pfad, eintraege(), &grund))
        Dialoge::fehlerMelden(
            m_fenster, 75, m_fenster->objectName(),
            QStringLiteral("Die Liste der Beschreibungen konnte nicht in %1 gespeichert werden.\r\n%2")
                .arg(pfad, grund));
}

void Beschreibungen::umschalten()
{
    // A shown list is hidden even when it has become empty, so that it never stays over the grid.
    if (m_liste.isHidden() && m_liste.count() == 0) {
        Dialoge::meldung(m_fenster,
                         QStringLiteral("Es sind noch keine Listeneinträge vorhanden!\r\nSiehe Hilfe [?]  oben rechts"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Liste Beschreibung"));
        return;
    }
    using Einzelnachweise::SpBeschreibung;
    QTableView* v = m_grid.ansicht();
    // The column position takes sideways scrolling into account: a column starting at 100 in a
    // grid scrolled by 40 pixels gives 60, which mapTo turns into window coordinates.
    const int links = v->viewport()->mapTo(m_fenster, QPoint(v->columnViewportPosition(SpBeschreibung), 0)).x();
    m_liste.setGeometry(links, m_grid.y(), v->columnWidth(SpBeschreibung), m_grid.height());
    m_liste.setVisible(m_liste.isHidden());
    m_liste.raise();
    // Flipped separately from the list's visibility, so the two stay in step only if the button
    // starts disabled while the list starts hidden.
    m_loeschen.setEnabled(!m_loeschen.isEnabled());
    if (m_loeschen.isEnabled()) {
        Dialoge::meldung(
            m_fenster,
            QStringLiteral("Wenn Sie einen Listeneintrag löschen wollen, \r\nmarkieren Sie einen Eintrag\r\n"
                           "und benutzen Sie anschließend den Button [Listenintrag löschen]"),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Eintrag löschen"));
        m_zeigen.setText(knopfText(true));
    } else {
        m_zeigen.setText(knopfText(false));
    }
}

void Beschreibungen::eintragLoeschen(const QString& pfad)
{
    QListWidgetItem* eintrag = m_liste.currentItem();
    if (!eintrag || !eintrag->isSelected()) {
        Dialoge::meldung(
            m_fenster,
            QStringLiteral("Es ist kein Listeneintrag ausgewählt!\r\nMarkieren Sie einen Eintrag in der Liste."),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Liste Beschreibung"));
        return;
    }
    // takeItem hands ownership to the caller, hence the delete.
    delete m_liste.takeItem(m_liste.row(eintrag));
    // Without a current row, a second click cannot remove the neighbouring entry.
    m_liste.setCurrentRow(-1);
    if (pfad.isEmpty()) {
        // A name that gets no list file: the list lives in the window only.
        m_grid.setWerteListe(QStringLiteral("Beschreibung"), eintraege());
        return;
    }
    speichern(pfad);
    // After a failed save this brings the removed entry back from the unchanged file.
    lesen(pfad);
}

void Beschreibungen::aufnehmen(const QString& text) { m_liste.addItem(text); }

} // namespace kassolo
