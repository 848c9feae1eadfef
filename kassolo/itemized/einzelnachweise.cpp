#include "itemized/einzelnachweise.h"

#include "datenbank.h"
#include "datum.h"
#include "monate.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace kassolo {

namespace Einzelnachweise {

QStringList spaltenFelder()
{
    return {QStringLiteral("nr"),           QStringLiteral("lfdnr"), QStringLiteral("Datum"),
            QStringLiteral("Beschreibung"), QStringLiteral("Stck"),  QStringLiteral("Einzelpreis"),
            QStringLiteral("Euro")};
}

QString fensterName(Art art)
{
    static const char* namen[3] = {"frmEinznwEin", "frmEinznwFix", "frmEinznwSonst"};
    return QLatin1String(namen[int(art)]);
}

QString fensterTitel(Art art)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("Einzelnachweise Einnahmen");
    case Art::Fix: return QStringLiteral("Einzelnachweise fixe Kosten");
    case Art::Sonst: break;
    }
    return QStringLiteral("Einzelnachweise sonstige Kosten");
}

QString kategorieQuelle(Art art)
{
    return QStringLiteral("select * from %1 Order by lfdnr").arg(Jahresbuch::kategorieTabelle(art));
}

bool hatEintraege(Datenbank& db, Art art, int monat, qint64 nr)
{
    const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
    if (tabelle.isEmpty())
        return false;
    QSqlQuery q(db.verbindung());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE nr = ?").arg(tabelle));
    q.addBindValue(nr);
    return q.exec() && q.next() && q.value(0).toLongLong() >= 1;
}

bool monatBinden(RecordSet& rs, Art art, int monat, qint64 nr)
{
    const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
    if (monat < 1 || monat > 12 || tabelle.isEmpty())
        return false;
    return rs.setRecordSource(QStringLiteral("select * from %1 WHERE nr = ? Order by Datum, lfdnr").arg(tabelle), {nr});
}

bool alleBinden(RecordSet& rs, Art art, int monat)
{
    const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
    if (monat < 1 || monat > 12 || tabelle.isEmpty())
        return false;
    return rs.setRecordSource(QStringLiteral("select * from %1  Order by Datum, lfdnr").arg(tabelle));
}

int DayOfMonthCount(int monat, int jahr)
{
    const QDate erster(jahr, monat, 1);
    return erster.isValid() ? erster.daysInMonth() : 31;
}

QString MonatsName(const QString& monat)
{
    static const QRegularExpression zahl(QStringLiteral("^(1[0-2]|[1-9])$"));
    return zahl.match(monat).hasMatch() ? Monate::name(monat.toInt()) : QString();
}

QStringList datumsListe(int monat, int jahr)
{
    QStringList l;
    const int n = DayOfMonthCount(monat, jahr);
    for (int tag = 1; tag <= n; ++tag)
        l << QStringLiteral("%1.%2.%3").arg(tag, 2, 10, QLatin1Char('0')).arg(monat).arg(jahr);
    return l;
}

qint64 nrAusText(const QString& text)
{
    bool ok = false;
    const qint64 nr = text.trimmed().toLongLong(&ok);
    return ok ? nr : -1;
}

int positionVonNr(const RecordSet& kategorien, qint64 nr)
{
    const int spalte = kategorien.feldIndex(QStringLiteral("nr"));
    if (spalte < 0 || nr < 0)
        return -1;
    for (int i = 0; i < kategorien.recordCount(); ++i) {
        const QVariant w = kategorien.wert(i, spalte);
        if (!w.isNull() && w.toLongLong() == nr)
            return i;
    }
    return -1;
}

namespace {
Meldung jahresMeldung(int jahr)
{
    return {QStringLiteral("Sie befinden sich in den Einzelnachweisen für das Jahr %1\r\n"
                           " Es ist keine Änderung des Jahres möglich.")
                .arg(jahr),
            QString(), Dialoge::Symbol::Keins};
}
} // namespace

