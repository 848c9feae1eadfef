/*
 * Moves a medium's billing year to another first month, prices its twelve months again and clears
 * its values. Functions that take a QWidget talk to the user and pass the work to one without it,
 * which hands failures back as text in fehler. Both rewriting functions first check for twelve
 * rows, then give Verbrauchsjahr::schreiben a lambda that edits row by row and stops at the first
 * failing step. A start-month move also collects the turned side files beforehand in a
 * Begleitdateien object, so they go into the same write. The open year's values in memory follow
 * only after that write has succeeded.
 */
#include "readings/jahresbefehle.h"

#include "datenbank/begleitdateien.h"
#include "oberflaeche/dialoge.h"
#include "jahr/jahresdaten.h"
#include "jahr/module1.h"
#include "grundwerte/monate.h"
#include "anwendung/programm.h"
#include "readings/ablesung.h"
#include "dateien/satzdatei.h"
#include "grundwerte/zahl.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace verbrauch {

namespace {

const QString kQuelle = QStringLiteral("Riduruzid");

// The meters whose side files belong to a medium's billing year.
QList<Zaehler> zaehlerVon(Medium m)
{
    // Gas leaves the switch and is answered by the return below it, so each path returns a list.
    switch (m) {
    case Medium::Strom: return {Zaehler::TagStrom, Zaehler::NachtStrom};
    case Medium::Wasser: return {Zaehler::Wasser, Zaehler::Abwasser};
    case Medium::Gas: break;
    }
    return {Zaehler::Gas};
}

// The twelve monthly base fees of a file: the first twelve numbers of its first line;
// a position the file does not supply (it ends early or a value is no number) is 0.
bool grundGebuehrenLesen(const QString& pfad, std::array<double, 12>* werte)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    werte->fill(0);
    const QString zeile = SatzDatei::dekodieren(f.readLine()).trimmed();
    const QStringList teile = zeile.split(QLatin1Char(','));
    // Reading stops at the first value that is no number, and the later positions stay 0 as well:
    // "5,x,7" gives 5 and eleven zeros.
    for (int i = 0; i < 12 && i < teile.size(); ++i) {
        const std::optional<double> d = Zahl::lesen(teile.at(i), Zahl::Gespeichert);
        if (!d)
            break;
        (*werte)[std::size_t(i)] = *d;
    }
    return true;
}

// The side files of the medium turned so that every position names the same calendar
// month in the new billing year, each set into the change as its whole new content.
// Missing or unreadable meter-change files stay as they are; *wechsel gets the turned
// meter changes for the open year once the change is stored.
void nebenDateienDrehen(Verbrauchsjahr& jahr, Medium m, int alterStart, int neuerStart, Begleitdateien& neben,
                        QList<QPair<Zaehler, Verbrauchsjahr::Wechsel>>* wechsel)
{
    for (Zaehler z : zaehlerVon(m)) {
        const QString datei = Ablesung::wechselDatei(jahr, z);
        Verbrauchsjahr::Wechsel w;
        // Turns the month position of the meter change. With the start moving from January to
        // April, a change in June goes from position 5 to (5 + 1 - 4) = 2, the third month of the
        // new year.
        if (Ablesung::wechselLesen(datei, &w) == Ablesung::WechselLage::Gelesen) {
            const int alt = w.monat;
            w.monat = Jahresbefehle::neuePosition(w.monat, alterStart, neuerStart);
            // No change (12), or the same start month: nothing to write.
            if (w.monat != alt)
                neben.setzen(datei, Ablesung::wechselZeile(w));
            // Queued even when the position did not move, so the open year ends up with what the
            // file holds.
            wechsel->append({z, w});
        }
        // A meter with an empty name here has no base-fee file, and its turn ends after the meter
        // change.
        const QString art = QLatin1String(felder(z).grundGebuehr);
        if (art.isEmpty())
            continue;
        const QString gebuehren = jahr.nebenDatei(art);
        std::array<double, 12> alt{};
        if (!QFileInfo(gebuehren).isFile() || !grundGebuehrenLesen(gebuehren, &alt))
            continue;
        std::array<double, 12> neu{};
        // neuePosition maps the twelve positions one to one, so each slot of neu is filled exactly
        // once.
        for (int q = 0; q < 12; ++q)
            neu[std::size_t(Jahresbefehle::neuePosition(q, alterStart, neuerStart))] = alt[std::size_t(q)];
        // Twelve equal fees, for example, look the same after turning, and the file need not be
        // written.
        if (neu == alt)
            continue;
        QVariantList zeile;
        for (double d : neu)
            zeile << QVariant(d);
        neben.setzen(gebuehren, SatzDatei::satzZeile(zeile));
    }
}

} // namespace

