/*
 * Carries out the changes of the category dialogs on the book: storing remarks, renaming, adding
 * and deleting. Remarks and renaming check everything first and write last, finding the row by its
 * key through zeileVonNr just before the write. Deletion works on the database in one transaction,
 * while the other writes go through a RecordSet. Refusals pass through melde, which hands the
 * caller a message.
 */
#include "categories/kontopflegelogik.h"

#include "categories/kontonamen.h"
#include "sums/summen.h"

#include <QSqlQuery>

namespace kassolo {

namespace KontoPflege {

namespace {
// Returns false so that a refusal fits in one return statement; fehler may be null when the caller
// wants no text.
bool melde(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}
} // namespace

int zeileVonNr(const RecordSet& rs, qint64 nr)
{
    const int spalte = rs.feldIndex(QStringLiteral("nr"));
    if (spalte < 0)
        return -1;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant v = rs.wert(i, spalte);
        // A null nr would convert to 0 and could pass for key 0, so it is skipped.
        if (!v.isNull() && v.toLongLong() == nr)
            return i;
    }
    return -1;
}

QString bemerkungAlsSpeichertext(const QString& getippt)
{
    QString t = getippt;
    // Pairs are reduced first, otherwise the carriage return and the line feed of one break would
    // each become a break. After the second step only line feeds are left, and the third turns
    // each into a pair, so a text mixing all three forms ends up with uniform breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString bemerkungAlsAnzeigetext(const QString& gespeichert)
{
    QString t = gespeichert;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

bool bemerkungSpeichern(RecordSet& rs, qint64 nr, int monat, const QString& speichertext, QString* fehler)
{
    // Measured on the stored form, so the text has to come from bemerkungAlsSpeichertext: 252
    // letters and two line breaks make 256 and are refused.
    if (speichertext.size() > kMaxBemerkung)
        return melde(
            fehler,
            QStringLiteral("Die Bemerkung ist länger als %1 Zeichen und wurde nicht gespeichert.").arg(kMaxBemerkung));
    if (monat < 0 || monat > 12)
        return melde(fehler, QStringLiteral("Es ist kein Monat gewählt; die Bemerkung wurde nicht gespeichert."));
    const int zeile = zeileVonNr(rs, nr);
    if (zeile < 0)
        return melde(fehler,
                     QStringLiteral("Das Konto ist nicht mehr vorhanden; die Bemerkung wurde nicht gespeichert."));
    QList<QPair<QString, QVariant>> werte;
    // Month 0 collects all twelve fields, month 5 only its own; a single schreibeFelder call then
    // writes them together.
    for (int m = 1; m <= 12; ++m)
        if (monat == 0 || monat == m)
            werte << qMakePair(Jahresbuch::bemerkungFeld(m), QVariant(speichertext));
    if (!rs.schreibeFelder(zeile, werte))
        return melde(fehler, QStringLiteral("Die Bemerkung konnte nicht gespeichert werden.\r\n") + rs.letzterFehler());
    return true;
}

bool kontoLoeschen(Datenbank& db, Art art, qint64 nr, QString* fehler)
{
    const QString grund = QStringLiteral("Das Konto konnte nicht gelöscht werden; das Buch bleibt unverändert.\r\n");
    // Each early return below leaves t without a commit, which the promise of an unchanged book
    // rests on.
    Datenbank::Transaktion t(db);
    if (!t.aktiv())
        return melde(fehler, grund + db.letzterFehler());
    int betroffen = 0;
    if (!db.ausfuehren(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Jahresbuch::kategorieTabelle(art)), {nr},
                       &betroffen))
        return melde(fehler, grund + db.letzterFehler());
    // A DELETE that matches no row still succeeds, so the count tells whether the key existed.
    if (betroffen != 1)
        return melde(fehler, grund + QStringLiteral("Das Konto ist nicht mehr vorhanden."));
    for (int m = 1; m <= 12; ++m)
        if (!db.ausfuehren(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Jahresbuch::einzelTabelle(art, m)), {nr}))
            return melde(fehler, grund + db.letzterFehler());
    QString meldung;
    // Has to run after the deletions and before the commit, so that the gap in the numbering is
    // closed in the same transaction.
    if (!Summen::neuNummerieren(db, art, &meldung))
        return melde(fehler, grund + meldung);
    if (!t.commit())
        return melde(fehler, grund + db.letzterFehler());
    return true;
}

bool nameVergeben(Datenbank& db, Art art, const QString& name)
{
    QSqlQuery q(db.verbindung());
    // COLLATE BINARY compares exactly even if the column has another collation. A table name
    // cannot be a bound value, so arg() puts it in.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kname = ? COLLATE BINARY")
                  .arg(Jahresbuch::kategorieTabelle(art)));
    q.addBindValue(name);
    // A table that cannot be read counts as "used", so nothing is written blindly.
    if (!q.exec() || !q.next())
        return true;
    return q.value(0).toLongLong() > 0;
}

