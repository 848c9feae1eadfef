// The serial letter window's addresses: the database it works on, the list of all
// addresses and the list of those chosen for a letter.
#include "serial/frmserienposmaro.h"

#include "dialoge.h"
#include "recordset.h"

#include "letters/adressdatenbank.h"
#include "letters/feldbinder.h"
#include "letters/formteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace scribolo {

namespace {
// The entry of an address in the list: "Nachname Vorname", by postcode with the
// postcode and a tab before it.
QString eintrag(const RecordSet& rs, int zeile, int nach, int vor, int plz, bool mitPlz)
{
    const QString name = rs.wert(zeile, nach).toString() + QLatin1Char(' ') + rs.wert(zeile, vor).toString();
    // Postcode 12345 with Muster Max gives "12345", a tab and "Muster Max"; otherwise just "Muster
    // Max".
    return mitPlz ? rs.wert(zeile, plz).toString() + QLatin1Char('\t') + name : name;
}
} // namespace

// Opens the database and ties the fields to three record sets that share one connection.
// adressQuelle() comes last because it writes pending rows through the three binders and then
// fills List1.
void frmSerienPosmaro::binden()
{
    if (!QFileInfo::exists(m_ordner.adressDatenbank))
        return;
    // Without the database the lists stay empty and the window stays usable.
    m_db = Adressdatenbank::oeffnen(m_ordner.adressDatenbank);
    if (!m_db)
        return;
    m_adressen = std::make_unique<RecordSet>(m_db);
    m_kopf = std::make_unique<RecordSet>(m_db);
    m_optionen = std::make_unique<RecordSet>(m_db);
    m_adressBinder = new Feldbinder(*m_adressen, this);
    m_kopfBinder = new Feldbinder(*m_kopf, this);
    m_optionBinder = new Feldbinder(*m_optionen, this);
    // Paired with Text1 by position: entry 5, for example, binds Text1.at(5) to the postcode. A
    // change of order here must be made in Text1 as well, and Text1 may not grow beyond this
    // table.
    const char* const adresse[] = {"Anrede",       "Vorname", "Nachname",  "NamezHd",    "Adresse",
                                   "Postleitzahl", "Ort",     "AnredezHd", "MitgliedsNr"};
    for (int i = 0; i < Text1.size(); ++i)
        m_adressBinder->binden(Text1.at(i), QLatin1String(adresse[i]));
    m_adressBinder->binden(txtLkennz, QStringLiteral("LaenderKZ"));
    Formteile::kopfBinden(*m_kopfBinder, *m_optionBinder, kopffelder());
    (void)m_kopf->setRecordSource(Adressdatenbank::briefkopf());
    (void)m_optionen->setRecordSource(Adressdatenbank::optionen());
    m_kopf->moveFirst();
    m_optionen->moveFirst();
    txtAdrRechts->setVisible(!chkAdrRechts->isChecked());
    adressQuelle([](RecordSet& rs) { return rs.setRecordSource(Adressdatenbank::alleNachNameVorname()); });
}

void frmSerienPosmaro::listeFuellen()
{
    // adressQuelle() calls this with the flag already set. Putting the old value back, instead of
    // false, keeps the flag set until the caller clears it.
    const bool vorher = m_listeWirdGefuellt;
    m_listeWirdGefuellt = true;
    List1->clear();
    if (m_adressen) {
        const RecordSet& rs = *m_adressen;
        // The columns are looked up once, before the loop, and hold for the rows of this source.
        const int nach = rs.feldIndex(QStringLiteral("Nachname"));
        const int vor = rs.feldIndex(QStringLiteral("Vorname"));
        const int plz = rs.feldIndex(QStringLiteral("Postleitzahl"));
        const int nr = rs.feldIndex(QStringLiteral("Nr"));
        const bool mitPlz = chkSortPlz->isChecked();
        for (int i = 0; i < rs.recordCount(); ++i) {
            auto* item = new QListWidgetItem(eintrag(rs, i, nach, vor, plz, mitPlz));
            // The entry stands for its address by its key: the list's order and the
            // record order can never pair the wrong letter with a name.
            item->setData(Qt::UserRole, rs.wert(i, nr).toLongLong());
            List1->addItem(item);
        }
    }
    m_listeWirdGefuellt = vorher;
}

