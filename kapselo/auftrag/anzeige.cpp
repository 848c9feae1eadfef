/*
 * Turns job records and run results into German texts and returns them as plain values, so that
 * the caller only has to display them. The hover display is read from the job's files, while the
 * messages are built from their arguments; the success message also looks into the receiving
 * folder for its title. The direction of the run selects the wording, because a restore swaps the
 * roles of the two folders. No state is kept between calls. A message counts as a failure unless
 * false is passed as its last member.
 */
#include "auftrag/anzeige.h"

#include "grundwerte/plattform.h"

#include <QDir>

namespace kapselo {

namespace {

// A message box shows a list of this length at most; the rest is counted.
constexpr int kListeHoechstens = 20;

// Writes one line per entry, path and reason. With 23 entries the first 20 are written out and "…
// und 3 weitere" follows; with exactly 20 there is no counting line, and an empty list gives an
// empty string.
QString liste(const QList<NichtKopiert>& eintraege)
{
    QStringList zeilen;
    // The two-argument arg fills both places in one pass, so a path that itself contains "%2" is
    // not taken for a placeholder.
    for (int i = 0; i < eintraege.size() && i < kListeHoechstens; ++i)
        zeilen.append(QStringLiteral("%1  (%2)").arg(eintraege.at(i).pfad, eintraege.at(i).grund));
    if (eintraege.size() > kListeHoechstens)
        zeilen.append(QStringLiteral("… und %1 weitere").arg(eintraege.size() - kListeHoechstens));
    return zeilen.join(QLatin1Char('\n'));
}

// The title of the success message names the first plain file of the folder.
QString ersteDatei(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Unsorted).value(0); }

} // namespace

QString Anzeige::alleDateienZeile() { return QStringLiteral("Alle Dateien im Quell-Verzeichnis"); }

Anzeige::Hover Anzeige::hover(const Auftragsdateien& dateien, int nr, Richtung richtung)
{
    Hover h;
    Auftrag a;
    QString meldung;
    const bool gelesen = dateien.sicherungLesen(nr, &a, &meldung);
    if (gelesen) {
        const bool sichern = richtung == Richtung::Sichern;
        h.pfade = QStringLiteral("%1 =  %2\n%3 =  %4")
                      .arg(sichern ? QStringLiteral("Quelle") : QStringLiteral("Ziel"), a.quelle,
                           sichern ? QStringLiteral("Ziel") : QStringLiteral("Quelle"), a.ziel);
    }
    // The list is read even when the job file could not be, so either part of the display can stay
    // empty without the other. The rejected names and the message are dropped here.
    QStringList abgelehnt;
    dateien.dateienLesen(nr, &h.liste, &abgelehnt, &meldung);
    // This must come after dateienLesen, which clears the list first and would otherwise remove
    // this line again.
    if (gelesen && a.komplett)
        h.liste.append(alleDateienZeile());
    return h;
}

Meldung Anzeige::dateiFehlt(const QString& pfad)
{
    return {QStringLiteral("Sicherung Fehler"), QStringLiteral("Die Datei %1  wurde nicht gefunden!\n").arg(pfad)};
}

Meldung Anzeige::nichtKopierbar(const QString& pfad)
{
    return {QStringLiteral("Fehler beim kopieren"),
            QStringLiteral("Datei  %1  ist schreibgeschützt oder geöffnet und konnte nicht kopiert werden").arg(pfad)};
}

Meldung Anzeige::abgelehnteNamen(int nr, const QStringList& namen)
{
    // The number is filled in first and the names last, so a name containing "%1" or "%2" reaches
    // the text unchanged.
    return {QStringLiteral("Sicherung Fehler"),
            QStringLiteral("Die Dateiliste der Sicherung %1 enthält Namen, die keine einfachen Dateinamen sind. "
                           "Sie werden nicht kopiert:\n%2")
                .arg(nr)
                .arg(namen.join(QLatin1Char('\n')))};
}