QString namensFehler(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Sie haben nichts eingegeben!");
    static const QString verboten = QStringLiteral("\\/<>*.?:;,|");
    for (const QChar c : name)
        if (verboten.contains(c) || c.category() == QChar::Other_Control)
            return QStringLiteral(
                "Der Kontoname darf keines der Zeichen  \\ / < > * . ? : ; , |  und kein Steuerzeichen "
                "enthalten.");
    if (name.size() > KontoNamen::NameHoechstLaenge)
        return KontoNamen::MeldungNameLang;
    return QString();
}

bool kontoUmbenennen(RecordSet& rs, Art art, qint64 nr, const QString& name, QString* fehler)
{
    const QString grund = namensFehler(name);
    if (!grund.isEmpty())
        return melde(fehler, grund);
    if (!rs.datenbank())
        return melde(fehler, QStringLiteral("Es ist kein Buch geöffnet."));
    if (nameVergeben(*rs.datenbank(), art, name))
        return melde(fehler,
                     QStringLiteral("Der Kontoname wird schon benutzt! Wählen Sie einen anderen oder Ändern Sie den "
                                    "Namen ab indem Sie eine Zahl oder einen Buchstaben hinzufügen."));
    const int zeile = zeileVonNr(rs, nr);
    if (zeile < 0)
        return melde(fehler, QStringLiteral("Das Konto ist nicht mehr vorhanden; der Name wurde nicht geändert."));
    if (!rs.schreibeFeld(zeile, QStringLiteral("Kname"), name))
        return melde(fehler,
                     QStringLiteral("Der neue Kontoname konnte nicht gespeichert werden.\r\n") + rs.letzterFehler());
    return true;
}

bool kontoAnlegen(RecordSet& rs, const NeuesKonto& konto, qint64* nr, QString* fehler)
{
    // Starting from the row count covers rows with missing or low numbers: rows numbered 1, 2 and
    // 7 give 8, three rows all numbered 0 give 4.
    double lfdnr = rs.recordCount();
    for (int z = 0; z < rs.recordCount(); ++z)
        lfdnr = std::max(lfdnr, rs.value(z, QStringLiteral("lfdnr")).toDouble());
    bool ok = rs.addNew() && rs.setValue(QStringLiteral("lfdnr"), qint64(lfdnr) + 1) &&
              rs.setValue(QStringLiteral("Kname"), konto.name);
    // Months that are not ticked are left unset rather than written as 0; a failed field ends the
    // loop through ok.
    for (int m = 1; m <= 12 && ok; ++m)
        if (konto.monate[size_t(m - 1)])
            ok = rs.setValue(Jahresbuch::euroFeld(m), konto.betraege[size_t(m - 1)].alsDouble());
    ok = ok && rs.setValue(QStringLiteral("Steuer"), konto.steuer ? 1 : 0);
    if (ok && !konto.budget.istNull())
        ok = rs.setValue(QStringLiteral("Budget"), konto.budget.alsDouble());
    ok = ok && rs.setValue(QStringLiteral("Durchschnitt"), konto.durchschnitt.alsDouble()) && rs.update();
    if (!ok) {
        // The message is fetched before cancelUpdate(), since a further call on rs could replace
        // it.
        melde(fehler, rs.letzterFehler());
        if (rs.editMode())
            rs.cancelUpdate();
        return false;
    }
    if (nr)
        *nr = rs.value(QStringLiteral("nr")).toLongLong();
    return true;
}

} // namespace KontoPflege

} // namespace kassolo
