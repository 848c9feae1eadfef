/*
 * Copies an old household book into a new file made from a template. quelleOeffnen() recognises
 * the source by its tables and fields, neuerPfad() finds a free name, and importieren() fills a
 * working copy of the template that takes its final name only at the end. Inside, one Lauf goes
 * through the categories, the monthly sums and the itemized entries. The categories must come
 * first, because copying them builds the maps from old to new numbers that the entries are linked
 * by. A failure stops the run and travels back as a number and a text in Fehler.
 */
#include "haushaltsbuch/buchuebernahme.h"

#include "datenbank/buchtabellen.h"
#include "datenbank/dateikopie.h"
#include "datenbank/fehlertextdatenbank.h"
#include "grundwerte/geld.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cmath>

namespace importer {

namespace Buchuebernahme {

namespace {

namespace B = Buchtabellen;

// Old category number (as text) -> the number its copy got; one map per kind.
using Zuordnung = QHash<QString, qint64>;

// The state of one copy run, held by reference, so source, target, counts and error must outlive
// it. The three copying methods return false after filling fehler, and the caller then stops
// without a commit.
struct Lauf {
    const AltDatenbank& quelle;
    Datenbank& ziel;
    Ergebnis& ergebnis;
    Fehler& fehler;

    // Returns false in every case, so that a failing method can record the error and leave in one
    // statement.
    bool scheitern(int nummer, const QString& text)
    {
        fehler = {nummer, text};
        return false;
    }
    // For trouble on the old book's side; schreibfehler() is its counterpart for the new one.
    bool lesefehler(const QString& tabelle, const QString& grund)
    {
        return scheitern(
            Zugriffsfehler,
            QStringLiteral("Die Tabelle %1 des alten Buches kann nicht gelesen werden. %2").arg(tabelle, grund));
    }
    bool schreibfehler(const QString& tabelle, const QSqlQuery& q)
    {
        return scheitern(Zugriffsfehler,
                         QStringLiteral("Die Tabelle %1 des neuen Buches kann nicht geschrieben werden. %2")
                             .arg(tabelle, Fehlertext::datenbank(q.lastError())));
    }
    // An amount Kassolo could not compute with would make it refuse the new book.
    bool betraegePruefen(const QString& tabelle, const B::Tabelle& t, const QStringList& betragsFelder)
    {
        // Goes column by column and skips columns that hold no amounts, so the rows are looked at
        // only for the wanted fields.
        for (int s = 0; s < t.felder.size(); ++s) {
            if (!betragsFelder.contains(t.felder.at(s), Qt::CaseInsensitive))
                continue;
            for (const QVariantList& zeile : t.zeilen) {
                const QVariant& w = zeile.at(s);
                bool zahl = false;
                const double d = w.toDouble(&zahl);
                // Empty values and texts that are no number pass; only a real number that
                // Geld::passt() rejects ends the import, and the first such one is named in the
                // message.
                if (!w.isNull() && zahl && !Geld::passt(d))
                    return scheitern(Zugriffsfehler,
                                     QStringLiteral("Die Tabelle %1 des alten Buches enthält den Betrag "
                                                    "\"%2\", mit dem das Programm nicht rechnen kann.")
                                         .arg(tabelle, w.toString()));
            }
        }
        return true;
    }

