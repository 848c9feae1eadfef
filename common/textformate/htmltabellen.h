#pragma once
// The tables of an HTML text from outside, bounded as every reader bounds them
// (tabellengrenzen.h): before Qt builds them, and in the part Qt built.
//
// The text is read by libxml2's HTML parser, where it reads markup otherwise than a
// browser put right first (htmlvorlauf.h), and Qt is given that tree written out anew
// (htmlbaum.h, htmlschreiber.h): every table, row and cell written, the rows and cells the
// markup leaves out made, spans cut where the table ends or a span from above covers a
// column, every row filled to the widest, whatever stands in a table but in no cell before
// it, scripts, templates and the title left out, and every element where Qt's reader
// leaves it. So what Qt builds is what was counted here, and no guess of what its reader
// would make of the markup is needed.
#include <QString>

class QTextDocument;

namespace HtmlTabellen {

// What Qt builds of the tables of the text handed on, as far as it was read: the cells of
// all of them together, the columns of the widest, the deepest nesting of tables.
struct Umfang {
    qint64 zellen = 0;
    qint64 spalten = 0;
    int tiefe = 0;
};

// Makes html what Qt's reader is given (of a fragment copied from elsewhere the part
// between its marks): a table nested deeper than Tabellengrenzen::Tiefe becomes
// divisions of its cells' content, with their background; elements deeper than a few
// hundred give their content without their tag. False with *meldung
// (naming the file as `wer` does, "Die Datei „brief.htm“") when a table has more columns
// than a table may have or the tables more cells than a document may hold; html is then
// as it was. *umfang receives what Qt builds of the tables (up to the refused one).
bool vorbereiten(QString& html, const QString& wer, QString* meldung, Umfang* umfang = nullptr);

// The part Qt built, held to the same bounds once more, whatever it was built of: tables
// nested deeper become the paragraphs of the cell they stand in, those inside them too;
// false with *meldung when its tables are larger.
bool begrenzen(QTextDocument* doc, const QString& wer, QString* meldung);

} // namespace HtmlTabellen
