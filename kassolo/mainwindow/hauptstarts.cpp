#include "mainwindow/hauptstarts.h"

#include "datenbank/dateikopie.h"

#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "mainwindow/frmland.h"
#include "mainwindow/frmmain.h"
#include "grundwerte/plattform.h"
#include "startwindow/programmangaben.h"
#include "startwindow/frmwarlplus.h"
#include "startwindow/programmstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kassolo {

namespace {

const QString kSchluessel = QStringLiteral("Settings/Sicherungsordner");

using Plattform::gleicheDatei;
using Plattform::mitSchraegstrich;

// The error numbers the suite has always shown for these failures.
constexpr int kDateiFehlt = 53, kSchreibschutz = 70, kPfadFehler = 75, kPfadFehlt = 76, kVoll = 61;

int fehlerNummer(int errnoWert)
{
    switch (errnoWert) {
    case EACCES:
    case EPERM:
    case EROFS: return kSchreibschutz;
    case ENOSPC:
    case EDQUOT: return kVoll;
    case ENOENT:
    case ENOTDIR: return kPfadFehlt;
    default: return kPfadFehler;
    }
}

// Why a folder could not be made: the nearest existing folder above it refuses writing,
// or the path leads through something that is not a folder.
int ordnerFehler(const QString& ordner)
{
    QFileInfo oben(QDir::cleanPath(ordner));
    while (!oben.exists() && oben.absoluteFilePath() != QLatin1String("/"))
        oben = QFileInfo(oben.absolutePath());
    return oben.isDir() && !oben.isWritable() ? kSchreibschutz : kPfadFehlt;
}

void kopierFehler(frmMain* f, int nummer, const QString& ziel)
{
    // A number that is not negative gets a leading blank, as the suite always wrote it.
    const QString zahl = (nummer >= 0 ? QStringLiteral(" ") : QString()) + QString::number(nummer);
    Dialoge::meldung(f,
                     QStringLiteral("Fehler # ") + zahl + QStringLiteral(" Pfad für Sicherungscopy  ") + ziel +
                         QStringLiteral("  ist zur Zeit nicht verfügbar!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Fehler"));
}

} // namespace

void Hauptstarts::verbrauch() { Programmstart::starten(Programmstart::Riduruzid); }

void Hauptstarts::textverarbeitung() { Programmstart::TextverarbeitungStarten(); }

void Hauptstarts::brief() { Global::BriefmodusStarten(); }

void Hauptstarts::warlino(frmMain* f)
{
    frmWarlPlus dlg(f);
    dlg.exec();
}

void Hauptstarts::rechner() { Global::StartCalculator(); }

// Started without a test first: a missing program is skipped by the start itself.
void Hauptstarts::leistor() { Plattform::programmStarten(Global::programmDatei(QStringLiteral("Leistor"))); }

void Hauptstarts::hilfe(const QString& seite)
{
    if (!Global::gProgPfad.isEmpty())
        Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/") + seite);
}

void Hauptstarts::webSeite() { Plattform::oeffnen(frmAbout::webAdresse(Programmangaben::info())); }

void Hauptstarts::laenderHinweis(frmMain* f)
{
    frmLand dlg(f);
    dlg.exec();
}

QString Hauptstarts::wochentagName(int tag)
{
    static const char* namen[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    return tag >= 1 && tag <= 7 ? QString::fromLatin1(namen[tag - 1]) : QString();
}

QString Hauptstarts::sicherungsZiel(const QString& basis, const QDate& datum)
{
    return mitSchraegstrich(basis) + QStringLiteral("Sicherung Kassolo ") + wochentagName(datum.dayOfWeek()) +
           QLatin1Char('/');
}

QString Hauptstarts::sicherungsOrdner()
{
    const auto e = Programm::einstellungen();
    const QString gewaehlt = e->value(kSchluessel).toString();
    if (!gewaehlt.isEmpty())
        return mitSchraegstrich(gewaehlt);
    // Never the root of a drive: without a choice the copies stay beside the books.
    return Global::gDatenPfad.isEmpty() ? QString() : Global::gDatenPfad + QStringLiteral("Sicherungen/");
}

void Hauptstarts::setzeSicherungsOrdner(const QString& ordner)
{
    const auto e = Programm::einstellungen();
    if (ordner.isEmpty())
        e->remove(kSchluessel);
    else
        e->setValue(kSchluessel, mitSchraegstrich(ordner));
}

void Hauptstarts::SicherungBeimBeenden(frmMain* f, const QString& datei)
{
    using namespace Global;
    const QString basis = sicherungsOrdner();
    if (datei.isEmpty() || gDatenPfad.isEmpty() || basis.isEmpty())
        return;
    const QString quelle = gDatenPfad + datei;
    const QString ordner = sicherungsZiel(basis, QDate::currentDate());
    const QString ziel = ordner + datei;
    if (gleicheDatei(ziel, quelle)) {
        Dialoge::meldung(f,
                         QStringLiteral("Der Pfad zur Sicherung ist der Pfad des Kassoloes!\r\n") + ordner +
                             QStringLiteral("\r\n Die Datei kann aber nicht auf sich selbst kopiert werden.\r\n"
                                            "Legen Sie im Menü Optionen einen anderen Sicherungspfad fest"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Sicherung erstellen"));
        return;
    }
    // A folder that cannot be made is reported like a failed copy: the user must not
    // believe there is a backup when there is none.
    if (!OrdnerVorhanden(ordner) && !QDir().mkpath(ordner)) {
        kopierFehler(f, ordnerFehler(ordner), ziel);
        return;
    }
    if (!QFileInfo(quelle).isFile()) {
        kopierFehler(f, kDateiFehlt, ziel);
        return;
    }
    // In place of last week's copy; a failed copy leaves that one whole.
    const QList<Dateikopie::Fehlschlag> fehler =
        Dateikopie::dateienKopieren(gDatenPfad, {datei}, ordner, Dateikopie::Art::Einzeln);
    if (!fehler.isEmpty())
        kopierFehler(f, fehlerNummer(fehler.first().nummer), ziel);
}

} // namespace kassolo
