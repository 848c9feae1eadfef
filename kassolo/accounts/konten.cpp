/*
 * Creates bank account files, each a SQLite database, edits their bookings and derives their
 * balances. A new account goes through anlegen, which copies a template, opens the copy with
 * oeffnen and fills it with ersteOeffnung before the file takes its final name. Edited amounts go
 * through betraegeSpeichern, which writes the booking and KontoStand in one transaction and only
 * then the balance file. summeAllerKonten adds up those balance files without opening a database.
 * No account state is kept here between calls: it lives in the Datenbank, the RecordSet and the
 * files the caller names.
 */
#include "accounts/konten.h"

#include "grundwerte/datum.h"
#include "buch/global.h"
#include "datenbank/dateikopie.h"
#include "datenbank/datenbank.h"
#include "datenbank/fehlertextdatenbank.h"
#include "dateien/satzdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>

namespace kassolo {

namespace {
// Pasted into the SQL of ersteOeffnung and kontoStandSpeichern, so both hit the same master-data
// row even if the table holds several. On an empty table min(rowid) is NULL and the UPDATE matches
// no row.
const QString kErsteStamm = QStringLiteral("(SELECT min(rowid) FROM StammDaten)");
const QString kUebernahme = QStringLiteral("Übernahme Kontostand");

// ISO text such as "2024-03-15" sorts as text in date order, which the ORDER BY Datum clauses
// need, and keeps the month at characters 6 and 7, where monatsQuelle cuts it out.
QString datumSpeichern(const QDate& d) { return d.toString(Qt::ISODate); }

} // namespace

namespace Konten {

// Takes the highest Nr plus one, so gaps left by deleted bookings are not filled: 0, 1 and 5 give
// 6. An empty table gives 1, and so does a query that fails.
qint64 naechsteNr(Datenbank& db)
{
    QSqlQuery q(db.verbindung());
    if (q.exec(QStringLiteral("SELECT coalesce(max(Nr), 0) + 1 FROM Buchungen")) && q.next())
        return q.value(0).toLongLong();
    return 1;
}

QString buchungenQuelle() { return QStringLiteral("select * from Buchungen  Order by Datum, Nr"); }
QString stammQuelle() { return QStringLiteral("select * from StammDaten"); }
QStringList pflichtTabellen() { return {QStringLiteral("StammDaten"), QStringLiteral("Buchungen")}; }

// The order must stay in step with the enum Spalte, whose values are the positions in this list.
QStringList spaltenFelder()
{
    return {QStringLiteral("Nr"),        QStringLiteral("Datum"),    QStringLiteral("Verwendungszweck"),
            QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben"), QStringLiteral("Saldo"),
            QStringLiteral("Erledigt"),  QStringLiteral("Anmerkung")};
}

// ---- folder and names ----

QString ordner(const QString& datenPfad) { return datenPfad + QStringLiteral("Bankkonten"); }

// Does not check the name itself; nameFehler has to accept it first, and both trim it the same
// way.
QString dateiName(const QString& name) { return QStringLiteral("Konto ") + name.trimmed() + QStringLiteral(".zkk"); }

// The checks run on the trimmed name, the form dateiName puts into the file name, so blanks or
// line breaks at the ends are no error while a tab in the middle is. The first problem found
// decides the message.
QString nameFehler(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Das Eigabefeld  [Konto - Name]  muß ausgefüllt sein!");
    static const QString verboten = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : n) {
        if (verboten.contains(c))
            return QStringLiteral("Der Konto-Name darf das Zeichen %1 nicht enthalten.").arg(c);
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Der Konto-Name darf keine Steuerzeichen (Tabulator, Zeilenumbruch) enthalten.");
    }
    if (n.contains(QStringLiteral("..")))
        return QStringLiteral("Der Konto-Name darf keine zwei Punkte hintereinander enthalten.");
    return QString();
}

// Expects the bare file name: with a folder in front the text would not begin with "Konto". The
// ending is not looked at.
bool istKontoDatei(const QString& dateiName)
{
    return dateiName.startsWith(QStringLiteral("Konto"), Qt::CaseSensitive);
}

QStringList kontoDateien(const QString& ordner)
{
    QStringList namen = QDir(ordner).entryList({QStringLiteral("*.zkk")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    // Names that differ only in letter case compare equal in the first step; the exact comparison
    // then decides, so the order does not depend on how the folder lists its files.
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

// Cuts four characters without looking at them, so the path must end in ".zkk" or another ending
// of that length: "Konto Giro.zkk" becomes "Konto Giro.txt".
QString saldoDatei(const QString& kontoPfad) { return kontoPfad.chopped(4) + QStringLiteral(".txt"); }

// ---- creation ----

int anlegen(const QString& vorlage, const QString& ziel, const Stammdaten& s, const QDate& heute, QString* fehler)
{
    // These three checks give the common failures their own numbers before anything is copied. The
    // target can still appear later, which is why einsetzen runs with NichtUeberschreiben and
    // EEXIST is mapped to 32001 as well.
    if (!QFileInfo(vorlage).isFile())
        return 53;
    if (QFileInfo::exists(ziel))
        return 32001;
    if (!QFileInfo(QFileInfo(ziel).absolutePath()).isDir())
        return 76;
    Dateikopie::NeueDatei neu(ziel);
    int nummer = neu.ausKopie(vorlage, Dateikopie::Rechte::Privat, fehler);
    if (nummer == 0) {
        // The first opening is done before the file takes its name: an account is never
        // found without its master data and opening balance.
        QString text;
        // The database handle lives inside this block and neu outside it, so on an early return
        // the file is closed before neu is destroyed.
        auto db = oeffnen(neu.pfad(), &text);
        if (!db || !ersteOeffnung(*db, s, heute, &text)) {
            // The message may name the temporary file, which means nothing to the user; its name
            // is swapped for that of the target.
            if (fehler)
                *fehler = text.replace(QFileInfo(neu.pfad()).fileName(), QFileInfo(ziel).fileName());
            return ErsteOeffnungFehlgeschlagen;
        }
        db.reset(); // closed before the file takes its name
        nummer = neu.einsetzen(Dateikopie::Modus::NichtUeberschreiben, fehler);
    }
    // Up to here nummer is a system error number from copying or renaming; callers and
    // kopierFehlerText work with the numbers returned below.
    switch (nummer) {
    case 0: return 0;
    case EEXIST: return 32001;
    case ENOENT:
    case ENOTDIR: return 76;
    case ENOSPC:
    case EDQUOT: return 61;
    case EIO: return 57;
    default: return 75;
    }
}

// Numbers without a case of their own, such as 53, 75 or ErsteOeffnungFehlgeschlagen, give the
// general sentence with no reason after it.
QString kopierFehlerText(const QString& ziel, int nummer)
{
    QString grund;
    switch (nummer) {
    case 71: grund = QStringLiteral(" Das Laufwerk ist nicht bereit!"); break;
    case 57: grund = QStringLiteral(" Interner Laufwerksfehler!"); break;
    case 61: grund = QStringLiteral(" Es ist kein freier Speicherplatz auf dem Ziellaufwerk verfügbar!"); break;
    case 76: grund = QStringLiteral(" Das Zielverzeichnis existiert nicht!"); break;
    case 32001: grund = QStringLiteral("Die Datei  ") + ziel + QStringLiteral("  existiert bereits!"); break;
    default: break;
    }
    return QStringLiteral("Die Datei ") + ziel + QStringLiteral(" konnte nicht erfolgreich ") +
           QStringLiteral("kopiert werden! ") + grund;
}

std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung, bool* nurLesen)
{
    bool lesend = false;
    // Only an existing file without write permission gets this treatment; a missing path goes
    // straight on to Datenbank::oeffnen, which reports it. lesend becomes true only when the
    // permission could not be changed.
    if (QFileInfo(pfad).isFile() && !QFileInfo(pfad).isWritable())
        lesend = !Global::SchreibschutzEntfernen(pfad);
    // Set before the opening is tried, so the caller gets a defined value even when nullptr is
    // returned.
    if (nurLesen)
        *nurLesen = lesend;
    // The bookings are checked by SQLite as they are read; a check of the whole file would
    // cost more than the opening itself on a long account.
    return Datenbank::oeffnen(pfad, pflichtTabellen(), meldung, nullptr, lesend, {QStringLiteral("StammDaten")});
}

// An empty field counts as an opening balance of 0 and is no error; other text must be readable by
// Geld::lesen.
bool standLesen(const QString& text, Geld* stand)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *stand = Geld();
        return true;
    }
    return Geld::lesen(t, stand);
}

bool ersteOeffnung(Datenbank& db, const Stammdaten& s, const QDate& heute, QString* fehler)
{
    auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    // Each return through scheitern leaves without commit, so the changes made so far are rolled
    // back together.
    Datenbank::Transaktion t(db);
    int betroffen = 0;
    if (!db.ausfuehren(
            QStringLiteral("UPDATE StammDaten SET Bank = ?, BLZ = ?, Inhaber = ?, KontNR = ?, KontoName = ?, "
                           "KontoStand = ? WHERE rowid = ") +
                kErsteStamm,
            {s.bank, s.blz, s.inhaber, s.kontNr, s.kontoName, QVariant::fromValue(s.stand)}, &betroffen))
        return scheitern(db.letzterFehler());
    // When the template has no master-data row, the UPDATE succeeds but touches 0 rows, and the
    // row is inserted instead.
    if (betroffen != 1 &&
        !db.ausfuehren(QStringLiteral("INSERT INTO StammDaten (Bank, BLZ, Inhaber, KontNR, KontoName, "
                                      "KontoStand) VALUES (?, ?, ?, ?, ?, ?)"),
                       {s.bank, s.blz, s.inhaber, s.kontNr, s.kontoName, QVariant::fromValue(s.stand)}))
        return scheitern(db.letzterFehler());
    // The sign of the opening balance picks the column and both amounts stay non-negative: 200
    // gives ein 200 and aus 0, -150 gives ein 0 and aus 150, and 0 leaves both at 0.
    const Geld ein = s.stand > Geld() ? s.stand : Geld();
    const Geld aus = s.stand < Geld() ? -s.stand : Geld();
    if (!db.ausfuehren(QStringLiteral("UPDATE Buchungen SET Nr = 1, Datum = ?, Verwendungszweck = ?, Einnahmen = ?, "
                                      "Ausgaben = ? WHERE rowid = (SELECT min(rowid) FROM Buchungen)"),
                       {datumSpeichern(heute), kUebernahme, QVariant::fromValue(ein), QVariant::fromValue(aus)},
                       &betroffen))
        return scheitern(db.letzterFehler());
    // A template without its empty booking still gets the opening booking: the opening
    // balance must not be lost.
    if (betroffen != 1 &&
        !db.ausfuehren(QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben, Saldo, "
                                      "Erledigt) VALUES (1, ?, ?, ?, ?, 0, 0)"),
                       {datumSpeichern(heute), kUebernahme, QVariant::fromValue(ein), QVariant::fromValue(aus)}))
        return scheitern(db.letzterFehler());
    if (!t.commit())
        return scheitern(db.letzterFehler());
    return true;
}