    // Fills the map for this kind, which einzelnachweise() of the same kind needs later.
    bool kategorien(int art, Zuordnung* zuordnung);
    // May succeed without copying anything; summenUebernommen tells the two cases apart.
    bool summen();
    // Expects the finished map of the same kind; an entry whose number is not in it is still
    // copied, but without a category.
    bool einzelnachweise(int art, int monat, const Zuordnung& zuordnung);
};

// The old number as the map compares it: a whole number by its digits ("17" for 17 and
// 17.0), a text as it is; empty (no category) for a missing value.
QString nrSchluessel(const QVariant& nr)
{
    if (nr.isNull())
        return QString();
    switch (nr.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(nr.toLongLong());
    case QMetaType::Double: {
        const double d = nr.toDouble();
        // Databases may give the same number as integer or as floating point, and both must meet
        // under one key: 17.0 becomes "17", while 17.5 stays "17.5". Below 1e15 a double holds
        // whole numbers exactly, so the cast to qint64 neither rounds nor overflows.
        return std::trunc(d) == d && std::fabs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d);
    }
    default: return nr.toString();
    }
}

// For 3 this gives "?, ?, ?": three repeats less the last comma and blank. n must be at least 1,
// and both callers take another branch when no field is left.
QString platzhalter(qsizetype n) { return QStringLiteral("?, ").repeated(n).chopped(2); }

// Binds a row's values but its old number, from position ab on.
void bindenOhneNr(QSqlQuery& q, const QVariantList& zeile, int nrSpalte, int ab)
{
    // The callers remove the same column from their field list, so values and placeholders stay in
    // step. With nrSpalte 1, ab 1 and three values, the first goes to position 1 and the third to
    // position 2.
    for (int s = 0; s < zeile.size(); ++s)
        if (s != nrSpalte)
            q.bindValue(ab++, zeile.at(s));
}

QStringList bezeichner(const QStringList& felder)
{
    QStringList b;
    for (const QString& f : felder)
        b << Datenbank::bezeichner(f);
    return b;
}

bool Lauf::kategorien(int art, Zuordnung* zuordnung)
{
    const QString tabelle = B::kategorieTabelle(art);
    B::Tabelle t;
    QString grund;
    // Nr is asked for in addition to the copied fields, since it is needed for the map; the rows
    // come in the order of lfdnr, so the new numbers follow that order.
    if (!B::lesen(quelle, tabelle, B::kategorieFelder() << QStringLiteral("Nr"), {QStringLiteral("lfdnr")}, &t, &grund))
        return lesefehler(tabelle, grund);
    // The average and one amount for each month, thirteen fields in all, are checked before the
    // first row is written.
    QStringList betraege = {QStringLiteral("Durchschnitt")};
    for (int m = 1; m <= 12; ++m)
        betraege << Monate::feldPraefix(m) + QStringLiteral("Euro");
    if (!betraegePruefen(tabelle, t, betraege))
        return false;
    // The old number goes into the map, never into the new row: the book numbers its rows.
    const int nrSpalte = int(t.felder.indexOf(QStringLiteral("Nr")));
    QStringList felder = t.felder;
    felder.removeAt(nrSpalte);
    QSqlQuery q(ziel.verbindung());
    // Prepared once and executed for each row. If the old table shares no field but Nr, each row
    // is still created from the defaults, because the entries need a category to point to.
    if (!q.prepare(felder.isEmpty()
                       ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabelle)
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabelle, bezeichner(felder).join(QStringLiteral(", ")), platzhalter(felder.size()))))
        return schreibfehler(tabelle, q);
    for (const QVariantList& zeile : t.zeilen) {
        bindenOhneNr(q, zeile, nrSpalte, 0);
        if (!q.exec())
            return schreibfehler(tabelle, q);
        // The number of this very row, whatever order a later query would give equal lfdnr.
        const QString alt = nrSchluessel(zeile.at(nrSpalte));
        // If an old number occurs twice, the first row in the order of lfdnr keeps it, and entries
        // go to that copy. A row without a number is copied too but gets no place in the map. The
        // new number has to be fetched before the next exec() on q replaces it.
        if (!alt.isEmpty() && !zuordnung->contains(alt))
            zuordnung->insert(alt, q.lastInsertId().toLongLong());
        ++ergebnis.kategorien[art];
    }
    // An optional hook, called once a table is done; summen() does not call it when it leaves the
    // template's rows as they are.
    if (nachTabelle)
        nachTabelle(tabelle);
    return true;
}

