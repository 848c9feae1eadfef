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

void kopieren(const QString& von, const QString& nach, const QString& name, QList<Datensicherung::Fehlschlag>& fehler)
{
    QString grund;
    const int n = Dateikopie::kopieren(mitSchraegstrich(von) + name, mitSchraegstrich(nach) + name,
                                       Dateikopie::Modus::Ersetzen, &grund);
    if (n != 0)
        fehler.append({name, n, grund});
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
    QList<Fehlschlag> fehler;
    for (const QString& name : sicherungsDateien(datenPfad))
        kopieren(datenPfad, ziel, name, fehler);
    return fehler;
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
    QList<Fehlschlag> fehler;
    kopieren(quellOrdner, datenPfad, dateiname, fehler);
    for (const QString& n : vorhandeneNebenDateien(quellOrdner, dateiname))
        kopieren(quellOrdner, datenPfad, n, fehler);
    return fehler;
}

QString Datensicherung::auflisten(const QList<Fehlschlag>& liste)
{
    QStringList zeilen;
    for (const Fehlschlag& f : liste)
        zeilen << f.datei + QStringLiteral(": ") + f.grund;
    return zeilen.join(QLatin1Char('\n'));
}
