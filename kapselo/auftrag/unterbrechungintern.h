#pragma once
// Internal to the run marks: the reading of a mark, open to the fuzz target of what a
// start finds on a disk, which gives it bytes of its own rather than a settings folder.
#include "dateien/baumkopie.h"

#include <QByteArray>
#include <QList>

namespace kapselo::Laufmarken {

// What a mark tells of one run: "lauf <id>" when it began, "stufe <id> <stage>" for each
// stage it made, "ende <id>" once its copies were in place or kept out.
struct Lauf {
    QByteArray id;
    bool beendet = false;
    QList<Baumkopie::Stufenkennung> stufen;
};

// The runs of the mark open at fd, read from its start: its records up to the bounds of a
// mark of ours, whatever else the file holds.
QList<Lauf> markeLesen(int fd);

} // namespace kapselo::Laufmarken