// ---- balance ----

Geld kontoStand(Datenbank& db, bool* ok)
{
    // Each amount is turned into whole ten-thousandths before it is added, so binary fractions
    // cannot pile up: 0.1 and 0.2 become 1000 and 2000, together 3000, which ausRoh takes as 0.3.
    // The inner coalesce counts a NULL amount as 0, the outer one covers a table without rows.
    QSqlQuery q(db.verbindung());
    const bool gelesen =
        q.exec(
            QStringLiteral("SELECT coalesce(sum(cast(round(coalesce(Einnahmen, 0) * 10000) AS INTEGER)), 0) - "
                           "coalesce(sum(cast(round(coalesce(Ausgaben, 0) * 10000) AS INTEGER)), 0) FROM Buchungen")) &&
        q.next();
    // A failed query also returns 0, so a caller that stores the result must look at ok to tell it
    // from a real balance of 0.
    if (ok)
        *ok = gelesen;
    return gelesen ? Geld::ausRoh(q.value(0).toLongLong()) : Geld();
}

// The record set keeps its column sums current through every edit: no walk over all rows.
Geld summe(const RecordSet& rs) { return rs.summe(QStringLiteral("Einnahmen")) - rs.summe(QStringLiteral("Ausgaben")); }

// Adds from the first row on every call, following the order of the record set and not Nr. A
// negative bisZeile gives 0, and one past the end gives the sum of all rows.
Geld laufenderSaldo(const RecordSet& rs, int bisZeile)
{
    const int ein = rs.feldIndex(QStringLiteral("Einnahmen"));
    const int aus = rs.feldIndex(QStringLiteral("Ausgaben"));
    Geld s;
    for (int z = 0; z <= bisZeile && z < rs.recordCount(); ++z)
        s += Geld::ausVariant(rs.wert(z, ein)) - Geld::ausVariant(rs.wert(z, aus));
    return s;
}