Meldung Anzeige::unterbrochen(const Unterbrechung& u, const QString& beschriftung, const Auftrag& auftrag)
{
    const bool sichern = u.richtung == Richtung::Sichern;
    const QString lauf =
        sichern ? QStringLiteral("Die Sicherung  [%1]  (Nr. %2)").arg(beschriftung).arg(u.nr)
                : QStringLiteral("Die Wiederherstellung der Sicherung  [%1]  (Nr. %2)").arg(beschriftung).arg(u.nr);
    // The folder that receives the copies: the job's target for a backup, its source for a
    // restore.
    const QString ordner = Plattform::mitSchraegstrich(sichern ? auftrag.ziel : auftrag.quelle);
    // The copies are in place, so the message is an information (false). The other case below
    // keeps the default for a failure, and its text ends with the question whether to run again.
    if (u.eingesetzt)
        return {sichern ? QStringLiteral("Sicherung abgeschlossen") : QStringLiteral("Wiederherstellung abgeschlossen"),
                QStringLiteral("%1 wurde unterbrochen, als schon alle Dateien kopiert waren.\n"
                               "Sie sind jetzt vollständig in  %2  eingesetzt.")
                    .arg(lauf, ordner),
                false};
    return {
        sichern ? QStringLiteral("Sicherung unvollständig") : QStringLiteral("Wiederherstellung unvollständig"),
        QStringLiteral("%1 wurde nicht zu Ende geführt: Kapselo wurde beendet, während sie lief.\n"
                       "Der Ordner  %2  ist unverändert geblieben.\n\n"
                       "Soll %3 jetzt noch einmal ausgeführt werden?")
            .arg(lauf, ordner, sichern ? QStringLiteral("die Sicherung") : QStringLiteral("die Wiederherstellung"))};
}

// The order of the tests matters. A refusal comes first because it brings its own title and text.
// A discarded and a stopped run are handled before the list of failures is looked at, since a run
// stopped before any file failed has an empty list and would otherwise be announced as a success.
Meldung Anzeige::abschluss(const Kopierergebnis& e, Richtung richtung)
{
    const bool sichern = richtung == Richtung::Sichern;
    if (e.verweigert)
        return {e.titel, e.text};
    if (e.verworfen) {
        // While offen is set the folder has not been put back yet, so the text announces the reset
        // for the next start instead of calling the folder unchanged.
        const QString ordner =
            e.offen ? QStringLiteral("Der Ordner  %1  wird beim nächsten Start von Kapselo auf den Stand vor der %2 "
                                     "zurückgesetzt.")
                          .arg(e.empfangsOrdner,
                               sichern ? QStringLiteral("Sicherung") : QStringLiteral("Wiederherstellung"))
                    : QStringLiteral("Der Ordner  %1  ist unverändert geblieben.").arg(e.empfangsOrdner);
        return {QStringLiteral("Fehler beim kopieren"),
                (sichern ? QStringLiteral("Die Sicherung wurde nicht übernommen: nicht alle Dateien konnten gesichert "
                                          "werden.\n%1\n\nNicht gesichert:\n%2")
                         : QStringLiteral("Die Wiederherstellung wurde nicht übernommen: nicht alle Dateien konnten "
                                          "wiederhergestellt werden.\n%1\n\nNicht wiederhergestellt:\n%2"))
                    .arg(ordner, liste(e.nichtKopiert))};
    }
    if (e.abgebrochen) {
        Meldung m{sichern ? QStringLiteral("Sicherungs-Copy erstellen")
                          : QStringLiteral("Sicherungs-Copy wiederherstellen"),
                  sichern ? QStringLiteral("Sicherung wurde abgebrochen!")
                          : QStringLiteral("Wiederherstellung wurde abgebrochen!")};
        // A stop alone gives just the short sentence; the list is added only when files had
        // already failed before it.
        if (!e.nichtKopiert.isEmpty())
            m.text += QStringLiteral("\n\nNicht kopiert:\n") + liste(e.nichtKopiert);
        return m;
    }
    if (e.nichtKopiert.isEmpty()) {
        // Without a plain file in the folder, for example when it holds only subfolders, this is
        // an empty string and the title consists of its fixed part alone.
        const QString erste = ersteDatei(e.empfangsOrdner);
        return sichern
                   ? Meldung{QStringLiteral("Sicherungs-Copy  ") + erste,
                             QStringLiteral("Sicherungscopy  wurde unter   %1   erstellt.").arg(e.empfangsOrdner),
                             false}
                   : Meldung{
                         QStringLiteral("Sicherungs-Copy  wiederherstellen") + erste,
                         QStringLiteral("Sicherungscopy  wurde unter   %1   wiederhergestellt.").arg(e.empfangsOrdner),
                         false};
    }
    // Reached only by a run that was neither refused, discarded nor stopped, but has at least one
    // failed file.
    return {QStringLiteral("Fehler beim kopieren"),
            (sichern ? QStringLiteral("Folgende Dateien wurden nicht gesichert:\n")
                     : QStringLiteral("Folgende Dateien wurden nicht wiederhergestellt:\n")) +
                liste(e.nichtKopiert)};
}

} // namespace kapselo
