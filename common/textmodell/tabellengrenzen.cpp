/*
 * Measures the tables of a document and words the refusals when they pass the bounds. The
 * measuring walks Qt's frame tree, in which a table is a frame and the frames in its cells are its
 * children, and yields an Umfang. wachsen compares an Umfang with the bounds; einfuegbar first
 * works out what the document would hold after an insertion and then asks wachsen.
 * nichtSpeicherbar measures the document as it stands, before a save.
 */
#include "textmodell/tabellengrenzen.h"

#include "textmodell/textdokument.h"

#include <QLocale>
#include <QObject>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <utility>
#include <vector>

namespace Tabellengrenzen {

namespace {
// Groups the digits the German way: 100000 becomes "100.000".
QString zahl(qint64 n) { return QLocale(QLocale::German).toString(n); }

// Counts the tables below `wurzel`, which stands `tiefe` tables deep, into u.
void zaehlen(QTextFrame* wurzel, int tiefe, Umfang& u)
{
    // The open frames wait on a list of their own instead of the call stack, so deep nesting in a
    // file can't exhaust it. Each entry carries the table depth of its frame.
    std::vector<std::pair<QTextFrame*, int>> offen{{wurzel, tiefe}};
    while (!offen.empty()) {
        const auto [rahmen, ebeneDarueber] = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            const auto* t = qobject_cast<QTextTable*>(kind);
            // A frame that is no table adds no level, but tables inside it still count.
            const int ebene = t ? ebeneDarueber + 1 : ebeneDarueber;
            // The depth is noted beyond Tiefe as well, since wachsen could not refuse a nesting it
            // never saw.
            u.tiefe = qMax(u.tiefe, ebene);
            // A reader makes the tables deeper than the bound paragraphs of their cell.
            if (t && ebene <= Tiefe) {
                u.spalten = qMax(u.spalten, t->columns());
                // Widened before multiplying, as rows times columns may pass an int.
                u.zellen += qint64(t->rows()) * t->columns();
            }
            offen.push_back({kind, ebene});
        }
    }
}

} // namespace

QString zuVieleSpalten(const QString& wer, qint64 spalten)
{
    return QObject::tr("%1 enthält eine Tabelle mit %2 Spalten; eine Tabelle kann hier höchstens %3 "
                       "Spalten haben. Die Datei wurde nicht geöffnet.")
        .arg(wer)
        .arg(spalten)
        .arg(Spalten);
}

QString zuVieleZellen(const QString& wer)
{
    return QObject::tr("%1 enthält Tabellen mit mehr als %2 Zellen; so große Tabellen können hier nicht "
                       "geöffnet werden. Die Datei wurde nicht geöffnet.")
        .arg(wer, zahl(Zellen));
}

Umfang umfang(const QTextDocument* teil)
{
    Umfang u;
    if (teil)
        zaehlen(teil->rootFrame(), 0, u);
    return u;
}

Umfang umfang(const Textdokument& dok)
{
    Umfang u = umfang(dok.koerper());
    for (int code :
         {Textdokument::Kopf, Textdokument::KopfErsteSeite, Textdokument::Fuss, Textdokument::FussErsteSeite}) {
        // teil() gives nullptr for a header or footer not in use, which counts as empty.
        const Umfang teil = umfang(dok.teil(code));
        u.spalten = qMax(u.spalten, teil.spalten);
        // Cells add up over the parts, while columns and depth are bounds on a single table and
        // take the largest.
        u.zellen += teil.zellen;
        u.tiefe = qMax(u.tiefe, teil.tiefe);
    }
    return u;
}

int tiefeAn(const QTextCursor& c)
{
    int tiefe = 0;
    for (QTextFrame* f = c.currentFrame(); f; f = f->parentFrame())
        if (qobject_cast<QTextTable*>(f))
            ++tiefe;
    return tiefe;
}