bool kontoStandSpeichern(Datenbank& db, Geld stand)
{
    return db.ausfuehren(QStringLiteral("UPDATE StammDaten SET KontoStand = ? WHERE rowid = ") + kErsteStamm,
                         {QVariant::fromValue(stand)});
}

QString standText(Geld stand) { return stand.text(); }

// Each step runs only if the one before succeeded, so fehler keeps the message of the first
// failure. gespeichert and saldoDatei are separate because the database can be committed while the
// balance file fails; the booking then stands and only the text file is behind.
BetragErgebnis betraegeSpeichern(RecordSet& buchungen, int zeile, const QList<QPair<QString, QVariant>>& betraege,
                                 bool alleGeladen, const QString& saldoPfad)
{
    BetragErgebnis e;
    const std::shared_ptr<Datenbank> db = buchungen.datenbank();
    if (!db) {
        e.fehler = QStringLiteral("Die Kontodatei ist nicht geöffnet.");
        return e;
    }
    {
        // The inner block ends the transaction before requery runs below; otherwise the rows would
        // be read while the failed changes were still pending.
        Datenbank::Transaktion t(*db);
        bool ok = buchungen.schreibeFelder(zeile, betraege);
        if (!ok)
            e.fehler = buchungen.letzterFehler();
        if (ok) {
            // Both ways see the new amounts before the commit: summe takes them from the rows in
            // memory, kontoStand reads them through the same database inside the open transaction.
            // With a filter on, summe would leave out the hidden bookings, so alleGeladen must be
            // false then.
            e.stand = alleGeladen ? summe(buchungen) : kontoStand(*db, &ok);
            if (!ok)
                e.fehler = QStringLiteral("Der Kontostand konnte nicht aus der Kontodatei gelesen werden.");
        }
        if (ok && !kontoStandSpeichern(*db, e.stand)) {
            ok = false;
            e.fehler = db->letzterFehler();
        }
        if (ok && !t.commit()) {
            ok = false;
            e.fehler = db->letzterFehler();
        }
        e.gespeichert = ok;
    }
    if (!e.gespeichert) {
        // The rolled-back amounts may already stand in the rows held in memory: read the
        // file's rows again, so that what is shown is what the file holds.
        if (!buchungen.requery())
            e.fehler += QStringLiteral("\r\n") + buchungen.letzterFehler();
        return e;
    }
    // An empty path counts as success, since no file was asked for.
    e.saldoDatei = saldoPfad.isEmpty() || saldoSchreiben(saldoPfad, e.stand);
    if (!e.saldoDatei)
        e.fehler = QStringLiteral("Die Saldodatei %1 konnte nicht geschrieben werden.").arg(saldoPfad);
    return e;
}

