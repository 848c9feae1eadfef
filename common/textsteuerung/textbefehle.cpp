/*
 * Turns the control's outward calls into work on its Qt cursor and its Textdokument. Selection and
 * text calls take a copy of the cursor, change it and hand it back with setTextCursor, since
 * changing the copy alone would not move the visible caret. Dialogs and the default printer are
 * held in file-wide variables shared by the controls of the program and have to be set before they
 * take effect. Page sizes, margins and points are in twips.
 */
#include "textsteuerung/textsteuerung.h"

#include "drucken/seitenmaler.h"
#include "textmodell/textdokument.h"
#include "grundwerte/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextTable>
#include <memory>

// The members of the text control by role: what the letter builders, dialogs and windows
// call on it. Each works on the part being edited, at its caret or selection.

namespace {

// Not owned: whoever sets it must keep the printer alive until it is replaced or reset to null.
// Null makes PrintDoc create its own.
QPrinter* g_drucker = nullptr;
// One slot for each dialog kind, indexed by the value of Dialog. A kind added to that enum needs a
// larger array.
std::function<bool(TextSteuerung&)> g_dialoge[6];

} // namespace

// ---- selection and text ----

int TextSteuerung::SelStart() const { return textCursor().selectionStart(); }

void TextSteuerung::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    // characterCount includes the closing paragraph mark, so the last valid caret position is one
    // less. An empty document counts 1 and allows only position 0.
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int TextSteuerung::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void TextSteuerung::setSelLength(int laenge)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int ende = document()->characterCount() - 1;
    c.setPosition(start);
    // A negative length selects up to the end of the document. With start 5 and end 20, length 3
    // gives 8, while 100 and -1 both give 20.
    int bis = laenge < 0 ? ende : qBound(start, start + laenge, ende);
    // A cell's text and the one character after it is the cell; here that character
    // already belongs to the next cell.
    if (const QTextTable* t = c.currentTable()) {
        const QTextTableCell z = t->cellAt(start);
        // Only the exact overshoot by one is taken back. For a cell running from 10 to 14, length
        // 5 from position 10 would end at 15, in the next cell, and is cut to 14. A longer
        // selection is meant to leave the cell and stays as it is.
        if (z.isValid() && bis == z.lastPosition() + 1)
            bis = z.lastPosition();
    }
    c.setPosition(bis, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TextSteuerung::SelText() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return QString();
    return TextInhalt::klartext(document(), c.selectionStart(), c.selectionEnd());
}

void TextSteuerung::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    alsArt(1, [&] { TextInhalt::einfuegen(c, text); });
    setTextCursor(c);
}

QString TextSteuerung::Text() const { return TextInhalt::klartext(document()); }

void TextSteuerung::setText(const QString& text)
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    // Resets the character format over the whole old text while it is still selected, before the
    // new text replaces it.
    c.setCharFormat(QTextCharFormat());
    // An empty text only removes, so it is filed as kind 2, like the deletion of a picture, and
    // other text as kind 1, like an insertion.
    alsArt(text.isEmpty() ? 2 : 1, [&] { TextInhalt::einfuegen(c, text); });
    setTextCursor(c);
}

// ---- dialogs ----

void TextSteuerung::setzeDialog(Dialog art, std::function<bool(TextSteuerung&)> zeigen)
{
    // Replaces the earlier function of this kind for the controls of the whole program; an empty
    // function takes the dialog away again.
    g_dialoge[int(art)] = std::move(zeigen);
}

static bool dialogZeigen(TextSteuerung::Dialog art, TextSteuerung& s)
{
    // Without a registered function the answer is false, so a caller sees the same result as when
    // a dialog function returns false.
    return g_dialoge[int(art)] ? g_dialoge[int(art)](s) : false;
}

