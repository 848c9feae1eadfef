/*
 * Makes a new consumption database out of a template and an old file, and settles beforehand what
 * it may be called. quelleOeffnen recognises the old file, freierName and antwortPruefen find a
 * name, importieren copies, and abschlussMeldung words the result. listen() serves twice: it
 * decides which file is accepted and what is carried over. importieren fills and checks a copy of
 * the template first and puts it into the data folder together with the side files only as its
 * last step.
 */
#include "verbrauchsdaten/verbrauchsuebernahme.h"

#include "jahr/verbrauchsdatenbank.h"

#include "datenbank/dateikopie.h"
#include "grundwerte/plattform.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace importer {

namespace Verbrauchsuebernahme {

namespace {

namespace V = verbrauch::Verbrauchsdatenbank;
using Tabellenuebertragung::Liste;

// The result is false whatever is passed, which suits a return statement; quelleOeffnen ignores it
// and calls this only to set the text.
bool melde(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return false;
}

// The bytes are taken as Latin-1, so the names in the lists must stay plain ASCII; an umlaut from
// a UTF-8 source would become two wrong characters.
QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList n;
    for (const char* s : liste)
        n << QLatin1String(s);
    return n;
}

} // namespace

// Built at the first call and shared afterwards. Where lfdnr orders the rows it is not among the
// copied fields, so the target keeps its own numbers. ZStaende has no sort field: its old rows
// come in the file's order and meet the target's rows in the order of rowid.
const QList<Liste>& listen()
{
    // The names as the old program wrote them; the new database's spelling may differ in
    // case (GrundgebS, MwStStrom, AbschlagZahlingS), and the fields it lacks are left out.
    static const QList<Liste> l = {
        {V::Strom,
         QStringLiteral("lfdnr"),
         namen({"Monat", "ZTagStrom", "ZNachtStrom", "VTagStrom", "VNachtStrom", "JeEinheitTagStrom", "PTagStrom",
                "JeEinheitNachtStrom", "PNachtStrom", "PGesammt", "AbschlagZahling", "AbschlagZahlingS", "Anmerkungen",
                "FreiS"}),
         {},
         {}},
        {V::Gas,
         QStringLiteral("lfdnr"),
         namen({"Monat", "ZGas", "VGas", "JeEinheitGas", "PGas", "PGesammt", "AbschlagZahlingG", "AnmerkungenG",
                "FreiG"}),
         {},
         {}},
        {V::Wasser,
         QStringLiteral("lfdnr"),
         namen({"Monat", "ZWasser", "ZAbwasser", "VWasser", "VAbwasser", "JeEinheitWasser", "JeEinheitAbwasser",
                "PWasser", "PAbWasser", "PGesammtW", "AbschlagZahlingW", "AnmerkungenW", "FreiW"}),
         {},
         {}},
        {V::ZStaende,
         QString(),
         namen({"AnfStandTagS", "AnfStandNachtS", "AnfStandGas", "AnfStandWasser", "AnfStandAbwasser", "AnfStandww",
                "AnfStandhz",   "GasKubikmtr",    "Faktor",      "GrundgebS",      "GrundgebW",        "GrundgebAbW",
                "GrundgebG",    "Grundgebww",     "Grundgebhz",  "MwStStrom",      "MwStWasser",       "MwStAbwasser",
                "MwStGas",      "MwStww",         "MwSthz",      "FreiZ1",         "FreiZ2",           "FreiZ3",
                "FreiZ4",       "Freiww",         "Freihz",      "VWasser",        "VAbwasser",        "VTagStrom",
                "VNachtStrom",  "VGas",           "Heizung",     "Wwasser"}),
         {},
         {}},
        {V::VerbrMonat,
         QStringLiteral("lfdnr"),
         namen({"Monat", "VWasser", "VAbwasser", "VTagStrom", "VNachtStrom", "VGas", "Heizung", "Wwasser"}),
         {},
         {}},
    };
    return l;
}

std::unique_ptr<AltDatenbank> quelleOeffnen(const QString& pfad, QString* meldung)
{
    QString grund;
    auto db = AltDatenbank::oeffnen(pfad, &grund);
    // One table of the list is enough to accept the file, because importieren does not fail on
    // missing tables but notes them for the closing message. A file that opens but has none of
    // them gets the general text below, not the reader's reason.
    if (db)
        for (const Liste& l : listen())
            if (!db->tabellenName(l.tabelle).isEmpty())
                return db;
    // A Jet file the reader refuses is damaged or cut off, and its reason says so.
    melde(meldung, !db && Datenbank::istJetDatei(pfad) && !grund.isEmpty()
                       ? grund
                       : QStringLiteral("Die Datei %1 ist keine Datenbank der Version 8.5.").arg(pfad));
    return nullptr;
}

