#include "datensicherung.h"

#include "begleitdateien.h"
#include "dateikopie.h"
#include "verbrauchsdatenbank.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString mitSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// Copies the named files of one folder into another as one set.
// "weg" are files of the target that the set removes (what belonged to the database it replaces).
QList<Datensicherung::Fehlschlag> satzKopieren(const QString& von, const QStringList& namen, const QString& nach,
                                               const QStringList& weg = {})
{
    QList<Datensicherung::Fehlschlag> fehler;
    // A run into or out of the folder that was cut short is finished first.
    Dateikopie::verwaisteEntfernen(nach);
    Dateikopie::verwaisteEntfernen(von);
    Dateikopie::Satz satz(nach);
    if (satz.fehler()) {
        fehler.append({QString(), satz.fehler(), satz.grund()});
        return fehler;
    }
    for (const QString& name : namen) {
        QString grund;
        if (const int n = satz.kopieren(mitSchraegstrich(von) + name, name, &grund))
            fehler.append({name, n, grund});
    }
    if (!fehler.isEmpty())
        return fehler; // the set is dropped: nothing of it arrives
    for (const QString& name : weg)
        if (!namen.contains(name))
            satz.entfernen(name);
    QString grund;
    if (const int n = satz.einsetzen(&grund))
        fehler.append({QString(), n, grund});
    return fehler;
}
} // namespace

bool Datensicherung::gleicherOrdner(const QString& a, const QString& b)
{
    const QString ka = QFileInfo(a).canonicalFilePath();
    const QString kb = QFileInfo(b).canonicalFilePath();
    if (!ka.isEmpty() && !kb.isEmpty())
        return ka == kb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

QStringList Datensicherung::sicherungsDateien(const QString& datenPfad)
{
    // A side-file change a kill interrupted goes along with its database, so the copy's
    // next opening decides old or new as the original's would.
    const QString db = QStringLiteral("*") + Verbrauchsdatenbank::Erweiterung;
    QStringList namen;
    for (const QString& n :
         QDir(datenPfad).entryList({db, QStringLiteral("*.dat")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        namen << n;
        if (n.endsWith(Verbrauchsdatenbank::Erweiterung, Qt::CaseInsensitive))
            namen << Begleitdateien::zwischenstaende(datenPfad, n);
    }
    return namen;
}

QList<Datensicherung::Fehlschlag> Datensicherung::sichern(const QString& datenPfad, const QString& ziel)
{
    return satzKopieren(datenPfad, sicherungsDateien(datenPfad), ziel);
}

QStringList Datensicherung::vorhandeneNebenDateien(const QString& ordner, const QString& dateiname)
{
    QStringList liste;
    for (const QString& n : Verbrauchsdatenbank::nebenDateien(dateiname))
        if (QFileInfo(mitSchraegstrich(ordner) + n).isFile())
            liste << n;
    return liste;
}

QList<Datensicherung::Fehlschlag> Datensicherung::wiederherstellen(const QString& quellOrdner, const QString& dateiname,
                                                                   const QString& datenPfad)
{
    return satzKopieren(quellOrdner,
                        QStringList{dateiname} + vorhandeneNebenDateien(quellOrdner, dateiname) +
                            Begleitdateien::zwischenstaende(quellOrdner, dateiname),
                        datenPfad, Begleitdateien::zwischenstaende(datenPfad, dateiname));
}

QString Datensicherung::auflisten(const QList<Fehlschlag>& liste)
{
    QStringList zeilen;
    for (const Fehlschlag& f : liste)
        zeilen << (f.datei.isEmpty() ? f.grund : f.datei + QStringLiteral(": ") + f.grund);
    return zeilen.join(QLatin1Char('\n'));
}
