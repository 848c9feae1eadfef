/*
 * Keeps one list file open together with one view of it, and runs the changes to its articles.
 * neuLesen() fills m_artikel from m_ansicht; article changes go through schreiben(), which wraps
 * them in a transaction, reads the view again where asked and emits geaendert(). Deleting also
 * renumbers the register, and changes that can alter a sum bring the stored one into line in the
 * same transaction. Row indexes last only until the next reading, so callers name articles by ID.
 */
#include "artikel/einkaufsliste.h"

#include "artikel/artikeldatenbank.h"

#include <QSqlQuery>

namespace warlino {

namespace A = Artikeldatenbank;

// The record set is a child of this object, so Qt deletes it along with the list.
Einkaufsliste::Einkaufsliste(QObject* parent) : QObject(parent), m_artikel(new RecordSet(this)) {}

Einkaufsliste::~Einkaufsliste() = default;

// Returns false so that callers can report and leave in one statement; a null meldung is accepted.
bool Einkaufsliste::fehler(QString* meldung, const QString& text) const
{
    if (meldung)
        *meldung = text;
    return false;
}

bool Einkaufsliste::oeffnen(const QString& pfad, QString* meldung)
{
    // The former list is closed first, so a failed opening leaves no list open rather than the old
    // one.
    schliessen();
    auto db = A::oeffnen(pfad, meldung);
    if (!db)
        return false;
    m_db = std::move(db);
    // The importer of older lists writes only into a list no window holds open.
    m_belegung = std::make_unique<Belegung>(pfad, Belegung::Art::Geteilt);
    m_artikel->setDatenbank(m_db);
    // Without a first successful reading the list does not stay open; schliessen() leaves the
    // message alone, so the reason still reaches the caller.
    if (!ansichtSetzen(Ansicht{}, meldung)) {
        schliessen();
        return false;
    }
    return true;
}

void Einkaufsliste::schliessen()
{
    // The record set lets go of the database before m_db is released, so it is not left working on
    // a closed list.
    m_artikel->setDatenbank(nullptr);
    m_db.reset();
    m_belegung.reset(); // after the database: it holds no lock of the file any more
    m_ansicht = Ansicht{};
}

// The condition of a view; only fixed texts, the values are bound.
QString Einkaufsliste::bedingung(const Ansicht& a, QVariantList* werte) const
{
    // Each "?" must be added in the same order as its value. Register 3 with
    // Filter::MarktAusgewaehlt and "Nord" gives "RegisterNr = ? AND Auswaehlen <> 0 AND
    // beginntmit(Frei, ?)" with 3 and "Nord".
    QString text = QStringLiteral("RegisterNr = ?");
    *werte << a.registerNr;
    // In SQL, NULL <> 0 is not true, so a row without a value counts as not ticked, as it does in
    // the sums.
    if (a.filter == Filter::Ausgewaehlt || a.filter == Filter::MarktAusgewaehlt)
        text += QStringLiteral(" AND Auswaehlen <> 0");
    if (a.filter == Filter::Markt || a.filter == Filter::MarktAusgewaehlt) {
        text += QStringLiteral(" AND beginntmit(Frei, ?)");
        *werte << a.markt;
    }
    if (a.filter == Filter::Suche) {
        // "Milch" is bound as "*Milch*" and so is found anywhere in the name. wiemuster and
        // beginntmit are not built into SQLite; the connection has to provide them.
        text += QStringLiteral(" AND wiemuster(Artikel, ?)");
        *werte << QStringLiteral("*%1*").arg(a.suchwort);
    }
    return text;
}

bool Einkaufsliste::ansichtSetzen(const Ansicht& ansicht, QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    if (!A::istRegister(ansicht.registerNr))
        return fehler(meldung, QStringLiteral("Das Register %1 gibt es nicht.").arg(ansicht.registerNr));
    // Stored before the reading, because neuLesen() builds its statement from m_ansicht. The new
    // view stays set even if that reading fails.
    m_ansicht = ansicht;
    return neuLesen(meldung);
}

bool Einkaufsliste::neuLesen(QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    QVariantList werte;
    const QString wo = bedingung(m_ansicht, &werte);
    // ID settles equal numbers, so the order is definite and the same as the one handordnung()
    // reads.
    const QString ordnung =
        m_ansicht.alphabetisch ? QStringLiteral("Artikel COLLATE DEUTSCH, Nr, ID") : QStringLiteral("Nr, ID");
    if (!m_artikel->setRecordSource(QStringLiteral("select * from Warlino where %1 order by %2").arg(wo, ordnung),
                                    werte))
        return fehler(meldung,
                      QStringLiteral("Die Artikel konnten nicht gelesen werden: %1").arg(m_artikel->letzterFehler()));
    return true;
}

bool Einkaufsliste::ziehenErlaubt() const
{
    // verschieben() numbers the rows in view from 1 up. In a filtered view those numbers would
    // clash with the hidden rows, and in an alphabetical one they would overwrite the hand order.
    return m_db && m_ansicht.filter == Filter::Alle && !m_ansicht.alphabetisch;
}

qint64 Einkaufsliste::schluessel(int zeile) const
{
    return m_artikel->wert(zeile, m_artikel->feldIndex(A::ID)).toLongLong();
}

// Searches the rows in view only: an article hidden by the filter gives -1, although it is in the
// file.
int Einkaufsliste::zeileVon(qint64 schluessel) const
{
    const int spalte = m_artikel->feldIndex(A::ID);
    for (int z = 0; z < m_artikel->recordCount(); ++z)
        if (m_artikel->wert(z, spalte).toLongLong() == schluessel)
            return z;
    return -1;
}

namespace {
// Keys handed to one statement as a bound JSON array ("[3,1,2]"), read there by json_each:
// one statement writes any number of rows, and no key becomes part of the statement.
QString alsListe(const QList<qint64>& schluessel)
{
    // No keys give "[]", which json_each reads as no rows, so a statement using it changes
    // nothing.
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < schluessel.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(schluessel.at(i));
    }
    return text + QLatin1Char(']');
}
} // namespace

