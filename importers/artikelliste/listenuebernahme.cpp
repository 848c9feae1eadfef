/*
 * Brings the articles and the option row of an older shopping list into the current one. artikel()
 * and optionen() describe the two tables to Tabellenuebertragung, and importieren() runs the
 * checks, takes the lock, opens the target and makes both transfers in one transaction. Every
 * outcome leaves through melde(), which pairs the result code with the text to show, and titel()
 * supplies the heading for that code.
 */
#include "artikelliste/listenuebernahme.h"

#include "artikel/artikeldatenbank.h"

#include "grundwerte/belegung.h"
#include "grundwerte/plattform.h"

#include <QFileInfo>

namespace importer {

namespace Listenuebernahme {

namespace A = warlino::Artikeldatenbank;
using Tabellenuebertragung::Liste;

namespace {
// Lets importieren() set the message and return the code in one statement; ziel may be null, and
// the text is then dropped.
Ergebnis melde(Ergebnis ergebnis, QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return ergebnis;
}
} // namespace

const Liste& artikel()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Liste l = {A::TabelleArtikel,
                            A::Nr,
                            {A::Nr, A::Stck, A::Einheit, A::Artikel, A::EinzPreis, A::GesPreis, A::Auswaehlen,
                             A::RegisterNr, QStringLiteral("RegisterName"), A::Frei},
                            {A::Auswaehlen},
                            {}};
    return l;
}

const Liste& optionen()
{
    static const Liste l = [] {
        // The key name stays empty here, unlike in artikel(), where Nr gives the order.
        Liste o{A::TabelleOptionen, QString(), {}, {A::Alphabetisch}, {}};
        for (int n = 1; n <= A::Tabs; ++n)
            o.felder << A::tabName(n);
        for (int n = 1; n <= A::Tabs; ++n)
            o.felder << A::tabSumme(n);
        o.felder << QStringLiteral("Frei1") << QStringLiteral("Frei2") << QStringLiteral("Frei3") << A::Alphabetisch;
        // Eleven pictures, as many as the old lists kept.
        for (int n = 1; n <= 11; ++n)
            o.bilder << A::icon(n);
        // The picture fields stand in both lists: felder names everything to be copied, bilder
        // marks which of it are pictures.
        o.felder << o.bilder;
        return o;
    }();
    return l;
}

QString zielPfad(const QString& datenOrdner) { return Plattform::mitSchraegstrich(datenOrdner) + A::DateiName; }

QString titel(Ergebnis ergebnis)
{
    // The three failures without a case of their own leave the switch and share FehlerTitel.
    switch (ergebnis) {
    case Ergebnis::Importiert: return QStringLiteral("Import Daten");
    case Ergebnis::ZielFehlt: return QStringLiteral("Daten importieren");
    case Ergebnis::KeineListe:
    case Ergebnis::ListeOffen:
    case Ergebnis::Fehler: break;
    }
    return FehlerTitel;
}

Ergebnis importieren(const QString& altPfad, const QString& datenOrdner, Zahlen* zahlen, QString* meldung)
{
    // The target is looked for before the old file is opened, so a missing list is reported
    // whatever file was chosen.
    const QString ziel = zielPfad(datenOrdner);
    if (!QFileInfo(ziel).isFile())
        return melde(Ergebnis::ZielFehlt, meldung,
                     QStringLiteral("Datei ") + ziel + QStringLiteral("  nicht gefunden"));
    QString grund;
    auto alt = AltDatenbank::oeffnen(altPfad, &grund);
    // An old file that did not open gives an empty table name, and the test for emptiness further
    // down then keeps alt from being used while it is null.
    const QString tabelle = alt ? alt->tabellenName(A::TabelleArtikel) : QString();
    // A Jet file the reader refuses is damaged or cut off, and its reason says so.
    if (!alt && Datenbank::istJetDatei(altPfad) && !grund.isEmpty())
        return melde(Ergebnis::KeineListe, meldung, grund);
    if (tabelle.isEmpty() || !alt->felder(tabelle).contains(A::Nr, Qt::CaseInsensitive))
        return melde(Ergebnis::KeineListe, meldung,
                     QStringLiteral("Die Datei %1 ist keine Datenbank der Version 8.5.").arg(altPfad));

    // Taken before the database and let go after it (see Belegung).
    const Belegung allein(ziel, Belegung::Art::Allein);
    if (!allein.ok())
        return melde(Ergebnis::ListeOffen, meldung,
                     QStringLiteral("Die Einkaufsliste ist noch geöffnet. Schließen Sie Warlino und versuchen Sie es "
                                    "erneut."));
    auto db = A::oeffnen(ziel, &grund);
    if (!db)
        return melde(Ergebnis::Fehler, meldung, grund);
    // The counts collect here and reach *zahlen only after the commit, so a failed run leaves the
    // caller's values alone.
    Zahlen z;
    {
        // The transaction has a block of its own because it refers to *db and must end before db
        // is reset. The conditions below run in order: options are copied only after the articles
        // succeeded, and commit() is reached only after both.
        Datenbank::Transaktion t(*db);
        // The option row: only the old list's first, into the list's one row.
        if (!Tabellenuebertragung::uebertragen(*alt, *db, artikel(), Tabellenuebertragung::Ueberzahl::Anhaengen, -1,
                                               &z.artikel, &grund) ||
            !Tabellenuebertragung::uebertragen(*alt, *db, optionen(), Tabellenuebertragung::Ueberzahl::Anhaengen, 1,
                                               &z.optionen, &grund) ||
            !t.commit()) {
            // A failed commit() fills no reason, so the database's last error stands in.
            if (grund.isEmpty())
                grund = db->letzterFehler();
            return melde(Ergebnis::Fehler, meldung,
                         QStringLiteral("Die Einkaufsliste wurde nicht verändert.\r\n") + grund);
        }
    }
    // Closes the list while allein still holds it; the early returns keep the same order, since
    // allein is declared before db and so destroyed after it.
    db.reset();
    if (zahlen)
        *zahlen = z;
    return melde(Ergebnis::Importiert, meldung, QStringLiteral("Daten wurden importiert"));
}

} // namespace Listenuebernahme

} // namespace importer