QString altName(const QString& altPfad)
{
    QString ordner, name, erweiterung;
    Plattform::fileSplit(altPfad, ordner, name, erweiterung);
    return name;
}

// An empty result means that the old name cannot be kept, either because the data folder already
// has a database of that name or because the path yields no name.
QString freierName(const QString& datenOrdner, const QString& altPfad)
{
    const QString name = altName(altPfad);
    if (name.isEmpty() || QFileInfo::exists(Plattform::mitSchraegstrich(datenOrdner) + name + V::Erweiterung))
        return QString();
    return name;
}

QString namensFrage(const QString& altPfad)
{
    return QStringLiteral("Eine Datei mit dem Namen ") + QFileInfo(altPfad).fileName() +
           QStringLiteral(
               " ist bereits vohanden!\r\nGeben Sie bitte einen anderen Namen für die importierte Datei ein.");
}

QString vorhandenMeldung(const QString& name)
{
    return QStringLiteral("Datei  ") + name + QStringLiteral("  ist schon vorhanden!");
}

// *name is set only for Gueltig and *meldung only for Vorhanden; Abbruch and Ungueltig leave both
// as they were.
Antwort antwortPruefen(const QString& antwort, const QString& datenOrdner, QString* name, QString* meldung)
{
    if (antwort.isEmpty())
        return Antwort::Abbruch;
    // "2009" becomes "Riduruzid 2009", while an answer that already begins with the word, in this
    // very case, stays as typed. The limit of 255 below counts encoded bytes with the extension,
    // not characters: in UTF-8 an umlaut takes two.
    const QString n = antwort.startsWith(QLatin1String("Riduruzid")) ? antwort : QStringLiteral("Riduruzid ") + antwort;
    // One name in the data folder: no folder part, nothing the file system refuses.
    if (n.contains(QLatin1Char('/')) || QFile::encodeName(n + V::Erweiterung).size() > 255)
        return Antwort::Ungueltig;
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control)
            return Antwort::Ungueltig;
    // This answers for the moment of the question only; importieren looks again just before the
    // files are put in place.
    if (QFileInfo::exists(Plattform::mitSchraegstrich(datenOrdner) + n + V::Erweiterung)) {
        melde(meldung, vorhandenMeldung(n));
        return Antwort::Vorhanden;
    }
    *name = n;
    return Antwort::Gueltig;
}

// Each pair holds the full path of an old side file and the bare name of its copy. Entry i of one
// list is matched with entry i of the other, so V::nebenDateien must give the same number and
// order for any name. Side files that do not exist are skipped.
QList<QPair<QString, QString>> nebenDateien(const QString& altPfad, const QString& neuName)
{
    const QString ordner = QFileInfo(altPfad).absolutePath() + QLatin1Char('/');
    const QStringList alt = V::nebenDateien(altName(altPfad) + V::Erweiterung);
    const QStringList neu = V::nebenDateien(neuName + V::Erweiterung);
    QList<QPair<QString, QString>> paare;
    for (int i = 0; i < alt.size(); ++i)
        if (QFileInfo(ordner + alt.at(i)).isFile())
            paare << qMakePair(ordner + alt.at(i), neu.at(i));
    return paare;
}