QList<qint64> Einkaufsliste::ansichtsSchluessel() const
{
    QList<qint64> liste;
    liste.reserve(m_artikel->recordCount());
    for (int z = 0; z < m_artikel->recordCount(); ++z)
        liste << schluessel(z);
    return liste;
}

QStringList Einkaufsliste::marktliste() const
{
    const int spalte = m_artikel->feldIndex(A::Frei);
    QVariantList maerkte;
    maerkte.reserve(m_artikel->recordCount());
    for (int z = 0; z < m_artikel->recordCount(); ++z)
        maerkte << m_artikel->wert(z, spalte);
    return Artikelrechnung::marktliste(maerkte);
}

Geld Einkaufsliste::ansichtsSumme() const
{
    // Adds up the rows held in memory. Under a filter this is the sum of the visible articles,
    // while registerSumme() reads the whole register from the file.
    const int auswahl = m_artikel->feldIndex(A::Auswaehlen);
    const int preis = m_artikel->feldIndex(A::GesPreis);
    Geld summe;
    for (int z = 0; z < m_artikel->recordCount(); ++z) {
        const Geld g = Geld::ausVariant(m_artikel->wert(z, preis));
        if (Artikelrechnung::zaehltZurSumme(m_artikel->wert(z, auswahl).toLongLong() != 0, g))
            summe += g;
    }
    return summe;
}

Geld Einkaufsliste::registerSumme(int registerNr) const
{
    Geld summe;
    if (m_db)
        static_cast<void>(summeLesen(registerNr, &summe)); // what could be read; a read error shows elsewhere
    return summe;
}

