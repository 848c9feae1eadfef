/*
 * Adds up the amounts of the category tables and stores the results: month totals and balances go
 * into the table Summen, yearly sums and averages back into the category rows. One path reads
 * whole tables by SQL and rewrites the twelve month rows; the other takes a month's totals from
 * its caller and updates a single row. Adding works on exact Geld values, and aufCent rounds just
 * before a month figure is written. The writing functions put a German text into fehler and return
 * false on failure, and those that open a Transaktion reach its commit only after the writes
 * before it succeeded.
 */
#include "sums/summen.h"

#include "grundwerte/monate.h"

#include <QSqlQuery>

namespace kassolo {

namespace {
// The result is false in both cases, so a caller can report and leave in one statement. A null
// fehler drops the text but not the failure.
bool melde(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

// Callers build this text in their return statement, which is evaluated before a local Transaktion
// is destroyed, so the database error is read first. Both values go through one arg call; a % in
// the file name is therefore not taken for a placeholder.
QString schreibFehler(const Datenbank& db)
{
    return QStringLiteral("Die Summen konnten nicht in %1 gespeichert werden.\n%2")
        .arg(db.dateiName(), db.letzterFehler());
}

// Summen holds the month totals as the user sees them, to the cent (half away from zero),
// so that every reader of the table (overviews, charts, exports) adds up what was shown.
Geld aufCent(Geld g)
{
    // 100 raw units make one cent. The remainder has the sign of the amount: 12350 (1,2350) leaves
    // 50 and becomes 12300 + 100 = 12400, while -12350 leaves -50 and becomes -12400. With 12349
    // the remainder 49 is simply cut off, giving 12300.
    const int64_t r = g.roh();
    const int64_t rest = r % 100;
    if (rest == 0)
        return g;
    const int64_t ab = r - rest; // towards zero
    if (rest >= 50)
        return Geld::ausRoh(ab) + Geld::ausRoh(100);
    if (rest <= -50)
        return Geld::ausRoh(ab) - Geld::ausRoh(100);
    return Geld::ausRoh(ab);
}

QString ueberlaufText(const QString& tabelle, int monat)
{
    return QStringLiteral("Die Beträge der Tabelle %1 für %2 sind zusammen zu groß, um sie zu rechnen. Die Summen "
                          "wurden nicht gespeichert.")
        .arg(tabelle, Monate::name(monat));
}

// The twelve Summen rows must exist; each is addressed by Monat, never by position.
bool monatsZeilenVorhanden(Datenbank& db, QString* fehler)
{
    // An UPDATE that matches no row is no error in SQL, and summenNeuBerechnen does not count the
    // rows it changes, so a missing month has to be found here beforehand. Extra rows and repeated
    // months pass; a NULL Monat reads as 0 and fills no month.
    QSqlQuery q(db.verbindung());
    if (!q.exec(QStringLiteral("SELECT Monat FROM Summen")))
        return melde(fehler, QStringLiteral("Die Tabelle Summen kann nicht gelesen werden."));
    QSet<int> vorhanden;
    while (q.next())
        vorhanden.insert(q.value(0).toInt());
    for (int m = 1; m <= 12; ++m)
        if (!vorhanden.contains(m))
            return melde(fehler, QStringLiteral("In der Tabelle Summen fehlt die Zeile für %1. Die Summen wurden nicht "
                                                "gespeichert.")
                                     .arg(Monate::name(m)));
    return true;
}
} // namespace

// The table name is put into the text because an SQL placeholder can stand for a value, not for a
// table or field.
QString Summen::volleQuelle(Art art)
{
    return QStringLiteral("select * from %1 Order by lfdnr").arg(Jahresbuch::kategorieTabelle(art));
}

QStringList Summen::sofortFelder()
{
    QStringList felder = {QStringLiteral("lfdnr")};
    for (int m = 1; m <= 12; ++m)
        felder << Jahresbuch::euroFeld(m);
    return felder << QStringLiteral("SummeJahr") << QStringLiteral("Durchschnitt") << QStringLiteral("Budget");
}

// In SQL a comparison with NULL is not true, so rows with an empty amount drop out together with
// those that hold 0.
QString Summen::filterQuelle(Art art, int monat)
{
    if (monat < 1 || monat > 12)
        return QString();
    return QStringLiteral("select * from %1 WHERE %2 <> 0 Order by lfdnr")
        .arg(Jahresbuch::kategorieTabelle(art), Jahresbuch::euroFeld(monat));
}

QString Summen::summenFeld(Art art)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("EinnahmenGes");
    case Art::Fix: return QStringLiteral("FixeKostGes");
    case Art::Sonst: return QStringLiteral("SonstKostGes");
    }
    return QString();
}

