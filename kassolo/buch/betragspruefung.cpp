#include "buch/betragspruefung.h"

#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"

#include <QSqlQuery>

namespace kassolo {

namespace {
// A stored value that a reader would take as a number it cannot hold. Texts that are
// no number at all count as 0 by the storage rules and pass.
bool unlesbar(const QVariant& wert)
{
    if (wert.userType() == QMetaType::Double) // the stored amounts, on the short path
        return !Geld::passt(*static_cast<const double*>(wert.constData()));
    if (!wert.isValid() || wert.isNull())
        return false;
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok && !Geld::passt(d);
}

// Where a field belongs, as the message says it: "für Januar", "in der Jahressumme".
QString stelle(const QString& feld)
{
    for (int m = 1; m <= 12; ++m)
        if (feld.compare(Jahresbuch::euroFeld(m), Qt::CaseInsensitive) == 0)
            return QStringLiteral("für ") + Monate::name(m);
    if (feld.compare(QLatin1String("SummeJahr"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("in der Jahressumme");
    if (feld.compare(QLatin1String("Durchschnitt"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("im Durchschnitt");
    return QStringLiteral("im Feld ") + feld;
}

QString meldung(const Datenbank& db, const QString& ort, const QVariant& wert)
{
    return QStringLiteral("Die Datei \"%1\" enthält %2 den Betrag \"%3\", mit dem das Programm nicht rechnen kann. "
                          "Die Datei wurde nicht geöffnet und nicht verändert; berichtigen Sie den Betrag bitte "
                          "oder nehmen Sie eine Sicherungskopie.")
        .arg(db.dateiName(), ort, wert.toString());
}
// The amount fields of a category table, from the fixed list, kept only when the file's
// own table has them.
QStringList betragsFelder(const Datenbank& db, const QString& tabelle)
{
    QStringList felder;
    const QStringList vorhanden = db.felder(tabelle);
    for (int m = 1; m <= 12; ++m)
        if (vorhanden.contains(Jahresbuch::euroFeld(m), Qt::CaseInsensitive))
            felder << Jahresbuch::euroFeld(m);
    for (const QString& f : {QStringLiteral("SummeJahr"), QStringLiteral("Durchschnitt"), QStringLiteral("Budget")})
        if (vorhanden.contains(f, Qt::CaseInsensitive))
            felder << f;
    return felder;
}

QString kategorieMeldung(const Datenbank& db, const QString& tabelle, const QString& konto, const QString& feld,
                         const QVariant& wert)
{
    return meldung(db, QStringLiteral("in der Tabelle %1 beim Konto \"%2\" %3").arg(tabelle, konto, stelle(feld)),
                   wert);
}

// The first bad amount of a category table in the order of its rows in the file.
QString tabellePruefen(Datenbank& db, const QString& tabelle)
{
    const QStringList felder = betragsFelder(db, tabelle);
    if (felder.isEmpty())
        return QString();
    // Straight from SQLite: the check passes over every amount of a large book, and the
    // driver's row cache would cost more than the check itself.
    Datenbank::Leser q(db, QStringLiteral("SELECT Kname, %1 FROM %2").arg(felder.join(QLatin1Char(',')), tabelle));
    if (!q.ok())
        return QString(); // what cannot be read here is reported by the reader that needs it
    while (q.naechste())
        for (int i = 0; i < felder.size(); ++i)
            if (const QVariant wert = q.wert(i + 1); unlesbar(wert))
                return kategorieMeldung(db, tabelle, q.wert(0).toString(), felder.at(i), wert);
    return QString();
}

// The same on the rows of a record set: of the rows with a bad amount, the one stored
// first in the file (the smallest row key) is named, as the file's own order gives it.
QString geladenePruefen(Datenbank& db, const QString& tabelle, const RecordSet& rs)
{
    const QStringList felder = betragsFelder(db, tabelle);
    QList<int> spalten;
    for (const QString& f : felder)
        spalten << rs.feldIndex(f);
    const int kname = rs.feldIndex(QStringLiteral("Kname"));
    if (spalten.contains(-1) || kname < 0)
        return tabellePruefen(db, tabelle);
    int zeile = -1, feld = -1;
    for (int z = 0; z < rs.recordCount(); ++z) {
        if (zeile >= 0 && rs.zeilenSchluessel(z) > rs.zeilenSchluessel(zeile))
            continue;
        for (int i = 0; i < spalten.size(); ++i)
            if (unlesbar(rs.wert(z, spalten.at(i)))) {
                zeile = z;
                feld = i;
                break;
            }
    }
    if (zeile < 0)
        return QString();
    return kategorieMeldung(db, tabelle, rs.wert(zeile, kname).toString(), felder.at(feld),
                            rs.wert(zeile, spalten.at(feld)));
}

QString summenPruefen(Datenbank& db)
{
    const QStringList summenFelder = {QStringLiteral("EinnahmenGes"), QStringLiteral("FixeKostGes"),
                                      QStringLiteral("SonstKostGes"), QStringLiteral("AusgabenGes"),
                                      QStringLiteral("Saldo")};
    QStringList felder;
    const QStringList vorhanden = db.felder(Jahresbuch::Summen);
    for (const QString& f : summenFelder)
        if (vorhanden.contains(f, Qt::CaseInsensitive))
            felder << f;
    QSqlQuery q(db.verbindung());
    q.setForwardOnly(true);
    if (!felder.isEmpty() && q.exec(QStringLiteral("SELECT Monat, %1 FROM Summen").arg(felder.join(QLatin1Char(',')))))
        while (q.next())
            for (int i = 0; i < felder.size(); ++i)
                if (unlesbar(q.value(i + 1))) {
                    const int m = q.value(0).toInt();
                    const QString monat = m >= 1 && m <= 12 ? Monate::name(m) : q.value(0).toString();
                    return meldung(db,
                                   QStringLiteral("in der Tabelle Summen für %1 im Feld %2").arg(monat, felder.at(i)),
                                   q.value(i + 1));
                }
    return QString();
}
} // namespace

QString Betragspruefung::pruefen(Datenbank& db)
{
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst})
        if (QString text = tabellePruefen(db, Jahresbuch::kategorieTabelle(art)); !text.isEmpty())
            return text;
    return summenPruefen(db);
}

QString Betragspruefung::pruefen(Datenbank& db, const std::array<const RecordSet*, 3>& kategorien)
{
    int i = 0;
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        const QString tabelle = Jahresbuch::kategorieTabelle(art);
        const RecordSet* rs = kategorien.at(size_t(i++));
        if (QString text = rs ? geladenePruefen(db, tabelle, *rs) : tabellePruefen(db, tabelle); !text.isEmpty())
            return text;
    }
    return summenPruefen(db);
}

} // namespace kassolo
