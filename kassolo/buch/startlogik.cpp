/*
 * Works out from paths, file names and the state of the disk what start-up needs to know, with no
 * state kept between calls. Folder and file name are joined as plain strings, so a folder passed
 * in has to end with its slash. alteBuecherUmbenennen belongs before buecher: a "*.qth" file shows
 * up in that list only once it bears the book extension. The list then goes to vorauswahl, whose
 * result is an index into exactly that list. Only the renaming and vorauswahl change files; the
 * other functions just look.
 */
#include "buch/startlogik.h"

#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/dateikopie.h"

#include "scribolo/dokument/briefordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <dirent.h>

namespace kassolo {

Programm::DatenordnerRegeln Startlogik::datenordner()
{
    // The values are assigned by position, so their order must stay that of the fields in
    // Programm::DatenordnerRegeln.
    return {QStringLiteral("ZK-Kassolo/"),
            QStringLiteral("Daten/"),
            QStringLiteral("ZK-Kassolo/"),
            QStringLiteral("PfadDatenbank.txt"),
            false,
            Programm::DatenordnerRegeln::BeiFehler::Loeschen};
}

QString Startlogik::einstellungsDatei(bool portabel)
{
    const Programm::DatenordnerRegeln r = datenordner();
    return Programm::standardOrdner(r, Plattform::programmOrdner(), Plattform::homeOrdner(), portabel) + r.einstellung;
}

Startlogik::AndereOrdner Startlogik::andereOrdner(const QString& home, const QString& standardDatenPfad, bool portabel)
{
    if (portabel)
        return {};
    // Filled by position: briefPfad, adressDb60, adressDb50. The last one follows the default data
    // folder, not home.
    return {Programm::standardOrdner(scribolo::Briefordner::regeln(), QString(), home, false),
            home + QStringLiteral("Vernado/address60.zka"), standardDatenPfad + scribolo::Briefordner::Adressen};
}

int Startlogik::jahrAusDateiname(const QString& name)
{
    int jahr = 0;
    bool ziffern = false;
    for (const QChar c : name.left(4)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // isDigit() also accepts the digits of other scripts; the second test drops them, because
        // c - '0' is right only for 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        ziffern = true;
        // "2024.zkh" gives 2024; "24 Haus" gives 24, since the blank is skipped and "H" ends the
        // loop.
        jahr = jahr * 10 + (c.unicode() - '0');
    }
    return ziffern ? jahr : 0;
}

int Startlogik::vorauswahl(const QString& datenPfad, const QStringList& buecher, int jahr, const QString& vorher,
                           QString* gewaehlt)
{
    const QStringList wunsch = {Jahresbuch::dateiname(jahr), Jahresbuch::dateiname(jahr - 1)};
    const int i = Programm::vorauswahl(buecher, wunsch + QStringList{vorher}, Programm::Sonst::Letzte);
    // The preselected row may also be the earlier choice or just the last book. Then the file
    // keeps its write protection and *gewaehlt keeps the value the caller gave it.
    if (i >= 0 && wunsch.contains(buecher.at(i))) {
        Global::SchreibschutzEntfernen(datenPfad + buecher.at(i));
        *gewaehlt = buecher.at(i);
    }
    return i;
}

QString Startlogik::zeitstempel(const QDateTime& jetzt)
{
    const QTime t = jetzt.time();
    return QString::number(jetzt.date().day()) + QString::number(t.hour()) + QString::number(t.minute()) +
           QString::number(t.second());
}

QList<Startlogik::Umbenennung> Startlogik::alteBuecherPlan(const QString& datenPfad, const QStringList& qthDateien,
                                                           const QDateTime& jetzt)
{
    QList<Umbenennung> plan;
    for (const QString& eintrag : qthDateien) {
        QString ordner, name, erweiterung;
        Global::fileSplit(datenPfad + eintrag, ordner, name, erweiterung);
        const QString buch = ordner + name + QStringLiteral(".zkh");
        // The move aside has to stand before the rename in the plan, or the target name would
        // still be taken. With "2019.qth" and "2019.zkh" present on the 15th at 09:05:07,
        // "2019.zkh" first becomes "201915957.zkh", then "2019.qth" becomes "2019.zkh".
        if (Global::FileExists(buch))
            plan.append({buch, ordner + name + zeitstempel(jetzt) + QStringLiteral(".zkh")});
        plan.append({datenPfad + eintrag, buch});
    }
    return plan;
}

void Startlogik::alteBuecherUmbenennen(const QString& datenPfad, const QDateTime& jetzt)
{
    QDir d(datenPfad);
    const QStringList qth = d.entryList({QStringLiteral("*.qth")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Planned and carried out one file at a time, so that each test sees the renames before it.
    for (const QString& eintrag : qth)
        for (const Umbenennung& u : alteBuecherPlan(datenPfad, {eintrag}, jetzt))
            // Never over an existing file; a book's journal goes with it.
            Dateikopie::umbenennen(u.von, u.nach, Dateikopie::Modus::NichtUeberschreiben);
}

QStringList Startlogik::buecher(const QString& datenPfad)
{
    return Programm::dateien(datenPfad, QLatin1Char('*') + Jahresbuch::Erweiterung);
}

QStringList Startlogik::unlesbareBuecher(const QString& datenPfad)
{
    QStringList namen;
    if (datenPfad.isEmpty())
        return namen;
    // Read with readdir because it hands over the raw bytes of a name, which the UTF-8 test below
    // needs.
    DIR* d = ::opendir(QFile::encodeName(datenPfad).constData());
    if (!d)
        return namen;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray roh(e->d_name);
        if (!roh.toLower().endsWith(".zkh"))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding happens on this conversion to QString, so hasError() means something only
        // after it. A decoder made afresh for each name keeps one bad name from marking the next.
        const QString name = utf8(roh);
        if (!utf8.hasError())
            continue;
        QString anzeige = name;
        anzeige.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
        namen << anzeige;
    }
    ::closedir(d);
    namen.sort();
    return namen;
}

QString Startlogik::unlesbareBuecherMeldung(const QStringList& namen)
{
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral(
               "Im Datenordner liegt ein Buch, dessen Dateiname keine gültige Schreibweise (UTF-8) hat:\n%1\n"
               "Kassolo kann es unter diesem Namen nicht öffnen. Benennen Sie die Datei bitte um, zum "
               "Beispiel in \"%2\".")
        .arg(namen.join(QLatin1Char('\n')), Jahresbuch::dateiname(QDate::currentDate().year()));
}

Startlogik::Programme Startlogik::vorhandeneProgramme(const QString& progPfad)
{
    Programme p;
    p.verbrauch = Global::FileExists(progPfad + QStringLiteral("Vorazidurazurezezud/Riduruzid"));
    p.brief = Global::FileExists(progPfad + QStringLiteral("Scribolo"));
    p.warlino = Global::FileExists(progPfad + QStringLiteral("Warlino"));
    p.kapselo = Global::FileExists(progPfad + QStringLiteral("Kapselo"));
    return p;
}

} // namespace kassolo
