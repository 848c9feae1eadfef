#pragma once
// The child process that reads a Jet file for AltDatenbank, and the stream it sends back;
// only AltDatenbank uses it.
//
// A process of the program started with HAUSHALT_JET_LESEN naming a file does nothing
// else: before main runs, it bounds its own memory and computing time (HAUSHALT_JET_GRENZEN:
// "<seconds> <bytes>", the bytes on top of what the program maps at its start), reads the
// file through libmdb and writes through a QDataStream on its standard output, for each
// user table SatzTabelle, its name and fields, then SatzZeile and the values of each row,
// each value as a mark and its content; SatzEnde closes the stream. A file it finds damaged
// ends the stream with SatzSchaden and a German reason instead. Whatever libmdb prints goes
// to standard error: libmdb complains only about what it cannot read.
#include <QDataStream>
#include <QVariant>

namespace Jetleser {

constexpr char Variable[] = "HAUSHALT_JET_LESEN";
constexpr char GrenzenVariable[] = "HAUSHALT_JET_GRENZEN";

enum Satzmarke : quint8 { SatzEnde = 0, SatzTabelle = 1, SatzZeile = 2, SatzSchaden = 3 };

// The child's exit codes besides 0.
enum Ausgang { KeineAusgabe = 2, KeineJetDatei = 3, OhneGrenzen = 4 };

// One value as the child wrote it; false when the stream holds none.
bool wertLesen(QDataStream& ein, QVariant* v);

} // namespace Jetleser
