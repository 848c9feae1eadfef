#include "datensicherung.h"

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
QList<Datensicherung::Fehlschlag> satzKopieren(const QString& von, const QStringList& namen, const QString& nach)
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
    return QDir(datenPfad).entryList({QStringLiteral("*") + Verbrauchsdatenbank::Erweiterung, QStringLiteral("*.dat")},
                                     QDir::Files, QDir::Name | QDir::IgnoreCase);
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
    return satzKopieren(quellOrdner, QStringList{dateiname} + vorhandeneNebenDateien(quellOrdner, dateiname),
                        datenPfad);
}

QString Datensicherung::auflisten(const QList<Fehlschlag>& liste)
{
    QStringList zeilen;
    for (const Fehlschlag& f : liste)
        zeilen << (f.datei.isEmpty() ? f.grund : f.datei + QStringLiteral(": ") + f.grund);
    return zeilen.join(QLatin1Char('\n'));
}
