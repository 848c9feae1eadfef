/*
 * Reads category rows and yearly totals from a book and turns them into the bars, legend names and
 * bar texts of a chart. The building functions empty the row lists and refill them within one
 * aendern call, so values, names and texts keep the same index. The month-changing functions only
 * overwrite entries a build has left, so they need a build first and the same rows in the same
 * order. The remaining functions set the shared look, compose footers or alter texts already on
 * the bars.
 */
#include "charts/kontendiagramm.h"

#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "grundwerte/farben.h"
#include "datenbank/fehlertextdatenbank.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace kassolo {

namespace KontenDiagramm {

namespace {
// n counts from 1 and serves as both label number and series number, so the third row gives Label3
// on series 3. The point is fixed at 1 because each series built here holds a single value.
Diagramm::Wertebeschriftung balkenText(int n, const QString& text, const TextArt& art)
{
    Diagramm::Wertebeschriftung b;
    b.name = QStringLiteral("Label%1").arg(n);
    b.reihe = n;
    b.punkt = 1;
    // A rebuild puts the texts back above the bars and makes them visible, whatever textePosition
    // or the text switch had set before.
    b.seite = Diagramm::Seite::Oben;
    b.drehung = art.drehung;
    b.abstand = art.abstand;
    b.groesse = art.groesse;
    b.fett = false;
    b.rahmen = 0;
    b.rahmenBreite = 2;
    b.text = text;
    b.sichtbar = true;
    return b;
}

// Works on a Darstellung its caller is already changing. The amount axis is the same for all
// callers; the category title differs, since the selection chart puts its sum there.
void achsen(Diagramm::Darstellung& s, const QString& kategorien)
{
    s.yAchse.titel = QStringLiteral("Euro");
    s.yAchse.titelFett = true;
    s.xAchse.titel = kategorien;
    s.xAchse.titelFett = true;
}

QVector<Art> alleArten()
{
    // art() uses the numeric value of the enum as index into this list, so the entries must stand
    // in the order of the enum values and a new kind needs its entry at the matching place.
    return {
        {Jahresbuch::Art::Ein, QStringLiteral("Einnahmen"), Jahresbuch::Einnahmen,
         QStringLiteral("Einnahmen für Monat "), QStringLiteral("Summen Einnahmen für das Jahr  ")},
        {Jahresbuch::Art::Fix, QStringLiteral("Fixe Kosten"), Jahresbuch::FixeKosten,
         QStringLiteral("Fixe Kosten für Monat "), QStringLiteral("Summen fixe Kosten für das Jahr  ")},
        {Jahresbuch::Art::Sonst, QStringLiteral("Sonstige Kosten"), Jahresbuch::SonstigeKosten,
         QStringLiteral("Sonstige Kosten für Monat "), QStringLiteral("Summen sonstige Kosten für das Jahr  ")},
    };
}

const QStringList& summenNamen()
{
    // The order is that of Jahressummen::werte, of the columns selected in jahressummenLesen and
    // of the colour tables below; changing one means changing all of them.
    static const QStringList n = {QStringLiteral("Einnahmen"), QStringLiteral("Fixe Kosten"),
                                  QStringLiteral("Sonstige Kosten"), QStringLiteral("Saldo")};
    return n;
}
} // namespace

const Art& art(Jahresbuch::Art a)
{
    // Built once on the first call and not changed afterwards, so the references returned here and
    // the pointers from artZurTabelle stay valid while the program runs.
    static const QVector<Art> arten = alleArten();
    return arten.at(int(a));
}

const Art* artZurTabelle(const QString& tabelle)
{
    // The comparison is exact and case-sensitive, so "fixekosten" finds nothing and the caller
    // gets nullptr.
    for (Jahresbuch::Art a : {Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst, Jahresbuch::Art::Ein})
        if (art(a).tabelle == tabelle)
            return &art(a);
    return nullptr;
}

bool kontenLesen(Datenbank& db, Jahresbuch::Art a, QVector<Konto>* konten, QString* fehler)
{
    // Emptied before the query, so a failed read leaves an empty list and not the rows of an
    // earlier call.
    konten->clear();
    const QString tabelle = Jahresbuch::kategorieTabelle(a);
    QStringList felder = {QStringLiteral("nr"), QStringLiteral("Kname")};
    for (int m = 1; m <= 12; ++m)
        felder << Jahresbuch::euroFeld(m);
    felder << QStringLiteral("SummeJahr");
    QSqlQuery q(db.verbindung());
    q.setForwardOnly(true);
    // SQL cannot bind table or column names as parameters, so they are joined into the text; they
    // come from Jahresbuch and from the literals above.
    if (!q.exec(QStringLiteral("select %1 from %2 order by lfdnr").arg(felder.join(QLatin1Char(',')), tabelle))) {
        if (fehler)
            *fehler = Fehlertext::datenbank(q.lastError());
        return false;
    }
    while (q.next()) {
        Konto k;
        k.nr = q.value(0).toLongLong();
        k.name = q.value(1).toString();
        for (int m = 0; m < 12; ++m) {
            // The columns follow the order of felder: 0 and 1 are nr and Kname, January is 2,
            // December is 13, and SummeJahr is therefore 14.
            const QVariant v = q.value(2 + m);
            k.monat[m] = v.isNull() ? 0.0 : v.toDouble();
        }
        k.summeJahr = Geld::ausVariant(q.value(14));
        konten->append(k);
    }
    return true;
}

QString monatsFuss(const QString& worte, int monat, int jahr)
{
    return worte + Monate::name(monat) + QStringLiteral("  ") + QString::number(jahr);
}

// Goes through Geld so that an amount held as double is written in the same form as the totals,
// which use textOhneGruppen directly.
QString betragText(double betrag) { return Geld::ausDouble(betrag).textOhneGruppen(); }

void titelSetzen(Diagramm& d, const QString& fuss, int diagrammBreiteTwips, double tpp, int fussLinks)
{
    d.aendern([&](Diagramm::Darstellung& s) {
        s.kopf.hintergrund = Farben::rgb(255, 235, 205);
        s.kopf.text = QStringLiteral("Kassolo");
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        f.setBold(true);
        // The measuring font must match the header font set in rahmenStil (Arial, 10, bold),
        // otherwise the header is no longer centred.
        const int kopfBreite = QFontMetrics(f).horizontalAdvance(s.kopf.text) + 12;
        // Twips divided by tpp give pixels, so tpp must not be zero. With 9000 twips, tpp 15 and a
        // header 80 wide this is (600 - 80) / 2 = 260.
        s.kopf.links = int(std::nearbyint((diagrammBreiteTwips / tpp - kopfBreite) / 2.0));
        rahmenStil(s);
        s.fuss.text = fuss;
        s.fuss.links = fussLinks;
    });
}

// Writes into the Darstellung of an aendern call the caller has already opened, so the look and
// the caller's own texts arrive in one change.
void rahmenStil(Diagramm::Darstellung& s)
{
    s.kopf.schrift = QStringLiteral("Arial");
    s.kopf.groesse = 10;
    s.kopf.fett = true;
    s.kopf.rahmen = 3;
    s.kopf.rahmenBreite = 4;
    s.fuss.schrift = QStringLiteral("Arial");
    s.fuss.groesse = 9;
    s.fuss.fett = true;
    s.fuss.rahmen = 0;
    s.legende.hintergrund = Farben::rgb(240, 240, 240);
    s.legende.schrift = QStringLiteral("Arial");
    s.legende.groesse = 9;
    s.legende.rahmen = 9;
    s.legende.rahmenBreite = 4;
    s.innenHintergrund = Farben::rgb(250, 250, 250);
    s.innenRahmen = 2;
    s.innenRahmenBreite = 4;
}

void monatAufbauen(Diagramm& d, const QVector<Konto>& konten, int monat, const TextArt& text)
{
    // Months count from 1 while the array counts from 0, so March (3) reads monat[2]. Any other
    // number leaves the chart as it was.
    if (monat < 1 || monat > 12)
        return;
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.werte.clear();
        s.reihenNamen.clear();
        s.beschriftungen.clear();
        s.werte.reserve(konten.size());
        s.beschriftungen.reserve(konten.size());
        for (int n = 1; n <= konten.size(); ++n) {
            const Konto& k = konten.at(n - 1);
            s.werte.append(QVector<double>{k.monat[monat - 1]});
            s.reihenNamen << k.name;
            s.beschriftungen.append(balkenText(n, k.name, text));
        }
        achsen(s, QStringLiteral("Konten"));
    });
}