// The raw value counts ten-thousandths and is rounded here to whole cents, halves away from zero.
// For 1234.565 the raw value is 12345650: divided by 100 it gives 123456 with remainder 50, so 1
// is added and 12345700 is written as "1234.57". A negative balance has a negative remainder,
// hence the separate test for -50.
bool saldoSchreiben(const QString& saldoPfad, Geld stand)
{
    QString text = Geld::ausRoh((stand.roh() / 100 + (stand.roh() % 100 >= 50    ? 1
                                                      : stand.roh() % 100 <= -50 ? -1
                                                                                 : 0)) *
                                100)
                       .textOhneGruppen();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Written under a locked temporary of our own, which the next start clears when a kill
    // left it, however soon that start comes.
    Dateikopie::NeueDatei neu(saldoPfad);
    // The old balance file stays in place until the new one is completely written, as einsetzen is
    // reached only after schreiben returned 0.
    return neu.schreiben(SatzDatei::satzZeile({text}), Dateikopie::Rechte::Privat) == 0 &&
           neu.einsetzen(Dateikopie::Modus::Ersetzen) == 0;
}

// Returns false for a missing or empty file as well as for text that is no amount, so the caller
// can tell an unknown balance from 0.
bool saldoLesen(const QString& saldoPfad, Geld* stand)
{
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(saldoPfad, &ok);
    if (!ok || s.anzahl() == 0)
        return false;
    QString t = s.feld(0).text.trimmed();
    // Older files hold the German display text ("1.234,56"); ours the plain "1234.56".
    if (!t.contains(QLatin1Char(','))) {
        // Without a comma a point can only be the decimal sign, so "1.234" becomes "1,234" and is
        // not read as over a thousand. "1.234.567" fails the pattern and is refused instead of
        // guessed at.
        static const QRegularExpression punkt(QStringLiteral("^-?\\d+(\\.\\d{1,4})?$"));
        if (!punkt.match(t).hasMatch())
            return false;
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return Geld::lesen(t, stand);
}

// An existing balance file is taken as it stands, even for the open account; offenerStand is used
// only to create a missing one. A new balance must therefore have been written with saldoSchreiben
// before this sum can show it.
SummeAllerKonten summeAllerKonten(const QString& ordner, const QString& offeneDatei, Geld offenerStand)
{
    SummeAllerKonten e;
    for (const QString& name : kontoDateien(ordner)) {
        const QString saldo = saldoDatei(ordner + QLatin1Char('/') + name);
        // A balance file that cannot be made is not read either: the sum is then incomplete.
        if (!QFileInfo::exists(saldo) && !saldoSchreiben(saldo, name == offeneDatei ? offenerStand : Geld())) {
            e.vollstaendig = false;
            continue;
        }
        Geld g;
        if (saldoLesen(saldo, &g))
            e.betrag += g;
        else
            e.vollstaendig = false;
    }
    return e;
}

// ---- bookings ----

bool neueBuchung(RecordSet& rs, const QDate& heute, qint64 nr)
{
    return rs.addNew() && rs.setValue(QStringLiteral("Datum"), heute) && rs.setValue(QStringLiteral("Nr"), nr) &&
           rs.setValue(QStringLiteral("Einnahmen"), 0.0) && rs.setValue(QStringLiteral("Ausgaben"), 0.0) &&
           rs.setValue(QStringLiteral("Saldo"), 0.0) && rs.update();
}

bool buchungLoeschen(RecordSet& rs)
{
    // Without a current row there is nothing to delete, and the position is left alone.
    if (rs.recordCount() == 0 || rs.absolutePosition() < 0)
        return false;
    bool ok = false;
    // Counts the rows of the record set, not of the file: under a filter that shows a single
    // booking, that booking is emptied and kept. Its date and number stay.
    if (rs.recordCount() == 1) {
        ok = rs.edit() && rs.setValue(QStringLiteral("Verwendungszweck"), QString(QLatin1String(""))) &&
             rs.setValue(QStringLiteral("Einnahmen"), 0.0) && rs.setValue(QStringLiteral("Ausgaben"), 0.0) &&
             rs.update();
        // Ends the unfinished edit so that the record set does not stay in edit mode with
        // half-changed fields.
        if (!ok)
            rs.cancelUpdate();
    } else {
        ok = rs.deleteCurrent();
    }
    rs.moveLast();
    return ok;
}

// Reads all rows first and writes afterwards, because the UPDATE changes Nr, by which the query
// sorts. rowid settles ties between bookings with the same date and number, so the result is
// repeatable.
bool buchungenNummerieren(Datenbank& db)
{
    Datenbank::Transaktion t(db);
    QSqlQuery lesen(db.verbindung());
    lesen.setForwardOnly(true);
    if (!lesen.exec(QStringLiteral("SELECT rowid, Nr FROM Buchungen ORDER BY Datum, Nr, rowid")))
        return false;
    QList<QPair<qint64, qint64>> zeilen;
    // A missing number becomes -1, which equals no position, so such a booking is always given a
    // number below.
    while (lesen.next())
        zeilen.append({lesen.value(0).toLongLong(), lesen.value(1).isNull() ? -1 : lesen.value(1).toLongLong()});
    // Releases the finished SELECT before the updates and the commit on the same connection.
    lesen.finish();
    QSqlQuery schreiben(db.verbindung());
    if (!schreiben.prepare(QStringLiteral("UPDATE Buchungen SET Nr = ? WHERE rowid = ?")))
        return false;
    for (int i = 0; i < zeilen.size(); ++i) {
        // Rows that already have the right number are not written: with 0, 1, 3 only the last one
        // is changed, to 2.
        if (zeilen.at(i).second == i)
            continue;
        schreiben.addBindValue(qint64(i));
        schreiben.addBindValue(zeilen.at(i).first);
        if (!schreiben.exec())
            return false;
    }
    return t.commit();
}

// The fallback to 31 covers a month outside 1 to 12, for which no valid QDate can be formed.
int DayOfMonthCount(int monat, int jahr)
{
    const QDate d(jahr, monat, 1);
    return d.isValid() ? d.daysInMonth() : 31;
}

// The list has 31 entries for every month, so an entry's index is always its day minus 1. February
// 2023 gives 28 dates and three empty texts. Only the day gets a leading zero.
QStringList datumsListe(int monat, int jahr)
{
    QStringList liste;
    const int n = DayOfMonthCount(monat, jahr);
    for (int d = 1; d <= 31; ++d) {
        if (d > n)
            liste << QString();
        else
            liste << (d < 10 ? QStringLiteral("0") : QString()) +
                         QStringLiteral("%1.%2.%3").arg(d).arg(monat).arg(jahr);
    }
    return liste;
}

QChar dezimalZeichen(int landCode) { return landCode == 41 ? QLatin1Char('.') : QLatin1Char(','); }

// The minus sign and the grouping sign are refused as keys. QChar(8) is Backspace, which has to
// pass for corrections to work.
bool betragTasteErlaubt(QChar zeichen, int landCode)
{
    return zeichen.isDigit() || zeichen == dezimalZeichen(landCode) || zeichen == QChar(8);
}

bool betragLesen(const QString& text, int landCode, Geld* wert)
{
    // With "." as decimal sign, "." never groups digits.
    return Geld::lesen(text, landCode == 41 ? Geld::BuchungPunkt : Geld::Buchung, wert);
}

// A cell without a value is edited as empty text, not as "0". The text has no grouping signs, so
// the one comma is the decimal sign and can be swapped for country code 41, giving a form
// betragLesen reads with the same code.
QString betragEditText(const QVariant& wert, int landCode)
{
    if (wert.isNull() || !wert.isValid())
        return QString();
    QString t = Geld::ausVariant(wert).textOhneGruppen();
    if (landCode == 41)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

QString datumMeldung()
{
    return QStringLiteral(
        "Eingabe ungültiges Datum! \r\ngeben Sie ein gültiges Datum ein, oder wählen Sie ein Datum aus "
        "der Liste");
}

QString zahlenMeldung()
{
    return QStringLiteral(
        "Eingabe falsches Zahlenformat!\rBenutzen Sie bei der Zahleneingabe die Einstellungen, \rdie in "
        "der Systemsteuerung unter Währung und Zahlenformat angegenben sind.\rAchten Sie auf das "
        "richtige Dezimaltrennzeichen und das Symbol für Zifferngruppierung");
}

QString druckFusszeile(const QDate& heute, const QString& standText)
{
    return QStringLiteral("Ausdruck vom  ") + heute.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral("   Saldo  ") + standText;
}

QString auswahlFusszeile(Geld einnahmen, Geld ausgaben)
{
    return QStringLiteral("[Werte nur für ausgewählte Konten]   Einnahmen: ") + standText(einnahmen) +
           QStringLiteral("       Ausgaben: ") + standText(ausgaben) + QStringLiteral("        Saldo: ") +
           standText(einnahmen - ausgaben);
}

// ---- filters ----

QString monatsQuelle(int monat)
{
    // substr counts from 1, so on "2024-03-15" it yields "03", which the CAST turns into 3. A
    // booking whose Datum is NULL belongs to no month and is never shown by this filter.
    return QStringLiteral("select * from Buchungen WHERE CAST(substr(Datum, 6, 2) AS INTEGER) = %1  Order by Datum")
        .arg(monat);
}

// Looks only at the rows the record set holds, so a filter that is on limits the answer.
bool monatHatBuchungen(const RecordSet& rs, int monat)
{
    const int spalte = rs.feldIndex(QStringLiteral("Datum"));
    for (int z = 0; z < rs.recordCount(); ++z)
        if (Datum::gespeichert(rs.wert(z, spalte)).month() == monat)
            return true;
    return false;
}

bool zweckFilter(RecordSet& rs, const QString& text)
{
    // A literal, case-insensitive match (umlauts too) of the text, bound as a value.
    return rs.setRecordSource(
        QStringLiteral("select * from Buchungen WHERE enthaelt(Verwendungszweck, ?) Order by Datum"), {text});
}

// The set answers whether a purpose was seen, the list keeps the order. Empty and NULL purposes
// are left out.
QStringList verwendungsListe(const RecordSet& rs)
{
    const int spalte = rs.feldIndex(QStringLiteral("Verwendungszweck"));
    QStringList liste;
    QSet<QString> gesehen;
    for (int z = 0; z < rs.recordCount(); ++z) {
        const QString zweck = rs.wert(z, spalte).toString();
        if (zweck.isEmpty() || gesehen.contains(zweck))
            continue;
        gesehen.insert(zweck);
        liste << zweck;
    }
    return liste;
}

// ---- CSV import ----

QString LTrim(const QString& text, const QString& praefix)
{
    // Every text starts with an empty prefix and removing it shortens nothing, so the loop below
    // would never end.
    if (praefix.isEmpty())
        return text;
    QString rest = text;
    while (rest.startsWith(praefix))
        rest.remove(0, praefix.size());
    return rest;
}

namespace {
// True also for a line with no fields at all; blanks and tabs alone count as empty.
bool leer(const QStringList& zeile)
{
    for (const QString& f : zeile)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

// With a comment line "# Export", an empty line and then the column names, the result is 2. The
// index refers to the full list including skipped lines, as csvImportieren expects it.
int kopfZeile(const QList<QStringList>& zeilen)
{
    for (int i = 0; i < zeilen.size(); ++i) {
        if (leer(zeilen.at(i)))
            continue;
        if (!zeilen.at(i).value(0).contains(QLatin1Char('#')))
            return i;
    }
    return -1;
}

// The currency comes off before the sign, because banks may write "12,50- EUR": that leaves
// "12,50-", then "12,50" with negativ set, and the result is -12.50. On failure *betrag keeps its
// old value.
bool csvBetragLesen(const QString& text, Geld* betrag)
{
    QString t = text.trimmed();
    if (t.endsWith(QStringLiteral("EUR"), Qt::CaseInsensitive))
        t = t.chopped(3).trimmed();
    if (t.endsWith(QChar(0x20AC)))
        t = t.chopped(1).trimmed();
    bool negativ = false;
    if (t.endsWith(QLatin1Char('-'))) {
        negativ = true;
        t = t.chopped(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('+')))
        t = t.mid(1).trimmed();
    // A minus at both ends, as in "-12,50-", is contradictory and is refused; otherwise the two
    // signs would cancel out.
    if (negativ && t.startsWith(QLatin1Char('-')))
        return false;
    Geld g;
    if (t.isEmpty() || !Geld::lesen(t, &g))
        return false;
    *betrag = negativ ? -g : g;
    return true;
}

CsvErgebnis csvImportieren(Datenbank& db, const QList<QStringList>& zeilen, int kopf, const CsvZuordnung& z)
{
    CsvErgebnis e;
    if (kopf < 0) {
        e.fehler = QStringLiteral("Die Datei enthält keine Kopfzeile mit Spaltennamen.");
        return e;
    }
    Datenbank::Transaktion t(db);
    // Read once and then counted up here. Skipped lines use no number, so the imported bookings
    // are numbered without gaps.
    qint64 nr = naechsteNr(db);
    QSqlQuery q(db.verbindung());
    if (!q.prepare(QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben, Saldo, "
                                  "Erledigt, Anmerkung) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"))) {
        e.fehler = Fehlertext::datenbank(q.lastError());
        return e;
    }
    // A column that is not assigned, or a line too short to have it, gives an empty text instead
    // of an error.
    auto feld = [](const QStringList& zeile, int spalte) {
        return spalte >= 0 ? zeile.value(spalte).trimmed() : QString();
    };
    int importiert = 0;
    int fehlerhaft = 0;
    for (int i = kopf + 1; i < zeilen.size(); ++i) {
        const QStringList& zeile = zeilen.at(i);
        if (leer(zeile))
            continue;
        // Stays a NULL text when no date column is assigned; the booking is then imported without
        // a date.
        QVariant datum{QMetaType(QMetaType::QString)};
        if (z.datum >= 0) {
            const std::optional<QDate> d = Datum::lesen(feld(zeile, z.datum), Datum::Bankdatei);
            if (!d) {
                ++fehlerhaft;
                continue;
            }
            datum = datumSpeichern(*d);
        }
        Geld betrag;
        // An unassigned or empty amount is no error: betrag stays 0 and the line is imported. Only
        // text that is present but unreadable makes the line count as faulty.
        if (z.betrag >= 0 && !feld(zeile, z.betrag).isEmpty() && !csvBetragLesen(feld(zeile, z.betrag), &betrag)) {
            ++fehlerhaft;
            continue;
        }
        const Geld ein = betrag >= Geld() ? betrag : Geld();
        const Geld aus = betrag < Geld() ? -betrag : Geld();
        // The values are bound by position, so these six calls must follow the question marks of
        // the INSERT; Saldo and Erledigt are fixed at 0 in the SQL.
        q.addBindValue(nr++);
        q.addBindValue(datum);
        q.addBindValue(feld(zeile, z.zweck));
        q.addBindValue(ein.alsDouble());
        q.addBindValue(aus.alsDouble());
        q.addBindValue(feld(zeile, z.anmerkung));
        if (!q.exec()) {
            e.fehler = Fehlertext::datenbank(q.lastError());
            return e; // rolled back: nothing of the file is imported
        }
        ++importiert;
    }
    if (!t.commit()) {
        e.fehler = db.letzterFehler();
        return e;
    }
    // The counts are handed over only after the commit, so a failed import reports 0 bookings and
    // not the number tried.
    e.ok = true;
    e.importiert = importiert;
    e.fehlerhaft = fehlerhaft;
    return e;
}

QString csvBericht(const CsvErgebnis& e)
{
    return QStringLiteral("%1 Buchungen importiert, %2 Zeilen mit Fehlern").arg(e.importiert).arg(e.fehlerhaft);
}

} // namespace Konten

} // namespace kassolo
