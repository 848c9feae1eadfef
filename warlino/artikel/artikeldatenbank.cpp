/*
 * Supplies the column names of a list file and opens such a file in two passes. oeffnen() first
 * tests tables, header mark and columns on a read-only connection, drops it, and only then makes
 * the writable one. A file refused by these tests is therefore never opened for writing.
 */
#include "artikel/artikeldatenbank.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace warlino {

QString Artikeldatenbank::tabName(int n) { return QStringLiteral("TabName%1").arg(n); }
QString Artikeldatenbank::tabSumme(int n) { return QStringLiteral("TabSum%1").arg(n); }
QString Artikeldatenbank::icon(int n) { return QStringLiteral("Ico%1").arg(n); }

QStringList Artikeldatenbank::gridFelder(Edition edition)
{
    if (edition == Edition::Standard)
        return {Stck, Einheit, Artikel, EinzPreis, GesPreis, Auswaehlen};
    // Frei takes index 3 and moves the columns after it: EinzPreis is at 4 here but at 3 in the
    // Standard edition.
    return {Stck, Einheit, Artikel, Frei, EinzPreis, GesPreis, Auswaehlen};
}

QStringList Artikeldatenbank::einheiten()
{
    return {QStringLiteral("Stck"),  QStringLiteral("Kg"),        QStringLiteral("Gramm"),    QStringLiteral("Pfund"),
            QStringLiteral("Liter"), QStringLiteral("Flasche"),   QStringLiteral("Flaschen"), QStringLiteral("Dose"),
            QStringLiteral("Dosen"), QStringLiteral("Glas"),      QStringLiteral("Gläser"),   QStringLiteral("Packung"),
            QStringLiteral("Paar"),  QStringLiteral("100 gr"),    QStringLiteral("125 gr"),   QStringLiteral("250 gr"),
            QStringLiteral("Tafel"), QStringLiteral("Schachtel"), QStringLiteral("Kasten"),   QStringLiteral("Becher")};
}

namespace {
QString keineListe(const QString& pfad)
{
    return QStringLiteral("Die Datei \"%1\" ist keine Einkaufsliste dieses Programms und kann nicht geöffnet werden. "
                          "Die Datei wurde nicht verändert.")
        .arg(QFileInfo(pfad).fileName());
}

// The fields every part of the program reads or writes; a file without one of them is not
// a list this program can work on.
bool felderVollstaendig(const Datenbank& db)
{
    using namespace Artikeldatenbank;
    // Names are compared in lower case because SQLite ignores case in column names.
    auto hat = [&db](const QString& tabelle, const QStringList& noetig) {
        QStringList vorhanden = db.felder(tabelle);
        for (QString& f : vorhanden)
            f = f.toLower();
        for (const QString& f : noetig)
            if (!vorhanden.contains(f.toLower()))
                return false;
        return true;
    };
    // Optionen must have 27 columns: the sort switch, 9 names with 9 icons, and 8 sums, since tab
    // 9 has no sum.
    QStringList optionen{Alphabetisch};
    for (int n = 1; n <= Tabs; ++n)
        optionen << tabName(n) << icon(n);
    for (int n = ErstesRegister; n <= LetztesRegister; ++n)
        optionen << tabSumme(n);
    return hat(TabelleArtikel, {ID, Nr, RegisterNr, Artikel, Stck, Einheit, EinzPreis, GesPreis, Auswaehlen, Frei}) &&
           hat(TabelleOptionen, optionen);
}
} // namespace

std::shared_ptr<Datenbank> Artikeldatenbank::oeffnen(const QString& pfad, QString* meldung)
{
    const QStringList tabellen{TabelleArtikel, TabelleOptionen};
    QString text;
    Datenbank::Fehler fehler = Datenbank::Fehler::Keiner;
    {
        auto pruefung = Datenbank::oeffnen(pfad, tabellen, &text, &fehler, true, tabellen);
        if (!pruefung) {
            // Only missing tables get the "not a list" text; other failures keep the message that
            // came from opening the file.
            if (meldung)
                *meldung = fehler == Datenbank::Fehler::TabellenFehlen ? keineListe(pfad) : text;
            return nullptr;
        }
        // SQLite reports 0 for a file whose application_id was never set, so a file with the right
        // tables but without the mark is refused too.
        QSqlQuery q(pruefung->verbindung());
        const bool eigene =
            q.exec(QStringLiteral("PRAGMA application_id")) && q.next() && q.value(0).toInt() == AnwendungsKennung;
        // Ends the statement before the same connection is asked for its columns.
        q.finish();
        if (!eigene || !felderVollstaendig(*pruefung)) {
            if (meldung)
                *meldung = keineListe(pfad);
            return nullptr;
        }
    }
    // The tables were checked just now; the writable connection checks the small one only.
    auto db = Datenbank::oeffnen(pfad, tabellen, meldung, nullptr, false, {TabelleOptionen});
    // Success leaves an empty message, even if the caller passed in a string with older text.
    if (db && meldung)
        meldung->clear();
    return db;
}

} // namespace warlino
