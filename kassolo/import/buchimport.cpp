/*
 * Brings the data of other books into the current format in two ways. For an old book,
 * altesBuchLesen folds the month tables of each kind into category rows, and neuesBuchEinsetzen
 * writes them into a copy of the template before that copy takes the target's name. For a merge,
 * fremdesBuchLesen reads the category tables and anhaengen adds them to an open book. The readers
 * hand over their result only after everything was read, and each writer commits one transaction
 * at its end.
 */
#include "import/buchimport.h"

#include "datenbank/fehlertextdatenbank.h"
#include "sums/summen.h"

#include "datenbank/dateikopie.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace kassolo {

namespace Buchimport {

namespace {

// Indexed by int(Art), like kNamensFeld, so the order has to match the enum. The third kind uses
// one word both as table prefix and as name field.
const char* kPraefix[3] = {"KontoEin", "KontoFix", "KontoSonst"};
const char* kNamensFeld[3] = {"Einnahmen", "FixeKosten", "KontoSonst"};
// The order is that of the placeholders in the UPDATE of inNeuesBuchSchreiben; changing one
// without the other would swap totals silently.
const char* kSummenFelder[5] = {"EinnahmenGes", "FixeKostGes", "SonstKostGes", "AusgabenGes", "Saldo"};

// The result is false in every case, so a caller can report and fail in one statement, as in
// "return ok || melde(...)". A null target just drops the text.
bool melde(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return false;
}

QString keinBuch(const QString& pfad)
{
    return QStringLiteral("Die Datei %1 ist kein Kassolo-Buch.").arg(QFileInfo(pfad).fileName());
}

// A Jet file the reader refuses is damaged or cut off, and the reader's reason says so;
// any other file that does not open is no book.
QString nichtGelesen(const QString& pfad, const QString& grund)
{
    return Datenbank::istJetDatei(pfad) && !grund.isEmpty() ? grund : keinBuch(pfad);
}

// Row positions of a result in name order, ignoring case; equal names keep their order.
QList<int> nachNamen(const Satzquelle& q, const QList<QString>& namen)
{
    // Positions are sorted and the rows stay where they are. The names "Miete", "auto", "Auto"
    // give 1, 2, 0.
    QList<int> folge(q.recordCount());
    for (int i = 0; i < folge.size(); ++i)
        folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(),
                     [&](int a, int b) { return namen.at(a).compare(namen.at(b), Qt::CaseInsensitive) < 0; });
    return folge;
}

// Reads the row q stands on, so the caller must position it first; m counts from 0.
void monatUebernehmen(Kategorie& k, int m, const Satzquelle& q)
{
    k.euro[m] = q.value(QStringLiteral("Euro"));
    k.erledigt[m] = q.flag(QStringLiteral("Erledigt"));
    // An empty remark is no remark; one of blanks only is kept.
    const QString bemerkung = q.text(QStringLiteral("Bemerkung"));
    // Without this assignment the remark stays a null string, which is later written as NULL.
    if (!bemerkung.isEmpty())
        k.bemerkung[m] = bemerkung;
}

} // namespace

// The month counts from 1 here, unlike the array positions elsewhere.
QString monatsTabelle(Art art, int monat) { return QLatin1String(kPraefix[int(art)]) + Monate::kurz(monat); }
QString namensFeld(Art art) { return QLatin1String(kNamensFeld[int(art)]); }

// A missing stamp passes. The comparison is made on text, so a numeric 6 is accepted as well as
// the string "6"; a 7 is refused.
bool identZulaessig(const QVariant& ident)
{
    if (ident.isNull())
        return true;
    const QString text = ident.toString();
    return text == QLatin1String("Kassolo5") || text == QLatin1String("6");
}