bool Lauf::summen()
{
    B::Tabelle t;
    QString grund;
    if (!B::lesen(quelle, B::Summen, B::summenFelder(), {QStringLiteral("Monat")}, &t, &grund))
        return lesefehler(B::Summen, grund);
    // Rows that are not the twelve months cannot be told apart; the template's rows stay,
    // and Kassolo computes them from the categories when it opens the book.
    if (t.zeilen.size() != 12)
        return true;
    if (!betraegePruefen(B::Summen, t, B::summenFelder()))
        return false;
    // The row ids of the template's months, sorted by Monat like the old rows, so that the two
    // lists can be paired by position.
    QList<qint64> monate;
    {
        // The block ends the SELECT before the same table is updated.
        QSqlQuery q(ziel.verbindung());
        if (!q.exec(QStringLiteral("SELECT rowid FROM Summen ORDER BY Monat")))
            return schreibfehler(B::Summen, q);
        while (q.next())
            monate << q.value(0).toLongLong();
    }
    // Also counts as success: without twelve target rows or without a common field there is
    // nothing to pair, and the closing message mentions the sums instead.
    if (monate.size() != 12 || t.felder.isEmpty())
        return true;
    QStringList setzen;
    // One "field = ?" for each field found; the values are bound in the same order below.
    for (const QString& f : bezeichner(t.felder))
        setzen << f + QStringLiteral(" = ?");
    QSqlQuery q(ziel.verbindung());
    if (!q.prepare(QStringLiteral("UPDATE Summen SET %1 WHERE rowid = ?").arg(setzen.join(QStringLiteral(", ")))))
        return schreibfehler(B::Summen, q);
    for (int m = 0; m < 12; ++m) {
        for (int s = 0; s < t.felder.size(); ++s)
            q.bindValue(s, t.zeilen.at(m).at(s));
        // The row id takes the placeholder after the last field: with four fields they use
        // positions 0 to 3 and the id goes to 4.
        q.bindValue(int(t.felder.size()), monate.at(m));
        if (!q.exec())
            return schreibfehler(B::Summen, q);
    }
    // Set only after all twelve updates went through, since abschlussMeldung() relies on it.
    ergebnis.summenUebernommen = true;
    if (nachTabelle)
        nachTabelle(B::Summen);
    return true;
}

bool Lauf::einzelnachweise(int art, int monat, const Zuordnung& zuordnung)
{
    const QString tabelle = B::einzelTabelle(art, monat);
    B::Tabelle t;
    QString grund;
    // Sorted by date and then lfdnr, so that the new book numbers the entries in that order.
    if (!B::lesen(quelle, tabelle, B::einzelFelder() << QStringLiteral("Nr"),
                  {QStringLiteral("Datum"), QStringLiteral("lfdnr")}, &t, &grund))
        return lesefehler(tabelle, grund);
    const int nrSpalte = int(t.felder.indexOf(QStringLiteral("Nr")));
    QStringList felder = t.felder;
    felder.removeAt(nrSpalte);
    // lfdnr is the new book's; an entry without a new category number keeps nr empty, as
    // a new row has it.
    QSqlQuery q(ziel.verbindung());
    // nr always comes first, so the comma before the other fields is added only if there are any.
    // With two fields left the values read "(?, ?, ?)", and with none just "(?)".
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (nr%2) VALUES (?%3)")
                       .arg(tabelle,
                            felder.isEmpty() ? QString()
                                             : QStringLiteral(", ") + bezeichner(felder).join(QStringLiteral(", ")),
                            felder.isEmpty() ? QString() : QStringLiteral(", ") + platzhalter(felder.size()))))
        return schreibfehler(tabelle, q);
    for (const QVariantList& zeile : t.zeilen) {
        // A missing old number gives an empty key, which kategorien() never puts into the map, so
        // such entries end up in ohneKonto together with those whose category does not exist.
        const auto neu = zuordnung.constFind(nrSchluessel(zeile.at(nrSpalte)));
        if (neu == zuordnung.cend())
            ++ergebnis.ohneKonto;
        // The null carries an integer type, so the driver binds an SQL NULL for a number. Position
        // 0 is nr, and the remaining values follow from 1.
        q.bindValue(0, neu == zuordnung.cend() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(neu.value()));
        bindenOhneNr(q, zeile, nrSpalte, 1);
        if (!q.exec())
            return schreibfehler(tabelle, q);
        // Counts all entries written, including those already counted in ohneKonto.
        ++ergebnis.eintraege;
    }
    if (nachTabelle)
        nachTabelle(tabelle);
    return true;
}