DatumPruefung datumPruefen(const QString& eingabe, int monat, int jahr, const QDate& heute)
{
    DatumPruefung p;
    // Day, month and year as the checks see them; the day may lie beyond the month's end
    // while a replacement is being composed (today's 31st in an April window).
    const std::optional<Datum::Teile> teile = Datum::teile(eingabe, Datum::Eintrag, heute);
    int tag = teile ? teile->tag : 0;
    int mon = teile ? teile->monat : 0;
    int jr = teile ? teile->jahr : 0;
    // A day its month does not have ("31.4.", "29.2." in a common year) is read as written
    // and meets the day-count check below, which puts the month's last day in its place.
    if (!teile) {
        p.meldungen << Meldung{
            QStringLiteral("Eingabe ungültiges Datum! \r\n"
                           "geben Sie ein gültiges Datum ein, oder wählen Sie ein Datum aus der Liste"),
            QStringLiteral("Eingabe Datum"), Dialoge::Symbol::Kritisch};
        tag = heute.day();
        mon = monat;
        jr = jahr;
    }
    if (jr != jahr) {
        p.meldungen << jahresMeldung(jahr);
        mon = monat;
        jr = jahr;
    }
    const QString name = Monate::name(monat);
    const int n = DayOfMonthCount(monat, jahr);
    if (!QDate(jr, mon, tag).isValid() || tag > n) {
        p.meldungen << Meldung{QStringLiteral("Der aktuelle Monat %1 hat nur  %2  Tage").arg(name).arg(n), QString(),
                               Dialoge::Symbol::Keins};
        tag = n;
        mon = monat;
        jr = jahr;
    }
    if (mon != monat) {
        p.meldungen << Meldung{QStringLiteral("Sie befinden sich in den Einzelnachweisen für Monat %1\r\n"
                                              " Es ist keine Änderung des Monats möglich.")
                                   .arg(name),
                               QString(), Dialoge::Symbol::Keins};
        mon = monat;
    }
    p.datum = QDate(jr, mon, tag);
    return p;
}

QDate neuesDatum(int monat, int jahr, const QDate& heute)
{
    const int tag = heute.month() == monat ? heute.day() : 1;
    return QDate(jahr, monat, qMin(tag, DayOfMonthCount(monat, jahr)));
}

bool tasteErlaubt(int spalte, QChar zeichen, int landCode)
{
    if (zeichen == QLatin1Char('\b'))
        return true;
    switch (spalte) {
    case SpDatum: return QStringLiteral("0123456789.").contains(zeichen);
    case SpStck: return QStringLiteral("0123456789,").contains(zeichen);
    case SpEinzelpreis: return QString::fromLatin1(landCode == 41 ? "0123456789.-" : "0123456789,-").contains(zeichen);
    default: return true;
    }
}

QChar preisDezimal(int landCode) { return landCode == 41 ? QLatin1Char('.') : QLatin1Char(','); }

const Zahl::Regeln& preisRegeln(int landCode) { return landCode == 41 ? Zahl::EintragPunkt : Zahl::Eintrag; }

QString zahlEditText(const QVariant& wert, QChar dezimal)
{
    if (wert.isNull() || !wert.isValid() || wert.toString().trimmed().isEmpty())
        return QString();
    bool ok = false;
    const double w = wert.toDouble(&ok);
    if (!ok)
        return wert.toString();
    return Zahl::text(w, Zahl::hoechstens(4)).replace(QLatin1Char(','), dezimal);
}

Meldung zahlenMeldung()
{
    return {QStringLiteral("Ungültige Zahleneingabe"), QStringLiteral("Fehlerhfte Eingabe"), Dialoge::Symbol::Kritisch};
}

double preisPruefen(const QString& text, int landCode, Meldung* meldung)
{
    if (const std::optional<double> w = Zahl::lesen(text, preisRegeln(landCode)))
        return *w;
    if (meldung)
        *meldung = zahlenMeldung();
    return 0;
}

bool euroBerechnen(const QVariant& stck, const QVariant& einzelpreis, double* euro)
{
    bool ok1 = true;
    bool ok2 = true;
    const double s = stck.isNull() ? 0.0 : stck.toDouble(&ok1);
    const double p = einzelpreis.isNull() ? 0.0 : einzelpreis.toDouble(&ok2);
    if (!ok1 || !ok2 || !(std::fabs(s * p) <= Geld::Eingabegrenze))
        return false;
    *euro = s * p;
    return true;
}

Geld monatsSumme(const RecordSet& rs)
{
    Geld summe;
    const int spalte = rs.feldIndex(QStringLiteral("Euro"));
    if (spalte < 0)
        return summe;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant w = rs.wert(i, spalte);
        if (w.isNull() || !w.isValid())
            continue;
        bool ok = false;
        const double d = w.toDouble(&ok);
        if (ok && std::isfinite(d))
            summe += Geld::ausDouble(d);
    }
    return summe;
}

bool zeileAnfuegen(RecordSet& rs, qint64 nr, const QString& kname, int monat, int jahr, const QDate& heute)
{
    if (!rs.addNew())
        return false;
    if (rs.setValue(QStringLiteral("nr"), nr) &&
        rs.setValue(QStringLiteral("Datum"), neuesDatum(monat, jahr, heute).toString(Qt::ISODate)) &&
        rs.setValue(QStringLiteral("Beschreibung"), kname) && rs.setValue(QStringLiteral("Stck"), 1.0) &&
        rs.setValue(QStringLiteral("Einzelpreis"), 0.0) && rs.setValue(QStringLiteral("Euro"), 0.0) && rs.update())
        return true;
    rs.cancelUpdate();
    return false;
}

