/*
 * Makes, renames and deletes book files, and hands back a status or a German message for the
 * outcome. Creating works on a temporary copy: anlegen picks the template or an existing book as
 * its source, opens the copy as a database, empties or fills tables in it through the two
 * transaction helpers, closes it and then moves it to the target name. Renaming and deleting work
 * on the file itself through Dateikopie. The year and name helpers at the top only build and split
 * text and touch no file.
 */
#include "buch/buchdateien.h"

#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/dateikopie.h"
#include "grundwerte/fehlertext.h"
#include "datenbank/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace kassolo {

namespace {
constexpr int FehlerDateiFehlt = 53;
constexpr int FehlerDateiVorhanden = 58;
constexpr int FehlerZugriff = 75;

Buchdateien::Ergebnis fehler(Buchdateien::Ergebnis::Status status, int nummer, const QString& text)
{
    Buchdateien::Ergebnis e;
    e.status = status;
    e.nummer = nummer;
    e.beschreibung = text;
    return e;
}

QString name(const QString& pfad) { return QFileInfo(pfad).fileName(); }

// Runs the 3 x 12 = 36 deletes inside one transaction. A failed delete returns before the commit
// and names the table in the message, so the caller can give up the whole book.
bool einzelnachweiseLeeren(Datenbank& db, QString* text)
{
    Datenbank::Transaktion t(db);
    if (!t.aktiv()) {
        *text = db.letzterFehler();
        return false;
    }
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        for (int monat = 1; monat <= 12; ++monat) {
            const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
            // SQL cannot bind a table name as a parameter, so it is joined into the text. It comes
            // from einzelTabelle, which builds it from the category and the month alone.
            if (!db.ausfuehren(QStringLiteral("delete from ") + tabelle)) {
                *text = tabelle + QStringLiteral(": ") + db.letzterFehler();
                return false;
            }
        }
    }
    if (!t.commit()) {
        *text = db.letzterFehler();
        return false;
    }
    return true;
}

// Copies the names of the chosen categories and the display options from alt to neu. All writes to
// neu share one transaction, and the commit comes after the options, so a failure anywhere leaves
// the function before anything is committed.
bool namenUebernehmen(Datenbank& neu, const std::shared_ptr<Datenbank>& alt, const Buchdateien::Auftrag& a,
                      QString* text)
{
    Datenbank::Transaktion t(neu);
    if (!t.aktiv()) {
        *text = neu.letzterFehler();
        return false;
    }
    const struct {
        bool gewaehlt;
        QString tabelle;
    } tabellen[] = {{a.einnahmen, Jahresbuch::Einnahmen},
                    {a.fixeKosten, Jahresbuch::FixeKosten},
                    {a.sonstigeKosten, Jahresbuch::SonstigeKosten}};
    for (const auto& k : tabellen) {
        if (!k.gewaehlt)
            continue;
        RecordSet quelle(alt);
        if (!quelle.setRecordSource(QStringLiteral("select * from ") + k.tabelle)) {
            *text = quelle.letzterFehler();
            return false;
        }
        // The new rows take only name and position; every other field gets the template's
        // default and nr is numbered by the new book itself.
        const QString sql = QStringLiteral("insert into %1 (Kname, lfdnr) values (?, ?)").arg(k.tabelle);
        // The select asks for no order. The position survives because lfdnr is copied with the
        // name, not because of the order in which the rows arrive.
        for (quelle.moveFirst(); !quelle.eof(); quelle.moveNext()) {
            // The name is bound as a value, so an apostrophe in it cannot break the statement.
            if (!neu.ausfuehren(sql, {quelle.value(QStringLiteral("Kname")), quelle.value(QStringLiteral("lfdnr"))})) {
                *text = neu.letzterFehler();
                return false;
            }
        }
    }
    // The options are taken over whichever categories were chosen, even when none was.
    RecordSet optionen(alt);
    if (!optionen.setRecordSource(QStringLiteral("select * from ") + Jahresbuch::Optionen)) {
        *text = optionen.letzterFehler();
        return false;
    }
    optionen.moveFirst();
    // A book without its options row keeps the template's options.
    if (!optionen.eof()) {
        const QVariantList werte = {optionen.value(QStringLiteral("fName")), optionen.flag(QStringLiteral("fBold")),
                                    optionen.value(QStringLiteral("fSize")), optionen.flag(QStringLiteral("Musik"))};
        if (!neu.ausfuehren(QStringLiteral("update Optionen set fName = ?, fBold = ?, fSize = ?, Musik = ?"), werte)) {
            *text = neu.letzterFehler();
            return false;
        }
    }
    if (!t.commit()) {
        *text = neu.letzterFehler();
        return false;
    }
    return true;
}
} // namespace

bool Buchdateien::zeichenErlaubt(QChar c) { return !verboteneZeichen.contains(c); }