bool TextSteuerung::FontDialog() { return dialogZeigen(Dialog::Schrift, *this); }
bool TextSteuerung::ParagraphDialog() { return dialogZeigen(Dialog::Absatz, *this); }
bool TextSteuerung::TabDialog() { return dialogZeigen(Dialog::Tabs, *this); }
bool TextSteuerung::StyleDialog() { return dialogZeigen(Dialog::Stil, *this); }
bool TextSteuerung::ListAttributeDialog() { return dialogZeigen(Dialog::Liste, *this); }
bool TextSteuerung::TableAttributeDialog() { return dialogZeigen(Dialog::Tabelle, *this); }

// ---- pages and printing ----

int TextSteuerung::PageWidth() const { return m_dok->seite().breite; }
int TextSteuerung::PageHeight() const { return m_dok->seite().hoehe; }
int TextSteuerung::PageMarginL() const { return m_dok->seite().links; }
int TextSteuerung::PageMarginT() const { return m_dok->seite().oben; }
int TextSteuerung::PageMarginR() const { return m_dok->seite().rechts; }
int TextSteuerung::PageMarginB() const { return m_dok->seite().unten; }

template <int Textdokument::Seite::*Feld> static void seitenWert(Textdokument& dok, int twips)
{
    // The page is copied, one field is changed and the whole is set again, so the document gets
    // each change through setzeSeite and the other five values stay as they were.
    Textdokument::Seite s = dok.seite();
    s.*Feld = twips;
    dok.setzeSeite(s);
}

void TextSteuerung::setPageWidth(int twips) { seitenWert<&Textdokument::Seite::breite>(*m_dok, twips); }
void TextSteuerung::setPageHeight(int twips) { seitenWert<&Textdokument::Seite::hoehe>(*m_dok, twips); }
void TextSteuerung::setPageMarginL(int twips) { seitenWert<&Textdokument::Seite::links>(*m_dok, twips); }
void TextSteuerung::setPageMarginT(int twips) { seitenWert<&Textdokument::Seite::oben>(*m_dok, twips); }
void TextSteuerung::setPageMarginR(int twips) { seitenWert<&Textdokument::Seite::rechts>(*m_dok, twips); }
void TextSteuerung::setPageMarginB(int twips) { seitenWert<&Textdokument::Seite::unten>(*m_dok, twips); }

int TextSteuerung::CurrentPages() const { return m_dok->seitenZahl(); }

bool TextSteuerung::PrintDoc(const QString& name, int erste, int letzte, int kopien, QString* meldung)
{
    // Declared outside the branch so that the printer created there lives until drucken has
    // returned.
    std::unique_ptr<QPrinter> eigener;
    QPrinter* drucker = g_drucker;
    if (!drucker) {
        eigener = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker = eigener.get();
    }
    return Seitenmaler::drucken(*drucker, *m_dok, name, erste, letzte, kopien, meldung);
}

void TextSteuerung::setzeStandardDrucker(QPrinter* drucker) { g_drucker = drucker; }

// ---- caret, points, counts ----

TextInhalt::Stelle TextSteuerung::CaretPos() const
{
    return TextInhalt::stelle(*m_dok, document(), textCursor().position(), m_teilSeite);
}

void TextSteuerung::setCaretPos(const TextInhalt::Stelle& s)
{
    QTextCursor c = textCursor();
    c.setPosition(TextInhalt::positionAus(*m_dok, document(), s));
    setTextCursor(c);
    setFocus();
}

int TextSteuerung::InputPosFromPoint(int xTwips, int yTwips) const
{
    // Divides as double to keep fractions of a pixel; zuTeil then maps the window point into the
    // coordinates of the part being edited. ExactHit yields -1 where no text lies under the point.
    const QPointF fenster(xTwips / double(Twips::proPixel), yTwips / double(Twips::proPixel));
    return document()->documentLayout()->hitTest(m_geo.zuTeil(fenster), Qt::ExactHit);
}

qint64 TextSteuerung::ZeilenAnzahl() const { return TextInhalt::zeilenAnzahl(document()); }
