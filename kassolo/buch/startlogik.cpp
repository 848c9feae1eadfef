#include "buch/startlogik.h"

#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "dateikopie.h"
#include "satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <dirent.h>

namespace {
QString mitSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

bool ordnerAnlegen(const QString& ordner)
{
    // One level only: the parent must exist already.
    if (Global::OrdnerVorhanden(ordner))
        return true;
    const QDir d(ordner);
    return QDir().mkdir(d.absolutePath());
}
} // namespace

QString Startlogik::gespeicherterBasisOrdner(const QString& standardDatenPfad)
{
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(standardDatenPfad + QStringLiteral("PfadDatenbank.txt"), &ok);
    if (!ok)
        return QString();
    return s.text(0).trimmed();
}

Startlogik::Ordner Startlogik::ordnerEinrichten(const QString& progPfad, const QString& home, bool portabel)
{
    Ordner o;
    if (!portabel) {
        o.briefPfad = home + QStringLiteral("ZK-Posmaro/");
        o.adressDb60 = home + QStringLiteral("Vernado/address60.zka");
        o.datenPfad = home + QStringLiteral("ZK-Kassolo/");
        o.adressDb50 = o.datenPfad + QStringLiteral("address50.adr");
    } else {
        o.datenPfad = progPfad + QStringLiteral("Daten/");
    }
    ordnerAnlegen(o.datenPfad);

    const QString einstellung = o.datenPfad + QStringLiteral("PfadDatenbank.txt");
    if (!Global::FileExists(einstellung))
        return o;
    bool gelesen = false;
    const Satz s = SatzDatei::ersterSatz(einstellung, &gelesen);
    if (!gelesen)
        return o;
    const QString basis = s.text(0);
    if (basis.isEmpty() || !Global::OrdnerVorhanden(basis)) {
        QFile::remove(einstellung);
        return o;
    }
    const QString neu =
        portabel ? progPfad + QStringLiteral("Daten/") : mitSchraegstrich(basis) + QStringLiteral("ZK-Kassolo/");
    if (ordnerAnlegen(neu))
        o.datenPfad = neu;
    return o;
}

int Startlogik::jahrAusDateiname(const QString& name)
{
    int jahr = 0;
    bool ziffern = false;
    for (const QChar c : name.left(4)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (!c.isDigit() || c.unicode() > '9')
            break;
        ziffern = true;
        jahr = jahr * 10 + (c.unicode() - '0');
    }
    return ziffern ? jahr : 0;
}

QString Startlogik::vorauswahl(const QString& datenPfad, int jahr)
{
    for (int j : {jahr, jahr - 1}) {
        const QString name = QStringLiteral("%1 Kassolo.zkh").arg(j);
        if (Global::FileExists(datenPfad + name)) {
            Global::SchreibschutzEntfernen(datenPfad + name);
            return name;
        }
    }
    return QString();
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
    if (datenPfad.isEmpty())
        return {};
    return QDir(datenPfad).entryList({QStringLiteral("*.zkh")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList Startlogik::unlesbareBuecher(const QString& datenPfad)
{
    QStringList namen;
    if (datenPfad.isEmpty())
        return namen;
    DIR* d = ::opendir(QFile::encodeName(datenPfad).constData());
    if (!d)
        return namen;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray roh(e->d_name);
        if (!roh.toLower().endsWith(".zkh"))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