std::optional<Medium> Jahresbefehle::reiterMedium(int reiter)
{
    switch (reiter) {
    case 1: return Medium::Strom;
    case 2: return Medium::Wasser;
    case 3: return Medium::Gas;
    default: return std::nullopt;
    }
}

Jahresbefehle::StartMonatAntwort Jahresbefehle::startMonatLesen(const QString& antwort)
{
    // Starts as Leer with month 0, which is what an empty answer returns.
    StartMonatAntwort a;
    if (antwort.isEmpty())
        return a;
    // German or plain notation, as the calculator takes a number.
    if (!Zahl::lesen(antwort, Zahl::Umrechnung)) {
        a.art = StartMonatAntwort::KeineZahl;
        return a;
    }
    // The number at the start of the answer, "." the only decimal point.
    const double d = Zahl::fuehrend(antwort, true);
    // Rounding comes before the range check, so 0.6 counts as 1 while 0.5 becomes 0 and is
    // refused.
    const double gerundet = std::nearbyint(d); // half to even
    // The test has to precede the conversion to int, which is undefined for values an int cannot
    // hold. NaN would pass both comparisons, so isfinite is needed to catch it.
    if (!std::isfinite(gerundet) || gerundet < 1 || gerundet > 12) {
        a.art = StartMonatAntwort::AusserhalbBereich;
        return a;
    }
    a.art = StartMonatAntwort::Gueltig;
    a.monat = int(gerundet);
    return a;
}

// startMonatUmstellen moves exactly these columns between rows. A column missing from the list
// stays in its row and so ends up under another month's name; a new monthly column therefore
// belongs here too. "Monat" is left out because it is set separately. The strings must match the
// table's column names, spelling included.
QStringList Jahresbefehle::getrageneFelder(Medium m)
{
    switch (m) {
    case Medium::Strom:
        return {QStringLiteral("AbschlagZahling"),
                QStringLiteral("AbschlagZahlings"),
                QStringLiteral("ZTagStrom"),
                QStringLiteral("ZNachtStrom"),
                QStringLiteral("PTagStrom"),
                QStringLiteral("PNachtStrom"),
                QStringLiteral("VTagStrom"),
                QStringLiteral("VNachtStrom"),
                QStringLiteral("JeEinheitNachtStrom"),
                QStringLiteral("JeEinheitTagStrom"),
                QStringLiteral("PGesammt"),
                QStringLiteral("Anmerkungen")};
    case Medium::Wasser:
        return {QStringLiteral("AbschlagZahlingW"), QStringLiteral("ZWasser"),           QStringLiteral("PWasser"),
                QStringLiteral("VWasser"),          QStringLiteral("JeEinheitWasser"),   QStringLiteral("ZAbwasser"),
                QStringLiteral("VAbwasser"),        QStringLiteral("JeEinheitAbwasser"), QStringLiteral("PAbWasser"),
                QStringLiteral("PGesammtW"),        QStringLiteral("AnmerkungenW")};
    case Medium::Gas: break;
    }
    return {QStringLiteral("AbschlagZahlingG"),
            QStringLiteral("ZGas"),
            QStringLiteral("PGas"),
            QStringLiteral("VGas"),
            QStringLiteral("JeEinheitGas"),
            QStringLiteral("AnmerkungenG")};
}

int Jahresbefehle::neuePosition(int alt, int alterStart, int neuerStart)
{
    if (alt < 0 || alt > 11)
        return alt;
    // In C++ the remainder of a negative number is negative, hence the added 12 and the second
    // remainder. March with the start moving from January to April: 2 + 1 - 4 = -1, which becomes
    // 11, the last month of the new year.
    return ((alt + alterStart - neuerStart) % 12 + 12) % 12;
}