// The texts from monatAufbauen are names and do not depend on the month, so they are left alone
// and keep the position, rotation and visibility chosen since the build.
void monatWechseln(Diagramm& d, const QVector<Konto>& konten, int monat, const QString& fuss)
{
    if (monat < 1 || monat > 12)
        return;
    d.aendern([&](Diagramm::Darstellung& s) {
        // The bars of the load stay; a row beyond them has no bar to write.
        for (int n = 0; n < konten.size() && n < s.werte.size(); ++n)
            s.werte[n] = {konten.at(n).monat[monat - 1]};
        s.fuss.text = fuss;
    });
}

Geld monatsSumme(const QVector<Konto>& konten, int monat)
{
    Geld summe;
    if (monat < 1 || monat > 12)
        return summe;
    // Adding in the money type avoids the drift of binary fractions: as doubles, 0.1 and 0.2 add
    // up to 0.30000000000000004.
    for (const Konto& k : konten)
        summe += Geld::ausDouble(k.monat[monat - 1]);
    return summe;
}

QString auswahlTitel(Geld summe) { return QStringLiteral("Summe Auswahl  ") + summe.text(); }

namespace {
// Shared by the build and the month change, so a bar text keeps its form when the month changes.
QString auswahlText(const Konto& k, int monat)
{
    return k.name + QLatin1Char(' ') + Zahl::text(k.monat[monat - 1], Zahl::Knapp);
}
} // namespace