// Every table the copy reads, with the fields it orders and pairs by.
QList<QPair<QString, QStringList>> erkennungsTabellen()
{
    // One category table per kind, the sums, then twelve monthly tables per kind. The list serves
    // twice: quelleOeffnen() tests the old file against it, and importieren() passes its table
    // names when opening the template's copy, so a table the copy newly reads belongs here too.
    QList<QPair<QString, QStringList>> liste;
    for (int art = 0; art < B::Arten; ++art)
        liste << qMakePair(B::kategorieTabelle(art), QStringList{QStringLiteral("Nr"), QStringLiteral("lfdnr")});
    liste << qMakePair(B::Summen, QStringList{QStringLiteral("Monat")});
    for (int art = 0; art < B::Arten; ++art)
        for (int m = 1; m <= 12; ++m)
            liste << qMakePair(B::einzelTabelle(art, m),
                               QStringList{QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("lfdnr")});
    return liste;
}

} // namespace

QString neuerPfad(const QString& zielOrdner, const QString& quellPfad, const QDate& heute, QString* hinweis)
{
    const QString ordner = Plattform::mitSchraegstrich(zielOrdner);
    QString quellOrdner, name, erweiterung;
    Plattform::fileSplit(quellPfad, quellOrdner, name, erweiterung);
    if (hinweis)
        hinweis->clear();
    // The plain name is used while it is free, and hinweis then stays empty, which tells the
    // caller there is nothing to announce.
    if (!QFileInfo::exists(ordner + name + Erweiterung))
        return ordner + name + Erweiterung;
    // Day and month have no leading zero: "Haushalt" on 5 March 2024 becomes "Haushalt 5-3-2024".
    const QString datiert =
        QStringLiteral("%1 %2-%3-%4").arg(name).arg(heute.day()).arg(heute.month()).arg(heute.year());
    QString neu = datiert;
    // Counting starts at 2 because the dated name without a number is the first: next come
    // "Haushalt 5-3-2024 (2)" and "(3)". The number is always put after datiert, so the brackets
    // do not pile up.
    for (int n = 2; QFileInfo::exists(ordner + neu + Erweiterung); ++n)
        neu = QStringLiteral("%1 (%2)").arg(datiert).arg(n);
    if (hinweis)
        *hinweis = QStringLiteral("Eine Datei mit dem Namen ") + name + QStringLiteral(" ist bereits vohanden!\r\n") +
                   QStringLiteral("Die neue Datei erhält den Namen ") + neu;
    return ordner + neu + Erweiterung;
}

std::unique_ptr<AltDatenbank> quelleOeffnen(const QString& pfad, QString* meldung)
{
    QString grund;
    auto db = AltDatenbank::oeffnen(pfad, &grund);
    // Starts true if the file opened at all and can only turn false from there; one missing table
    // or field is enough.
    bool buch = bool(db);
    if (db)
        for (const auto& [tabelle, felder] : erkennungsTabellen()) {
            // The name as the old file spells it, which may differ from ours; an empty one means
            // the table is missing, and its fields are then not asked for.
            const QString name = db->tabellenName(tabelle);
            const QStringList vorhanden = name.isEmpty() ? QStringList() : db->felder(name);
            for (const QString& f : felder)
                buch = buch && vorhanden.contains(f, Qt::CaseInsensitive);
            buch = buch && !name.isEmpty();
        }
    if (buch)
        return db;
    // The same sentence for a file that does not open and for one with the wrong tables; the
    // reader's reason is added only if it gave one.
    if (meldung)
        *meldung = QStringLiteral("Die Datei '%1' ist kein Haushaltsbuch der Version 8 und wurde nicht importiert.")
                       .arg(QFileInfo(pfad).fileName()) +
                   (grund.isEmpty() ? QString() : QStringLiteral("\r\n") + grund);
    return nullptr;
}

