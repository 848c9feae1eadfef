// The letter form's address part: the database it works on, the list beside the fields,
// browsing, searching and keeping addresses.
#include "letters/frmbrief.h"

#include "dialoge.h"
#include "recordset.h"
#include "satzdatei.h"
#include "zahl.h"

#include "letters/adressdatenbank.h"
#include "letters/feldbinder.h"
#include "letters/formteile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace scribolo {

// Puts the form on another database: fresh record sets replace the old ones, new binders tie the
// fields to them, and only then are the sources loaded. The same path serves a first connection
// and a change of database, because deleting a null binder does nothing. kurz is handed on to
// listeFuellen and decides how entries with one missing name look.
void FrmBrief::verbinden(std::shared_ptr<Datenbank> db, bool kurz)
{
    m_db = std::move(db);
    m_adressen = std::make_unique<RecordSet>(m_db);
    m_kopf = std::make_unique<RecordSet>(m_db);
    m_optionen = std::make_unique<RecordSet>(m_db);
    for (Feldbinder* b : {m_adressBinder, m_kopfBinder, m_optionBinder})
        delete b;
    m_adressBinder = new Feldbinder(*m_adressen, this);
    m_kopfBinder = new Feldbinder(*m_kopf, this);
    m_optionBinder = new Feldbinder(*m_optionen, this);
    const std::pair<QWidget*, const char*> adresse[] = {
        {Combo1, "Anrede"},   {Text1_1, "Vorname"},     {Text1_2, "Nachname"},      {Combo2, "AnredezHd"},
        {Text1_3, "NamezHd"}, {Text1_4, "Adresse"},     {Text1_5, "Postleitzahl"},  {Text1_6, "Ort"},
        {Text1_0, "Land"},    {txtLkennz, "LaenderKZ"}, {txtMitglNr, "MitgliedsNr"}};
    for (const auto& [w, f] : adresse)
        m_adressBinder->binden(w, QString::fromUtf8(f));
    Formteile::kopfBinden(*m_kopfBinder, *m_optionBinder, kopffelder());
    connect(m_adressen.get(), &RecordSet::positionGeaendert, this, [this] {
        if (!m_listeWirdGefuellt && m_nachnameGeaendert) {
            // The flag is cleared before the re-sort because neuSortieren moves the position
            // itself; a position signal from that move then finds nothing left to do instead of
            // sorting again.
            m_nachnameGeaendert = false;
            neuSortieren();
        }
    });

    // While this flag is set, the handler above ignores position changes, so loading the sources
    // cannot start a re-sort.
    m_listeWirdGefuellt = true;
    (void)m_kopf->setRecordSource(Adressdatenbank::briefkopf());
    (void)m_optionen->setRecordSource(Adressdatenbank::optionen());
    abstandFelderZeigen();
    if (m_adressen->setRecordSource(Adressdatenbank::alleNachNameVorname()))
        listeFuellen(kurz);
    m_listeWirdGefuellt = false;
    m_adressen->moveFirst();
}

// Builds one list entry per record in record order, so list row i is record position i; zuNr
// relies on this when it uses one number for both. Nachname "Muster" and Vorname "Max" give
// "Muster Max". With an empty Nachname, kurz gives "Max" and the long form " Max" with its leading
// space.
void FrmBrief::listeFuellen(bool kurz)
{
    // The earlier state is put back at the end rather than false, so a caller that has already set
    // the guard keeps it after this call.
    const bool vorher = m_listeWirdGefuellt;
    m_listeWirdGefuellt = true;
    List1->clear();
    if (m_adressen) {
        const int vor = m_adressen->feldIndex(QStringLiteral("Vorname"));
        const int nach = m_adressen->feldIndex(QStringLiteral("Nachname"));
        QStringList eintraege;
        eintraege.reserve(m_adressen->recordCount());
        for (int i = 0; i < m_adressen->recordCount(); ++i) {
            const QString v = m_adressen->wert(i, vor).toString();
            const QString n = m_adressen->wert(i, nach).toString();
            if (kurz && n.isEmpty())
                eintraege << v;
            else if (kurz && v.isEmpty())
                eintraege << n;
            else
                eintraege << n + QLatin1Char(' ') + v;
        }
        List1->addItems(eintraege);
    }
    m_listeWirdGefuellt = vorher;
}

bool FrmBrief::zeilenSchreiben()
{
    return Feldbinder::alleSchreiben(this, {m_adressBinder, m_kopfBinder, m_optionBinder});
}

