#pragma once
// What a table of a document from outside may be, whichever reader takes it: the columns
// of one table (as the RTF reader takes them), the cells of all tables of a document
// together (Qt lays out a hundred thousand in a few seconds) and tables in tables (each
// level costs Qt's layout about twice the time of the one inside it). A table deeper than
// that is read as the paragraphs of the cell it stands in.
#include <QString>

namespace Tabellengrenzen {

constexpr int Spalten = 63;
constexpr qint64 Zellen = 100000;
constexpr int Tiefe = 6;

// The refusals, naming the file as `wer` says ("Die Datei „brief.txm“", "Das Dokument").
QString zuVieleSpalten(const QString& wer, qint64 spalten);
QString zuVieleZellen(const QString& wer);

} // namespace Tabellengrenzen