bool summeSchreiben(RecordSet& kategorien, int zeile, int monat, Geld summe)
{
    const QString feld = Jahresbuch::euroFeld(monat);
    if (feld.isEmpty())
        return false;
    return kategorien.schreibeFeld(zeile, feld, summe.alsDouble());
}

namespace {
// Reads the rows again from the file, at the same position.
QString neuLesen(RecordSet& rs)
{
    const int pos = rs.absolutePosition();
    if (!rs.requery())
        return rs.letzterFehler();
    if (pos >= 0 && pos < rs.recordCount())
        rs.setAbsolutePosition(pos);
    return QString();
}
} // namespace

Eintragsergebnis eintragSchreiben(RecordSet& eintraege, int zeile, const QString& feld, const QVariant& wert,
                                  Betrag betrag, RecordSet& kategorien, int kategorieZeile, int monat)
{
    Eintragsergebnis e;
    const std::shared_ptr<Datenbank> db = eintraege.datenbank();
    if (!db || zeile < 0 || zeile >= eintraege.recordCount()) {
        e.fehler = QStringLiteral("Der Einzelnachweis ist nicht vorhanden.");
        return e;
    }
    bool geschrieben = false; // the rows in memory hold a write the file may not keep
    {
        Datenbank::Transaktion t(*db);
        if (!t.aktiv()) {
            e.fehler = db->letzterFehler();
            return e;
        }
        auto schreiben = [&](RecordSet& rs, int z, const QString& f, const QVariant& w) {
            if (rs.schreibeFeld(z, f, w)) {
                geschrieben = true;
                return true;
            }
            e.fehler = rs.letzterFehler();
            return false;
        };
        bool ok = feld.isEmpty() || schreiben(eintraege, zeile, feld, wert);
        const QVariant stck = eintraege.value(zeile, QStringLiteral("Stck"));
        const QVariant preis = eintraege.value(zeile, QStringLiteral("Einzelpreis"));
        const bool folgt = betrag == Betrag::Immer ||
                           (!stck.isNull() && !preis.isNull() && stck.toDouble() > 0 && preis.toDouble() != 0);
        double euro = 0;
        if (ok && folgt) {
            if (!euroBerechnen(stck, preis, &euro)) {
                e.zuGross = true;
            } else {
                const QString monatsFeld = Jahresbuch::euroFeld(monat);
                ok = schreiben(eintraege, zeile, QStringLiteral("Euro"), euro);
                if (ok && kategorieZeile >= 0 && !monatsFeld.isEmpty())
                    ok = schreiben(kategorien, kategorieZeile, monatsFeld, monatsSumme(eintraege).alsDouble());
                e.betragNeu = ok;
            }
        }
        if (ok && !t.commit()) {
            ok = false;
            e.fehler = db->letzterFehler();
        }
        e.gespeichert = ok;
    }
    if (e.gespeichert)
        return e;
    e.betragNeu = false;
    if (geschrieben) {
        // Rolled back: what the rows in memory took is not in the file.
        for (RecordSet* rs : {&eintraege, &kategorien}) {
            const QString grund = neuLesen(*rs);
            if (!grund.isEmpty())
                e.fehler += QStringLiteral("\r\n") + grund;
        }
    }
    return e;
}

QString uebernahmeFrage(Geld betrag)
{
    if (betrag <= Geld())
        return QString();
    return QStringLiteral("Soll der vorhandene Betrag von ") + betrag.text() + QStringLiteral(" übernommen werden");
}

bool betragUebernehmen(RecordSet& rs, int zeile, double betrag)
{
    return rs.schreibeFelder(zeile, {{QStringLiteral("Einzelpreis"), betrag}, {QStringLiteral("Euro"), betrag}});
}

bool felderSchreiben(RecordSet& kategorien, int zeile, int monat, const QString& bemerkung, bool erledigt)
{
    const QString b = Jahresbuch::bemerkungFeld(monat);
    const QString e = Jahresbuch::erledigtFeld(monat);
    if (monat < 1 || monat > 12 || zeile < 0 || zeile >= kategorien.recordCount())
        return false;
    QList<QPair<QString, QVariant>> werte;
    if (kategorien.value(zeile, b).toString() != bemerkung)
        werte << qMakePair(b, bemerkung.isEmpty() ? QVariant() : QVariant(bemerkung));
    if (kategorien.flag(zeile, e) != erledigt)
        werte << qMakePair(e, QVariant(erledigt ? 1 : 0));
    return werte.isEmpty() || kategorien.schreibeFelder(zeile, werte);
}

} // namespace Einzelnachweise

} // namespace kassolo