Geld auswahlAufbauen(Diagramm& d, const QVector<Konto>& gewaehlt, int monat)
{
    const Geld summe = monatsSumme(gewaehlt, monat);
    if (monat < 1 || monat > 12)
        return summe;
    // The fields are size, rotation and distance in that order: size 7, horizontal, 15 from the
    // bar.
    const TextArt text{7, 0, 15};
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.werte.clear();
        s.reihenNamen.clear();
        s.beschriftungen.clear();
        for (int n = 1; n <= gewaehlt.size(); ++n) {
            const Konto& k = gewaehlt.at(n - 1);
            s.werte.append(QVector<double>{k.monat[monat - 1]});
            s.reihenNamen << k.name;
            s.beschriftungen.append(balkenText(n, auswahlText(k, monat), text));
        }
        achsen(s, auswahlTitel(summe));
    });
    return summe;
}

Geld auswahlWechseln(Diagramm& d, const QVector<Konto>& gewaehlt, int monat, const QString& fuss)
{
    const Geld summe = monatsSumme(gewaehlt, monat);
    if (monat < 1 || monat > 12)
        return summe;
    d.aendern([&](Diagramm::Darstellung& s) {
        // Unlike in monatWechseln the texts carry the amount and must be rewritten; only the text
        // member is replaced, which preserves position and rotation. The sum still covers all
        // chosen rows, even any beyond the existing bars.
        for (int n = 0; n < gewaehlt.size() && n < s.werte.size(); ++n) {
            s.werte[n] = {gewaehlt.at(n).monat[monat - 1]};
            if (n < s.beschriftungen.size())
                s.beschriftungen[n].text = auswahlText(gewaehlt.at(n), monat);
        }
        s.xAchse.titel = auswahlTitel(summe);
        s.fuss.text = fuss;
    });
    return summe;
}

bool jahressummenLesen(Datenbank& db, Jahressummen* summen, int* zeilen)
{
    *summen = Jahressummen{};
    if (zeilen)
        *zeilen = 0;
    QSqlQuery q(db.verbindung());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select EinnahmenGes, FixeKostGes, SonstKostGes, Saldo from Summen order by Monat")))
        return false;
    // The table may hold several rows, and each column is added up over all of them. The row count
    // lets a caller tell an empty table from totals that are really zero.
    while (q.next()) {
        for (int i = 0; i < 4; ++i)
            summen->werte[i] += Geld::ausVariant(q.value(i));
        if (zeilen)
            ++*zeilen;
    }
    return true;
}

void jahrAufbauen(Diagramm& d, const Jahressummen& summen)
{
    static const int farben[4] = {Farben::rgb(0, 128, 0), Farben::rgb(0, 0, 255), Farben::rgb(255, 255, 128),
                                  Farben::rgb(255, 0, 0)};
    const TextArt text{9, 0, 20};
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.werte.clear();
        s.reihenNamen.clear();
        // Cleared here because this chart sets its own colours; after the eight-bar chart the new
        // ones would otherwise be appended behind the old and miss their bars.
        s.reihenFarben.clear();
        s.beschriftungen.clear();
        for (int n = 1; n <= 4; ++n) {
            const Geld w = summen.werte[n - 1];
            s.werte.append(QVector<double>{w.alsDouble()});
            s.reihenNamen << summenNamen().at(n - 1);
            s.reihenFarben << farben[n - 1];
            s.beschriftungen.append(balkenText(n, w.textOhneGruppen(), text));
        }
        achsen(s, QStringLiteral("Konten"));
    });
}

