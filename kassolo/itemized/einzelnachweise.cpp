#include "itemized/einzelnachweise.h"

#include "datenbank/datenbank.h"
#include "grundwerte/datum.h"
#include "grundwerte/monate.h"

#include <QHash>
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

// Two stored values alike: numbers by their value, whatever type the reader gave them.
bool gleich(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const auto zahl = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Float;
    };
    if (zahl(a) && zahl(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// What the file holds of the entries of category nr in the month table of `eintraege`:
// their sum as monatsSumme takes it, and whether the rows held differ from them. The rows
// held are compared as a set, by key and values, not by their order: an entry the window
// appended stands where it was added, not where the file's order would put it. Only a
// commit of another connection since the rows were read can make them differ.
struct Dateistand {
    QString fehler;
    Geld summe;
    bool anders = false;
};
Dateistand dateistand(const Datenbank& db, const RecordSet& eintraege, qint64 nr)
{
    Dateistand d;
    const QStringList felder = eintraege.feldNamen();
    QStringList spalten;
    for (const QString& f : felder)
        spalten << Datenbank::bezeichner(f);
    const qint64 stand = db.datenstand();
    const bool vergleichen = stand < 0 || stand != eintraege.datenstand();
    QHash<qint64, int> gehalten;
    if (vergleichen)
        for (int z = 0; z < eintraege.recordCount(); ++z)
            gehalten.insert(eintraege.zeilenSchluessel(z), z);
    // The table is one of the fixed month tables the record set was bound to.
    Datenbank::Leser l(db,
                       QStringLiteral("SELECT rowid, %1 FROM %2 WHERE nr = ?")
                           .arg(spalten.join(QLatin1Char(',')), Datenbank::bezeichner(eintraege.tabelle())),
                       {nr});
    const int euro = eintraege.feldIndex(QStringLiteral("Euro"));
    int anzahl = 0;
    while (l.naechste()) {
        bool ok = false;
        const double w = euro >= 0 ? l.zahl(euro + 1, &ok) : 0.0;
        if (ok && std::isfinite(w))
            d.summe += Geld::ausDouble(w);
        if (vergleichen && !d.anders) {
            const int zeile = gehalten.value(l.ganzzahl(0), -1);
            d.anders = zeile < 0;
            for (int s = 0; !d.anders && s < felder.size(); ++s)
                d.anders = !gleich(eintraege.wert(zeile, s), l.wert(s + 1));
        }
        ++anzahl;
    }
    if (!l.ok())
        d.fehler = l.fehler();
    d.anders = vergleichen && (d.anders || anzahl != eintraege.recordCount());
    return d;
}

// One change of the entries and the month amount that follows from them, as one
// transaction that holds the file's write lock from its beginning: no other program's
// entry can come between the sum read from the file and its write. All of it or, when a
// write is refused, nothing: then the record sets are read again from the file, keeping
// their positions.
class Schritt
{
public:
    Schritt(RecordSet& eintraege, RecordSet& kategorien, int kategorieZeile, int monat)
        : m_eintraege(eintraege), m_kategorien(kategorien), m_kategorieZeile(kategorieZeile), m_monat(monat)
    {
    }

    // Runs schritte(*this) inside the transaction; schritte returns false when a step failed
    // (e.fehler says why).
    template <typename Schritte> Eintragsergebnis ausfuehren(Schritte schritte)
    {
        const std::shared_ptr<Datenbank> db = m_eintraege.datenbank();
        if (!db) {
            e.fehler = QStringLiteral("Der Einzelnachweis ist nicht vorhanden.");
            return e;
        }
        {
            Datenbank::Transaktion t(*db, Datenbank::Transaktion::Sperre::Sofort);
            if (!t.aktiv()) {
                e.fehler = db->letzterFehler();
                return e;
            }
            bool ok = schritte(*this);
            if (ok && !t.commit()) {
                ok = false;
                e.fehler = db->letzterFehler();
            }
            e.gespeichert = ok;
        }
        if (e.gespeichert)
            return e;
        e.betragNeu = false;
        e.andereEintraege = false;
        if (m_neuLesen) {
            // Rolled back: what the rows in memory took is not in the file.
            for (RecordSet* rs : {&m_eintraege, &m_kategorien}) {
                const QString grund = neuLesen(*rs);
                if (!grund.isEmpty())
                    e.fehler += QStringLiteral("\r\n") + grund;
            }
        }
        return e;
    }

    bool schreiben(RecordSet& rs, int z, const QString& f, const QVariant& w)
    {
        if (rs.schreibeFeld(z, f, w)) {
            m_neuLesen = true;
            return true;
        }
        e.fehler = rs.letzterFehler();
        return false;
    }

    bool loeschen(int zeile)
    {
        if (m_eintraege.setAbsolutePosition(zeile) && m_eintraege.deleteCurrent()) {
            m_neuLesen = true;
            return true;
        }
        e.fehler = m_eintraege.letzterFehler();
        return false;
    }

    // Quantity and unit price of entry zeile as the file holds them; false when another
    // program has removed the entry.
    bool faktorenLesen(int zeile, QVariant* stck, QVariant* preis)
    {
        Datenbank::Leser l(*m_eintraege.datenbank(),
                           QStringLiteral("SELECT Stck, Einzelpreis FROM %1 WHERE rowid = ?")
                               .arg(Datenbank::bezeichner(m_eintraege.tabelle())),
                           {m_eintraege.zeilenSchluessel(zeile)});
        if (l.naechste()) {
            *stck = l.wert(0);
            *preis = l.wert(1);
            return true;
        }
        e.fehler = l.ok() ? QStringLiteral("Der Einzelnachweis wurde inzwischen von einem anderen Programm entfernt.")
                          : l.fehler();
        m_neuLesen = true; // the rows held are not the file's
        return false;
    }

    // The amount of entry zeile from its quantity and unit price as the file holds them,
    // when `betrag` lets it follow them; a product beyond the input limit is no amount
    // (e.zuGross). *geschrieben tells whether the amount was written; false when a step failed.
    bool betragSchreiben(int zeile, Betrag betrag, bool* geschrieben)
    {
        // The factors as the file holds them: another program may have changed one.
        QVariant stck;
        QVariant preis;
        if (!faktorenLesen(zeile, &stck, &preis))
            return false;
        const bool folgt = betrag == Betrag::Immer ||
                           (!stck.isNull() && !preis.isNull() && stck.toDouble() > 0 && preis.toDouble() != 0);
        if (!folgt)
            return true;
        double euro = 0;
        if (!euroBerechnen(stck, preis, &euro)) {
            e.zuGross = true;
            return true;
        }
        if (!schreiben(m_eintraege, zeile, QStringLiteral("Euro"), euro))
            return false;
        *geschrieben = true;
        return true;
    }

    // The sum of the category's entries of the month as the file holds them, into the
    // category's month amount. Without a category there is nothing to carry.
    bool monatsbetragSchreiben()
    {
        const QString feld = Jahresbuch::euroFeld(m_monat);
        if (m_kategorieZeile < 0 || m_kategorieZeile >= m_kategorien.recordCount() || feld.isEmpty())
            return true;
        const Dateistand d = dateistand(*m_eintraege.datenbank(), m_eintraege,
                                        m_kategorien.value(m_kategorieZeile, QStringLiteral("nr")).toLongLong());
        if (!d.fehler.isEmpty()) {
            e.fehler = d.fehler;
            return false;
        }
        e.andereEintraege = d.anders;
        return schreiben(m_kategorien, m_kategorieZeile, feld, d.summe.alsDouble());
    }

    Eintragsergebnis e;

private:
    RecordSet& m_eintraege;
    RecordSet& m_kategorien;
    int m_kategorieZeile;
    int m_monat;
    bool m_neuLesen = false;
};
} // namespace

Eintragsergebnis eintragSchreiben(RecordSet& eintraege, int zeile, const QString& feld, const QVariant& wert,
                                  Betrag betrag, RecordSet& kategorien, int kategorieZeile, int monat)
{
    if (zeile < 0 || zeile >= eintraege.recordCount()) {
        Eintragsergebnis e;
        e.fehler = QStringLiteral("Der Einzelnachweis ist nicht vorhanden.");
        return e;
    }
    Schritt schritt(eintraege, kategorien, kategorieZeile, monat);
    return schritt.ausfuehren([&](Schritt& s) {
        if (!feld.isEmpty() && !s.schreiben(eintraege, zeile, feld, wert))
            return false;
        bool neu = false;
        if (!s.betragSchreiben(zeile, betrag, &neu))
            return false;
        if (!neu)
            return true;
        s.e.betragNeu = s.monatsbetragSchreiben();
        return s.e.betragNeu;
    });
}

Eintragsergebnis neuRechnen(RecordSet& eintraege, int zeile, RecordSet& kategorien, int kategorieZeile, int monat)
{
    Schritt schritt(eintraege, kategorien, kategorieZeile, monat);
    return schritt.ausfuehren([&](Schritt& s) {
        bool neu = false;
        if (zeile >= 0 && zeile < eintraege.recordCount() && !s.betragSchreiben(zeile, Betrag::Immer, &neu))
            return false;
        return s.monatsbetragSchreiben();
    });
}

Eintragsergebnis eintragLoeschen(RecordSet& eintraege, int zeile, RecordSet& kategorien, int kategorieZeile, int monat)
{
    Schritt schritt(eintraege, kategorien, kategorieZeile, monat);
    return schritt.ausfuehren([&](Schritt& s) {
        if (zeile >= 0 && zeile < eintraege.recordCount() && !s.loeschen(zeile))
            return false;
        return s.monatsbetragSchreiben();
    });
}

bool betragFolgt(const RecordSet& eintraege, int zeile)
{
    double euro = 0;
    if (zeile < 0 || zeile >= eintraege.recordCount() ||
        !euroBerechnen(eintraege.value(zeile, QStringLiteral("Stck")),
                       eintraege.value(zeile, QStringLiteral("Einzelpreis")), &euro))
        return true; // nothing that could be written
    const QVariant gespeichert = eintraege.value(zeile, QStringLiteral("Euro"));
    return !gespeichert.isNull() && Geld::ausVariant(gespeichert) == Geld::ausDouble(euro);
}

QString uebernahmeFrage(Geld betrag)
{
    if (betrag <= Geld())
        return QString();
    return QStringLiteral("Soll der vorhandene Betrag von ") + betrag.text() + QStringLiteral(" übernommen werden");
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
