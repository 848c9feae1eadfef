#include "startwindow/usbkopie.h"

#include "dateien/baumkopie.h"
#include "dateien/dateiaufrufe.h"
#include "datenbank/dateikopie.h"
#include "grundwerte/fehlertext.h"

#include "accounts/konten.h"
#include "buch/global.h"
#include "buch/startlogik.h"
#include "grundwerte/plattform.h"
#include "grundwerte/zahl.h"

#include "scribolo/dokument/briefordner.h"
#include "verbrauch/jahr/verbrauchsordnerregel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace kassolo {

namespace {

using Plattform::mitSchraegstrich;
using Plattform::ohneSchraegstrich;

// "*.*" meant every name where the suite comes from; here a name need not have a dot.
bool alleNamen(const QString& muster)
{
    return muster.isEmpty() || muster == QLatin1String("*.*") || muster == QLatin1String("*");
}

// The walk behind DateienSuchen and the copy plans. beiOrdner sees each subfolder before
// it is entered; the walk stops as soon as *abbruch (when given) is true. With
// beiVerknuepfung, every symbolic link of a folder (to a file, to a folder, pointing
// nowhere) goes there and to neither of the others; without, a linked file counts as the
// file it points to.
void durchlaufen(const QString& ordner, bool rekursiv, const QString& muster,
                 const std::function<void(const QFileInfo&)>& beiDatei,
                 const std::function<void(const QFileInfo&)>& beiOrdner, const bool* abbruch = nullptr,
                 const std::function<void(const QFileInfo&)>& beiVerknuepfung = {})
{
    const auto abgebrochen = [abbruch] { return abbruch && *abbruch; };
    QCoreApplication::processEvents();
    const QDir dir(ohneSchraegstrich(ordner));
    const QStringList namen = alleNamen(muster) ? QStringList() : QStringList{muster};
    // Without QDir::System: no sockets, pipes, devices or dangling links, nothing that a
    // copy could take.
    const QFileInfoList dateien = dir.entryInfoList(
        namen, QDir::Files | QDir::Hidden | (beiVerknuepfung ? QDir::Filters(QDir::NoSymLinks) : QDir::Filters()),
        QDir::Name);
    for (const QFileInfo& datei : dateien) {
        if (abgebrochen())
            return;
        QCoreApplication::processEvents();
        beiDatei(datei);
    }
    if (beiVerknuepfung)
        for (const QFileInfo& eintrag : dir.entryInfoList(
                 namen, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            if (eintrag.isSymLink())
                beiVerknuepfung(eintrag);
    if (!rekursiv || abgebrochen())
        return;
    // A linked folder is not followed: it may point back up the tree or far outside it.
    const QFileInfoList unter =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& u : unter) {
        if (abgebrochen())
            return;
        QCoreApplication::processEvents();
        if (beiOrdner)
            beiOrdner(u);
        durchlaufen(u.filePath(), rekursiv, muster, beiDatei, beiOrdner, abbruch, beiVerknuepfung);
    }
}

std::function<qint64(const QString&)> g_speicherQuelle;

// The first part of pfad's place below the folder ordner (both with "/" for folders): "Daten"
// for ordner + "Daten/ksl.psw"; empty for ordner itself and for a place outside it.
QString ersterTeil(const QString& pfad, const QString& ordner)
{
    if (!pfad.startsWith(ordner))
        return QString();
    return pfad.mid(ordner.size()).section(QLatin1Char('/'), 0, 0);
}

// A stick compares names without case, as the tree copy knows.
using Baumkopie::vergleichsName;

// The names (as vergleichsName) that the plan writes directly in ordner: its files and
// folders there, and the folders that hold what it writes further below.
QSet<QString> belegteNamen(const UsbKopie::Plan& plan, const QString& ordner)
{
    QSet<QString> namen;
    for (const QString& o : plan.ordner)
        namen.insert(vergleichsName(ersterTeil(o, ordner)));
    for (const UsbKopie::Datei& d : plan.dateien)
        namen.insert(vergleichsName(ersterTeil(d.ziel, ordner)));
    namen.remove(QString());
    return namen;
}

// The letter folder's files that share their names with files of the program folder on
// purpose: the user's own take the shipped ones' place.
bool absichtlichGleichnamig(const QString& name)
{
    const QString n = vergleichsName(name);
    if (n == vergleichsName(scribolo::Briefordner::Adressen))
        return true;
    for (const QString& v : scribolo::Briefordner::Vorlagen)
        if (n == vergleichsName(v))
            return true;
    return false;
}

// The entries of a tree plan into ziel that a stick cannot hold beside another entry of
// their folder, whose name differs from theirs only in case: of each such set all but the
// first by name, by their places below ziel (folders with "/"), each with the reason.
QHash<QString, QString> schreibweisenDoppel(const UsbKopie::Plan& baum, const QString& ziel)
{
    // By the folder's place below ziel: its entries' names, folders with "/".
    QHash<QString, QStringList> inOrdner;
    const auto eintragen = [&](QString ort) {
        const bool ordner = ort.endsWith(QLatin1Char('/'));
        if (ordner)
            ort.chop(1);
        const qsizetype schnitt = ort.lastIndexOf(QLatin1Char('/'));
        if (!ort.isEmpty())
            inOrdner[ort.left(schnitt + 1)] << ort.mid(schnitt + 1) + (ordner ? QStringLiteral("/") : QString());
    };
    for (const QString& o : baum.ordner)
        if (o.startsWith(ziel))
            eintragen(o.mid(ziel.size()));
    for (const UsbKopie::Datei& d : baum.dateien)
        if (d.ziel.startsWith(ziel))
            eintragen(d.ziel.mid(ziel.size()));
    QHash<QString, QString> doppelt;
    for (auto it = inOrdner.begin(); it != inOrdner.end(); ++it) {
        const auto ohneStrich = [](const QString& n) { return n.endsWith(QLatin1Char('/')) ? n.chopped(1) : n; };
        QStringList namen = it.value();
        std::sort(namen.begin(), namen.end(),
                  [&](const QString& a, const QString& b) { return ohneStrich(a) < ohneStrich(b); });
        QHash<QString, QString> erste; // vergleichsName -> the first name
        for (const QString& n : namen) {
            const QString name = ohneStrich(n);
            const auto erster = erste.constFind(vergleichsName(name));
            if (erster == erste.constEnd())
                erste.insert(vergleichsName(name), name);
            else
                doppelt.insert(it.key() + n, Baumkopie::gleichnamigGrund(*erster, name));
        }
    }
    return doppelt;
}

// The plan of the letter folder (quelle) into ziel without the entries whose names are
// taken there (belegt), nor those a stick cannot hold beside another of their folder: an
// entry left out takes everything below it along and is named once, by its path at the
// source (ausgelassen; gleichnamig with the reason).
UsbKopie::Plan briefPlan(const UsbKopie::Plan& briefe, const QString& quelle, const QString& ziel,
                         const QSet<QString>& belegt)
{
    const QHash<QString, QString> doppelt = schreibweisenDoppel(briefe, ziel);
    UsbKopie::Plan plan;
    plan.wurzel = briefe.wurzel;
    plan.fehler = briefe.fehler;
    // Whether the entry at ort (below ziel, a folder with "/") goes over; one left out that
    // is not below another left out is named.
    const auto nehmen = [&](const QString& ort) {
        const QString name = ort.section(QLatin1Char('/'), 0, 0);
        const bool oben = ort == name || ort == name + QLatin1Char('/');
        if (belegt.contains(vergleichsName(name)) && !(ort == name && absichtlichGleichnamig(name))) {
            if (oben)
                plan.ausgelassen << quelle + ort;
            return false;
        }
        for (qsizetype i = ort.indexOf(QLatin1Char('/')); i >= 0 && i + 1 < ort.size();
             i = ort.indexOf(QLatin1Char('/'), i + 1))
            if (doppelt.contains(ort.left(i + 1)))
                return false;
        if (const auto d = doppelt.constFind(ort); d != doppelt.constEnd()) {
            plan.gleichnamig << quelle + ort + QStringLiteral(": ") + *d;
            return false;
        }
        return true;
    };
    for (const QString& o : briefe.ordner)
        if (!o.startsWith(ziel) || o == ziel || nehmen(o.mid(ziel.size())))
            plan.ordner << o;
    for (const UsbKopie::Datei& d : briefe.dateien)
        if (!d.ziel.startsWith(ziel) || nehmen(d.ziel.mid(ziel.size())))
            plan.dateien << d;
    // A link below an entry left out is named with it, not on its own.
    for (const QString& v : briefe.verknuepfungen)
        if (!v.startsWith(quelle) || nehmen(v.mid(quelle.size())))
            plan.verknuepfungen << v;
    plan.ausgelassen.sort();
    plan.gleichnamig.sort();
    return plan;
}

} // namespace

// ---- listing ----

void Global::DateiInfoLesen(DateiInfo& satz, const QFileInfo& gefunden, const QString& pfad)
{
    satz.Attribute = gefunden.permissions();
    satz.Groesse = gefunden.size();
    satz.Name = gefunden.fileName();
    satz.KurzName = satz.Name;
    satz.Erstellt = gefunden.birthTime();
    satz.Zugriff = gefunden.lastRead();
    satz.Geaendert = gefunden.lastModified();
    satz.Ordner = pfad.left(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

void Global::DateienSuchen(const QString& ordner, bool rekursiv, const QString& muster, QList<DateiInfo>& liste,
                           const bool* abbruch)
{
    durchlaufen(
        ordner, rekursiv, muster,
        [&liste, &muster](const QFileInfo& datei) {
            DateiInfo satz;
            DateiInfoLesen(satz, datei, mitSchraegstrich(datei.path()) + muster);
            liste.append(satz);
        },
        {}, abbruch);
}

// ---- plans ----

qint64 UsbKopie::Plan::bedarf() const
{
    qint64 summe = 0;
    for (const Datei& d : dateien) {
        summe += d.groesse;
        const QFileInfo vorhanden(d.ziel);
        if (vorhanden.isFile() && !vorhanden.isSymLink())
            summe -= vorhanden.size();
    }
    return qMax<qint64>(summe, 0);
}

void UsbKopie::Plan::anhaengen(const Plan& weiterer)
{
    if (wurzel.isEmpty())
        wurzel = weiterer.wurzel;
    ordner += weiterer.ordner;
    dateien += weiterer.dateien;
    fehler += weiterer.fehler;
    ausgelassen += weiterer.ausgelassen;
    gleichnamig += weiterer.gleichnamig;
    verknuepfungen += weiterer.verknuepfungen;
}

QString UsbKopie::zielOrdner(const QString& wurzel, const QString& progPfad)
{
    const QString name = Plattform::letzterTeil(progPfad);
    return mitSchraegstrich(wurzel) + (name.isEmpty() ? QString() : name + QLatin1Char('/'));
}

bool UsbKopie::ueberlappt(const QString& quelle, const QString& ziel)
{
    return Baumkopie::liegtInnerhalb(ziel, quelle);
}

UsbKopie::Plan UsbKopie::baumPlan(const QString& quelle, const QString& ziel, bool ohneVerknuepfungen)
{
    Plan plan;
    const QString von = mitSchraegstrich(quelle);
    const QString nach = mitSchraegstrich(ziel);
    plan.wurzel = QFileInfo(ohneSchraegstrich(nach)).path();
    if (!Global::OrdnerVorhanden(von)) {
        plan.fehler << QStringLiteral("Der Ordner %1 wurde nicht gefunden.").arg(ohneSchraegstrich(von));
        return plan;
    }
    if (ueberlappt(von, nach)) {
        plan.fehler << QStringLiteral("Der Ordner %1 kann nicht in sich selbst (%2) kopiert werden.")
                           .arg(ohneSchraegstrich(von), ohneSchraegstrich(nach));
        return plan;
    }
    plan.ordner << nach;
    const QDir basis(von);
    durchlaufen(
        von, true, QStringLiteral("*"),
        [&](const QFileInfo& datei) {
            plan.dateien.append({datei.filePath(), nach + basis.relativeFilePath(datei.filePath()), datei.size()});
        },
        [&](const QFileInfo& unter) {
            plan.ordner << nach + basis.relativeFilePath(unter.filePath()) + QLatin1Char('/');
        },
        nullptr,
        ohneVerknuepfungen ? std::function<void(const QFileInfo&)>(
                                 [&](const QFileInfo& link) { plan.verknuepfungen << link.filePath(); })
                           : std::function<void(const QFileInfo&)>());
    return plan;
}

UsbKopie::Plan UsbKopie::programmPlan(const QString& progPfad, const QString& wurzel)
{
    Plan plan = baumPlan(progPfad, zielOrdner(wurzel, progPfad));
    plan.wurzel = wurzel;
    return plan;
}

UsbKopie::Orte UsbKopie::stickOrte(const QString& progPfad, const QString& wurzel)
{
    const QString b = zielOrdner(wurzel, progPfad);
    Orte o;
    // Each folder as the program started from the stick finds it: portable, with its
    // program folder on the stick. The stick's home is never read in portable mode.
    o.daten = Programm::standardOrdner(Startlogik::datenordner(), b, QString(), true);
    o.bank = Plattform::mitSchraegstrich(Konten::ordner(o.daten));
    o.verbrauch = Programm::standardOrdner(verbrauch::Verbrauchsordner::regeln(),
                                           verbrauch::Verbrauchsordner::programmOrdner(b), QString(), true);
    o.briefe = Programm::standardOrdner(scribolo::Briefordner::regeln(), b, QString(), true);
    return o;
}

UsbKopie::Plan UsbKopie::datenPlan(const QString& datenPfad, const QStringList& buecher, const QString& briefQuelle,
                                   const QString& verbrauchQuelle, const QString& progPfad, const QString& wurzel)
{
    const Orte o = stickOrte(progPfad, wurzel);
    const QString s = mitSchraegstrich(datenPfad);
    const QString bank = Konten::ordner(s);
    Plan plan;
    plan.wurzel = wurzel;
    plan.ordner << o.daten << o.bank << o.verbrauch << o.briefe;
    // The password file belongs to the books: without it they would open unguarded.
    QStringList dateien = buecher;
    if (Global::FileExists(s + QStringLiteral("ksl.psw")) && !dateien.contains(QStringLiteral("ksl.psw")))
        dateien << QStringLiteral("ksl.psw");
    for (const QString& name : dateien)
        plan.dateien.append({s + name, o.daten + name, QFileInfo(s + name).size()});
    if (Global::OrdnerVorhanden(bank))
        plan.anhaengen(baumPlan(bank, o.bank, true));
    if (!verbrauchQuelle.isEmpty() && Global::OrdnerVorhanden(verbrauchQuelle))
        plan.anhaengen(baumPlan(verbrauchQuelle, o.verbrauch, true));
    if (Global::OrdnerVorhanden(briefQuelle)) {
        // The letters must not replace what the program copy and the rest of the data
        // copy put there a moment before.
        const QString briefe = mitSchraegstrich(o.briefe);
        QSet<QString> belegt = belegteNamen(programmPlan(progPfad, wurzel), briefe);
        belegt.unite(belegteNamen(plan, briefe));
        plan.anhaengen(briefPlan(baumPlan(briefQuelle, briefe, true), mitSchraegstrich(briefQuelle), briefe, belegt));
    }
    return plan;
}

// ---- copying ----

bool UsbKopie::dateiKopieren(const QString& quelle, const QString& ziel, QString* fehler)
{
    auto scheitern = [fehler](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (!QFileInfo(quelle).isFile())
        return scheitern(QStringLiteral("Datei nicht gefunden"));
    if (QFileInfo(ziel).isDir())
        return scheitern(QStringLiteral("am Ziel steht ein Ordner dieses Namens"));
    // The old file stays until the new one is whole.
    QString grund;
    if (Dateikopie::kopieren(quelle, ziel, Dateikopie::Modus::Ersetzen, &grund) != 0)
        return scheitern(grund);
    return true;
}

bool UsbKopie::ordnerBereit(const QString& wurzel, const QString& ordner, QString* grund, QString* verknuepfung)
{
    const QString basis = mitSchraegstrich(ohneSchraegstrich(wurzel));
    const QString ziel = mitSchraegstrich(ohneSchraegstrich(ordner));
    if (!ziel.startsWith(basis)) {
        *grund = QStringLiteral("%1 liegt nicht in %2").arg(ohneSchraegstrich(ziel), ohneSchraegstrich(basis));
        return false;
    }
    QString weg = basis;
    for (const QString& teil : ziel.mid(basis.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        weg += teil;
        const QByteArray pfad = QFile::encodeName(weg);
        struct stat st;
        int nummer = ::lstat(pfad.constData(), &st) == 0 ? 0 : errno;
        if (nummer == ENOENT) {
            nummer = Dateiaufrufe::aufrufe().ordnerAnlegen(pfad.constData(), 0777) == 0 ? 0 : errno;
            // One made meanwhile is looked at as one found.
            if (nummer == 0 || nummer == EEXIST)
                nummer = ::lstat(pfad.constData(), &st) == 0 ? 0 : errno;
        }
        if (nummer) {
            *grund = QStringLiteral("%1 kann nicht angelegt werden: %2").arg(weg, Fehlertext::system(nummer));
            return false;
        }
        // A link on the stick may lead anywhere, into the user's home as well.
        if (S_ISLNK(st.st_mode)) {
            *grund = QStringLiteral("%1 ist eine Verknüpfung auf %2; durch Verknüpfungen wird nicht kopiert")
                         .arg(weg, QFileInfo(weg).symLinkTarget());
            if (verknuepfung)
                *verknuepfung = weg;
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            *grund = QStringLiteral("%1 ist kein Ordner, sondern eine Datei").arg(weg);
            return false;
        }
        weg += QLatin1Char('/');
    }
    return true;
}

bool UsbKopie::echterOrdner(const QString& ordner)
{
    struct stat st;
    return ::lstat(QFile::encodeName(ohneSchraegstrich(ordner)).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

UsbKopie::Ergebnis UsbKopie::ausfuehren(const Plan& plan, const std::function<void(int, int)>& fortschritt,
                                        const bool* abbruch)
{
    Ergebnis e;
    e.fehler = plan.fehler;
    e.ausgelassen = plan.ausgelassen;
    e.gleichnamig = plan.gleichnamig;
    for (const QString& v : plan.verknuepfungen)
        e.verknuepfungen << v + QStringLiteral(": ") + Baumkopie::verknuepfungGrund(QFileInfo(v).symLinkTarget());
    // A link on the way is named once: nothing below it is copied, entry by entry.
    QSet<QString> verknuepfungen;
    const auto bereit = [&](const QString& ordner, QString* grund) {
        QString verknuepfung;
        if (ordnerBereit(plan.wurzel, ordner, grund, &verknuepfung))
            return true;
        if (!verknuepfung.isEmpty()) {
            if (!verknuepfungen.contains(verknuepfung))
                e.fehler << QStringLiteral("Der Ordner %1. Was darin liegen sollte, wurde nicht kopiert.").arg(*grund);
            verknuepfungen.insert(verknuepfung);
            grund->clear();
        }
        return false;
    };
    for (const QString& o : plan.ordner) {
        QString grund;
        if (!bereit(o, &grund) && !grund.isEmpty())
            e.fehler
                << QStringLiteral("Der Ordner %1 konnte nicht angelegt werden (%2).").arg(ohneSchraegstrich(o), grund);
    }
    const int anzahl = int(plan.dateien.size());
    for (int i = 0; i < anzahl; ++i) {
        if (abbruch && *abbruch) {
            e.abgebrochen = true;
            break;
        }
        const Datei& d = plan.dateien.at(i);
        const QString ordner = QFileInfo(d.ziel).absolutePath();
        QString grund;
        if (!bereit(ordner, &grund)) {
            if (!grund.isEmpty())
                e.fehler << QStringLiteral("%1 konnte nicht nach %2 kopiert werden (%3).").arg(d.quelle, d.ziel, grund);
        } else if (dateiKopieren(d.quelle, d.ziel, &grund)) {
            ++e.kopiert;
        } else {
            e.fehler << QStringLiteral("%1 konnte nicht nach %2 kopiert werden (%3).").arg(d.quelle, d.ziel, grund);
        }
        if (fortschritt)
            fortschritt(i + 1, anzahl);
    }
    return e;
}

QByteArray UsbKopie::autorunText()
{
    // The start program is named as the suite names its programs here: without ".exe".
    return QByteArrayLiteral("[AutoRun]\r\n"
                             "open=Start\r\n"
                             "icon=Start\r\n"
                             "action=ZK-Software starten\r\n"
                             "label=ZK-Software\r\n");
}

bool UsbKopie::autorunSchreiben(const QString& wurzel, QString* fehler)
{
    // Made whole beside its place and renamed there, as every file of the copy: a link
    // planted under the name gives way and what it points to stays as it is.
    Dateikopie::NeueDatei datei(mitSchraegstrich(wurzel) + AutorunDatei);
    int nummer = datei.schreiben(autorunText());
    if (!nummer)
        nummer = datei.einsetzen(Dateikopie::Modus::Ersetzen);
    if (nummer && fehler)
        *fehler = Fehlertext::system(nummer);
    return nummer == 0;
}

qint64 UsbKopie::freierSpeicher(const QString& pfad)
{
    return g_speicherQuelle ? g_speicherQuelle(pfad) : Plattform::freierSpeicher(pfad);
}

void UsbKopie::setzeSpeicherQuelle(std::function<qint64(const QString&)> quelle)
{
    g_speicherQuelle = std::move(quelle);
}

QString UsbKopie::megabyteText(qint64 bytes) { return Zahl::text(double(bytes) / 1048576.0, Zahl::fest(2)); }

qint64 UsbKopie::ganzeMegabyte(qint64 bytes) { return bytes > 0 ? qRound64(double(bytes) / 1048576.0) : 0; }

} // namespace kassolo