// Collects the exact totals first and rounds at the very end, each figure by itself. With 0,0050
// in fix and 0,0050 in sonst, both totals are stored as 0,01, and AusgabenGes, rounded from
// 0,0100, is 0,01 as well.
bool Summen::summenNeuBerechnen(Datenbank& db, std::array<Monatswerte, 12>* ergebnis, QString* fehler)
{
    std::array<Monatswerte, 12> werte{};
    QSqlQuery q(db.verbindung());
    // Has to be set before exec to take effect; the rows are read once from first to last.
    q.setForwardOnly(true);
    QStringList felder;
    // The order of this list fixes the columns of the query below: column 0 is month 1, column 11
    // is month 12.
    for (int m = 1; m <= 12; ++m)
        felder << Jahresbuch::euroFeld(m);
    for (Art art : alleArten) {
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(felder.join(QLatin1Char(',')), Jahresbuch::kategorieTabelle(art))))
            return melde(
                fehler,
                QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(Jahresbuch::kategorieTabelle(art)));
        while (q.next()) {
            for (int m = 0; m < 12; ++m) {
                const Geld g = Geld::ausVariant(q.value(m));
                Monatswerte& w = werte[size_t(m)];
                // The nested choice yields a reference to the member itself, so addieren changes
                // the entry in werte. It returns false when the sum gets too large, and the
                // function leaves before anything is written.
                if (!(art == Art::Ein ? w.ein : art == Art::Fix ? w.fix : w.sonst).addieren(g))
                    return melde(fehler, ueberlaufText(Jahresbuch::kategorieTabelle(art), m + 1));
            }
        }
    }
    // Ends the read before the same connection starts to write.
    q.finish();
    // Filled before the row check and the writes, so the caller has the totals even when storing
    // them fails. After a read error or an overflow it is left untouched.
    if (ergebnis)
        *ergebnis = werte;
    if (!monatsZeilenVorhanden(db, fehler))
        return false;
    Datenbank::Transaktion t(db);
    for (int m = 1; m <= 12; ++m) {
        // Each figure as its box shows it: rounded from the exact value.
        const Monatswerte& w = werte[size_t(m - 1)];
        if (!db.ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?, "
                                          "AusgabenGes = ?, Saldo = ? WHERE Monat = ?"),
                           {aufCent(w.ein).alsDouble(), aufCent(w.fix).alsDouble(), aufCent(w.sonst).alsDouble(),
                            aufCent(w.ausgaben()).alsDouble(), aufCent(w.saldo()).alsDouble(), m}))
            return melde(fehler, schreibFehler(db));
    }
    if (!t.commit())
        return melde(fehler, schreibFehler(db));
    return true;
}

// Works on the rows the record set holds at the moment, so a filter narrows the sum. A month
// outside 1..12 gives zero, and the result is not rounded.
Geld Summen::monatsSumme(const RecordSet& rs, int monat, bool nurErledigt)
{
    Geld summe;
    if (monat < 1 || monat > 12)
        return summe;
    const int betrag = rs.feldIndex(Jahresbuch::euroFeld(monat));
    const int erledigt = rs.feldIndex(Jahresbuch::erledigtFeld(monat));
    // Without nurErledigt the mark is not even read. A NULL mark converts to 0 and counts as not
    // done.
    for (int z = 0; z < rs.recordCount(); ++z)
        if (!nurErledigt || rs.wert(z, erledigt).toLongLong() != 0)
            summe += Geld::ausVariant(rs.wert(z, betrag));
    return summe;
}