// Joins the rows of twelve tables by name and occurrence: the second "Miete" of a month goes to
// the second category of that name. With two in January and one in February, February fills the
// first and the second keeps 0 there. Categories first met in a later month are appended at the
// end.
QList<Kategorie> kategorienAusMonaten(Art art, const std::array<Satzquelle*, 12>& monate)
{
    const QString feld = namensFeld(art);
    QList<Kategorie> kategorien;
    // Holds positions and not pointers, because kategorien may move its elements as it grows. The
    // key is exact, so "Auto" and "auto" become two categories although the sorting treats them as
    // equal.
    QHash<QString, QList<int>> nachName; // name -> positions in kategorien
    for (int m = 0; m < 12; ++m) {
        Satzquelle* q = monate[m];
        if (!q)
            continue;
        // All names are collected before sorting, since the source can show only one row at a
        // time.
        QList<QString> namen;
        namen.reserve(q->recordCount());
        for (int i = 0; i < q->recordCount(); ++i) {
            q->setAbsolutePosition(i);
            namen << q->text(feld);
        }
        QHash<QString, int> gesehen; // how often a name came up in this month
        for (int i : nachNamen(*q, namen)) {
            q->setAbsolutePosition(i);
            const QString& name = namen.at(i);
            // A new key starts at 0, so the first row of a name gets 0 and the next one 1.
            const int vorkommen = gesehen[name]++;
            QList<int>& stellen = nachName[name];
            // At most one entry can be lacking, because the earlier rows of this month already
            // made theirs; after adding it, at(vorkommen) is valid.
            if (vorkommen >= stellen.size()) {
                Kategorie neu;
                // A month without a row of the category keeps the amount a new row has.
                neu.euro.fill(QVariant(0.0));
                neu.name = name;
                // The tax flag comes from the row that creates the category; the flags of later
                // months are not looked at.
                neu.steuer = q->flag(QStringLiteral("Steuer"));
                kategorien << neu;
                stellen << int(kategorien.size()) - 1;
            }
            monatUebernehmen(kategorien[stellen.at(vorkommen)], m, *q);
        }
    }
    return kategorien;
}

Ergebnis altesBuchLesen(const QString& pfad, AltesBuch* buch, QString* meldung)
{
    QString grund;
    auto db = AltDatenbank::oeffnen(pfad, &grund);
    if (!db) {
        melde(meldung, nichtGelesen(pfad, grund));
        return Ergebnis::KeinBuch;
    }
    // The stamp is checked before the month tables are read, so an old version gets its own
    // message and not the general one.
    auto optionen = db->lesen(QStringLiteral("Optionen"));
    if (!optionen || optionen->recordCount() == 0 || !optionen->hatFeld(QStringLiteral("Ident"))) {
        melde(meldung, keinBuch(pfad));
        return Ergebnis::KeinBuch;
    }
    optionen->moveFirst();
    if (!identZulaessig(optionen->value(QStringLiteral("Ident")))) {
        melde(meldung, QStringLiteral("Dies ist kein Kassolo der Version 5 oder höher ! \r"
                                      "Versionen 4.x und älter können leider nicht mehr importiert werden."));
        return Ergebnis::FalscheVersion;
    }
    // Filled locally, so a failure halfway leaves *buch as it was.
    AltesBuch gelesen;
    for (Art art : Summen::alleArten) {
        // monate owns the rows and quellen only points into them, so the categories must be built
        // within this round of the loop.
        std::array<std::unique_ptr<Satzliste>, 12> monate;
        std::array<Satzquelle*, 12> quellen{};
        for (int m = 1; m <= 12; ++m) {
            monate[m - 1] = db->lesen(monatsTabelle(art, m));
            // A single lacking month table, or one without the name field, rejects the whole book.
            if (!monate[m - 1] || !monate[m - 1]->hatFeld(namensFeld(art))) {
                melde(meldung, keinBuch(pfad));
                return Ergebnis::KeinBuch;
            }
            quellen[m - 1] = monate[m - 1].get();
        }
        gelesen.kategorien[int(art)] = kategorienAusMonaten(art, quellen);
    }
    auto summen = db->lesen(QStringLiteral("Summen"));
    if (!summen || !summen->hatFeld(QStringLiteral("Monat"))) {
        melde(meldung, keinBuch(pfad));
        return Ergebnis::KeinBuch;
    }
    for (summen->moveFirst(); !summen->eof(); summen->moveNext()) {
        const int monat = summen->value(QStringLiteral("Monat")).toInt();
        // The first row of a month wins; later ones and impossible month numbers are skipped.
        if (monat < 1 || monat > 12 || gelesen.summen.contains(monat))
            continue;
        std::array<QVariant, 5> werte;
        for (int f = 0; f < 5; ++f)
            werte[f] = summen->value(QLatin1String(kSummenFelder[f]));
        gelesen.summen.insert(monat, werte);
    }
    *buch = std::move(gelesen);
    return Ergebnis::Ok;
}

