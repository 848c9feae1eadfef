/*
 * Copies the rows of one old table, by position, over the rows of the target's table of the same
 * name. uebertragen settles which listed fields both sides have, collects the target's rowids in
 * order, prepares one UPDATE and one INSERT over the same fields and runs one of them per old row
 * that is carried. The values pass through speicherwert, which sends pictures through alsPng. No
 * transaction is begun or ended here: after a false return the rows already written stay until the
 * caller rolls back.
 */
#include "uebertragung/tabellenuebertragung.h"
#include "datenbank/fehlertextdatenbank.h"
#include "textmodell/rasterbild.h"

#include <QBuffer>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>

namespace importer {

namespace Tabellenuebertragung {

namespace {

// The result is false whatever is passed, so a failing branch can report and leave in one return
// statement; with a null ziel the text is dropped.
bool melde(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return false;
}

// A table's own spelling of a field, or empty when the table lacks it.
QString gleichesFeld(const QStringList& felder, const QString& feld)
{
    for (const QString& f : felder)
        if (f.compare(feld, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

// A listed field that both sides have. Its index in the list of pairs is also the index of its
// placeholder in the UPDATE and in the INSERT.
struct Paar {
    int spalte;   // in the old rows
    QString ziel; // the target's field
    bool jaNein;
    bool bild;
};

QVariant speicherwert(const QVariant& wert, const Paar& p)
{
    if (!p.bild)
        return Satzliste::alsSpeicherwert(wert, p.jaNein);
    const QByteArray png = alsPng(wert);
    // A null value leaves the target's picture (see the COALESCE of the update).
    return png.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(png);
}

} // namespace

QByteArray alsPng(const QVariant& bild)
{
    if (bild.isNull())
        return {};
    const QByteArray daten = bild.toByteArray();
    // Only in the raster format the bytes begin with: an SVG would load the files it names.
    QImage bildDaten = Rasterbild::bildLesen(daten);
    // An Access picture field wraps the picture file in a header of its own; the bitmap
    // inside begins with "BM".
    if (bildDaten.isNull()) {
        // -1 means there is no "BM", and 0 that the data begins with it and has already been tried
        // as a whole; only a later position gives a new piece to decode.
        const qsizetype bm = daten.indexOf("BM");
        if (bm <= 0)
            return {};
        bildDaten = Rasterbild::bildLesen(daten.mid(bm), "BMP");
        if (bildDaten.isNull())
            return {};
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bildDaten.save(&puffer, "PNG"))
        return {};
    return png;
}

bool uebertragen(const AltDatenbank& alt, Datenbank& neu, const Liste& liste, Ueberzahl ueberzahl, int hoechstens,
                 Ergebnis* ergebnis, QString* fehler)
{
    // Counted locally and handed out only where true is returned, so a failure leaves the caller's
    // *ergebnis unchanged.
    Ergebnis e;
    const QString altName = alt.tabellenName(liste.tabelle);
    const QStringList altFelder = altName.isEmpty() ? QStringList() : alt.felder(altName);
    // An old table without its sort field is treated like a missing one, because its rows could
    // not be put in the order by which they are paired.
    if (altName.isEmpty() || (!liste.sortierung.isEmpty() && gleichesFeld(altFelder, liste.sortierung).isEmpty())) {
        e.fehlt = true;
        *ergebnis = e;
        return true;
    }
    const QString ziel = neu.tabellenName(liste.tabelle);
    if (ziel.isEmpty())
        return melde(fehler,
                     QStringLiteral("Die Tabelle %1 fehlt in der Datei %2.").arg(liste.tabelle, neu.dateiName()));
    QString grund;
    auto quelle = alt.lesen(altName, liste.sortierung, &grund);
    if (!quelle)
        return melde(fehler, grund);

    const QStringList zielFelder = neu.felder(ziel);
    QList<Paar> paare;
    // A field only the target has is reported in fehlendeFelder; one the target lacks is passed
    // over silently, whether the old table has it or not.
    for (const QString& f : liste.felder) {
        const int spalte = quelle->feldIndex(f);
        const QString z = gleichesFeld(zielFelder, f);
        if (spalte >= 0 && !z.isEmpty())
            paare << Paar{spalte, z, liste.jaNein.contains(f, Qt::CaseInsensitive),
                          liste.bilder.contains(f, Qt::CaseInsensitive)};
        else if (spalte < 0 && !z.isEmpty())
            e.fehlendeFelder << f;
    }

    // The target's rows in the same order; rowid breaks ties, so the pairing is the same
    // on every run.
    const QString t = Datenbank::bezeichner(ziel);
    const QString zielSortierung = gleichesFeld(zielFelder, liste.sortierung);
    QList<qint64> zeilen;
    {
        // All rowids are read before the first write, so the updates cannot disturb the order the
        // pairing rests on. Without a sort field rowid alone orders the rows.
        QSqlQuery q(neu.verbindung());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2rowid")
                        .arg(t, zielSortierung.isEmpty()
                                    ? QString()
                                    : Datenbank::bezeichner(zielSortierung) + QStringLiteral(", "))))
            return melde(fehler, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden: %2")
                                     .arg(ziel, Fehlertext::datenbank(q.lastError())));
        while (q.next())
            zeilen << q.value(0).toLongLong();
    }

    // Both lists follow the order of paare, so index i binds the same field in either statement.
    // With two fields the UPDATE has placeholders 0 and 1 for the values and 2 for the rowid.
    QStringList setzen, namen;
    for (const Paar& p : paare) {
        const QString f = Datenbank::bezeichner(p.ziel);
        setzen << (p.bild ? QStringLiteral("%1 = COALESCE(?, %1)").arg(f) : f + QStringLiteral(" = ?"));
        namen << f;
    }
    QSqlQuery aendern(neu.verbindung());
    QSqlQuery einfuegen(neu.verbindung());
    // Without a shared field the UPDATE would have an empty SET list, so it is not prepared, and
    // the INSERT falls back to DEFAULT VALUES. Otherwise chopped(2) cuts the last comma and space:
    // three fields give "?, ?, ?".
    const bool vorbereitet =
        (paare.isEmpty() ||
         aendern.prepare(
             QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(t, setzen.join(QStringLiteral(", "))))) &&
        einfuegen.prepare(paare.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)
                                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(t, namen.join(QStringLiteral(", ")),
                                                     QStringLiteral("?, ").repeated(paare.size()).chopped(2)));
    if (!vorbereitet)
        return melde(fehler, QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden: %2")
                                 .arg(ziel, Fehlertext::datenbank(
                                                (aendern.lastError().isValid() ? aendern : einfuegen).lastError())));