bool Summen::monatsSummeSpeichern(Datenbank& db, Art art, int monat, Geld summe, QString* fehler)
{
    if (monat < 1 || monat > 12)
        return melde(fehler, QStringLiteral("Ungültiger Monat."));
    const QString feld = summenFeld(art);
    summe = aufCent(summe);
    // AusgabenGes follows the two cost totals as they stand after this write.
    int betroffen = 0;
    // The right-hand sides of an SQL UPDATE see the row as it was before. The new total is
    // therefore bound a second time in place of its own field: with 80 stored as FixeKostGes, 50
    // as SonstKostGes and 100 coming in for Fix, AusgabenGes becomes 100 + 50 = 150, not 130. For
    // Ein both cost fields are read from the row, so one value fewer is bound.
    if (!db.ausfuehren(QStringLiteral("UPDATE Summen SET %1 = ?, AusgabenGes = COALESCE(%2, 0) + COALESCE(%3, 0) "
                                      "WHERE Monat = ?")
                           .arg(feld, art == Art::Fix ? QStringLiteral("?") : QStringLiteral("FixeKostGes"),
                                art == Art::Sonst ? QStringLiteral("?") : QStringLiteral("SonstKostGes")),
                       art == Art::Ein ? QVariantList{summe.alsDouble(), monat}
                                       : QVariantList{summe.alsDouble(), summe.alsDouble(), monat},
                       &betroffen))
        return melde(fehler, schreibFehler(db));
    // No match is not an SQL error, so the count has to be checked. By now a repeated month has
    // been changed too; within monatSpeichern the missing commit covers that.
    if (betroffen != 1)
        return melde(fehler, QStringLiteral("In der Tabelle Summen fehlt die Zeile für %1. Die Summe wurde nicht "
                                            "gespeichert.")
                                 .arg(Monate::name(monat)));
    return true;
}

// The array summen is indexed by the numeric value of Art, so the three kinds must keep the values
// 0 to 2. Without a saldo the stored Saldo stays as it is.
bool Summen::monatSpeichern(Datenbank& db, const Monatsstand& stand, QString* fehler)
{
    Datenbank::Transaktion t(db);
    for (Art art : alleArten)
        if (!monatsSummeSpeichern(db, art, stand.monat, stand.summen[size_t(art)], fehler))
            return false;
    if (stand.saldo && !saldoSpeichern(db, stand.monat, *stand.saldo, fehler))
        return false;
    if (!t.commit())
        return melde(fehler, schreibFehler(db));
    return true;
}

bool Summen::jahrSummen(RecordSet& rs, QString* fehler)
{
    // An empty record set is a success and does not need an open database.
    if (rs.recordCount() == 0)
        return true;
    auto db = rs.datenbank();
    if (!db)
        return melde(fehler, QStringLiteral("Keine Datenbank geöffnet."));
    int monatsFelder[12];
    for (int m = 1; m <= 12; ++m)
        monatsFelder[m - 1] = rs.feldIndex(Jahresbuch::euroFeld(m));
    const int summenFeld = rs.feldIndex(QStringLiteral("SummeJahr"));
    const int durchschnittFeld = rs.feldIndex(QStringLiteral("Durchschnitt"));
    Datenbank::Transaktion t(*db);
    for (int z = 0; z < rs.recordCount(); ++z) {
        Geld summe;
        for (int f : monatsFelder)
            if (!summe.addieren(Geld::ausVariant(rs.wert(z, f))))
                return melde(fehler, QStringLiteral("Die Beträge des Kontos \"%1\" sind zusammen zu groß, um sie zu "
                                                    "rechnen. Die Jahressummen wurden nicht gespeichert.")
                                         .arg(rs.wert(z, rs.feldIndex(QStringLiteral("Kname"))).toString()));
        // The average is stored unrounded: a sum of 100 gives 8,3333… and not 8,33.
        const double durchschnitt = summe.alsDouble() / 12.0;
        // A row whose stored figures are already right is left alone; the file ends up the same.
        const QVariant alteSumme = rs.wert(z, summenFeld);
        const QVariant alterDurchschnitt = rs.wert(z, durchschnittFeld);
        // NULL has to be tested separately, because it reads as 0: a row without amounts would
        // otherwise count as right and keep its empty fields instead of getting 0.
        if (!alteSumme.isNull() && !alterDurchschnitt.isNull() && Geld::ausVariant(alteSumme) == summe &&
            alterDurchschnitt.toDouble() == durchschnitt)
            continue;
        if (!rs.schreibeFelder(
                z, {{QStringLiteral("SummeJahr"), summe.alsDouble()}, {QStringLiteral("Durchschnitt"), durchschnitt}}))
            return melde(
                fehler,
                QStringLiteral("Die Jahressummen konnten nicht gespeichert werden.\n%1").arg(rs.letzterFehler()));
    }
    if (!t.commit()) {
        // The rows in memory must not show what the file did not take. The commit's
        // failure is what gets reported; a failed re-read on top of it adds nothing.
        static_cast<void>(rs.requery());
        return melde(fehler, schreibFehler(*db));
    }
    rs.moveFirst();
    return true;
}