bool Einkaufsliste::summeLesen(int registerNr, Geld* summe) const
{
    *summe = Geld();
    // On a read error *summe holds only what was added so far, so the result must be checked
    // before the sum is stored.
    Datenbank::Leser l(*m_db, QStringLiteral("SELECT Auswaehlen, GesPreis FROM Warlino WHERE RegisterNr = ?"),
                       {registerNr});
    while (l.naechste()) {
        bool zahl = false;
        const double preis = l.zahl(1, &zahl);
        // A price that is not readable as a number becomes 0 and therefore adds nothing.
        const Geld g = zahl ? Geld::ausDouble(preis) : Geld();
        if (Artikelrechnung::zaehltZurSumme(!l.istNull(0) && l.ganzzahl(0) != 0, g))
            *summe += g;
    }
    return l.ok();
}

// The frame for article changes. arbeit does the writing and returns false to give up; then
// nothing is committed. With lesen false the rows held are not read again after success.
// unberuehrt is a pointer because its value is looked at only after arbeit has run and may have
// changed it.
template <class Arbeit>
bool Einkaufsliste::schreiben(Arbeit arbeit, QString* meldung, bool lesen, const bool* unberuehrt)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    bool ok = false;
    m_grund.clear();
    {
        // The block ends the transaction before anything is read again, so a failed change is
        // already undone when the view is refreshed.
        Datenbank::Transaktion t(*m_db);
        ok = t.aktiv() && arbeit() && t.commit();
    }
    if (!ok) {
        // Fetched before neuLesen(), whose own queries could replace the last error.
        const QString grund = letzterGrund();
        // Rolled back: the view shows the file as it stands again.
        QString lesefehler;
        if (!unberuehrt || !*unberuehrt)
            static_cast<void>(neuLesen(&lesefehler));
        return fehler(meldung, QStringLiteral("Die Änderung konnte nicht gespeichert werden; die Einkaufsliste "
                                              "ist unverändert.\n%1")
                                   .arg(grund));
    }
    // The change is committed by now. If only the reading fails, geaendert() is still emitted and
    // the result is false with the reading's message, so false alone does not mean that nothing
    // was saved.
    const bool gelesen = !lesen || neuLesen(meldung);
    emit geaendert();
    return gelesen;
}

QString Einkaufsliste::letzterGrund() const
{
    // A reason noted by scheitern() comes first, then the database's error, then the record set's.
    // m_db must be set here.
    if (!m_grund.isEmpty())
        return m_grund;
    return m_db->letzterFehler().isEmpty() ? m_artikel->letzterFehler() : m_db->letzterFehler();
}

bool Einkaufsliste::scheitern(const QString& grund)
{
    // Keeps a reason for letzterGrund() and returns false, so it can end a chain of conditions.
    m_grund = grund;
    return false;
}

bool Einkaufsliste::handordnung(int registerNr, QList<qint64>* schluessel, bool* lueckenlos)
{
    *lueckenlos = true;
    // The index on (RegisterNr, Nr) gives this order without sorting.
    Datenbank::Leser l(*m_db, QStringLiteral("SELECT ID, Nr FROM Warlino WHERE RegisterNr = ? ORDER BY Nr, ID"),
                       {registerNr});
    while (l.naechste()) {
        *schluessel << l.ganzzahl(0);
        // The list's size is the number this row should have, so the list must be passed in empty.
        // Numbers 1, 2, 4 fail at the third row, where 3 is expected.
        if (l.istNull(1) || l.ganzzahl(1) != schluessel->size())
            *lueckenlos = false;
    }
    return l.ok() || scheitern(l.fehler());
}

// Every article of the list gets its place in it as number (1, 2, 3 ...); only rows whose
// number changes are written.
bool Einkaufsliste::nummernSchreiben(const QList<qint64>& reihenfolge)
{
    // json_each counts its keys from 0, hence the + 1: "[7,5]" gives ID 7 the number 1 and ID 5
    // the number 2. IS NOT also catches rows whose Nr is NULL, which <> would pass over.
    return m_db->ausfuehren(QStringLiteral("UPDATE Warlino SET Nr = j.key + 1 FROM json_each(?) AS j WHERE "
                                           "Warlino.ID = j.value AND Warlino.Nr IS NOT j.key + 1"),
                            {alsListe(reihenfolge)});
}

