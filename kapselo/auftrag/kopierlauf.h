#pragma once
// Running a job: one engine for both directions, so that a backup and its restore share
// every check. A backup copies the listed files of the source folder into the job's
// target folder, then (for a whole-folder job) the source folder as a tree into the
// chosen folder, under its own name. A restore copies the same files back: listed files
// from the target folder into the source folder, a whole folder from the target folder
// into the parent of the source folder, where it lands under its own name again.
//
// A run arrives as one: every copy is first made in a hidden stage inside the receiving
// folder and reaches its place only once all of them are on the disk (Baumkopie::Stufe).
// Cut short before that, the receiving folder is as it was before the run; after it, the
// next start finishes putting the copies in place. What could not be copied is collected
// with its reason; a file that could not be read or written, or a copy that could not take
// its place, keeps the whole run out: the receiving folder keeps its set as it was, never
// one of two dates. A listed file missing at the source (the user was asked), a name
// that is no plain file name, and an entry the target's file system cannot hold (a name
// a stick refuses or cannot tell from another, a link on a medium without links) leave
// only that entry out, named with its reason. A stop request (asked before each
// file and within large files) lets what was copied arrive. A target that is the source or
// lies in it is refused before anything is copied. The callbacks run on the thread that
// runs the job.
#include "auftrag/auftragsdateien.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kapselo {

enum class Richtung { Sichern, Wiederherstellen };

struct NichtKopiert {
    QString pfad;
    QString grund;
};

struct Kopierergebnis {
    // Nothing was tried; titel and text say why (a missing folder, a target in the source).
    bool verweigert = false;
    QString titel;
    QString text;
    bool abgebrochen = false;
    // The folder that received the copy: the target folder of a backup, the source folder
    // of a restore (with a trailing "/").
    QString empfangsOrdner;
    qint64 dateien = 0; // files put in place
    QList<NichtKopiert> nichtKopiert;
    // A file failed, so nothing of the run went in place: the receiving folder holds what
    // it held before. offen: taking back what had gone in place failed; the next start
    // finishes it.
    bool verworfen = false;
    bool offen = false;
    bool fehlerfrei() const { return !verweigert && !abgebrochen && nichtKopiert.isEmpty(); }
};

struct Kopierrueckmeldung {
    // Listed files: (files done, files listed) after each file; a tree then reports
    // (bytes done, bytes of the tree).
    std::function<void(qint64 erledigt, qint64 gesamt)> fortschritt;
    // True stops the run; what was copied stays.
    std::function<bool()> abbrechen;
    // A listed file is missing at the place it is read from. True (the user's "Abbrechen")
    // leaves the whole-folder copy out; either way the next file follows.
    std::function<bool(const QString& pfad)> dateiFehlt;
    // A listed file could not be put in place (pfad: where it was to go); not asked for one
    // the target's file system cannot hold, which the closing message names.
    std::function<void(const QString& pfad, const QString& grund)> nichtKopierbar;
    // The run is over: everything of it that arrives is in place and on the disk, or it
    // was kept out; right after, the stage is cleared away.
    std::function<void()> eingesetzt;
};

// Runs the job with the plain file names of its list (names that are not plain file
// names are not copied and count as failures).
Kopierergebnis auftragAusfuehren(Richtung richtung, const Auftrag& auftrag, const QStringList& namen,
                                 const Kopierrueckmeldung& rueckmeldung = {});

// The folders in which runs of the job, either way, make their stage, with tief for the
// trees a whole-folder job copies into (the folders below them count too): where a start
// looks for what a killed run left.
struct Laufordner {
    QString pfad; // without a trailing "/"
    bool tief = false;
};
QList<Laufordner> laufOrdner(const Auftrag& auftrag);

} // namespace kapselo