bool inNeuesBuchSchreiben(Datenbank& neu, const AltesBuch& buch, QString* fehler)
{
    auto schreibFehler = [&] {
        return melde(fehler,
                     QStringLiteral("Das neue Buch konnte nicht geschrieben werden.\n%1").arg(neu.letzterFehler()));
    };
    // 3 + 12 * 3 + 2 = 41 columns. The values are bound by position, so werte below has to be
    // filled in exactly this order.
    QStringList felder = {QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("Steuer")};
    for (int m = 1; m <= 12; ++m)
        felder << Jahresbuch::euroFeld(m) << Jahresbuch::erledigtFeld(m) << Jahresbuch::bemerkungFeld(m);
    felder << QStringLiteral("SummeJahr") << QStringLiteral("Durchschnitt");
    // One "?," per column with the last comma cut off.
    const QString platz = QStringLiteral("?,").repeated(felder.size()).chopped(1);

    // Opened before the first insert; every error return below leaves without reaching commit().
    Datenbank::Transaktion t(neu);
    for (Art art : Summen::alleArten) {
        // One prepared statement for all rows of a kind; names come from the fixed lists.
        QSqlQuery einfuegen(neu.verbindung());
        if (!einfuegen.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')), platz)))
            return melde(fehler, QStringLiteral("Das neue Buch konnte nicht geschrieben werden.\n%1")
                                     .arg(Fehlertext::datenbank(einfuegen.lastError())));
        // The numbering starts again at 1 for each kind and follows the order of the list.
        int lfdnr = 0;
        for (const Kategorie& k : buch.kategorien[int(art)]) {
            QVariantList werte = {++lfdnr, k.name, k.steuer};
            Geld summe;
            for (int m = 0; m < 12; ++m) {
                werte << Datenbank::alsSpeicherwert(k.euro[m]) << k.erledigt[m]
                      << (k.bemerkung[m].isNull() ? QVariant() : QVariant(k.bemerkung[m]));
                // The average divides by twelve even if some months are empty: 600 in a single
                // month gives a sum of 600 and an average of 50.
                summe += Satzliste::alsGeld(k.euro[m]);
            }
            // The yearly sum and the average as the main window computes them.
            werte << summe.alsDouble() << summe.alsDouble() / 12.0;
            for (int i = 0; i < werte.size(); ++i)
                einfuegen.bindValue(i, werte.at(i));
            if (!einfuegen.exec())
                return melde(fehler, QStringLiteral("Das neue Buch konnte nicht geschrieben werden.\n%1")
                                         .arg(Fehlertext::datenbank(einfuegen.lastError())));
        }
    }
    // Only an UPDATE, so the month rows must already be in the template; a month without a row
    // there changes nothing and raises no SQL error.
    for (auto it = buch.summen.cbegin(); it != buch.summen.cend(); ++it) {
        QVariantList werte;
        for (const QVariant& v : it.value())
            werte << Datenbank::alsSpeicherwert(v);
        // The month comes last because it fills the placeholder of the WHERE clause.
        werte << it.key();
        if (!neu.ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?, "
                                           "AusgabenGes = ?, Saldo = ? WHERE Monat = ?"),
                            werte))
            return schreibFehler();
    }
    if (!t.commit())
        return schreibFehler();
    return true;
}

// An empty altName replaces the target; otherwise the existing book is kept under altName beside
// the new one.
bool neuesBuchEinsetzen(const QString& vorlage, const QString& ziel, const AltesBuch& buch, const QString& altName,
                        QString* meldung)
{
    // All writing goes to neu.pfad(); the target's own name is not touched until the book is
    // complete.
    Dateikopie::NeueDatei neu(ziel);
    QString grund;
    if (neu.ausKopie(vorlage, Dateikopie::Rechte::Privat, &grund) != 0)
        return melde(
            meldung,
            QStringLiteral("Die Vorlage %1 konnte nicht kopiert werden: %2").arg(QFileInfo(vorlage).fileName(), grund));
    {
        auto db = Jahresbuch::oeffnen(neu.pfad(), &grund);
        // The error text may name the working file, so that name is exchanged for the one the user
        // chose.
        if (!db || !inNeuesBuchSchreiben(*db, buch, &grund))
            return melde(meldung, grund.replace(QFileInfo(neu.pfad()).fileName(), QFileInfo(ziel).fileName()));
    } // closed before the book takes its name
    if (altName.isEmpty())
        return neu.einsetzen(Dateikopie::Modus::Ersetzen, &grund) == 0 || melde(meldung, grund);
    // The old book under its new name and the new book under the target's name are gathered first
    // and put in place together. Each step runs only if the one before returned 0, so grund tells
    // of the step that failed.
    Dateikopie::Satz satz(QFileInfo(ziel).absolutePath());
    int n = satz.kopieren(ziel, altName, &grund);
    if (n == 0)
        n = satz.kopieren(neu.pfad(), QFileInfo(ziel).fileName(), &grund);
    if (n == 0)
        n = satz.einsetzen(&grund);
    return n == 0 || melde(meldung, grund);
}