bool Einkaufsliste::nummerieren(int registerNr)
{
    QList<qint64> reihenfolge;
    bool lueckenlos = true;
    // Closes the gaps a deletion leaves: 1, 3, 4 become 1, 2, 3. A register already without gaps
    // is not written.
    return handordnung(registerNr, &reihenfolge, &lueckenlos) && (lueckenlos || nummernSchreiben(reihenfolge));
}

QVariant Einkaufsliste::optionLesen(const QString& feld) const
{
    if (!m_db)
        return QVariant();
    // Reads the row with the lowest rowid, the same one optionSchreiben() updates. An invalid
    // result can mean no open list, no row or a failed query.
    QSqlQuery q(m_db->verbindung());
    // The field name comes from the fixed list of Artikeldatenbank.
    if (!q.exec(QStringLiteral("SELECT \"%1\" FROM Optionen ORDER BY rowid LIMIT 1").arg(feld)) || !q.next())
        return QVariant();
    return q.value(0);
}

bool Einkaufsliste::optionSchreiben(const QString& feld, const QVariant& wert)
{
    // Has its own transaction because some callers, such as alphabetischSpeichern(), come without
    // one, while summeAbgleichen() may already be running inside that of schreiben().
    Datenbank::Transaktion t(*m_db);
    int betroffen = 0;
    // The field name comes from the fixed list of Artikeldatenbank.
    if (!m_db->ausfuehren(QStringLiteral("UPDATE Optionen SET \"%1\" = ? WHERE rowid = (SELECT min(rowid) FROM "
                                         "Optionen)")
                              .arg(feld),
                          {wert}, &betroffen))
        return false;
    // A list that lost its option row gets it back with the first setting written.
    if (betroffen == 0 &&
        !m_db->ausfuehren(QStringLiteral("INSERT INTO Optionen (\"%1\") VALUES (?)").arg(feld), {wert}))
        return false;
    return t.commit();
}

bool Einkaufsliste::summeAbgleichen(int registerNr)
{
    Geld summe;
    if (!summeLesen(registerNr, &summe))
        return scheitern(QStringLiteral("Die Summe des Registers konnte nicht gelesen werden."));
    const QVariant gespeichert = optionLesen(A::tabSumme(registerNr));
    // An equal sum is not written again. If no value could be read, even a sum of 0 is written,
    // which also creates a missing option row.
    if (gespeichert.isValid() && Geld::ausVariant(gespeichert) == summe)
        return true;
    return optionSchreiben(A::tabSumme(registerNr), QVariant::fromValue(summe));
}

bool Einkaufsliste::zeileLeeren(qint64 schluessel)
{
    // ID, Nr, RegisterNr, Frei and the tick stay as they are; with a total of 0 the row no longer
    // counts to the sum.
    return m_db->ausfuehren(QStringLiteral("UPDATE Warlino SET Artikel = '', Stck = 1, Einheit = ?, EinzPreis = 0, "
                                           "GesPreis = 0 WHERE ID = ?"),
                            {A::einheiten().first(), schluessel});
}

bool Einkaufsliste::artikelHinzufuegen(qint64* neu, QString* meldung)
{
    const int reg = m_ansicht.registerNr;
    qint64 schluessel = 0;
    const bool ok = schreiben(
        [&] {
            qint64 nr = 0;
            {
                // The new article goes to the end of the hand order: after a highest number of 7
                // it gets 8, and in an empty register coalesce makes it 1.
                Datenbank::Leser l(
                    *m_db, QStringLiteral("SELECT coalesce(max(Nr), 0) FROM Warlino WHERE RegisterNr = ?"), {reg});
                if (!l.naechste())
                    return false;
                nr = l.ganzzahl(0) + 1;
            }
            // The row starts ticked but with a total of 0, which does not count, so the stored sum
            // needs no update here.
            if (!m_db->ausfuehren(QStringLiteral("INSERT INTO Warlino (Nr, RegisterNr, Artikel, Stck, Einheit, "
                                                 "EinzPreis, GesPreis, Auswaehlen) VALUES (?, ?, '', 1, ?, 0, 0, 1)"),
                                  {nr, reg, A::einheiten().first()}))
                return false;
            // Must follow the INSERT on the same connection before any other one; the rowid is
            // handed out as the article's ID.
            Datenbank::Leser l(*m_db, QStringLiteral("SELECT last_insert_rowid()"));
            if (!l.naechste())
                return false;
            schluessel = l.ganzzahl(0);
            return true;
        },
        meldung);
    if (ok && neu)
        *neu = schluessel;
    return ok;
}

