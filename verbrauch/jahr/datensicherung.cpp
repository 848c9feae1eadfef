#include "jahr/datensicherung.h"

#include "datenbank/begleitdateien.h"
#include "datenbank/dateikopie.h"
#include "jahr/verbrauchsdatenbank.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QFileInfo>

namespace verbrauch {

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
    return Dateikopie::dateienKopieren(datenPfad, sicherungsDateien(datenPfad), ziel, Dateikopie::Art::AlleOderKeine);
}

QStringList Datensicherung::vorhandeneNebenDateien(const QString& ordner, const QString& dateiname)
{
    QStringList liste;
    for (const QString& n : Verbrauchsdatenbank::nebenDateien(dateiname))
        if (QFileInfo(Plattform::mitSchraegstrich(ordner) + n).isFile())
            liste << n;
    return liste;
}

QList<Datensicherung::Fehlschlag> Datensicherung::wiederherstellen(const QString& quellOrdner, const QString& dateiname,
                                                                   const QString& datenPfad)
{
    // What belonged to the database it replaces leaves with the set. The restored files are
    // the household's own, for their owner alone as a new database is.
    return Dateikopie::dateienKopieren(quellOrdner,
                                       QStringList{dateiname} + vorhandeneNebenDateien(quellOrdner, dateiname) +
                                           Begleitdateien::zwischenstaende(quellOrdner, dateiname),
                                       datenPfad, Dateikopie::Art::AlleOderKeine,
                                       Begleitdateien::zwischenstaende(datenPfad, dateiname),
                                       Dateikopie::Rechte::Privat);
}

} // namespace verbrauch