// neuName comes without folder and extension, as freierName and antwortPruefen deliver it.
// *ergebnis is written only on success and must not be null, whereas meldung may be.
bool importieren(const AltDatenbank& alt, const QString& vorlage, const QString& datenOrdner, const QString& neuName,
                 Ergebnis* ergebnis, QString* meldung)
{
    const QString ordner = Plattform::mitSchraegstrich(datenOrdner);
    const QString ziel = ordner + neuName + V::Erweiterung;
    Ergebnis e;
    QString grund;
    Dateikopie::NeueDatei neu(ziel);
    if (neu.fehler())
        return melde(meldung, neu.grund());
    if (neu.ausKopie(vorlage, Dateikopie::Rechte::Privat, &grund) != 0)
        return melde(
            meldung,
            QStringLiteral("Die Vorlage %1 konnte nicht kopiert werden: %2").arg(QFileInfo(vorlage).fileName(), grund));
    {
        auto db = Datenbank::oeffnen(neu.pfad(), V::pflichtTabellen(), &grund);
        if (!db)
            return melde(
                meldung,
                QStringLiteral("Die Vorlage %1 ist nicht zu gebrauchen: %2").arg(QFileInfo(vorlage).fileName(), grund));
        // Declared after db and therefore destroyed before it: a return out of the loop ends the
        // uncommitted transaction while the database is still open.
        Datenbank::Transaktion t(*db);
        for (const Liste& l : listen()) {
            Tabellenuebertragung::Ergebnis teil;
            // The consumption program opens only a database of twelve month rows and one
            // settings row, so surplus old rows are left out.
            if (!Tabellenuebertragung::uebertragen(alt, *db, l, Tabellenuebertragung::Ueberzahl::Weglassen, -1, &teil,
                                                   &grund))
                return melde(meldung, grund);
            // The three notes are made only for tables where something was left behind, so a
            // complete transfer leaves them empty and the closing message at its first line.
            if (teil.fehlt)
                e.fehlendeTabellen << l.tabelle;
            if (!teil.fehlendeFelder.isEmpty())
                e.fehlendeFelder.insert(l.tabelle, teil.fehlendeFelder);
            if (teil.weggelassen > 0)
                e.weggelassen.insert(l.tabelle, teil.weggelassen);
        }
        if (!t.commit())
            return melde(
                meldung,
                QStringLiteral("Die neue Datenbank konnte nicht geschrieben werden: %1").arg(db->letzterFehler()));
    } // closed before it takes its name
    // Checked after the commit and before anything is copied, so a database that V::pruefen
    // refuses does not reach its final name.
    if (V::pruefen(neu.pfad(), &grund) != V::Pruefung::Ok)
        return melde(meldung, grund);

    // The database and its side files take their names at one stroke: killed at any
    // moment, the year is not there at all or there whole, and the import can be repeated.
    const auto neben = nebenDateien(alt.pfad(), neuName);
    Dateikopie::Satz satz(ordner);
    // n keeps the first error number, 0 meaning none. Each later step runs only while it is 0, so
    // grund still belongs to the step that failed.
    int n = satz.kopieren(neu.pfad(), neuName + V::Erweiterung, &grund);
    for (auto p = neben.cbegin(); n == 0 && p != neben.cend(); ++p)
        n = satz.kopieren(p->first, p->second, &grund);
    if (n == 0 && QFileInfo::exists(ziel))
        return melde(meldung, vorhandenMeldung(neuName)); // taken meanwhile: never replaced
    if (n == 0)
        n = satz.einsetzen(&grund);
    if (n != 0)
        return melde(meldung, grund);
    e.pfad = ziel;
    // Every pair has been copied by now, since one failure would have ended the import above; the
    // size is thus the number of side files carried over.
    e.nebenDateien = int(neben.size());
    *ergebnis = e;
    return true;
}

QString abschlussMeldung(const Ergebnis& ergebnis)
{
    QString text = QStringLiteral("Daten wurden importiert");
    // What the old file did not have keeps the template's values: the user should know.
    for (const QString& tabelle : ergebnis.fehlendeTabellen)
        text += QStringLiteral("\r\nDie Tabelle %1 war nicht in der alten Datei; ihre Werte wurden nicht übernommen.")
                    .arg(tabelle);
    // The key goes to %1 and the joined fields to %2, although %2 stands first in the text,
    // because arg fills by number. One missing field takes the singular sentence, two or more the
    // plural.
    for (auto it = ergebnis.fehlendeFelder.cbegin(); it != ergebnis.fehlendeFelder.cend(); ++it)
        text += (it.value().size() == 1
                     ? QStringLiteral("\r\nDie Spalte %2 der Tabelle %1 war nicht in der alten Datei; ihre Werte "
                                      "wurden nicht übernommen.")
                     : QStringLiteral("\r\nDie Spalten %2 der Tabelle %1 waren nicht in der alten Datei; ihre "
                                      "Werte wurden nicht übernommen."))
                    .arg(it.key(), it.value().join(QStringLiteral(", ")));
    // The number is that of the old rows beyond the template's: 14 old rows against 12 are told as
    // 2.
    for (auto it = ergebnis.weggelassen.cbegin(); it != ergebnis.weggelassen.cend(); ++it)
        text += QStringLiteral("\r\nVon der Tabelle %1 wurden %2 überzählige Zeilen nicht übernommen.")
                    .arg(it.key())
                    .arg(it.value());
    return text;
}

} // namespace Verbrauchsuebernahme

} // namespace importer