qint64 zellenInAuswahl(const QTextCursor& c)
{
    if (!c.hasSelection() || c.hasComplexSelection())
        return 0;
    Umfang u;
    std::vector<std::pair<QTextFrame*, int>> offen{{c.document()->rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, ebeneDarueber] = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            const auto* t = qobject_cast<QTextTable*>(kind);
            const int ebene = t ? ebeneDarueber + 1 : ebeneDarueber;
            // A frame reaches from the character before its first position to the one
            // after its last.
            if (kind->firstPosition() - 1 < c.selectionStart() || kind->lastPosition() + 1 > c.selectionEnd()) {
                // A frame only partly selected survives the insertion, but tables inside it may be
                // selected whole, so its children are looked at.
                offen.push_back({kind, ebene});
                continue;
            }
            if (t && ebene <= Tiefe)
                u.zellen += qint64(t->rows()) * t->columns();
            // zaehlen counts what lies below a frame, not the frame itself, hence the table's own
            // cells just above. The frame isn't put on the list, or its inner tables would count
            // twice.
            zaehlen(kind, ebene, u);
        }
    }
    return u.zellen;
}

// The first bound passed, in the order columns, cells, depth, gives the message. A value equal to
// its bound is still allowed.
QString wachsen(const Umfang& neu, const QString& folge)
{
    if (neu.spalten > Spalten)
        return QObject::tr("Eine Tabelle kann höchstens %1 Spalten haben, sonst ließe sich das Dokument nach dem "
                           "Speichern nicht wieder öffnen; diese hätte %2. %3")
            .arg(Spalten)
            .arg(neu.spalten)
            .arg(folge);
    if (neu.zellen > Zellen)
        return QObject::tr("Die Tabellen eines Dokuments können zusammen höchstens %1 Zellen haben, sonst ließe "
                           "sich das Dokument nach dem Speichern nicht wieder öffnen; dieses hätte %2. %3")
            .arg(zahl(Zellen), zahl(neu.zellen), folge);
    if (neu.tiefe > Tiefe)
        return QObject::tr("Tabellen können höchstens %1 Ebenen tief ineinander stehen; eine tiefere würde beim "
                           "nächsten Öffnen zu Absätzen ihrer Zelle. %2")
            .arg(Tiefe)
            .arg(folge);
    return QString();
}

bool einfuegbar(const Textdokument& ziel, const QTextCursor& c, const Textdokument& quelle, const QString& folge,
                QString* meldung)
{
    const Umfang dazu = umfang(quelle.koerper());
    // Without tables in the source nothing can grow, even in a document already past the bounds;
    // *meldung is left as it was.
    if (dazu.tiefe == 0)
        return true;
    Umfang neu = umfang(ziel);
    // With 99,000 cells in the document, 3,000 to insert and 2,500 in the selection, 99,500 remain
    // and fit.
    neu.zellen += dazu.zellen - zellenInAuswahl(c);
    neu.spalten = dazu.spalten;
    // At a cursor two tables deep, a source nested five deep would reach level 7, one more than
    // Tiefe allows.
    neu.tiefe = tiefeAn(c) + dazu.tiefe;
    const QString grund = wachsen(neu, folge);
    if (meldung)
        *meldung = grund;
    return grund.isEmpty();
}

// Depth isn't tested: a nesting too deep doesn't keep the file from opening, it is read as
// paragraphs.
QString nichtSpeicherbar(const Textdokument& dok, bool mitZellen)
{
    const Umfang u = umfang(dok);
    if (u.spalten > Spalten)
        return QObject::tr("Das Dokument enthält eine Tabelle mit %1 Spalten. Eine Datei mit Tabellen von mehr als "
                           "%2 Spalten ließe sich nicht wieder öffnen; das Dokument wurde nicht gespeichert. Löschen "
                           "Sie Spalten oder teilen Sie die Tabelle auf.")
            .arg(u.spalten)
            .arg(Spalten);
    if (mitZellen && u.zellen > Zellen)
        return QObject::tr("Die Tabellen des Dokuments haben zusammen %1 Zellen. Eine Datei mit mehr als %2 "
                           "Tabellenzellen ließe sich nicht wieder öffnen; das Dokument wurde nicht gespeichert. "
                           "Löschen Sie Zeilen oder Tabellen.")
            .arg(zahl(u.zellen), zahl(Zellen));
    return QString();
}

} // namespace Tabellengrenzen
