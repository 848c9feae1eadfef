#pragma once
// Copying a folder with everything below it into another folder, merging with what is
// there. Files of the same name are replaced: each is written under a temporary name
// beside its place and renamed into it, so no half-written file ever carries a name.
// Folders are joined; symbolic links are made again as links and never followed, on
// neither side. Permissions and modification times are kept. The copy walks the tree
// as it goes and keeps no list of it, so its memory does not grow with the file count.
#include <QList>
#include <QString>
#include <functional>

namespace Baumkopie {

struct Fehlschlag {
    QString pfad;  // the entry of the source that was not copied
    QString grund; // a short German reason
};

struct Rueckmeldung {
    // Bytes copied so far and all bytes of the tree: after each file and after each
    // block of a large file.
    std::function<void(qint64 erledigt, qint64 gesamt)> fortschritt;
    // Asked before each entry and before each block of a large file; true stops the copy
    // (what was copied stays, the file being copied is not put in place).
    std::function<bool()> abbrechen;
};

struct Ergebnis {
    bool abgebrochen = false;
    qint64 dateien = 0; // files and links put in place
    qint64 bytes = 0;
    QList<Fehlschlag> fehlschlaege;
    bool fehlerfrei() const { return !abgebrochen && fehlschlaege.isEmpty(); }
};

// Copies what the folder quelle holds into the folder ziel, which is made when missing
// (its parent must exist). Refused as a whole, with one Fehlschlag naming quelle: a
// source that is no folder, a target that is the source or lies in it, a source that
// lies in the target, a target that cannot be made or is no folder.
Ergebnis kopieren(const QString& quelle, const QString& ziel, const Rueckmeldung& rueckmeldung = {});

// One file the same way: under a temporary name beside ziel, renamed into place; a link
// at quelle is followed (the file was chosen by its name), one at ziel is replaced. The
// size of the file is the total of its progress; the stop request is asked between its
// blocks (the caller asks before the file).
Ergebnis dateiKopieren(const QString& quelle, const QString& ziel, const Rueckmeldung& rueckmeldung = {});

// The byte copy under dateiKopieren and under Dateikopie (which syncs what it wrote): the
// rest of the open file ein into the open file aus, from where each stands. The kernel
// copies within a file system where it can, plain reads and writes do elsewhere. After
// each block (8 MB at the most) nachBlock gets its bytes and may answer true to stop the
// copy, which then ends without an error. 0 or an errno value; *beimSchreiben tells
// whether the target refused (full, read-only) rather than the source.
int inhaltKopieren(int ein, int aus, const std::function<bool(qint64 bytes)>& nachBlock = {},
                   bool* beimSchreiben = nullptr);

// Waits until everything written to the file system that holds ordner is on the disk, so
// that a copy reported as made survives pulling the stick or a power cut. False with
// *grund when the disk reported a write error.
bool festschreiben(const QString& ordner, QString* grund);

// True when pfad is ordner or lies below it, once links in the existing part of each
// path are resolved (a path that does not exist yet is judged by its existing parent).
bool liegtInnerhalb(const QString& pfad, const QString& ordner);

} // namespace Baumkopie