bool Jahresbefehle::startMonatUmstellen(Verbrauchsjahr& jahr, Medium m, int neuerStart, QString* fehler)
{
    RecordSet& rs = jahr.satz(m);
    const QStringList neueNamen = Monate::abrechnungsjahr(neuerStart);
    if (neueNamen.isEmpty() || rs.recordCount() < 12) {
        if (fehler)
            *fehler = QStringLiteral("Die Tabelle %1 enthält keine zwölf Monatszeilen.").arg(tabellenName(m));
        return false;
    }
    const QStringList felderListe = getrageneFelder(m);
    const QString monatFeld = QStringLiteral("Monat");
    // Keep: every row's month and carried values as stored.
    QStringList alteNamen;
    QList<QVariantList> alteWerte;
    // All rows are copied before the first one is written, because the rewrite happens in place.
    // Moving from January to April, new row 9 needs the values of old row 0, which has been
    // overwritten by then.
    for (int p = 0; p < 12; ++p) {
        alteNamen << rs.value(p, monatFeld).toString();
        QVariantList werte;
        for (const QString& feld : felderListe)
            werte << rs.value(p, feld);
        alteWerte << werte;
    }
    // The first row's name decides the old start month, index 3 giving 4. Only when that name is
    // unknown does the start month kept in jahr stand in.
    int alterStart = int(Monate::namen().indexOf(alteNamen.first())) + 1;
    if (alterStart < 1)
        alterStart = jahr.startMonatVon(m);
    Begleitdateien neben(jahr.db());
    QList<QPair<Zaehler, Verbrauchsjahr::Wechsel>> wechsel;
    // Without a usable old start month the side files stay untouched. The rows can still be
    // rewritten, since they are matched by name and not by position.
    if (alterStart >= 1 && alterStart <= 12)
        nebenDateienDrehen(jahr, m, alterStart, neuerStart, neben, &wechsel);

    const int position = rs.absolutePosition();
    const auto zeilen = [&](QString& grund) {
        bool gut = true;
        for (int p = 0; p < 12 && gut; ++p) {
            gut = rs.setAbsolutePosition(p) && rs.edit() && rs.setValue(monatFeld, neueNamen.at(p));
            // Looks up where the new month stood before. With January to April, row 0 takes its
            // values from old row 3, in step with neuePosition(3, 1, 4) = 0. A name not found
            // among the old rows gives -1, and then only the name is set.
            const int q = int(alteNamen.indexOf(neueNamen.at(p)));
            for (int f = 0; gut && q >= 0 && f < felderListe.size(); ++f)
                gut = rs.setValue(felderListe.at(f), alteWerte.at(q).at(f));
            gut = gut && rs.update();
        }
        if (!gut)
            grund = rs.letzterFehler();
        return gut;
    };
    // On failure the function returns before touching the meter changes and start month in memory,
    // so these still fit the stored rows.
    if (!jahr.schreiben({&rs}, zeilen, fehler, &neben)) {
        rs.setAbsolutePosition(position);
        return false;
    }
    // A record set that had no current row is put on the first one.
    rs.setAbsolutePosition(position < 0 ? 0 : position);
    for (const auto& [z, w] : wechsel)
        jahr.wechselVon(z) = w;
    jahr.startMonatVon(m) = neuerStart;
    return true;
}