bool Einkaufsliste::artikelLoeschen(qint64 schluessel, QString* meldung)
{
    if (zeileVon(schluessel) < 0)
        return fehler(meldung, QStringLiteral("Der Artikel steht nicht in der Liste."));
    const int reg = m_ansicht.registerNr;
    // Counts the rows in view, not those of the register: a single visible row is emptied in place
    // instead of deleted, also under a filter.
    const bool leeren = m_artikel->recordCount() == 1;
    return schreiben(
        [&] {
            const bool weg = leeren
                                 ? zeileLeeren(schluessel)
                                 : m_db->ausfuehren(QStringLiteral("DELETE FROM Warlino WHERE ID = ?"), {schluessel});
            // Numbers and sum follow in the same transaction, so the file never keeps a deletion
            // without them.
            return weg && nummerieren(reg) && summeAbgleichen(reg);
        },
        meldung);
}

bool Einkaufsliste::alleLoeschen(QString* meldung)
{
    // Covers the articles in view; those hidden by a filter stay. An empty view is a success
    // without writing or signal.
    QList<qint64> weg = ansichtsSchluessel();
    if (weg.isEmpty())
        return true;
    // The last row is kept and emptied: of the keys 4, 7, 9 the first two are deleted and 9
    // remains as a blank article. With one row the list to delete is empty.
    const qint64 bleibt = weg.takeLast();
    const int reg = m_ansicht.registerNr;
    return schreiben(
        [&] {
            return m_db->ausfuehren(QStringLiteral("DELETE FROM Warlino WHERE ID IN (SELECT value FROM json_each(?))"),
                                    {alsListe(weg)}) &&
                   zeileLeeren(bleibt) && nummerieren(reg) && summeAbgleichen(reg);
        },
        meldung);
}

bool Einkaufsliste::auswaehlen(qint64 schluessel, bool an, QString* meldung)
{
    const int zeile = zeileVon(schluessel);
    if (zeile < 0)
        return fehler(meldung, QStringLiteral("Der Artikel steht nicht in der Liste."));
    const int reg = m_ansicht.registerNr;
    return schreiben(
        [&] {
            // The view is not read again afterwards, so under a filter for ticked articles an
            // unticked row stays visible until the next reading.
            return m_artikel->schreibeFelder(zeile, {{A::Auswaehlen, an ? 1 : 0}}) && summeAbgleichen(reg);
        },
        meldung, false);
}

bool Einkaufsliste::auswahlZuruecksetzen(QString* meldung)
{
    const int reg = m_ansicht.registerNr;
    // The keys limit the change to the rows in view; articles hidden by the filter keep their
    // tick.
    const QString zeilen = alsListe(ansichtsSchluessel());
    return schreiben(
        [&] {
            return m_db->ausfuehren(QStringLiteral("UPDATE Warlino SET Auswaehlen = 0 WHERE Auswaehlen <> 0 AND ID IN "
                                                   "(SELECT value FROM json_each(?))"),
                                    {zeilen}) &&
                   summeAbgleichen(reg);
        },
        meldung);
}

