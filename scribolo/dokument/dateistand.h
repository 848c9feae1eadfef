#pragma once
// What a document's file was when its window last read or wrote it, so that a save does
// not silently replace what another program (or another window) wrote there meanwhile.
// The bytes decide: a file rewritten with the same bytes, or only touched, counts as
// unchanged. Only a file whose bytes cannot be read is judged by its size, time and
// identity. Letters are small: reading them once more at opening and before saving costs
// little.
#include <QByteArray>
#include <QString>

namespace scribolo {

struct Dateistand {
    bool bekannt = false; // taken at all: a new document, and a template, have none
    bool vorhanden = false;
    qint64 groesse = 0;
    qint64 zeitNs = 0; // last modification
    quint64 geraet = 0;
    quint64 knoten = 0;
    QByteArray fingerabdruck; // of the bytes; empty when they could not be read

    // The file as it is now.
    static Dateistand von(const QString& pfad);

    // Whether the file at pfad is no longer the one this state describes. False for an
    // unknown state and for a file that is gone (writing it loses nothing).
    bool geaendert(const QString& pfad) const;
};

} // namespace scribolo