// The time is written with dashes because Windows allows no colon in file names. If the plain name
// is taken, " (2)" is tried, then " (3)" and so on. The name is only looked up, not reserved.
QString umbenennungsName(const QString& ordner, const QString& basis, const QDateTime& zeitpunkt)
{
    const QString stempel = zeitpunkt.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString name = QStringLiteral("%1_ %2_OLD.zkh").arg(basis, stempel);
    for (int zaehler = 2; QFileInfo::exists(QDir(ordner).filePath(name)); ++zaehler)
        name = QStringLiteral("%1_ %2 (%3)_OLD.zkh").arg(basis, stempel).arg(zaehler);
    return name;
}

// ---- merge ----

bool fremdesBuchLesen(const QString& pfad, FremdesBuch* buch, QString* meldung)
{
    QString grund;
    auto db = AltDatenbank::oeffnen(pfad, &grund);
    // Unlike altesBuchLesen, this path does not look at the version stamp; a book counts as
    // readable if its three category tables can be read.
    if (!db)
        return melde(meldung, nichtGelesen(pfad, grund));
    // Kept local until all three kinds are read, so a failure leaves *buch unchanged.
    FremdesBuch gelesen;
    // A field the chosen book lacks keeps what the open book gives a new row.
    for (Art art : Summen::alleArten)
        if (!Buchtabellen::lesen(*db, Jahresbuch::kategorieTabelle(art), Buchtabellen::kategorieFelder(),
                                 {QStringLiteral("Kname")}, &gelesen.kategorien[int(art)], nullptr))
            return melde(meldung, keinBuch(pfad));
    *buch = std::move(gelesen);
    return true;
}

bool anhaengen(Datenbank& ziel, const FremdesBuch& buch, QString* fehler)
{
    // One transaction spans the inserts, the new totals and the renumbering, so the three are
    // committed together or not at all.
    Datenbank::Transaktion t(ziel);
    for (Art art : Summen::alleArten) {
        const Buchtabellen::Tabelle& tabelle = buch.kategorien[int(art)];
        const QStringList& felder = tabelle.felder;
        // Nothing to add for this kind; without fields the INSERT would have empty lists and could
        // not be prepared.
        if (tabelle.zeilen.isEmpty() || felder.isEmpty())
            continue;
        // One prepared statement per kind; the names are those of Buchtabellen::kategorieFelder().
        QSqlQuery einfuegen(ziel.verbindung());
        if (!einfuegen.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')),
                                        QStringLiteral("?,").repeated(felder.size()).chopped(1))))
            return melde(fehler, QStringLiteral("Die Konten konnten nicht übernommen werden.\n%1")
                                     .arg(Fehlertext::datenbank(einfuegen.lastError())));
        for (const QVariantList& zeile : tabelle.zeilen) {
            // Each row holds its values in the order of felder, so position i serves both.
            for (int i = 0; i < felder.size(); ++i)
                einfuegen.bindValue(i, zeile.at(i));
            if (!einfuegen.exec())
                return melde(fehler, QStringLiteral("Die Konten konnten nicht übernommen werden.\n%1")
                                         .arg(Fehlertext::datenbank(einfuegen.lastError())));
        }
    }
    // The month totals follow from the categories of both books together.
    if (!Summen::summenNeuBerechnen(ziel, nullptr, fehler))
        return false;
    // Runs after the inserts of all kinds, so that the added rows are numbered together with those
    // already there.
    for (Art art : Summen::alleArten)
        if (!Summen::neuNummerieren(ziel, art, fehler))
            return false;
    // The earlier steps count only once this succeeds; until then the function must not report
    // success.
    if (!t.commit())
        return melde(fehler,
                     QStringLiteral("Die Konten konnten nicht übernommen werden.\n%1").arg(ziel.letzterFehler()));
    return true;
}

} // namespace Buchimport

} // namespace kassolo