    int anzahl = quelle->recordCount();
    if (hoechstens >= 0)
        anzahl = qMin(anzahl, hoechstens);
    // With 14 old rows and 12 target rows, z = 0 to 11 overwrite; 12 and 13 are appended or, with
    // Weglassen, only counted. Target rows beyond the old ones are not touched.
    for (int z = 0; z < anzahl; ++z) {
        const bool vorhanden = z < zeilen.size();
        if (!vorhanden && ueberzahl == Ueberzahl::Weglassen) {
            ++e.weggelassen;
            continue;
        }
        QSqlQuery& q = vorhanden ? aendern : einfuegen;
        // There is nothing to set and the UPDATE was never prepared, so the row is only counted.
        if (vorhanden && paare.isEmpty()) {
            ++e.ueberschrieben;
            continue;
        }
        // Every placeholder is bound anew for each row, so the reused statement carries no value
        // over from the row before.
        for (int i = 0; i < paare.size(); ++i)
            q.bindValue(i, speicherwert(quelle->wert(z, paare.at(i).spalte), paare.at(i)));
        if (vorhanden)
            q.bindValue(int(paare.size()), zeilen.at(z));
        if (!q.exec())
            return melde(fehler, QStringLiteral("Die Zeile %1 der Tabelle %2 kann nicht geschrieben werden: %3")
                                     .arg(z + 1)
                                     .arg(ziel, Fehlertext::datenbank(q.lastError())));
        ++(vorhanden ? e.ueberschrieben : e.angehaengt);
        if (nachZeile)
            nachZeile(ziel, z + 1);
    }
    *ergebnis = e;
    return true;
}

} // namespace Tabellenuebertragung

} // namespace importer
