#pragma once
// What the word processor does to the text of a document, on a cursor of one of its parts
// and without a window: typing with paragraph and page breaks, fields, tables with ids,
// lists, tab stops, paragraph frames, named styles, inline images, plain text, and the
// caret's page, line and column. The text control calls these with its cursor; builders
// and the file formats call them directly.
#include <QList>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;
class QTextTable;
class QTextBlock;
class Textdokument;

namespace TextInhalt {

// ---- text ----
// Inserts in place of the selection, in the cursor's character format: CR LF, LF, CR and
// the paragraph separator end a paragraph (the next keeps its format), the form feed (12)
// starts the next paragraph on a new page.
void einfuegen(QTextCursor& c, const QString& text);
// A character format without the properties of a field or image, for text typed next.
QTextCharFormat ohneObjekt(QTextCharFormat f);
// The text a reader sees: one character per position of the document, with "\n" between
// paragraphs (form feed before a paragraph that starts a page), fields as their text.
// von/bis limit it to a range of positions (bis -1: the end).
QString klartext(const QTextDocument* doc, int von = 0, int bis = -1);
// The same with CR LF between paragraphs: the document as a plain-text file.
QString klartextDatei(const QTextDocument* doc, int von = 0, int bis = -1);
// A text as every writer of the suite keeps it and XML 1.0 can hold it: control characters
// but the tab left out, a half of a surrogate pair without its other half and the
// non-characters U+FFFE and U+FFFF as U+FFFD.
QString haltbar(const QString& text);
// The same for the text of a part read from a file, so that its first save changes
// nothing of it.
void haltbarMachen(QTextDocument* doc);
// The laid-out lines of a document.
qint64 zeilenAnzahl(const QTextDocument* doc);

// ---- formats of a selection ----
// The value a character property has all over the selection (or at the caret); false
// when it differs within the selection.
bool einheitlich(const QTextCursor& c, int eigenschaft, QVariant* wert);
// 0 left, 1 right, 2 centred, 3 justified.
int ausrichtung(const QTextCursor& c);
int ausrichtung(const QTextBlockFormat& f);
// The font family a character format sets, empty when it sets none.
QString schriftFamilie(const QTextCharFormat& f);
void setzeAusrichtung(QTextCursor& c, int art);
// Every block the selection touches (the caret's block without one).
QList<QTextBlock> bloecke(const QTextCursor& c);

// ---- fields ----
// Inserts a field at the cursor (in place of the selection); its id.
int feldEinfuegen(Textdokument& dok, QTextCursor& c, const QString& text, int typ = 0, const QString& daten = QString(),
                  const QString& ziel = QString());
// The fields of a document in text order (ids), and where one stands (-1 when gone).
QList<int> felder(const QTextDocument* doc);
int feldPosition(const QTextDocument* doc, int id);
// The field at the caret: the character after it, else the one before; 0 for none.
int feldAn(const QTextCursor& c);
QTextCharFormat feldFormat(const QTextDocument* doc, int id);
// Sets one property of a field (text, data, type, target; TextEigenschaft); undoable.
bool setzeFeld(QTextDocument* doc, int id, int eigenschaft, const QVariant& wert);
// The next field after id (0: the first); 0 after the last. typ 0 any field, 512 or 1
// hyperlinks, 3 page numbers.
int feldNaechstes(const QTextDocument* doc, int id, int typ);
// The field whose data equals name exactly; of several, the later one. 0 for none.
int feldNachName(const QTextDocument* doc, const QString& name);
// Removes a field: with its text, or leaving its text as plain text.
bool feldLoeschen(QTextDocument* doc, int id, bool mitText);

// ---- tables ----
// Inserts a table of zeilen x spalten at the cursor, with the id given or the next free
// one; the cursor then stands behind the table. nullptr when the id is taken or the
// counts are not positive.
QTextTable* tabelleEinfuegen(QTextCursor& c, int zeilen, int spalten, int id = 0);
QTextTable* tabelle(const QTextDocument* doc, int id);
QList<QTextTable*> tabellen(const QTextDocument* doc);
int tabellenId(const QTextTable* t);
// Cells are counted from 1.
QString zellText(QTextTable* t, int zeile, int spalte);
bool setzeZellText(QTextTable* t, int zeile, int spalte, const QString& text);
// The start of a cell counted from 1 (so the selection starting before it is start - 1)
// and its length in characters.
int zellStart(QTextTable* t, int zeile, int spalte);
int zellLaenge(QTextTable* t, int zeile, int spalte);

// ---- lists ----
// 0 none, 2 bullets, 4 numbers. Paragraphs that become a numbered list from plain text or
// bullets get the numbering format given (see below).
int listenTyp(const QTextCursor& c);
void setzeListenTyp(QTextCursor& c, int typ, int nummernFormat = 3);
// Bullets: 2 level, 3 indent of the bullet, 5 text position. Numbers: 1 numbering format
// (3 "1, 2, 3", 4 "A, B, C", 5 "a, b, c", 6 "I, II", 7 "i, ii"), 3 level, 4 indent of the
// number, 9 text position. Positions in twips. Setting applies to the selected paragraphs.
int listenAttribut(const QTextCursor& c, int typ, int index);
void setzeListenAttribut(QTextCursor& c, int typ, int index, int wert);

// ---- tab stops ----
struct Tabstopp {
    int pos = 0; // twips from the paragraph's left edge
    int typ = 1; // 1 left, 2 right, 3 centred, 4 decimal
};
QList<Tabstopp> tabstopps(const QTextBlock& b);
// Tab stop n (from 1) of the selected paragraphs; the stops before it come into being at
// their default places when the paragraph had fewer.
Tabstopp tabstopp(const QTextCursor& c, int n);
void setzeTabstopp(QTextCursor& c, int n, int typ, int pos);

// ---- paragraph frames ----
// The frame bits of the selected paragraphs (Textdokument::RahmenBit), and setting with
// parts to switch on in the low byte (32 single lines) and off in the high byte (256 left,
// 512 right, 1024 top, 2048 bottom, 4096 tab lines); parts in neither stay.
int rahmen(const QTextCursor& c);
void setzeRahmen(QTextCursor& c, int wert);
// Line width and distance to the text in twips; -1 when the paragraphs differ.
int rahmenBreite(const QTextCursor& c);
void setzeRahmenBreite(QTextCursor& c, int twips);
int rahmenAbstand(const QTextCursor& c);
void setzeRahmenAbstand(QTextCursor& c, int twips);

// ---- styles, images ----
bool stilAnwenden(const Textdokument& dok, QTextCursor& c, const QString& name);
// An image file as a character at the cursor; its id, or 0 with *meldung.
int bildEinfuegen(Textdokument& dok, QTextCursor& c, const QString& datei, QString* meldung);
// The id of the inline image the selection is exactly, or 0.
int bildAn(const QTextCursor& c);

// ---- caret ----
struct Stelle {
    int seite = 1;
    int zeile = 1;
    int spalte = 1;
};
// Page, line on that page and character in that line (all from 1) of a position of a
// part; header and footer parts count from their first line, on the page given.
Stelle stelle(const Textdokument& dok, const QTextDocument* doc, int pos, int seiteDesTeils = 1);
int positionAus(const Textdokument& dok, const QTextDocument* doc, const Stelle& s);

} // namespace TextInhalt