Einkaufsliste::Eingabeergebnis Einkaufsliste::eingabeUebernehmen(qint64 schluessel, Artikelrechnung::Eingabefeld feld,
                                                                 const QString& text, QString* meldung)
{
    const int zeile = zeileVon(schluessel);
    if (zeile < 0) {
        fehler(meldung, QStringLiteral("Der Artikel steht nicht in der Liste."));
        return Eingabeergebnis::Fehler;
    }
    Artikelrechnung::Zeilenwerte vorher;
    vorher.stck = m_artikel->wert(zeile, m_artikel->feldIndex(A::Stck)).toDouble();
    vorher.einzPreis = m_artikel->geld(zeile, A::EinzPreis);
    vorher.gesPreis = m_artikel->geld(zeile, A::GesPreis);
    // The checked values are stored even when the text is no number. "abc" as quantity at a unit
    // price of 2,00 saves quantity 1 and total 2,00, and KeineZahl then tells the caller so.
    const Artikelrechnung::Pruefung p = Artikelrechnung::eingabePruefen(feld, text, vorher);
    const int reg = m_ansicht.registerNr;
    // A refused first write leaves the rows held as they were: they are not read again, so
    // that the typed text can wait in its cell (and a file that cannot be read either keeps
    // the rows shown).
    bool unberuehrt = true;
    const bool ok = schreiben(
        [&] {
            if (!m_artikel->schreibeFelder(zeile, {{A::Stck, p.werte.stck},
                                                   {A::EinzPreis, QVariant::fromValue(p.werte.einzPreis)},
                                                   {A::GesPreis, QVariant::fromValue(p.werte.gesPreis)}}))
                return false;
            // From here on the row held has the new values. If the sum then fails, the view must
            // be read again to show what the rollback restored.
            unberuehrt = false;
            return summeAbgleichen(reg);
        },
        meldung, false, &unberuehrt);
    if (!ok)
        return Eingabeergebnis::Fehler;
    if (!p.gueltig) {
        if (meldung)
            *meldung = Artikelrechnung::FalschesZahlenformat;
        return Eingabeergebnis::KeineZahl;
    }
    return Eingabeergebnis::Uebernommen;
}

bool Einkaufsliste::verschieben(qint64 gezogen, qint64 ziel, QString* meldung)
{
    if (!ziehenErlaubt())
        return fehler(meldung, QStringLiteral("Artikel lassen sich nur verschieben, wenn alle Artikel des Registers in "
                                              "der Handsortierung angezeigt werden."));
    // Dragging is allowed only where the view holds the whole register in hand order, so
    // the view's rows are the register's order as the file holds it.
    const QList<qint64> reihenfolge = ansichtsSchluessel();
    // With the keys 10, 11, 12, dragging 12 onto 10 numbers them 12, 10, 11 as 1, 2, 3. The sum
    // does not depend on the order and is left alone.
    return schreiben([&] { return nummernSchreiben(Artikelrechnung::handsortiert(reihenfolge, gezogen, ziel)); },
                     meldung);
}

bool Einkaufsliste::alleNeuNummerieren(QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    // All registers in one reading, each in hand order; only those whose numbers do not run
    // 1, 2, 3 ... are written, and a list numbered already is left as it is.
    QList<QList<qint64>> falsch;
    static_assert(A::ErstesRegister == 1 && A::LetztesRegister == 8, "the registers the reading names");
    {
        // The reader is gone at the end of this block, before schreiben() starts its transaction.
        Datenbank::Leser l(*m_db,
                           QStringLiteral("SELECT RegisterNr, ID, Nr FROM Warlino WHERE RegisterNr IN (1, 2, 3, 4, 5, "
                                          "6, 7, 8) ORDER BY RegisterNr, Nr, ID"));
        // 0 is no register, so the first row already calls abschliessen(), which adds nothing for
        // the empty list.
        qint64 registerNr = 0;
        QList<qint64> folge;
        bool lueckenlos = true;
        // Ends one register's run: keeps its keys only if a number was wrong, then starts afresh
        // for the next.
        auto abschliessen = [&] {
            if (!lueckenlos)
                falsch << folge;
            folge.clear();
            lueckenlos = true;
        };
        while (l.naechste()) {
            if (l.ganzzahl(0) != registerNr)
                abschliessen();
            registerNr = l.ganzzahl(0);
            folge << l.ganzzahl(1);
            // The row has just been added, so the size is the number it should have.
            if (l.istNull(2) || l.ganzzahl(2) != folge.size())
                lueckenlos = false;
        }
        // No change of register follows the last one, so its run is closed here.
        abschliessen();
        if (!l.ok())
            return fehler(meldung, QStringLiteral("Die Artikel konnten nicht gelesen werden: %1").arg(l.fehler()));
    }
    if (falsch.isEmpty())
        return true;
    return schreiben(
        [&] {
            // One transaction covers all registers: if one fails, none is renumbered.
            for (const QList<qint64>& reihenfolge : falsch)
                if (!nummernSchreiben(reihenfolge))
                    return false;
            return true;
        },
        meldung);
}

