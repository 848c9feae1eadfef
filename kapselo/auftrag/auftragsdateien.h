#pragma once
// A backup job and the small files that keep it in the settings folder:
//   Sicherung<n>.txt  one record: source folder, target folder, the target folder as
//                     chosen, whole-folder flag;
//   Dateien<n>.txt    one quoted file name per line (the chosen files of the source);
//   Button.txt        the ten captions of jobs 1 to 10, Button2.txt those of 11 to 20.
// Every reader starts from empty values, so a damaged file never lends a job the
// values of another one, and every writer says when it failed.
#include <QString>
#include <QStringList>

namespace kapselo {

// Twenty jobs on two pages of ten.
constexpr int kAuftraegeProSeite = 10;
constexpr int kAuftraegeGesamt = 20;

struct Auftrag {
    QString quelle;        // the source folder with a trailing "/"
    QString ziel;          // the folder that receives the copy: the chosen folder and the source's name
    QString zielOrdner;    // the target folder as chosen; a whole folder is copied into it
    bool komplett = false; // the whole source folder with its subfolders, else the listed files
};

// Page 1 holds jobs 1 to 10, page 2 jobs 11 to 20.
int ersterAuftrag(int seite);
// The caption a job button has of its own: "Sicherung <n>".
QString eigeneBeschriftung(int nr);
// A name from a file list may only name a file of the source folder itself: not empty,
// no "/", not "." or "..".
bool istEinfacherDateiname(const QString& name);

class Auftragsdateien
{
public:
    // ordner: the settings folder (absolute, with or without a trailing "/").
    explicit Auftragsdateien(const QString& ordner);

    QString ordner() const { return m_ordner; }
    QString sicherungsDatei(int nr) const;
    QString dateiListe(int nr) const;
    QString beschriftungsDatei(int seite) const;

    // A job exists when its job file does; a file list alone makes no job.
    bool hatAuftrag(int nr) const;
    bool hatDateiListe(int nr) const;

    // Reads the job file. False, with *auftrag empty and *meldung set, when the file is
    // missing, unreadable or does not hold four valid values (three absolute folders and
    // the flag).
    bool sicherungLesen(int nr, Auftrag* auftrag, QString* meldung) const;
    bool sicherungSchreiben(int nr, const Auftrag& auftrag, QString* meldung) const;

    // Reads the file list in its order. Names that are not plain file names are left out
    // and named in *abgelehnt. False with *meldung when the list cannot be read
    // ("Datei nicht gefunden!" when it is missing).
    bool dateienLesen(int nr, QStringList* namen, QStringList* abgelehnt, QString* meldung) const;
    // A whole-folder job gets an empty list, whatever the names hold.
    bool dateienSchreiben(int nr, const QStringList& namen, bool komplett, QString* meldung) const;

    // A new job: the file list first and the job file last, so that a failed write never
    // leaves a job file with a stale list beside it.
    bool auftragSchreiben(int nr, const Auftrag& auftrag, const QStringList& namen, QString* meldung) const;

    // Removes both files of the job. When one of them cannot be removed, both stay as
    // they were and *meldung says so.
    bool loeschen(int nr, QString* meldung) const;

    // The ten captions of a page: a missing file, a missing line or an empty value gives
    // the button's own caption.
    QStringList beschriftungenLesen(int seite) const;
    // Exactly ten lines, one quoted caption each (an empty caption stays empty).
    bool beschriftungenSchreiben(int seite, const QStringList& beschriftungen, QString* meldung) const;

private:
    QString m_ordner; // with a trailing "/"
};

// Moving a job's target to another folder: the part of the stored target behind its
// stored base folder (the source's name) is kept and put into the new folder; the new
// folder is stored as typed. False with *meldung when the new folder is no existing
// absolute folder or the stored target is no longer than its base (a source that was a
// root has no name to keep).
bool zielAnpassen(const Auftrag& alt, const QString& neuerOrdner, Auftrag* neu, QString* meldung);

} // namespace kapselo