bool importieren(const AltDatenbank& quelle, const QString& vorlage, const QString& ziel, Ergebnis* ergebnis,
                 Fehler* fehler)
{
    // Fills the caller's fehler, which therefore must not be null, and returns false for use in a
    // return statement.
    auto scheitern = [&](int nummer, const QString& text) {
        *fehler = {nummer, text};
        return false;
    };
    // Template and folder are checked before a file is created, so that each gets an error number
    // of its own.
    if (!QFileInfo(vorlage).isFile())
        return scheitern(DateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(vorlage));
    const QString ordner = QFileInfo(ziel).absolutePath();
    if (!QFileInfo(ordner).isDir())
        return scheitern(PfadNichtGefunden, QStringLiteral("Pfad nicht gefunden: %1").arg(ordner));
    QString grund;
    // The book grows under neu.pfad() and not under its final name, so nobody meets a half-filled
    // book at ziel.
    Dateikopie::NeueDatei neu(ziel);
    if (neu.fehler())
        return scheitern(Zugriffsfehler, neu.grund());
    // The return value is an errno, 0 for success; a template that vanished since the check above
    // is again reported as not found.
    if (const int n = neu.ausKopie(vorlage, Dateikopie::Rechte::Privat, &grund); n != 0)
        return scheitern(n == ENOENT ? DateiNichtGefunden : Zugriffsfehler, grund);
    // Counts are gathered in a local and handed over at the very end, so a failed run leaves
    // *ergebnis as it was.
    Ergebnis e;
    {
        QStringList tabellen;
        for (const auto& t : erkennungsTabellen())
            tabellen << t.first;
        auto db = Datenbank::oeffnen(neu.pfad(), tabellen, &grund);
        if (!db)
            return scheitern(
                Zugriffsfehler,
                QStringLiteral("Die Vorlage %1 ist nicht zu gebrauchen. %2").arg(QFileInfo(vorlage).fileName(), grund));
        // Errors go straight into the caller's fehler, which is why the steps below can return
        // false without adding anything.
        Lauf lauf{quelle, *db, e, *fehler};
        // One transaction covers all tables. It is declared after db and so ends before the
        // database closes, and any return false below leaves it without a commit.
        Datenbank::Transaktion t(*db);
        // The categories first: the itemized entries need the numbers their copies got.
        std::array<Zuordnung, B::Arten> zuordnung;
        // One map for each kind, because numbers count only within their own table: a 17 in one
        // kind has nothing to do with a 17 in another.
        for (int art = 0; art < B::Arten; ++art)
            if (!lauf.kategorien(art, &zuordnung[art]))
                return false;
        if (!lauf.summen())
            return false;
        for (int art = 0; art < B::Arten; ++art)
            for (int m = 1; m <= 12; ++m)
                if (!lauf.einzelnachweise(art, m, zuordnung[art]))
                    return false;
        if (!t.commit())
            return scheitern(
                Zugriffsfehler,
                QStringLiteral("Das neue Buch kann nicht geschrieben werden. %1").arg(db->letzterFehler()));
    } // closed before the book takes its name
    // neuerPfad() saw the name free, but another program may have taken it during the copy; in
    // that case the existing file stays and the import fails with EEXIST.
    if (const int n = neu.einsetzen(Dateikopie::Modus::NichtUeberschreiben, &grund); n != 0)
        return scheitern(Zugriffsfehler,
                         n == EEXIST ? QStringLiteral("Die Datei %1 ist inzwischen vorhanden und wurde nicht ersetzt.")
                                           .arg(QFileInfo(ziel).fileName())
                                     : grund);
    *ergebnis = e;
    return true;
}

QString abschlussMeldung(const QString& quellPfad, const Ergebnis& ergebnis)
{
    // Ends in a lone "\r"; the line break is completed below only if hints follow.
    QString text =
        QStringLiteral("Die Datei  '") + QFileInfo(quellPfad).fileName() + QStringLiteral("' wurde importiert\r");
    QStringList hinweise;
    // Such entries are in the new book, so this is a hint and not an error: 3 of them give "3
    // Einzelnachweise ohne Konto".
    if (ergebnis.ohneKonto > 0)
        hinweise << QStringLiteral("%1 Einzelnachweise ohne Konto").arg(ergebnis.ohneKonto);
    if (!ergebnis.summenUebernommen)
        hinweise << QStringLiteral("Die Monatssummen des alten Buches wurden nicht übernommen; sie werden beim Öffnen "
                                   "des neuen Buches aus den Konten berechnet.");
    // The "\n" joins the "\r" above to one line break, and further hints are separated by "\r\n".
    if (!hinweise.isEmpty())
        text += QLatin1Char('\n') + hinweise.join(QStringLiteral("\r\n"));
    return text;
}

} // namespace Buchuebernahme

} // namespace importer
