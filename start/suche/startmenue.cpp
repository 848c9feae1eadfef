/*
 * Turns the finder's walk into what the start menu shows and can launch. A search root is chosen
 * from the drive table, einrichten connects a finder to a Fundliste, and matches reported during
 * the walk are filed there by program. The list entries, the label and the paths to start are then
 * read from that Fundliste. suchen runs the walk in one call; einrichten alone leaves running it
 * to the caller.
 */
#include "suche/startmenue.h"

#include "suche/cfindfile.h"

#include <QDir>
#include <QFileInfo>

namespace cdmenue {

namespace {
// Each program's file and start button, in the order of Startmenue::Programm.
struct Eintrag {
    const char* datei;
    const char* knopf;
};
// The enum value is the index here and in Fundliste's arrays, so a further program needs a row
// here, a place in Programme, wider arrays there and a pattern in einrichten.
constexpr Eintrag Tabelle[] = {{"Kassolo", "cmdKassolo"}, {"Vernado", "cmdAdressen"}, {"Dativo", "cmdTermine"}};
} // namespace

QString Startmenue::datei(Programm p) { return QString::fromLatin1(Tabelle[p].datei); }

QString Startmenue::knopfName(Programm p) { return QString::fromLatin1(Tabelle[p].knopf); }

QString Startmenue::knopfText(Programm p) { return QStringLiteral("Start ") + datei(p); }

QString Startmenue::beschriftungEntwurf() { return QStringLiteral("Kassolo  und Vernado"); }

QString Startmenue::bandTipp() { return QStringLiteral("Hier klicken zum Öffnen der Website!"); }

QString Startmenue::suchFehler() { return QStringLiteral("Die Suche nach den Programmen ist fehlgeschlagen."); }

QString Startmenue::suchHinweis() { return QStringLiteral("Die Programme werden gesucht …"); }

QString Startmenue::suchWurzel(const QString& programmOrdner, const QList<Plattform::Laufwerk>& laufwerke)
{
    // A folder reached through a link belongs to the drive the link leads to.
    const QString echt = QFileInfo(programmOrdner).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the path as given is used then.
    const QString ordner = echt.isEmpty() ? programmOrdner : echt;
    const Plattform::Laufwerk lw = Plattform::laufwerkVon(ordner, laufwerke);
    if (lw.wurzel.isEmpty())
        return {};
    // A stick or a disc is the suite's own medium; on a fixed disk the walk would meet
    // every other account's files, so only the program folder is searched there.
    if (Plattform::istPortabel(ordner, laufwerke) || lw.typ == Plattform::Optisch)
        return lw.wurzel;
    return Plattform::mitSchraegstrich(ordner);
}

void Startmenue::Fundliste::treffer(const QString& name, const QString& ordner)
{
    for (Programm p : Programme) {
        if (name.compare(datei(p), Qt::CaseInsensitive) != 0)
            continue;
        m_namen[p] << name;
        // A file "kassolo" is listed but sets no path. Of two exact "Kassolo" files both are
        // listed, and the later one replaces path and folder.
        if (name == datei(p)) {
            m_pfad[p] = ordner + name;
            if (p == Kassolo)
                m_kassoloOrdner = ordner;
        }
    }
}

QStringList Startmenue::Fundliste::listenEintraege() const
{
    QStringList liste;
    for (const QStringList& namen : m_namen)
        liste << namen;
    return liste;
}

QString Startmenue::Fundliste::beschriftung() const
{
    QStringList namen;
    for (Programm p : Programme)
        if (gefunden(p))
            namen << datei(p);
    // With Kassolo and Dativo found this gives "Kassolo   Dativo", in the order of Programme, not
    // of the walk.
    return namen.isEmpty() ? beschriftungEntwurf() : namen.join(QStringLiteral("   "));
}

QStringList Startmenue::andereLaufwerke(const QString& wurzel, const QList<Plattform::Laufwerk>& laufwerke)
{
    QStringList andere;
    if (wurzel.isEmpty())
        return andere;
    // The prefix test relies on the closing "/" of wurzel: "/mnt/a" would also take in "/mnt/ab/".
    for (const Plattform::Laufwerk& l : laufwerke)
        if (l.wurzel != wurzel && l.wurzel.startsWith(wurzel))
            andere << l.wurzel;
    return andere;
}

void Startmenue::einrichten(cFindFile& finder, const QString& wurzel, const QStringList& ausgenommen, Fundliste& fund)
{
    finder.sSearchpath(wurzel);
    finder.setzeMuster({datei(Kassolo), datei(Vernado), datei(Dativo)});
    // Without the folder bit: the programs have no extension here, and the folders that
    // hold them often bear the same name.
    finder.sFileFlag(cFindFile::StandardMaske & ~cFindFile::Ordner);
    // Folders are still entered although the mask (439 without 16, so 423) keeps them from being
    // reported: the walk notes subfolders before it tests the mask.
    finder.sInclSubfolders(true);
    finder.setzeAusgenommen(ausgenommen);
    // Call this once per finder: a second call adds a second connection, and each match would be
    // listed twice.
    QObject::connect(&finder, &cFindFile::MatchFound, &finder,
                     [&fund](const QString& name, const QString& ordner) { fund.treffer(name, ordner); });
}

bool Startmenue::suchen(const QString& wurzel, Fundliste& fund, QString* meldung, const QStringList& ausgenommen)
{
    // Nothing to search counts as success; fund and meldung stay as they are.
    if (wurzel.isEmpty())
        return true;
    cFindFile finder;
    einrichten(finder, wurzel, ausgenommen, fund);
    return finder.sStartSearch(meldung);
}

QString Startmenue::klickTon(const QString& kassoloOrdner, const QString& programmOrdner)
{
    // An empty folder has to be skipped, since QDir would take it as the current directory.
    for (const QString& ordner : {kassoloOrdner, programmOrdner}) {
        if (ordner.isEmpty())
            continue;
        const QString pfad = QDir(ordner).filePath(QStringLiteral("click.wav"));
        if (Plattform::FileExists(pfad))
            return pfad;
    }
    return {};
}

QString Startmenue::webAdresse()
{
    const auto e = Plattform::einstellungen(QStringLiteral("Kassolo"));
    return e->value(QStringLiteral("Kundendienst/Web"), QStringLiteral("www.kassolo.example")).toString();
}

bool Startmenue::starten(const QString& pfad, QString* meldung)
{
    // Testing for the file first lets a missing program get its own message, apart from a failed
    // start.
    if (!Plattform::FileExists(pfad)) {
        if (meldung)
            *meldung = QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    if (Plattform::programmStarten(pfad))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Das Programm %1 konnte nicht gestartet werden.").arg(QDir::toNativeSeparators(pfad));
    return false;
}

} // namespace cdmenue
