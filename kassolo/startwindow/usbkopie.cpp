#include "startwindow/usbkopie.h"

#include "baumkopie.h"
#include "dateikopie.h"
#include "ganzedatei.h"

#include "accounts/konten.h"
#include "buch/global.h"
#include "buch/startlogik.h"
#include "datenregeln.h"
#include "plattform.h"
#include "zahl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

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
// it is entered; the walk stops as soon as *abbruch (when given) is true.
void durchlaufen(const QString& ordner, bool rekursiv, const QString& muster,
                 const std::function<void(const QFileInfo&)>& beiDatei,
                 const std::function<void(const QFileInfo&)>& beiOrdner, const bool* abbruch = nullptr)
{
    const auto abgebrochen = [abbruch] { return abbruch && *abbruch; };
    QCoreApplication::processEvents();
    const QDir dir(ohneSchraegstrich(ordner));
    const QStringList namen = alleNamen(muster) ? QStringList() : QStringList{muster};
    // Without QDir::System: no sockets, pipes, devices or dangling links, nothing that a
    // copy could take.
    const QFileInfoList dateien = dir.entryInfoList(namen, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& datei : dateien) {
        if (abgebrochen())
            return;
        QCoreApplication::processEvents();
        beiDatei(datei);
    }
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
        durchlaufen(u.filePath(), rekursiv, muster, beiDatei, beiOrdner, abbruch);
    }
}

std::function<qint64(const QString&)> g_speicherQuelle;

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
        if (vorhanden.isFile())
            summe -= vorhanden.size();
    }
    return qMax<qint64>(summe, 0);
}

void UsbKopie::Plan::anhaengen(const Plan& weiterer)
{
    ordner += weiterer.ordner;
    dateien += weiterer.dateien;
    fehler += weiterer.fehler;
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

UsbKopie::Plan UsbKopie::baumPlan(const QString& quelle, const QString& ziel)
{
    Plan plan;
    const QString von = mitSchraegstrich(quelle);
    const QString nach = mitSchraegstrich(ziel);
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
        });
    return plan;
}

UsbKopie::Plan UsbKopie::programmPlan(const QString& progPfad, const QString& wurzel)
{
    return baumPlan(progPfad, zielOrdner(wurzel, progPfad));
}

UsbKopie::Orte UsbKopie::stickOrte(const QString& progPfad, const QString& wurzel)
{
    const QString b = zielOrdner(wurzel, progPfad);
    Orte o;
    // Each folder as the program started from the stick finds it: portable, with its
    // program folder on the stick. The stick's home is never read in portable mode.
    o.daten = Programm::standardOrdner(Startlogik::datenordner(), b, QString(), true);
    o.bank = Plattform::mitSchraegstrich(Konten::ordner(o.daten));
    o.verbrauch =
        Programm::standardOrdner(Datenregeln::verbrauch(), b + Datenregeln::VerbrauchProgramm, QString(), true);
    o.briefe = Programm::standardOrdner(Datenregeln::briefe(), b, QString(), true);
    return o;
}

UsbKopie::Plan UsbKopie::datenPlan(const QString& datenPfad, const QStringList& buecher, const QString& briefQuelle,
                                   const QString& verbrauchQuelle, const QString& progPfad, const QString& wurzel)
{
    const Orte o = stickOrte(progPfad, wurzel);
    const QString s = mitSchraegstrich(datenPfad);
    const QString bank = Konten::ordner(s);
    Plan plan;
    plan.ordner << o.daten << o.bank << o.verbrauch << o.briefe;
    // The password file belongs to the books: without it they would open unguarded.
    QStringList dateien = buecher;
    if (Global::FileExists(s + QStringLiteral("ksl.psw")) && !dateien.contains(QStringLiteral("ksl.psw")))
        dateien << QStringLiteral("ksl.psw");
    for (const QString& name : dateien)
        plan.dateien.append({s + name, o.daten + name, QFileInfo(s + name).size()});
    if (Global::OrdnerVorhanden(bank))
        plan.anhaengen(baumPlan(bank, o.bank));
    if (!verbrauchQuelle.isEmpty() && Global::OrdnerVorhanden(verbrauchQuelle))
        plan.anhaengen(baumPlan(verbrauchQuelle, o.verbrauch));
    if (Global::OrdnerVorhanden(briefQuelle))
        plan.anhaengen(baumPlan(briefQuelle, o.briefe));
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

UsbKopie::Ergebnis UsbKopie::ausfuehren(const Plan& plan, const std::function<void(int, int)>& fortschritt,
                                        const bool* abbruch)
{
    Ergebnis e;
    e.fehler = plan.fehler;
    for (const QString& o : plan.ordner) {
        if (!QDir().mkpath(o) || !Global::OrdnerVorhanden(o))
            e.fehler << QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(ohneSchraegstrich(o));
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
        if (!QDir().mkpath(ordner) || !Global::OrdnerVorhanden(ordner))
            grund = QStringLiteral("der Ordner %1 konnte nicht angelegt werden").arg(ordner);
        if (grund.isEmpty() && dateiKopieren(d.quelle, d.ziel, &grund))
            ++e.kopiert;
        else
            e.fehler << QStringLiteral("%1 konnte nicht nach %2 kopiert werden (%3).").arg(d.quelle, d.ziel, grund);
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
    return GanzeDatei::schreiben(mitSchraegstrich(wurzel) + AutorunDatei, autorunText(), fehler);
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