bool Jahresbefehle::StartMonatAnpassen(Verbrauchsjahr& jahr, Medium m, QWidget* besitzer)
{
    // The input box is prefilled with 1; a cancelled or emptied answer arrives as Leer and ends
    // the command without a message.
    const StartMonatAntwort a = startMonatLesen(
        Dialoge::eingabe(besitzer, QStringLiteral("Bitte Startmonat als Zahl 1 - 12 eingeben!"),
                         QStringLiteral("Eingabe Startmonat (erster Monat der Ablesung)"), QStringLiteral("1")));
    switch (a.art) {
    case StartMonatAntwort::Leer: return false;
    case StartMonatAntwort::KeineZahl:
        Dialoge::meldung(besitzer, QStringLiteral("Nur Zahlen von 1 bis 12 eingeben!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral("Ungültige Eingabe"));
        return false;
    case StartMonatAntwort::AusserhalbBereich:
        Dialoge::meldung(besitzer, QStringLiteral("Falsche Eingabe"), Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Ungültige Zahleneingabe"));
        return false;
    case StartMonatAntwort::Gueltig: break;
    }
    QString fehler;
    if (!startMonatUmstellen(jahr, m, a.monat, &fehler)) {
        Dialoge::fehlerMelden(besitzer, 3021, kQuelle, fehler);
        return false;
    }
    // The move succeeded, yet fehler can carry a note about a side file, so it is shown before the
    // success message.
    if (!fehler.isEmpty())
        Dialoge::fehlerMelden(besitzer, 75, kQuelle, fehler);
    Dialoge::meldung(besitzer,
                     QStringLiteral("Der Startmonat wurde angepasst \rDas Programm muß jetzt neu gestartet werden!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Anpassen Startmonat"));
    // Comes after the message, so the user learns why the program closes.
    Programm::beenden();
    return true;
}

bool Jahresbefehle::mediumNeuBerechnen(Verbrauchsjahr& jahr, Medium m, std::optional<double> gasPreis, QString* fehler)
{
    RecordSet& rs = jahr.satz(m);
    if (rs.recordCount() < 12) {
        if (fehler)
            *fehler = QStringLiteral("Die Tabelle %1 enthält keine zwölf Monatszeilen.").arg(tabellenName(m));
        return false;
    }
    const double faktor = Ablesung::gasFaktor(jahr);
    const int position = rs.absolutePosition();
    // Prices each row from its own stored values, addressed by row number. The && chain skips
    // further writes after a failure, so grund gets the error of the step that failed.
    const auto zeilen = [&](QString& grund) {
        bool gut = true;
        for (int p = 0; p < 12 && gut; ++p) {
            auto wert = [&rs, p](const char* feld) { return rs.value(p, QLatin1String(feld)).toDouble(); };
            // A month without consumption costs nothing.
            auto betrag = [&wert](Zaehler z, double teiler) {
                // An empty consumption converts to 0 and, like a negative one, gives cost 0. With
                // the divisor 100, consumption 250 at price 30 gives 75.
                const double v = wert(felder(z).verbrauch);
                return v > 0 ? v * wert(felder(z).preis) / teiler : 0.0;
            };
            gut = rs.setAbsolutePosition(p) && rs.edit();
            switch (m) {
            case Medium::Strom: {
                const double nacht = betrag(Zaehler::NachtStrom, 100);
                const double tag = betrag(Zaehler::TagStrom, 100);
                gut = gut && rs.setValue(QStringLiteral("PNachtStrom"), nacht) &&
                      rs.setValue(QStringLiteral("PTagStrom"), tag) &&
                      rs.setValue(QStringLiteral("PGesammt"), tag + nacht);
                break;
            }
            case Medium::Wasser: {
                const double abwasser = betrag(Zaehler::Abwasser, 1);
                const double wasser = betrag(Zaehler::Wasser, 1);
                gut = gut && rs.setValue(QStringLiteral("PAbWasser"), abwasser) &&
                      rs.setValue(QStringLiteral("PWasser"), wasser) &&
                      rs.setValue(QStringLiteral("PGesammtW"), wasser + abwasser);
                break;
            }
            case Medium::Gas: {
                // A given price replaces JeEinheitGas in all twelve rows; without one, each month
                // is priced with its own stored value, which stays unwritten. Consumption 100,
                // price 8 and factor 10 give 100 * 8 * 10 / 100 = 80.
                const double preis = gasPreis ? *gasPreis : wert("JeEinheitGas");
                const double v = wert("VGas");
                if (gasPreis)
                    gut = gut && rs.setValue(QStringLiteral("JeEinheitGas"), preis);
                gut = gut && rs.setValue(QStringLiteral("PGas"), v > 0 ? v * preis * faktor / 100 : 0.0);
                break;
            }
            }
            gut = gut && rs.update();
        }
        if (!gut)
            grund = rs.letzterFehler();
        return gut;
    };
    const bool gut = jahr.schreiben({&rs}, zeilen, fehler);
    // Runs after success and failure alike, because the loop has moved the current row.
    rs.setAbsolutePosition(position);
    return gut;
}

bool Jahresbefehle::reiterNeuBerechnen(Verbrauchsjahr& jahr, int reiter, QWidget* besitzer)
{
    bool gut = true;
    // A tab without a medium skips the block and returns true, as nothing has failed.
    if (const std::optional<Medium> m = reiterMedium(reiter)) {
        std::optional<double> gasPreis;
        if (*m == Medium::Gas) {
            // Reads the current row, so this must happen before the re-pricing moves through the
            // rows. An empty or non-numeric price leaves gasPreis unset and the months keep their
            // own prices; the null test keeps an empty one from counting as 0.
            const QVariant p = jahr.satz(Medium::Gas).value(QStringLiteral("JeEinheitGas"));
            bool ok = false;
            const double d = p.toDouble(&ok);
            if (!p.isNull() && ok)
                gasPreis = d;
        }
        QString fehler;
        gut = mediumNeuBerechnen(jahr, *m, gasPreis, &fehler);
        if (!gut)
            Dialoge::fehlerMelden(besitzer, 3021, kQuelle, fehler);
    }
    return gut;
}

namespace {
QString loeschFrage(Medium m)
{
    return QStringLiteral("Sollen alle Eingaben für %1 in diesem Fenster gelöscht werden?").arg(tabellenName(m));
}
} // namespace

bool Jahresbefehle::WerteLoeschen(Verbrauchsjahr& jahr, int reiter, QWidget* besitzer)
{
    // Unlike re-pricing, a tab without a medium returns false here, since true means values were
    // deleted.
    const std::optional<Medium> m = reiterMedium(reiter);
    if (!m)
        return false;
    // Nein is the preset answer, and anything other than Ja leaves the values alone.
    if (Dialoge::meldung(besitzer, loeschFrage(*m), Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Alle Werte löschen"), Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return false;
    QString fehler;
    if (!Jahresdaten::werteLoeschen(jahr, *m, &fehler)) {
        Dialoge::fehlerMelden(besitzer, 3021, kQuelle, fehler);
        return false;
    }
    return true;
}

} // namespace verbrauch
