/*
 * Starts a program, ends it, and works out where its data lie. The start order matters: the
 * application object comes first, then the identity and Qt's translation, then the window. The
 * data folder begins as the default folder of the mode and moves only when a settings file names a
 * base folder that passes a row of checks. A check that fails leaves the default in force, so the
 * caller gets a usable answer either way. Errors travel back as return values or texts, and no
 * dialog is opened here.
 */
#include "anwendung/programm.h"

#include "datenbank/dateikopie.h"
#include "grundwerte/fehlertext.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cerrno>
#include <cstdlib>

namespace {
// Makes the missing folders of unter below wurzel; wurzel itself is never made (a home or
// program folder that is gone is no place to make anything in).
bool ordnerUnter(const QString& wurzel, const QString& unter)
{
    // mkpath would create missing parents too, wurzel among them, so the existence of wurzel is
    // tested before it is called. A target that already exists counts as success without that
    // test.
    const QString ziel = Plattform::mitSchraegstrich(wurzel) + unter;
    if (QFileInfo(ziel).isDir())
        return true;
    return QFileInfo(wurzel).isDir() && QDir().mkpath(ziel);
}
} // namespace

int Programm::ausfuehren(int argc, char** argv, Identitaet id, const std::function<void()>& startfenster)
{
    Plattform::speicherBehalten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(id.titel);
    QApplication::setApplicationVersion(id.version);
    // id is moved away here, so its title and version have to be read before this line.
    anmelden(std::move(id));
    // The translator goes in before the first window is built, so that window's standard buttons
    // already get the German texts.
    qtTexteDeutsch();
    startfenster();
    return QApplication::exec();
}

bool Programm::qtTexteDeutsch()
{
    // Set only after a successful install. A second call then returns at once, while a failed load
    // leaves it null and the next call tries again.
    static QTranslator* uebersetzung = nullptr;
    if (uebersetzung)
        return true;
    // The application object is the parent and deletes the translator at its own end; only the
    // failed one is deleted by hand.
    auto* neu = new QTranslator(QCoreApplication::instance());
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzung = neu;
    return true;
}

// With a hook set this returns to the caller, so code after a call can still run in tests. Without
// one it does not return: std::exit leaves the stack as it is, and destructors of local objects
// further up do not run.
void Programm::beenden()
{
    if (beendenHook) {
        beendenHook();
        return;
    }
    QApplication::closeAllWindows();
    std::exit(0);
}

// ---- the data folder ----

QString Programm::standardOrdner(const DatenordnerRegeln& regeln, const QString& progPfad, const QString& home,
                                 bool portabel)
{
    return portabel ? Plattform::mitSchraegstrich(progPfad) + regeln.imProgramm
                    : Plattform::mitSchraegstrich(home) + regeln.imHome;
}

Programm::Datenordner Programm::datenordnerEinrichten(const DatenordnerRegeln& regeln, const QString& progPfad,
                                                      const QString& home, bool portabel)
{
    Datenordner d;
    d.standardPfad = standardOrdner(regeln, progPfad, home, portabel);
    // From here on d is a complete answer for the default folder. The early returns below rely on
    // that, and datenPfad changes only at the very end.
    d.datenPfad = d.standardPfad;
    ordnerUnter(portabel ? progPfad : home, portabel ? regeln.imProgramm : regeln.imHome);

    const QString einstellung = d.standardPfad + regeln.einstellung;
    if (!QFileInfo(einstellung).isFile())
        return d;
    const bool melden = regeln.schlechteEinstellung == DatenordnerRegeln::BeiFehler::Hinweisen;
    // keinOrdner: the setting names no existing folder, which the deleting rule removes.
    auto nichtGefolgt = [&](const QString& grund, bool keinOrdner) {
        // Either the user gets a text or the file may be deleted, not both. Under Loeschen with
        // keinOrdner false nothing happens to the file, and the default is used silently.
        if (melden)
            d.hinweis = QStringLiteral("%1\nEs wird der Standardordner %2 verwendet.").arg(grund, d.standardPfad);
        else if (keinOrdner)
            QFile::remove(einstellung);
        return d;
    };
    bool gelesen = false;
    const Satz s = SatzDatei::ersterSatz(einstellung, &gelesen);
    const QString basis = gelesen ? s.text(0).trimmed() : QString();
    // An unreadable file says nothing about the folder it names, hence false: the setting stays
    // even under Loeschen.
    if (!gelesen)
        return nichtGefolgt(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(einstellung), false);
    if (basis.isEmpty())
        return nichtGefolgt(QStringLiteral("Die Datei %1 nennt keinen Ordner.").arg(einstellung), true);
    // A relative folder would depend on where the program happened to be started.
    if (QDir::isRelativePath(basis))
        return nichtGefolgt(
            QStringLiteral("Der Ordner \"%1\" aus %2 ist keine vollständige Pfadangabe.").arg(basis, einstellung),
            true);
    if (!QFileInfo(basis).isDir())
        return nichtGefolgt(QStringLiteral("Der Ordner \"%1\" aus %2 ist nicht vorhanden.").arg(basis, einstellung),
                            true);
    // Placed after the checks, so a bad setting is still reported or deleted in portable mode.
    // basisPfad stays empty because the setting is not in force.
    if (portabel && !regeln.portabelVerschiebbar)
        return d;
    const QString daten = Plattform::mitSchraegstrich(basis) + regeln.unterBasis;
    if (!ordnerUnter(basis, regeln.unterBasis))
        return nichtGefolgt(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(daten), false);
    // Both paths are set together, so a filled basisPfad means that datenPfad lies below it.
    d.basisPfad = Plattform::mitSchraegstrich(basis);
    d.datenPfad = daten;
    return d;
}

bool Programm::einstellungSchreiben(const QString& datei, const QString& basisOrdner, QString* fehler)
{
    Plattform::SchreibschutzEntfernen(datei); // a read-only old setting is replaced all the same
    // One record with one field, which is what datenordnerEinrichten reads back as field 0 of the
    // first record.
    return SatzDatei::schreiben(datei, {{basisOrdner}}, fehler);
}

Programm::Loeschung Programm::einstellungLoeschen(const QString& datei, QString* fehler)
{
    if (!Plattform::FileExists(datei))
        return Loeschung::KeineEinstellung;
    QFile f(datei);
    if (f.remove())
        return Loeschung::Geloescht;
    // Written only on failure; in the other two outcomes the caller's text keeps its old content.
    if (fehler)
        *fehler = Fehlertext::datei(f);
    return Loeschung::Fehlgeschlagen;
}

// ---- the files of the data folder ----

QStringList Programm::dateien(const QString& ordner, const QString& muster)
{
    // QDir takes an empty path as the current folder, which would list unrelated files.
    if (ordner.isEmpty())
        return {};
    return QDir(ordner).entryList({muster}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The order of bevorzugt decides, not that of liste: with a, b, c in the list and x, c, a
// preferred, x is not found and c gives 2. With no match, Sonst::Letzte gives 2 as well, the last
// index of three.
int Programm::vorauswahl(const QStringList& liste, const QStringList& bevorzugt, Sonst sonst)
{
    if (liste.isEmpty())
        return -1;
    for (const QString& name : bevorzugt)
        if (const auto i = liste.indexOf(name); i >= 0)
            return int(i);
    return sonst == Sonst::Erste ? 0 : int(liste.size()) - 1;
}

int Programm::ausVorlage(const QString& vorlage, const QString& ziel, Dateikopie::Rechte rechte, QString* grund)
{
    return Dateikopie::kopieren(vorlage, ziel, Dateikopie::Modus::NichtUeberschreiben, grund, rechte);
}
