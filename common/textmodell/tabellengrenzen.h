#pragma once
// What a table of a document from outside may be, whichever reader takes it: the columns
// of one table (as the RTF reader takes them), the cells of all tables of a document
// together (Qt lays out a hundred thousand in a few seconds) and tables in tables (each
// level costs Qt's layout about twice the time of the one inside it). A table deeper than
// that is read as the paragraphs of the cell it stands in.
//
// The editor keeps its documents within the same bounds (a table command or a paste that
// would pass them is refused or falls back), and a save past them is refused: the suite
// never writes a file it cannot open again.
#include <QString>

class QTextCursor;
class QTextDocument;
class Textdokument;

namespace Tabellengrenzen {

constexpr int Spalten = 63;
constexpr qint64 Zellen = 100000;
constexpr int Tiefe = 6;

// The refusals, naming the file as `wer` says ("Die Datei „brief.txm“", "Das Dokument").
QString zuVieleSpalten(const QString& wer, qint64 spalten);
QString zuVieleZellen(const QString& wer);

// What the tables of a part hold as the readers count them: the columns of the widest, the
// cells of all of them (rows times columns: a merged cell counts the cells it covers), of
// the tables up to Tiefe levels deep, and how deep the deepest stands (1: in the running
// text).
struct Umfang {
    int spalten = 0;
    qint64 zellen = 0;
    int tiefe = 0;
};
Umfang umfang(const QTextDocument* teil);
// The body and the headers and footers a save writes, together.
Umfang umfang(const Textdokument& dok);
// How many tables the cursor's position stands in.
int tiefeAn(const QTextCursor& c);
// The cells of the tables that stand whole in the cursor's selection, which an insertion
// in its place removes (none for a selection of table cells, which keeps its tables).
qint64 zellenInAuswahl(const QTextCursor& c);

// Why the tables of a document cannot grow to `neu` (the document's cells then, the
// columns and the depth of the table made or grown), ending with `folge` ("Die Spalte
// wurde nicht eingefügt."); empty when they can.
QString wachsen(const Umfang& neu, const QString& folge);
// Whether what `quelle` holds can be inserted at the cursor of a part of `ziel` in place
// of its selection; else false with *meldung from wachsen.
bool einfuegbar(const Textdokument& ziel, const QTextCursor& c, const Textdokument& quelle, const QString& folge,
                QString* meldung);
// Why the document cannot be saved (its tables pass the bounds, so the file would not
// open again), empty when it can. mitZellen false counts the columns alone, for a format
// whose reader takes any number of cells but joins the columns past the last (RTF).
QString nichtSpeicherbar(const Textdokument& dok, bool mitZellen = true);

} // namespace Tabellengrenzen