// Makes the address with this key current in both the record set and the list. A key that the
// present selection does not contain leads to the first record instead.
void FrmBrief::zuNr(qint64 nr)
{
    const int pos = m_adressen ? Adressdatenbank::positionVonNr(*m_adressen, nr) : -1;
    if (pos < 0) {
        if (m_adressen)
            m_adressen->moveFirst();
        return;
    }
    m_adressen->setAbsolutePosition(pos);
    List1->setCurrentRow(pos);
}

// Changes the selection and rebuilds the list under the guard. If the new source is refused, the
// list keeps its entries. The current record is left to the caller, which follows up with zuNr or
// a move where it needs a certain row.
void FrmBrief::adressQuelle(const QString& quelle)
{
    const bool vorher = m_listeWirdGefuellt;
    m_listeWirdGefuellt = true;
    if (m_adressen->setRecordSource(quelle))
        listeFuellen(true);
    m_listeWirdGefuellt = vorher;
}

static qint64 aktuelleNr(const RecordSet& rs) { return rs.ganzzahl(QStringLiteral("Nr")); }

void FrmBrief::neuSortieren()
{
    // The address the user moved to stays current in the new order.
    const qint64 nr = aktuelleNr(*m_adressen);
    adressQuelle(Adressdatenbank::alleNachName());
    zuNr(nr);
}

// Selects the address whose key stands first in the handover file, looking in the letter folder
// and then in the program folder. An unreadable file, a number below 1 or an unknown key ends at
// row 0.
void FrmBrief::uebergabeAuswaehlen()
{
    QString datei = m_ordner.datenPfad + QStringLiteral("Posmaro.txt");
    if (!QFileInfo(datei).isFile())
        datei = m_ordner.progPfad + QStringLiteral("Posmaro.txt");
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(datei, &ok);
    const double n = ok ? Zahl::fuehrend(satz.text(0)) : 0;
    if (!m_adressen || m_adressen->recordCount() == 0)
        return;
    // The upper bound keeps the conversion within qint64, which ends near 9.22e18. Adding 0.5
    // before the cut rounds to the nearest key, so 2.6 becomes 3.
    const int pos = n >= 1 && n < 9e18 ? Adressdatenbank::positionVonNr(*m_adressen, qint64(n + 0.5)) : -1;
    m_adressen->setAbsolutePosition(qMax(0, pos));
    List1->setCurrentRow(qMax(0, pos));
}

// Moves to the first (-2), last (2), next (1) or, for other values, previous address, once the
// bound rows are stored. Next and previous wrap round: with five records, next from position 4
// gives 0 and previous from 0 gives 4. Without a current record (-1), next starts at 0 and
// previous at the last.
void FrmBrief::blaettern(int richtung)
{
    if (!m_adressen || m_adressen->recordCount() == 0 || !zeilenSchreiben())
        return;
    const int letzte = m_adressen->recordCount() - 1;
    int pos = m_adressen->absolutePosition();
    switch (richtung) {
    case -2: pos = 0; break;
    case 2: pos = letzte; break;
    case 1: pos = pos < 0 || pos >= letzte ? 0 : pos + 1; break;
    default: pos = pos <= 0 ? letzte : pos - 1; break;
    }
    m_adressen->setAbsolutePosition(pos);
}

// Stores the bound rows first, since the search replaces the rows under the fields. A search that
// fails leaves the list as it is; one without hits goes back to all addresses by last name and
// does not start m_blinker. Hits are listed in the long form.
void FrmBrief::suchen()
{
    if (!m_adressen || !zeilenSchreiben())
        return;
    const QString text = txtFind->text();
    m_listeWirdGefuellt = true;
    if (!Adressdatenbank::nameSuchen(*m_adressen, text)) {
        m_listeWirdGefuellt = false;
        return;
    }
    cmdAlle->setEnabled(true);
    if (m_adressen->recordCount() == 0) {
        Dialoge::meldung(this, QStringLiteral("Unter dem eingegebenen Suchwort   (") + text +
                                   QStringLiteral(")  wurden keine Daten gefunden."));
        adressQuelle(Adressdatenbank::alleNachName());
        m_listeWirdGefuellt = false;
        return;
    }
    listeFuellen(false);
    // The guard ends before the move, so the step to the first hit is handled like an ordinary
    // change of position.
    m_listeWirdGefuellt = false;
    m_adressen->moveFirst();
    m_blinker->start();
}

void FrmBrief::alleAnzeigen()
{
    if (m_adressen && zeilenSchreiben()) {
        adressQuelle(Adressdatenbank::alleNachNameVorname());
        m_adressen->moveFirst();
    }
    m_blinker->stop();
    cmdAlle->setEnabled(false);
}

