#pragma once
// The file formats of a Textdokument, chosen by stream type: the suite's own documents
// (".txm" documents and ".ttx" templates: a 30-byte header, then our versioned XML with the
// images in base64), that XML alone, the style sheet as CSS, HTML (Qt's, with the page as
// a style), plain text (written as UTF-8; Windows-1252 still read), RTF (our own writer and
// reader, rtf.h), PDF (written only, through Seitenmaler) and Word's DOC (through RTF and
// an office suite's converter when one is installed).
//
// textformate.cpp holds the stream types, our header, plain text, the reading and writing
// of files and memory and the parts of documents; textxml.cpp our XML; textcss.cpp CSS;
// htmllesen.cpp the reading of HTML (its code page htmlzeichensatz.cpp's), texthtml.cpp
// its writing with the place of an HTML file's style sheet; rtf*.cpp RTF;
// textumwandlung.cpp the converter.
//
// A reader never touches the document it loads into unless the whole file was read, and
// never changes the file; every failure comes back as a German message.
#include "textmodell/textdokument.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QTextCursor;

namespace Textformate {

enum Strom { Text = 1, Eigenes = 3, Html = 4, Rtf = 5, Doc = 9, Xml = 10, Css = 11, Pdf = 12 };

// The stream type a file name asks for, by its end ("TXM", "TTX", "RTF", "HTML"/"HTM",
// "DOC", "XML", "CSS", "PDF"; any case, no dot needed); anything else is plain text.
int stromTyp(const QString& dateiname);

// ---- the header of our own documents ----
constexpr int KopfLaenge = 30;
constexpr int Kennung = 23;
// Mark 23, the margins left, top, right, bottom, the page height and width (32-bit,
// little-endian) and a reserved 16-bit 0.
QByteArray kopf(const Textdokument::Seite& s);
// True when the bytes begin with such a header; else a German *meldung.
bool kopfPruefen(const QByteArray& anfang, QString* meldung);

// ---- our XML ----
constexpr int XmlVersion = 1;
// Every text as XML 1.0 holds it (TextInhalt::haltbar); empty with *meldung for tables past
// what xmlLesen takes (Tabellengrenzen), and should the XML writer fail all the same.
QByteArray xmlSchreiben(const Textdokument& dok, QString* meldung = nullptr);
// Reads into `ziel`, which must be a fresh document; false with *meldung for a foreign,
// damaged or newer file, or one with tables larger than can be laid out (the message
// names the file `name` when there is one). Tables nested too deep go into the cell
// they stand in as paragraphs.
bool xmlLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const QString& name = QString());

// ---- plain text ----
QByteArray textSchreiben(const Textdokument& dok);
bool textLesen(const QByteArray& daten, Textdokument& ziel);

// ---- CSS and HTML ----
// The style sheet: the page as @page and every named style as a class.
QByteArray cssSchreiben(const Textdokument& dok);
bool cssLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung);
// HTML with the page style as the document's HTML option says; *stilDatei receives the
// style sheet to be written beside it (options 2 and 3).
QByteArray htmlSchreiben(const Textdokument& dok, QByteArray* stilDatei = nullptr);
// The same, linking the style sheet under the plain name stilName.
QByteArray htmlMitStilVerweis(const Textdokument& dok, QByteArray* stilDatei, const QString& stilName);
// Pictures come from data: URLs and, with the folder of the HTML file given, from files
// beside it (named relative to it, never leading out of it); nothing else is read. Tables
// are held to the bounds of every reader (htmltabellen.h): false with *meldung, naming the
// file `name` when there is one, for a table larger than a document may hold. Read,
// *hinweis names the pictures left out because they do not decode, else it is empty.
bool htmlLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const QString& ordner = QString(),
               const QString& name = QString(), QString* hinweis = nullptr);

// ---- files and memory ----
// Told now and then how far a long reading (RTF, and DOC through it) or a conversion has
// come; `gesamt` 0 when that cannot be known. False stops the work, which then fails with
// a message and changes nothing. Without one, the work runs to its end (or time limit).
using Fortschritt = std::function<bool(qint64 getan, qint64 gesamt)>;

// Replaces the document's content with the file (of stream type 3 with the header it
// begins with, which is checked). False with *meldung; the document is
// then unchanged. A file with a paragraph longer than Textdokument::AbsatzHoechstens is
// refused so. Read, *hinweis names in German what of the file the document could not
// hold and left out (see Rtf::lesen and htmlLesen), else it is empty.
bool laden(Textdokument& dok, const QString& pfad, int typ, QString* meldung,
           const Fortschritt& fortschritt = Fortschritt(), QString* hinweis = nullptr);
// Writes the document as a whole through a temporary file: the file is replaced only
// when everything was written (stream type 3 with its header).
bool speichern(Textdokument& dok, const QString& pfad, int typ, QString* meldung,
               const Fortschritt& fortschritt = Fortschritt());
QByteArray inSpeicher(Textdokument& dok, int typ);
bool ausSpeicher(Textdokument& ziel, const QByteArray& daten, int typ, QString* meldung);

// ---- the style sheet beside a saved HTML file ----
// Where a save as HTML to htmlPfad writes its style sheet (HTML options 2 and 3; else
// empty): always beside the HTML, under the document's style file name cut to its last
// part, or "<name of the HTML>.css" when nothing usable is left or it names the HTML.
QString stilDateiPfad(const Textdokument& dok, const QString& htmlPfad);
// Whether such a save can write where it writes: false, with a German message naming
// it, when the HTML's place or the style sheet's, where the style sheet is to be written,
// is a symbolic link (nothing is written through one). speichern and stilDateiSchreiben
// check it before they write the first file; a caller that asks the user first checks it
// before its question.
bool stilOrtPruefen(const Textdokument& dok, const QString& htmlPfad, QString* meldung);
// The existing file of other content that such a save would replace with its style sheet
// (option 3; option 2 keeps an existing one); empty when there is none, and for a link,
// which is refused (stilOrtPruefen). speichern refuses to replace the file: the caller
// asks the user first and writes the style sheet with stilDateiSchreiben, after which the
// save goes ahead.
QString stilDateiErsetzt(const Textdokument& dok, const QString& htmlPfad);
bool stilDateiSchreiben(const Textdokument& dok, const QString& htmlPfad, QString* meldung);

// ---- parts of documents ----
// A document holding the selection of a cursor of `quelle` (with its images).
void auswahlKopieren(const Textdokument& quelle, const QTextCursor& auswahl, Textdokument& ziel);
// Inserts the body of `quelle` at the cursor of a part of `ziel`, in place of the
// selection; images come along, fields, images and tables get new ids where theirs are
// taken.
void einfuegen(Textdokument& ziel, QTextCursor& c, const Textdokument& quelle);

// Whether Word documents can be read and written here (an office suite's converter). A
// conversion may take up to this long before it is given up.
bool docMoeglich();
constexpr int UmwandlungHoechstensMs = 60000;

} // namespace Textformate