void vergleichAufbauen(Diagramm& d, const Jahressummen& offen, const Jahressummen& andere, int jahr,
                       const QString& vergleichsJahr)
{
    // Colours come in pairs, the strong tone for the open year and a paler one for the other year,
    // matching the alternating bars below.
    static const int farben[8] = {Farben::rgb(0, 128, 0),     Farben::rgb(192, 255, 192), Farben::rgb(0, 0, 255),
                                  Farben::rgb(192, 192, 255), Farben::rgb(255, 255, 128), Farben::rgb(255, 255, 192),
                                  Farben::rgb(255, 0, 0),     Farben::rgb(255, 192, 192)};
    const TextArt text{10, 0, 20};
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.werte.clear();
        s.reihenNamen.clear();
        s.reihenFarben.clear();
        s.beschriftungen.clear();
        for (int n = 1; n <= 8; ++n) {
            // Integer division pairs the bars: n = 5 and n = 6 both give i = 2 (other costs), with
            // 5 taken from the open year and 6, being even, from the other.
            const int i = (n - 1) / 2;
            const bool vergleich = (n % 2) == 0;
            const Geld w = vergleich ? andere.werte[i] : offen.werte[i];
            s.werte.append(QVector<double>{w.alsDouble()});
            s.reihenNamen << summenNamen().at(i) + QLatin1Char(' ') +
                                 (vergleich ? vergleichsJahr : QString::number(jahr));
            s.reihenFarben << farben[n - 1];
            s.beschriftungen.append(balkenText(n, w.textOhneGruppen(), text));
        }
    });
}

QString vergleichsJahr(const QString& pfad)
{
    const QFileInfo fi(pfad);
    // Only the start of the file name counts, not a folder: "2023_Haus.db" gives "2023", while
    // "Haus.alt.db" has no leading digits and gives "Haus.alt".
    static const QRegularExpression jahr(QStringLiteral("^\\d{4}"));
    const auto m = jahr.match(fi.fileName());
    return m.hasMatch() ? m.captured(0) : fi.completeBaseName();
}

QString jahrFuss(int jahr)
{
    return QStringLiteral("Summen Einnahmen, Ausgaben und Saldo für das Jahr  ") + QString::number(jahr);
}

// Sets neither axis titles nor series colours, so whatever the chart already has for these stays.
void summenAufbauen(Diagramm& d, const QVector<Konto>& konten, int drehung, bool namen)
{
    const TextArt text{7, drehung, 12};
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.werte.clear();
        s.reihenNamen.clear();
        s.beschriftungen.clear();
        for (int n = 1; n <= konten.size(); ++n) {
            const Konto& k = konten.at(n - 1);
            s.werte.append(QVector<double>{k.summeJahr.alsDouble()});
            s.reihenNamen << k.name;
            s.beschriftungen.append(balkenText(n, namen ? k.name : k.summeJahr.textOhneGruppen(), text));
        }
    });
}

void textePosition(Diagramm& d, int index)
{
    // The order is that of the position buttons in KontenRahmen, with right before left; the
    // button index is used here unchanged.
    static const Diagramm::Seite seiten[5] = {Diagramm::Seite::Oben, Diagramm::Seite::Unten, Diagramm::Seite::Rechts,
                                              Diagramm::Seite::Links, Diagramm::Seite::Mitte};
    if (index < 0 || index > 4)
        return;
    d.beschriftungenAendern([index](Diagramm::Wertebeschriftung& b) { b.seite = seiten[index]; });
}

void texteInhalt(Diagramm& d, bool namen)
{
    d.aendern([namen](Diagramm::Darstellung& s) {
        for (int i = 0; i < s.beschriftungen.size(); ++i) {
            // Names are taken from the legend and amounts from the bar values, so no rows need to
            // be read again. A text without a series name becomes empty, while one without a value
            // keeps what it shows.
            if (namen)
                s.beschriftungen[i].text = i < s.reihenNamen.size() ? s.reihenNamen.at(i) : QString();
            else if (i < s.werte.size() && !s.werte.at(i).isEmpty())
                s.beschriftungen[i].text = betragText(s.werte.at(i).at(0));
        }
    });
}

} // namespace KontenDiagramm

} // namespace kassolo