// Asks for both names, of which one is enough, and stops without a message if both are empty.
// Pending edits are stored before the new record is created; afterwards the list is sorted anew,
// the new address is made current and the cursor waits in its address field.
void FrmBrief::neueAdresse()
{
    const QString titel = QStringLiteral("Neue Adresse anlegen");
    const QString vorname =
        Dialoge::eingabe(this, QStringLiteral("Geben Sie den Vornamen oder Firmennamen ein!"), titel);
    const QString nachname =
        Dialoge::eingabe(this, QStringLiteral("Geben Sie den Nachnamen oder Firmennamen ein!"), titel);
    if (vorname.isEmpty() && nachname.isEmpty())
        return;
    if (!m_db || !m_adressen) {
        Dialoge::meldung(this,
                         QStringLiteral("Es ist keine Adressendatenbank geöffnet. Die neue Adresse kann nicht "
                                        "gespeichert werden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    if (!zeilenSchreiben())
        return;
    // The list is re-sorted below anyway. A flag still set would make the move in zuNr, which runs
    // without the guard, sort a second time.
    m_nachnameGeaendert = false;
    QString meldung;
    const qint64 nr = Adressdatenbank::neueAdresse(*m_db, vorname, nachname, &meldung);
    if (nr < 0) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    adressQuelle(Adressdatenbank::alleNachName());
    zuNr(nr);
    Text1_4->setFocus();
}

void FrmBrief::adresseSpeichern()
{
    if (!m_adressen || m_adressen->recordCount() == 0)
        return;
    m_nachnameGeaendert = false;
    // The key is noted before storing and re-sorting, because a changed last name can give the
    // record another position.
    const qint64 nr = aktuelleNr(*m_adressen);
    if (!zeilenSchreiben())
        return;
    adressQuelle(Adressdatenbank::alleNachName());
    zuNr(nr);
}

// Deletes the current address after a question whose preset answer is cancel. A sole remaining
// record is refused, so the selection is not emptied here.
void FrmBrief::adresseLoeschen()
{
    if (!m_adressen || m_adressen->recordCount() == 0 || m_adressen->bof() || m_adressen->eof())
        return;
    if (Dialoge::meldung(this, QStringLiteral("Der aktuelle Datensatz wird gelöscht !!!"),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::OK)
        return;
    if (m_adressen->recordCount() == 1) {
        Dialoge::meldung(this, QStringLiteral("Dies ist der letzte Datensatz! \rLegen Sie zuerst eine neue Adresse "
                                              "an!\rLöschen Sie anschließend diesen Datensatz."));
        return;
    }
    // The guard spans the deletion and the refill, because in between the list still has a row for
    // the deleted record and its rows no longer match the positions.
    m_listeWirdGefuellt = true;
    const bool geloescht = m_adressen->deleteCurrent();
    if (geloescht)
        listeFuellen(true);
    m_listeWirdGefuellt = false;
    if (!geloescht) {
        Dialoge::meldung(this, QStringLiteral("Data error event hit err:") + m_adressen->letzterFehler());
        return;
    }
    m_nachnameGeaendert = false;
    m_adressen->moveLast();
}

// Lets the user choose another address database. The dialog starts in the first of the two folders
// that exists, otherwise in the home folder.
void FrmBrief::datenbankOeffnen()
{
    QString start = QDir::homePath();
    for (const QString& ordner : {m_ordner.adressProgPfad, m_ordner.datenPfad})
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir()) {
            start = ordner;
            break;
        }
    const QString pfad = ComDialog::ShowOpen(this, QStringLiteral("*.zka; *.adr (Adressendatenbank)|*.zka; *.adr|"),
                                             QStringLiteral("Adressendatenbank öffnen"), start);
    if (pfad.isEmpty())
        return;
    QString meldung;
    // The new database is opened before anything of the old one is given up, so a file that cannot
    // be opened leaves the form working on the present one.
    auto db = Adressdatenbank::oeffnen(pfad, &meldung);
    if (!db) {
        Dialoge::meldung(this, meldung + QStringLiteral("\r\nDie bisherige Adressendatenbank bleibt geöffnet."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Adressendatenbank öffnen"));
        return;
    }
    (void)zeilenSchreiben();
    // A pending re-sort belongs to the old addresses; cleared here, it is not carried out on the
    // new database when verbinden moves to the first record.
    m_nachnameGeaendert = false;
    m_ordner.adressDatenbank = pfad;
    verbinden(db, false);
    List1->clearSelection();
    setWindowTitle(pfad);
}

} // namespace scribolo
