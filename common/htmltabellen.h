#pragma once
// The tables of an HTML text from outside, bounded as every reader bounds them
// (tabellengrenzen.h): before Qt builds them, and in the part Qt built.
//
// Qt's HTML reader builds its element tree by rules of its own: a cell without an open
// row gets a table and a row of its own, a cell joins the nearest open row of whatever
// table and closes what stands between, a close tag closes everything up to the nearest
// open element of its name, a cell's spans push the cells of the rows below. A count of
// tags sees other tables than those Qt builds; the tree is followed here as Qt's reader
// builds it, and Qt's reader is given only what stays within the bounds.
#include <QString>

class QTextDocument;

namespace HtmlTabellen {

// What Qt builds of the tables of an HTML text, as far as it was read: the cells of all
// of them together, the columns of the widest, the deepest nesting of tables.
struct Umfang {
    qint64 zellen = 0;
    qint64 spalten = 0;
    int tiefe = 0;
};

// Makes html what Qt's reader is given: a table nested deeper than Tabellengrenzen::Tiefe
// becomes the paragraphs of the cell it stands in, a row span longer than any table may be
// is shortened to that (Qt adds it to the row's number unchecked). False with *meldung
// (naming the file as `wer` does, "Die Datei „brief.htm“") when a table has more columns
// than a table may have or the tables more cells than a document may hold; html is then
// as it was. *umfang receives what Qt builds of the tables (up to the refused one).
bool vorbereiten(QString& html, const QString& wer, QString* meldung, Umfang* umfang = nullptr);

// The part Qt built, held to the same bounds (its reader nests tables deeper than their
// tags do: a table after a closed row group goes into the last cell of the table before):
// tables nested deeper become the paragraphs of the cell they stand in, those inside them
// too; false with *meldung when its tables are larger.
bool begrenzen(QTextDocument* doc, const QString& wer, QString* meldung);

} // namespace HtmlTabellen
