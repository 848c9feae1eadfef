#pragma once
// What the start menu decides without its window: where it searches (the drive it runs
// from), which of the suite's programs it found and which start buttons that gives, the
// label beside them, the click sound, the web address of the band and the start itself.
#include "grundwerte/plattform.h"

#include <QString>
#include <QStringList>
#include <array>

namespace cdmenue {

class cFindFile;

namespace Startmenue {

enum Programm { Kassolo, Vernado, Dativo };
constexpr std::array<Programm, 3> Programme{Kassolo, Vernado, Dativo};

// The program file searched ("Kassolo": the suite's programs have no extension).
QString datei(Programm p);
// The start button's object name and caption.
QString knopfName(Programm p);
QString knopfText(Programm p);

// The label's text as the window is designed.
QString beschriftungEntwurf();
// The band's tool tip.
QString bandTipp();
// Shown when a search broke off; the window offers what was found before.
QString suchFehler();
// The label's text while the search runs.
QString suchHinweis();

// Where the programs are searched, with "/": the root of the drive that holds the program
// folder when that is a removable or optical drive, else the program folder alone; empty
// when no drive of the table holds it (nothing is searched then).
QString suchWurzel(const QString& programmOrdner, const QList<Plattform::Laufwerk>& laufwerke);

// The matches of one walk, gathered in the order of the walk.
class Fundliste
{
public:
    // One match: the name as stored and its folder with "/".
    void treffer(const QString& name, const QString& ordner);

    // The names for the list box: all matches of "Kassolo" in the order found, then
    // those of "Vernado", then "Dativo" (letters in either case).
    QStringList listenEintraege() const;
    // A button shows only for a name spelt exactly as the program; the last one found counts.
    bool gefunden(Programm p) const { return !m_pfad[p].isEmpty(); }
    QString pfad(Programm p) const { return m_pfad[p]; }
    // The folder with "/" where the last exact "Kassolo" was found; empty without one.
    QString kassoloOrdner() const { return m_kassoloOrdner; }
    // The programs found, separated by three blanks; the design's text when none was.
    QString beschriftung() const;

private:
    std::array<QStringList, 3> m_namen;
    std::array<QString, 3> m_pfad;
    QString m_kassoloOrdner;
};

// The roots of the other drives of the table that lie below wurzel (a stick mounted below
// the hard disk's root, a second mount of a folder): not the medium's, so not searched.
QStringList andereLaufwerke(const QString& wurzel, const QList<Plattform::Laufwerk>& laufwerke);

// Sets the finder up for one walk below wurzel for the three programs, without the folders
// left out; its matches go into fund, which must outlive the finder's walks.
void einrichten(cFindFile& finder, const QString& wurzel, const QStringList& ausgenommen, Fundliste& fund);

// Walks the tree below wurzel once for the three programs. False with a German message
// when the walk broke off; the matches made before are in fund.
[[nodiscard]] bool suchen(const QString& wurzel, Fundliste& fund, QString* meldung,
                          const QStringList& ausgenommen = {});

// The click sound: "click.wav" beside the Kassolo found, else beside Start itself; empty
// when neither exists.
QString klickTon(const QString& kassoloOrdner, const QString& programmOrdner);

// The maker's web address, as Kassolo's about box keeps it.
QString webAdresse();

// Starts the program found. False with a German message when it has vanished since the
// search or cannot be started.
[[nodiscard]] bool starten(const QString& pfad, QString* meldung);

} // namespace Startmenue

} // namespace cdmenue
