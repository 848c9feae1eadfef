/*
 * Works out the program and data folders of a start and places the list file in the data folder.
 * The folders are computed first, einrichten() then sets up the data folder, and listeAnlegen()
 * takes the resulting Orte and copies the template only if no list is there.
 */
#include "mainwindow/startorte.h"

#include "artikel/artikeldatenbank.h"
#include "artikel/listenordner.h"
#include "anwendung/programm.h"

#include <QDir>
#include <QFile>

namespace warlino {

QString Startorte::Orte::liste() const { return datenPfad + Artikeldatenbank::DateiName; }
QString Startorte::Orte::layout() const { return datenPfad + Artikeldatenbank::Layoutdatei; }

Startorte::Orte Startorte::ermitteln(const QString& progPfad, const QString& home,
                                     const QList<Plattform::Laufwerk>& laufwerke)
{
    Orte o;
    // The closing slash comes first, because listeAnlegen() appends the template's name to this
    // path directly.
    o.progPfad = Plattform::mitSchraegstrich(progPfad);
    o.portabel = Plattform::istPortabel(o.progPfad, laufwerke);
    o.datenPfad = Programm::standardOrdner(Listenordner::regeln(), o.progPfad, home, o.portabel);
    return o;
}

Startorte::Orte Startorte::einrichten(const QString& progPfad, const QString& home,
                                      const QList<Plattform::Laufwerk>& laufwerke)
{
    Orte o = ermitteln(progPfad, home, laufwerke);
    // The path reported by the set-up replaces the computed one, so liste() and layout() follow
    // the folder it settled on.
    o.datenPfad = Programm::datenordnerEinrichten(Listenordner::regeln(), o.progPfad, home, o.portabel).datenPfad;
    return o;
}

bool Startorte::listeAnlegen(const Orte& orte, QString* meldung)
{
    if (Plattform::FileExists(orte.liste()))
        return true;
    QString grund;
    const int fehler =
        Programm::ausVorlage(orte.progPfad + Artikeldatenbank::Vorlage, orte.liste(), Dateikopie::Rechte::Neu, &grund);
    // Returning here keeps the old layout file, which is removed only after a successful copy.
    if (fehler != 0) {
        if (meldung)
            *meldung = QStringLiteral("Die Einkaufsliste \"%1\" konnte nicht angelegt werden.\n%2")
                           .arg(QDir::toNativeSeparators(orte.liste()), grund);
        return false;
    }
    // The saved layout belonged to the grid of a list that is gone.
    QFile::remove(orte.layout());
    return true;
}

} // namespace warlino