bool Buchdateien::nameGueltig(const QString& name)
{
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // up two of the 25.
    if (name.isEmpty() || name.size() > 25)
        return false;
    for (const QChar c : name)
        if (!zeichenErlaubt(c))
            return false;
    return true;
}

int Buchdateien::jahrWert(const QString& text)
{
    // At most four digits means at most 9999, so the conversion at the end cannot overflow.
    if (text.isEmpty() || text.size() > 4)
        return 0;
    // Comparing with the plain digits refuses signs, blanks and the digits of other scripts.
    // "-200" gives 0, and so does "0000", which a caller cannot tell apart from text that is no
    // number.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return text.toInt();
}

bool Buchdateien::jahrGueltig(const QString& text)
{
    const int j = jahrWert(text);
    // Text that is no number arrives here as 0 and fails the lower bound, so it needs no test of
    // its own.
    return j >= 1000 && j <= 3000;
}

QString Buchdateien::neuerBuchname(const QString& jahr, const QString& name, bool mitName)
{
    // "2025" and "Haus" give "2025 Haus Kassolo.zkh" with mitName, and "2025 Kassolo.zkh" without
    // it, where the name is ignored.
    const QString stamm = mitName ? jahr + QLatin1Char(' ') + name : jahr;
    return stamm + QStringLiteral(" Kassolo") + Jahresbuch::Erweiterung;
}

QString Buchdateien::umbenannterName(const QString& jahr, const QString& name)
{
    return jahr + QLatin1Char(' ') + name + Jahresbuch::Erweiterung;
}

Buchdateien::NamensTeile Buchdateien::teilen(const QString& dateiname)
{
    NamensTeile t;
    t.jahr = dateiname.left(4);
    // Nine is four for the year, one for the blank and four for the extension. "2025 Haus.zkh" has
    // 13 characters, so 13 - 9 = 4 are taken from index 5, giving "Haus"; "2025 .zkh" gives an
    // empty name with hatName true. The split goes by position alone and does not look at the
    // separator or the extension.
    if (dateiname.size() >= 9) {
        t.name = dateiname.mid(5, dateiname.size() - 9);
        t.hatName = true;
    }
    return t;
}

int Buchdateien::verwaisteEntfernen(const QString& ordner)
{
    return Dateikopie::verwaisteEntfernen(ordner, {QStringLiteral("*.txt")});
}

Buchdateien::Ergebnis Buchdateien::anlegen(const Auftrag& a)
{
    const bool zielDa = QFileInfo::exists(a.ziel);
    const bool mitQuelle = a.art != Uebernahme::Leer;
    // Tested before the question of replacing, so that an agreed replacement can never cover the
    // very book the data is taken from. Leer has no source and skips the test.
    if (zielDa && mitQuelle && Plattform::gleicheDatei(a.quelle, a.ziel))
        return fehler(Ergebnis::QuelleIstZiel, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));
    // Refusing here saves the copying and the database work; the final step tests again.
    if (zielDa && !a.ersetzen)
        return fehler(Ergebnis::ZielVorhanden, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));

    // The whole file comes from the chosen book when everything but the itemized entries
    // is taken over, else from the template.
    const QString kopierquelle = a.art == Uebernahme::OhneEinzelnachweise ? a.quelle : a.vorlage;
    if (!QFileInfo(kopierquelle).isFile())
        return fehler(Ergebnis::KopieFehlt, FehlerDateiFehlt,
                      QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                          .arg(kopierquelle, QStringLiteral("Datei nicht gefunden")));

    verwaisteEntfernen(QFileInfo(a.ziel).absolutePath());
    // The error returns below clear nothing away themselves. The temporary belongs to neu, which
    // has to live until the book is in place.
    Dateikopie::NeueDatei neu(a.ziel);
    QString grund;
    if (neu.fehler())
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1 (%2)").arg(a.ziel, neu.grund()));
    if (neu.ausKopie(kopierquelle, Dateikopie::Rechte::Privat, &grund) != 0)
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Kopieren von %1: %2").arg(kopierquelle, grund));
    const QString tempPfad = neu.pfad();

    {
        QString text;
        auto buch = Jahresbuch::oeffnen(tempPfad, &text);
        // The message names the temporary file, which the user has never seen, so its name is
        // exchanged for that of the file it was copied from.
        if (!buch)
            return fehler(Ergebnis::Fehler, FehlerZugriff, text.replace(name(tempPfad), name(kopierquelle)));
        // Leer enters neither branch: the copy of the template is opened, which checks it, and
        // closed unchanged.
        if (a.art == Uebernahme::OhneEinzelnachweise) {
            if (!einzelnachweiseLeeren(*buch, &text))
                return fehler(Ergebnis::Fehler, FehlerZugriff,
                              QStringLiteral("Die Einzelnachweise konnten nicht gelöscht werden: %1").arg(text));
        } else if (a.art == Uebernahme::NurNamen) {
            // The old book is opened read-only and without the check of its amounts, since only
            // names, positions and options are taken from it.
            auto alt = Datenbank::oeffnen(a.quelle, Jahresbuch::pflichtTabellen(), &text, nullptr, true);
            if (!alt)
                return fehler(Ergebnis::Fehler, FehlerZugriff, text);
            if (!namenUebernehmen(*buch, alt, a, &text))
                return fehler(Ergebnis::Fehler, FehlerZugriff,
                              QStringLiteral("Die Kontonamen konnten nicht übernommen werden: %1").arg(text));
        }
    } // both books are closed before the new one takes its name

    // The target may have appeared while the book was being made. Without agreement the move
    // itself must therefore refuse to overwrite, which arrives as EEXIST and is reported like the
    // early test.
    const int nummer =
        neu.einsetzen(a.ersetzen ? Dateikopie::Modus::Ersetzen : Dateikopie::Modus::NichtUeberschreiben, &grund);
    if (nummer == EEXIST)
        return fehler(Ergebnis::ZielVorhanden, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));
    if (nummer != 0)
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1 (%2)").arg(a.ziel, grund));
    Ergebnis e;
    e.status = Ergebnis::Angelegt;
    return e;
}