// Each average is cut to Geld before adding, so three rows of 8,3333… give 24,9999 and not 25.
Geld Summen::durchschnittSumme(const RecordSet& rs)
{
    Geld summe;
    const int feld = rs.feldIndex(QStringLiteral("Durchschnitt"));
    for (int z = 0; z < rs.recordCount(); ++z)
        summe += Geld::ausVariant(rs.wert(z, feld));
    return summe;
}

// A query that fails or a month without a row leaves zero in its place; no error is reported. If a
// month occurs twice, the row read last counts.
std::array<Geld, 12> Summen::salden(Datenbank& db)
{
    std::array<Geld, 12> s{};
    QSqlQuery q(db.verbindung());
    if (q.exec(QStringLiteral("SELECT Monat, Saldo FROM Summen")))
        while (q.next()) {
            const int m = q.value(0).toInt();
            // Keeps a stray month number from writing outside the array.
            if (m >= 1 && m <= 12)
                s[size_t(m - 1)] = Geld::ausVariant(q.value(1));
        }
    return s;
}

// Opens no transaction of its own, so monatSpeichern can call it inside its own. A month without a
// row is noticed by the count of changed rows.
bool Summen::saldoSpeichern(Datenbank& db, int monat, Geld saldo, QString* fehler)
{
    int betroffen = 0;
    saldo = aufCent(saldo);
    if (!db.ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = ? WHERE Monat = ?"), {saldo.alsDouble(), monat},
                       &betroffen))
        return melde(fehler, schreibFehler(db));
    if (betroffen != 1)
        return melde(fehler, QStringLiteral("In der Tabelle Summen fehlt die Zeile für %1.").arg(Monate::name(monat)));
    return true;
}

Summen::SaldoAnzeige Summen::saldoAnzeige(int monat, Geld saldo, bool erweitert, Geld laufend)
{
    SaldoAnzeige a;
    const QString name = Monate::name(monat);
    a.saldoText = saldo.text();
    a.statusText = QStringLiteral("Saldo für Monat ") + name + QStringLiteral(" = ") + a.saldoText;
    if (erweitert)
        a.statusText += QStringLiteral("      Saldo gesamt bis ") + name + QStringLiteral(" = ") + laufend.text();
    a.jahr2Text = QStringLiteral("Saldo Monat ") + name + QStringLiteral(" = ") + a.saldoText;
    // The colour follows the exact amount, not the formatted text; zero is blue.
    a.jahr2Farbe = saldo < Geld() ? QColor(255, 0, 0) : QColor(0, 0, 128);
    return a;
}

bool Summen::neuNummerieren(Datenbank& db, Art art, QString* fehler)
{
    const QString tabelle = Jahresbuch::kategorieTabelle(art);
    QSqlQuery q(db.verbindung());
    // Rows with the same lfdnr are ordered by rowid, so the result is definite: 2, 2, 7 becomes 1,
    // 2, 3. The updates address rows by rowid because lfdnr may repeat.
    if (!q.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY lfdnr, rowid").arg(tabelle)))
        return melde(fehler, QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(tabelle));
    QList<qint64> zeilen;
    // The order is read completely before the first update, since the updates change the very
    // field it is sorted by.
    while (q.next())
        zeilen << q.value(0).toLongLong();
    q.finish();
    Datenbank::Transaktion t(db);
    for (int i = 0; i < zeilen.size(); ++i)
        if (!db.ausfuehren(QStringLiteral("UPDATE %1 SET lfdnr = ? WHERE rowid = ?").arg(tabelle),
                           {i + 1, zeilen.at(i)}))
            return melde(fehler, schreibFehler(db));
    if (!t.commit())
        return melde(fehler, schreibFehler(db));
    return true;
}

} // namespace kassolo
