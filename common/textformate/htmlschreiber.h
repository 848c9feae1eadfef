#pragma once
// The tree of an HTML text from outside (htmlbaum.h) written as Qt's reader is to be given
// it, and what Qt builds of its tables counted.
#include "textformate/htmlbaum.h"
#include "textformate/htmltabellen.h"

namespace HtmlBaum {

struct Geschrieben {
    QString html;
    QString ablehnung; // empty unless a table was refused
    HtmlTabellen::Umfang umfang;
};

// Every table, row and cell written out, spans cut where the table ends or a span from
// above covers a column, every row filled to the widest, tables deeper than
// Tabellengrenzen::Tiefe made divisions of their cells' content, and every element where
// Qt's reader leaves it.
Geschrieben schreiben(Baum& baum, const QString& wer);

} // namespace HtmlBaum