QString Einkaufsliste::registerName(int tab) const
{
    // Tab 9 is allowed here because it has a name and an icon; the sums stop at register 8.
    if (tab < 1 || tab > A::Tabs)
        return QString();
    const QVariant v = optionLesen(A::tabName(tab));
    return v.isNull() ? QString() : v.toString();
}

QByteArray Einkaufsliste::registerIcon(int tab) const
{
    if (tab < 1 || tab > A::Tabs)
        return QByteArray();
    return optionLesen(A::icon(tab)).toByteArray();
}

Geld Einkaufsliste::gespeicherteSumme(int registerNr) const
{
    if (!A::istRegister(registerNr))
        return Geld();
    // Returns the sum as last stored in the option row, without adding up articles as
    // registerSumme() does.
    return Geld::ausVariant(optionLesen(A::tabSumme(registerNr)));
}

bool Einkaufsliste::alphabetischGespeichert() const
{
    const QVariant v = optionLesen(A::Alphabetisch);
    // A missing row or value means hand order.
    return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

bool Einkaufsliste::registerAnpassen(int tab, const QString& name, const QByteArray& icon, QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    if (tab < 1 || tab > A::Tabs)
        return fehler(meldung, QStringLiteral("Das Register %1 gibt es nicht.").arg(tab));
    bool ok = false;
    {
        Datenbank::Transaktion t(*m_db);
        // An empty icon leaves the stored one in place, so this call cannot remove an icon. Name
        // and icon are saved together or not at all.
        ok = t.aktiv() && optionSchreiben(A::tabName(tab), name) &&
             (icon.isEmpty() || optionSchreiben(A::icon(tab), icon)) && t.commit();
    }
    if (!ok)
        return fehler(meldung,
                      QStringLiteral("Das Register konnte nicht gespeichert werden.\n%1").arg(m_db->letzterFehler()));
    return true;
}

bool Einkaufsliste::alphabetischSpeichern(bool an, QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    // Stores the setting only: m_ansicht and the rows shown keep their order until ansichtSetzen()
    // is called, and geaendert() is not emitted.
    if (!optionSchreiben(A::Alphabetisch, an ? 1 : 0))
        return fehler(meldung,
                      QStringLiteral("Die Sortierung konnte nicht gespeichert werden.\n%1").arg(m_db->letzterFehler()));
    return true;
}

bool Einkaufsliste::registerSummeSpeichern(int registerNr, QString* meldung)
{
    if (!m_db)
        return fehler(meldung, QStringLiteral("Es ist keine Einkaufsliste geöffnet."));
    if (!A::istRegister(registerNr))
        return fehler(meldung, QStringLiteral("Das Register %1 gibt es nicht.").arg(registerNr));
    // This runs outside schreiben(), so an older reason must be cleared here or letzterGrund()
    // would report it in place of the present one.
    m_grund.clear();
    if (!summeAbgleichen(registerNr))
        return fehler(
            meldung,
            QStringLiteral("Die Summe des Registers konnte nicht gespeichert werden.\n%1").arg(letzterGrund()));
    return true;
}

} // namespace warlino