// Replaces the set of addresses behind List1. The choice is dropped first, even without a
// database, because it refers to the list being replaced. Edits are written before laden changes
// the source, while the fields still belong to the old row. If laden fails, List1 keeps its
// entries.
void frmSerienPosmaro::adressQuelle(const std::function<bool(RecordSet&)>& laden)
{
    auswahlLeeren();
    if (!m_adressen)
        return;
    (void)zeilenSchreiben();
    m_listeWirdGefuellt = true;
    if (laden(*m_adressen))
        listeFuellen();
    m_listeWirdGefuellt = false;
    m_adressen->moveFirst();
}

void frmSerienPosmaro::auswahlLeeren()
{
    // m_auswahl and List2 describe the same choice, once by key and once as text, so they are
    // emptied together.
    m_auswahl.clear();
    List2->clear();
}

void frmSerienPosmaro::list2Einfuegen(const QString& text, qint64 nr)
{
    // Sorted as the list box sorts, case ignored.
    int unten = 0, oben = List2->count();
    // Binary search for the place behind entries that compare equal; it relies on List2 being
    // sorted already. With "Becker" and "Muster" present, "muster" first meets index 1, compares
    // equal, and goes in at 2.
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        if (QString::compare(List2->item(mitte)->text(), text, Qt::CaseInsensitive) <= 0)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, nr);
    List2->insertItem(unten, item);
}

void frmSerienPosmaro::waehlen()
{
    // A list can have a current entry that is not selected, so both are checked.
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    const qint64 nr = item->data(Qt::UserRole).toLongLong();
    // An address chosen twice is still one letter and one line.
    if (m_auswahl.contains(nr))
        return;
    m_auswahl.insert(nr);
    list2Einfuegen(item->text(), nr);
}

void frmSerienPosmaro::zurueck()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item || !item->isSelected()) {
        Dialoge::meldung(this, QStringLiteral("Es ist kein Eintrag ausgewält."));
        return;
    }
    // The key is read first, because the entry is deleted in the next step; takeItem() hands its
    // ownership to the caller.
    const qint64 nr = item->data(Qt::UserRole).toLongLong();
    delete List2->takeItem(List2->row(item));
    m_auswahl.remove(nr);
    // Puts the mark in List1 back on the address just removed, so it can be chosen again directly.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toLongLong() == nr) {
            List1->setCurrentRow(i);
            break;
        }
}

void frmSerienPosmaro::alle()
{
    auswahlLeeren();
    if (List1->count() == 0)
        return;
    // Collected and sorted in one go, which spares a search and an insertion in the middle of
    // List2 for each address.
    QList<std::pair<QString, qint64>> eintraege;
    eintraege.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i) {
        const qint64 nr = List1->item(i)->data(Qt::UserRole).toLongLong();
        m_auswahl.insert(nr);
        eintraege.append({List1->item(i)->text(), nr});
    }
    // The stable sort leaves equal names in List1's order, just as list2Einfuegen() puts a later
    // equal entry behind the earlier one.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [text, nr] : eintraege) {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, nr);
        List2->addItem(item);
    }
    List1->setCurrentRow(List1->count() - 1);
}

void frmSerienPosmaro::sortierenNachPlz(bool an)
{
    // The box is set before the reload because listeFuellen() reads it to decide whether entries
    // begin with the postcode. Changing the order also empties the choice, through adressQuelle().
    chkSortPlz->setChecked(an);
    adressQuelle([an](RecordSet& rs) {
        return rs.setRecordSource(an ? Adressdatenbank::alleNachPlz() : Adressdatenbank::alleNachNameVorname());
    });
}

void frmSerienPosmaro::gruppeWaehlen(const QString& gruppe)
{
    const bool nachPlz = chkSortPlz->isChecked();
    // Capturing by reference is sound here, as adressQuelle() runs the function before it returns.
    adressQuelle([&](RecordSet& rs) { return Adressdatenbank::gruppeFiltern(rs, gruppe, nachPlz); });
    cboGruppe->setEditText(gruppe);
}

QList<qint64> frmSerienPosmaro::gewaehlt() const
{
    QList<qint64> nrn;
    // Walks List1 and not List2, so the keys come in the order of the loaded addresses. If List1
    // holds 7, 3, 9 and the user chose 9 and then 7, the result is 7, 9.
    for (int i = 0; i < List1->count(); ++i) {
        const qint64 nr = List1->item(i)->data(Qt::UserRole).toLongLong();
        if (m_auswahl.contains(nr))
            nrn << nr;
    }
    return nrn;
}

bool frmSerienPosmaro::zeilenSchreiben()
{
    // One result stands for the three sets; adressQuelle() goes on whatever it is.
    return Feldbinder::alleSchreiben(this, {m_adressBinder, m_kopfBinder, m_optionBinder});
}

} // namespace scribolo