Buchdateien::DateiErgebnis Buchdateien::umbenennen(const QString& quelle, const QString& ziel, bool ersetzen)
{
    DateiErgebnis e;
    auto scheitern = [&](const QString& grund) {
        // Both names go in with one call of arg, so a "%2" inside the first file name is not taken
        // for a placeholder.
        e.meldung =
            QStringLiteral("Die Datei  %1  konnte nicht in  %2  umbenannt werden.").arg(name(quelle), name(ziel));
        if (!grund.isEmpty())
            e.meldung += QStringLiteral("\r") + grund;
        return e;
    };
    if (!QFileInfo(quelle).isFile())
        return scheitern(QStringLiteral("Die Datei wurde nicht gefunden."));
    Global::SchreibschutzEntfernen(quelle);
    // An identical path counts as success without a rename. The read-only state has already been
    // cleared by then.
    if (quelle == ziel) {
        e.ok = true;
        return e;
    }
    // The system's reason, or ours where a book still needs a killed change rolled back.
    QString grund;
    // Replaces whatever stands at nach, so the test for an existing target has to come before the
    // last use below. On failure it leaves the reason in grund for scheitern.
    auto setzen = [&grund](const QString& von, const QString& nach) {
        QString text;
        const int nummer = Dateikopie::umbenennen(von, nach, Dateikopie::Modus::Ersetzen, &text);
        if (nummer != 0)
            grund = nummer == EBUSY ? text : Fehlertext::system(nummer);
        return nummer == 0;
    };
    // Has to come before the test for an existing target: when "2025 haus.zkh" becomes "2025
    // Haus.zkh" on such a file system, the target seems to exist already and would be refused.
    if (Plattform::gleicheDatei(quelle, ziel)) {
        // Only the case of the name changes, on a file system that does not tell the
        // cases apart: by way of a temporary name, so the book never meets itself.
        const QString zwischen = ziel + QStringLiteral(".umbenennen");
        if (!setzen(quelle, zwischen))
            return scheitern(grund);
        if (!setzen(zwischen, ziel)) {
            // Puts the book back under its old name. The call goes past setzen so that grund keeps
            // the reason why the second step failed.
            Dateikopie::umbenennen(zwischen, quelle, Dateikopie::Modus::Ersetzen);
            return scheitern(grund);
        }
        e.ok = true;
        return e;
    }
    if (QFileInfo::exists(ziel) && !ersetzen)
        return scheitern(QStringLiteral("Die Datei existiert bereits."));
    if (!setzen(quelle, ziel))
        return scheitern(grund);
    e.ok = true;
    return e;
}

Buchdateien::DateiErgebnis Buchdateien::loeschen(const QString& pfad)
{
    DateiErgebnis e;
    QString grund;
    // A book that is already gone is reported as a failure, not as done; a folder of that name
    // ends here too.
    if (!QFileInfo(pfad).isFile()) {
        e.meldung = QStringLiteral("Die Datei  %1  konnte nicht gelöscht werden.\r%2")
                        .arg(pfad, QStringLiteral("Die Datei wurde nicht gefunden."));
        return e;
    }
    // Zero means deleted; another number is turned into the text of the message.
    if (const int nummer = Dateikopie::loeschen(pfad, &grund)) {
        e.meldung =
            QStringLiteral("Die Datei  %1  konnte nicht gelöscht werden.\r%2").arg(pfad, Fehlertext::system(nummer));
        return e;
    }
    e.ok = true;
    return e;
}

} // namespace kassolo
