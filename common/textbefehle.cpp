/*
 * Turns the control's properties and commands into work on the text being edited and on m_dok,
 * which holds page size, fixed images and styles. Getters read at a copy of the caret; changes to
 * the text run inside alsArt, whose number goes with what is done: 1 for putting in, 2 for
 * removing, 3 for formats and properties. Mostly TextInhalt does the editing and Textformate the
 * reading and writing. m_feld and m_objekt remember the chosen field and fixed image between
 * calls, so commands on a field or an image depend on what was chosen or inserted before. The
 * printer and the dialogs are shared by the controls of the whole program.
 */
#include "textsteuerung.h"

#include "farben.h"
#include "seitenmaler.h"
#include "textdokument.h"
#include "textformate.h"
#include "twips.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <memory>

// The members of the text control by role: what the letter builders, dialogs and windows
// call on it. Each works on the part being edited, at its caret or selection.

using namespace TextEigenschaft;

namespace {

// Not owned here: whoever sets it keeps it alive for as long as it is set. Null makes PrintDoc use
// a printer of its own.
QPrinter* g_drucker = nullptr;
// Indexed by the number of the Dialog value, so the array must grow with that enum. An empty slot
// is allowed and makes its dialog report false.
std::function<bool(TextSteuerung&)> g_dialoge[6];

} // namespace

// ---- selection and text ----

int TextSteuerung::SelStart() const { return textCursor().selectionStart(); }

// Drops the selection and places the caret. characterCount() includes the closing paragraph end,
// so the last valid position is one less: "abc" counts 4, and a pos of 10 becomes 3.
void TextSteuerung::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int TextSteuerung::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

// Selects from the start of the present selection; a negative length reaches to the end of the
// text. Anchor and caret are set anew, so a selection drawn backwards runs forwards afterwards.
void TextSteuerung::setSelLength(int laenge)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int ende = document()->characterCount() - 1;
    c.setPosition(start);
    // In "abcdef" the last position is 6: start 2 with length 3 ends at 5, with length 10 at 6.
    int bis = laenge < 0 ? ende : qBound(start, start + laenge, ende);
    // A cell's text and the one character after it is the cell; here that character
    // already belongs to the next cell.
    if (const QTextTable* t = c.currentTable()) {
        const QTextTableCell z = t->cellAt(start);
        // Only an end exactly one past the cell is pulled back; a longer selection goes on into
        // the following cells. In an empty cell a length of 1 thus selects nothing.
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
    // textCursor() hands out a copy. The control takes over the place where the insertion left it
    // only through the setTextCursor at the end.
    QTextCursor c = textCursor();
    alsArt(1, [&] { TextInhalt::einfuegen(c, text); });
    setTextCursor(c);
}

QString TextSteuerung::Text() const { return TextInhalt::klartext(document()); }

// Replaces the whole content and leaves the caret where the insertion ended.
void TextSteuerung::setText(const QString& text)
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    // Clears the old text's character format first, which the new text would otherwise take up.
    c.setCharFormat(QTextCharFormat());
    // Setting an empty text is a removal and is passed on as one.
    alsArt(text.isEmpty() ? 2 : 1, [&] { TextInhalt::einfuegen(c, text); });
    setTextCursor(c);
}

// ---- formatting ----

static QFont schriftAn(const QTextEdit* e)
{
    // The character format holds only the font properties set on the text itself; the rest comes
    // from the document's default font. With a mixed selection the answer is that of the character
    // at the caret, without any sign that others differ.
    return e->textCursor().charFormat().font().resolve(e->document()->defaultFont());
}

QString TextSteuerung::FontName() const { return schriftAn(this).family(); }

void TextSteuerung::setFontName(const QString& name)
{
    // A blank name leaves the font as it is instead of setting an empty family.
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    // Merging changes only the properties set in f and keeps the others; without a selection the
    // format holds for what is typed next. The font and colour setters below work the same way.
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

double TextSteuerung::FontSize() const { return schriftAn(this).pointSizeF(); }

void TextSteuerung::setFontSize(double punkte)
{
    // A size of zero or less is ignored, and the text keeps its size.
    if (punkte <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

// Demi-bold and heavier weights read as bold too, while setFontBold writes only Bold or Normal.
// Reading and writing back can therefore change the weight.
bool TextSteuerung::FontBold() const { return schriftAn(this).weight() >= QFont::DemiBold; }
bool TextSteuerung::FontItalic() const { return schriftAn(this).italic(); }
bool TextSteuerung::FontUnderline() const { return schriftAn(this).underline(); }
bool TextSteuerung::FontStrikethru() const { return schriftAn(this).strikeOut(); }

void TextSteuerung::setFontBold(bool an)
{
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

void TextSteuerung::setFontItalic(bool an)
{
    QTextCharFormat f;
    f.setFontItalic(an);
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

void TextSteuerung::setFontUnderline(bool an)
{
    QTextCharFormat f;
    f.setFontUnderline(an);
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

void TextSteuerung::setFontStrikethru(bool an)
{
    QTextCharFormat f;
    f.setFontStrikeOut(an);
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

// Gives vorgabe both where no brush is set and where the brush paints nothing; the callers pass
// black for text and white for the background.
static int farbeAus(const QVariant& v, int vorgabe)
{
    if (!v.isValid())
        return vorgabe;
    const QBrush b = v.value<QBrush>();
    return b.style() == Qt::NoBrush ? vorgabe : Farben::alsOle(b.color());
}

// Gives -1 when einheitlich finds no single value for the selection. 0 is a real colour here, so
// callers have to test for -1 and not for 0.
int TextSteuerung::ForeColor() const
{
    QVariant v;
    if (!TextInhalt::einheitlich(textCursor(), QTextFormat::ForegroundBrush, &v))
        return -1;
    return farbeAus(v, 0);
}

void TextSteuerung::setForeColor(int farbe)
{
    QTextCharFormat f;
    f.setForeground(Farben::ausOle(farbe));
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

// Text without a background reads as white, just like text with a white one. Writing the value
// back sets a brush where there was none.
int TextSteuerung::TextBkColor() const
{
    QVariant v;
    if (!TextInhalt::einheitlich(textCursor(), QTextFormat::BackgroundBrush, &v))
        return -1;
    return farbeAus(v, 0xFFFFFF);
}

void TextSteuerung::setTextBkColor(int farbe)
{
    QTextCharFormat f;
    f.setBackground(Farben::ausOle(farbe));
    alsArt(3, [&] { mergeCurrentCharFormat(f); });
}

int TextSteuerung::Alignment() const { return TextInhalt::ausrichtung(textCursor()); }

void TextSteuerung::setAlignment(int art)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeAusrichtung(c, art); });
    // QTextEdit's currentCharFormatChanged speaks of characters only; a change to the paragraph is
    // announced by this signal.
    emit formatGeaendert();
}

// m_tab says which tab stop is meant; type and position are two parts of the same stop.
int TextSteuerung::TabType() const { return TextInhalt::tabstopp(textCursor(), m_tab).typ; }
int TextSteuerung::TabPos() const { return TextInhalt::tabstopp(textCursor(), m_tab).pos; }

void TextSteuerung::setTabType(int typ)
{
    QTextCursor c = textCursor();
    // A tab stop is written as a whole, so the part that stays is read back and passed along;
    // setTabPos does the same with the type.
    alsArt(3, [&] { TextInhalt::setzeTabstopp(c, m_tab, typ, TabPos()); });
    emit formatGeaendert();
}

void TextSteuerung::setTabPos(int twips)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeTabstopp(c, m_tab, TabType(), twips); });
    emit formatGeaendert();
}

// Empty when the caret's paragraph carries no style name.
QString TextSteuerung::StyleName() const { return textCursor().blockFormat().stringProperty(StilName); }

bool TextSteuerung::StyleApply(const QString& name)
{
    QTextCursor c = textCursor();
    bool ok = false;
    // alsArt has to run the lambda before it returns: ok and c are captured by reference and used
    // right afterwards. The same holds for the other calls that fetch a result this way.
    alsArt(3, [&] { ok = TextInhalt::stilAnwenden(*m_dok, c, name); });
    setTextCursor(c);
    return ok;
}

// Replaces the dialog for the controls of the whole program; an empty function takes it away
// again.
void TextSteuerung::setzeDialog(Dialog art, std::function<bool(TextSteuerung&)> zeigen)
{
    g_dialoge[int(art)] = std::move(zeigen);
}

// False can mean that no dialog is set or that the dialog itself returned false; callers cannot
// tell the two apart.
static bool dialogZeigen(TextSteuerung::Dialog art, TextSteuerung& s)
{
    return g_dialoge[int(art)] ? g_dialoge[int(art)](s) : false;
}

bool TextSteuerung::FontDialog() { return dialogZeigen(Dialog::Schrift, *this); }
bool TextSteuerung::ParagraphDialog() { return dialogZeigen(Dialog::Absatz, *this); }
bool TextSteuerung::TabDialog() { return dialogZeigen(Dialog::Tabs, *this); }
bool TextSteuerung::StyleDialog() { return dialogZeigen(Dialog::Stil, *this); }
bool TextSteuerung::ListAttributeDialog() { return dialogZeigen(Dialog::Liste, *this); }
bool TextSteuerung::TableAttributeDialog() { return dialogZeigen(Dialog::Tabelle, *this); }

// ---- fields ----

int TextSteuerung::FieldCurrent() const
{
    // The field may have gone with its text since it was chosen, so its presence is looked up on
    // each call and 0 returned when it is missing. m_feld keeps the number, and the field counts
    // as current again should it come back.
    return m_feld && TextInhalt::feldPosition(document(), m_feld) >= 0 ? m_feld : 0;
}

// An id that is not in the text clears the choice instead of being remembered.
void TextSteuerung::setFieldCurrent(int id) { m_feld = TextInhalt::feldPosition(document(), id) >= 0 ? id : 0; }

QString TextSteuerung::FieldText() const
{
    return TextInhalt::feldFormat(document(), FieldCurrent()).stringProperty(FeldText);
}

void TextSteuerung::setFieldText(const QString& text)
{
    // The field's text counts as text put in, whereas its data, type and target below count as
    // formatting.
    alsArt(1, [&] { TextInhalt::setzeFeld(document(), FieldCurrent(), FeldText, text); });
}

QString TextSteuerung::FieldData(int id) const
{
    return TextInhalt::feldFormat(document(), id).stringProperty(FeldDaten);
}

void TextSteuerung::setFieldData(int id, const QString& daten)
{
    alsArt(3, [&] { TextInhalt::setzeFeld(document(), id, FeldDaten, daten); });
}

// A field without a type reads as 0, since a missing property gives 0.
int TextSteuerung::FieldType(int id) const { return TextInhalt::feldFormat(document(), id).intProperty(FeldTyp); }

void TextSteuerung::setFieldType(int id, int typ)
{
    alsArt(3, [&] { TextInhalt::setzeFeld(document(), id, FeldTyp, typ); });
}

QString TextSteuerung::FieldLinkTarget(int id) const
{
    return TextInhalt::feldFormat(document(), id).stringProperty(FeldZiel);
}

void TextSteuerung::setFieldLinkTarget(int id, const QString& ziel)
{
    alsArt(3, [&] { TextInhalt::setzeFeld(document(), id, FeldZiel, ziel); });
}

int TextSteuerung::FieldNext(int id, int typ) const { return TextInhalt::feldNaechstes(document(), id, typ); }

bool TextSteuerung::FieldInsert(const QString& text)
{
    QTextCursor c = textCursor();
    int id = 0;
    alsArt(1, [&] { id = TextInhalt::feldEinfuegen(*m_dok, c, text); });
    setTextCursor(c);
    // Set after a failed insertion too: id is then 0, and no field is current rather than the one
    // chosen before.
    m_feld = id;
    return id > 0;
}

bool TextSteuerung::FieldDelete(bool mitText)
{
    bool ok = false;
    alsArt(2, [&] { ok = TextInhalt::feldLoeschen(document(), FieldCurrent(), mitText); });
    // After a failure the choice stays, so the same field is still current.
    if (ok)
        m_feld = 0;
    return ok;
}

bool TextSteuerung::FieldAtInputPos() const { return TextInhalt::feldAn(textCursor()) != 0; }

int TextSteuerung::FieldByName(const QString& name) const { return TextInhalt::feldNachName(document(), name); }

// ---- pages and printing ----

int TextSteuerung::PageWidth() const { return m_dok->seite().breite; }
int TextSteuerung::PageHeight() const { return m_dok->seite().hoehe; }
int TextSteuerung::PageMarginL() const { return m_dok->seite().links; }
int TextSteuerung::PageMarginT() const { return m_dok->seite().oben; }
int TextSteuerung::PageMarginR() const { return m_dok->seite().rechts; }
int TextSteuerung::PageMarginB() const { return m_dok->seite().unten; }

// Changes one measure, picked by the member pointer, in a copy of the page and hands the copy back
// through setzeSeite, by which the document learns of the change. Each setter is a setzeSeite of
// its own, and the value is passed on unchecked.
template <int Textdokument::Seite::*Feld> static void seitenWert(Textdokument& dok, int twips)
{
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
    // Declared outside the branch so that the printer made there lives until drucken has returned.
    std::unique_ptr<QPrinter> eigener;
    QPrinter* drucker = g_drucker;
    if (!drucker) {
        eigener = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker = eigener.get();
    }
    return Seitenmaler::drucken(*drucker, *m_dok, name, erste, letzte, kopien, meldung);
}

void TextSteuerung::setzeStandardDrucker(QPrinter* drucker) { g_drucker = drucker; }

// ---- load and save ----

bool TextSteuerung::Load(const QString& pfad, int offset, int typ, bool inAuswahl, QString* meldung,
                         const std::function<bool(qint64, qint64)>& fortschritt, QString* hinweis)
{
    // The file is read into a document of its own first, so a failed read leaves the text and the
    // selection as they were.
    if (inAuswahl) {
        Textdokument quelle;
        if (!Textformate::laden(quelle, pfad, offset, typ, meldung, fortschritt, hinweis))
            return false;
        QTextCursor c = textCursor();
        alsArt(1, [&] { Textformate::einfuegen(*m_dok, c, quelle); });
        setTextCursor(c);
        return true;
    }
    if (!fortschritt)
        return Textformate::laden(*m_dok, pfad, offset, typ, meldung, {}, hinweis);
    // Reading is four fifths of the way; the layout of the pages read, when the control
    // takes the document, the last fifth.
    m_auslegen = [&fortschritt](qint64 getan, qint64 gesamt) { return fortschritt(gesamt * 4 + getan, gesamt * 5); };
    // Both callbacks report on one scale of five parts. With a total of 200, 100 read gives 400 of
    // 1000 and 100 laid out gives 900 of 1000, so the layout continues where the reading ended.
    const bool ok = Textformate::laden(
        *m_dok, pfad, offset, typ, meldung,
        [&](qint64 getan, qint64 gesamt) {
            // Without a total there is no share to work out, so the numbers go on as they came.
            return gesamt > 0 ? fortschritt(getan * 4, gesamt * 5) : fortschritt(getan, gesamt);
        },
        hinweis);
    // m_auslegen holds a reference to this call's fortschritt and must not outlast it; the result
    // is kept in ok so that it is cleared after a failure as well.
    m_auslegen = nullptr;
    return ok;
}

bool TextSteuerung::Save(const QString& pfad, int offset, int typ, bool nurAuswahl, QString* meldung,
                         const std::function<bool(qint64, qint64)>& fortschritt)
{
    // The selection becomes a document of its own, which is then written like a whole one; m_dok
    // only serves as the source.
    if (nurAuswahl) {
        Textdokument teil;
        Textformate::auswahlKopieren(*m_dok, textCursor(), teil);
        return Textformate::speichern(teil, pfad, offset, typ, meldung, fortschritt);
    }
    return Textformate::speichern(*m_dok, pfad, offset, typ, meldung, fortschritt);
}

// Indexes 0 to 5 are the page's measures, 8 and 9 the document's style settings. Others are merely
// kept in m_attribute, and one never set gives an invalid QVariant.
QVariant TextSteuerung::LoadSaveAttribute(int index) const
{
    const Textdokument::Seite s = m_dok->seite();
    switch (index) {
    case 0: return s.breite;
    case 1: return s.hoehe;
    case 2: return s.links;
    case 3: return s.oben;
    case 4: return s.rechts;
    case 5: return s.unten;
    case 8: return m_dok->stilDatei();
    case 9: return m_dok->htmlStil();
    default: return m_attribute.value(index);
    }
}

void TextSteuerung::setLoadSaveAttribute(int index, const QVariant& wert)
{
    Textdokument::Seite s = m_dok->seite();
    // A value that is no number becomes 0 here; only the indexes that need a number use it.
    const int zahl = wert.toInt();
    switch (index) {
    case 0: s.breite = zahl; break;
    case 1: s.hoehe = zahl; break;
    case 2: s.links = zahl; break;
    case 3: s.oben = zahl; break;
    case 4: s.rechts = zahl; break;
    case 5: s.unten = zahl; break;
    // This case and the next two return at once, so only the page's measures reach the setzeSeite
    // below.
    case 8: m_dok->setzeStilDatei(wert.toString()); return;
    case 9: m_dok->setzeHtmlStil(zahl); return;
    default: m_attribute.insert(index, wert); return;
    }
    m_dok->setzeSeite(s);
}

QByteArray TextSteuerung::SaveToMemory(int typ, bool nurAuswahl)
{
    // Like Save, with the selection copied into its own document first.
    if (nurAuswahl) {
        Textdokument teil;
        Textformate::auswahlKopieren(*m_dok, textCursor(), teil);
        return Textformate::inSpeicher(teil, typ);
    }
    return Textformate::inSpeicher(*m_dok, typ);
}

bool TextSteuerung::LoadFromMemory(const QByteArray& daten, int typ, bool inAuswahl, QString* meldung)
{
    if (inAuswahl) {
        Textdokument quelle;
        // As in Load, nothing has been inserted yet when the data cannot be read.
        if (!Textformate::ausSpeicher(quelle, daten, typ, meldung))
            return false;
        QTextCursor c = textCursor();
        alsArt(1, [&] { Textformate::einfuegen(*m_dok, c, quelle); });
        setTextCursor(c);
        return true;
    }
    return Textformate::ausSpeicher(*m_dok, daten, typ, meldung);
}

// ---- images ----

int TextSteuerung::ObjectInsertAsChar(const QString& datei, QString* meldung)
{
    QTextCursor c = textCursor();
    int id = 0;
    alsArt(1, [&] { id = TextInhalt::bildEinfuegen(*m_dok, c, datei, meldung); });
    setTextCursor(c);
    return id;
}

// Places an image on a page instead of in the text. x and y are measured from the top left corner
// of the first page, with the pages below one another; the image keeps its page and its place on
// it. Returns 0 when the file was not taken up.
int TextSteuerung::ObjectInsertFixed(const QString& datei, int x, int y, QString* meldung)
{
    const QString name = m_dok->bildAufnehmen(datei, meldung);
    if (name.isEmpty())
        return 0;
    const Textdokument::Seite s = m_dok->seite();
    const QSize groesse = m_dok->bildGroesse(name, s.breite - s.links - s.rechts);
    Textdokument::FestesBild b;
    b.name = name;
    // With pages 16000 high, a y of 20000 is page 2 and 4000 from its top. If there is only one
    // page, the page stays 1 and an image 3000 high is moved up to 13000. The inner qMax avoids
    // dividing by a height of 0.
    b.seite = qBound(1, y / qMax(1, s.hoehe) + 1, seiten());
    // An image larger than the page would make the upper limit negative; qMax holds it at 0, so
    // the image starts at the page's edge.
    b.x = qBound(0, x, qMax(0, s.breite - groesse.width()));
    b.y = qBound(0, y - (b.seite - 1) * s.hoehe, qMax(0, s.hoehe - groesse.height()));
    b.breite = groesse.width();
    b.hoehe = groesse.height();
    const int id = m_dok->festesBildHinzufuegen(b);
    // The new image is the chosen object at once, so the distance, storage and format members
    // apply to it.
    m_objekt = id;
    viewport()->update();
    return id;
}

// A chosen fixed image goes before an image in the text that is selected.
int TextSteuerung::ObjectCurrent() const { return m_objekt ? m_objekt : TextInhalt::bildAn(textCursor()); }

// Takes only the id of a fixed image. Any other id clears the choice, and ObjectCurrent then
// answers from the text's selection.
void TextSteuerung::setObjectCurrent(int id)
{
    m_objekt = m_dok->festesBild(id) ? id : 0;
    viewport()->update();
}

bool TextSteuerung::ObjectDistancesApply() const { return m_objekt != 0; }

int TextSteuerung::ObjectDistance(int seite) const
{
    const Textdokument::FestesBild* b = m_dok->festesBild(m_objekt);
    // Sides count from 1 to 4 and the array from 0. Another side, or no fixed image chosen, gives
    // 0.
    return b && seite >= 1 && seite <= 4 ? b->abstand[seite - 1] : 0;
}

void TextSteuerung::setObjectDistance(int seite, int twips)
{
    if (Textdokument::FestesBild* b = m_dok->festesBild(m_objekt))
        if (seite >= 1 && seite <= 4) {
            b->abstand[seite - 1] = qBound(0, twips, 32767);
            // The value was written straight through the pointer, past the document's own methods,
            // so the change has to be announced here.
            emit m_dok->geaendert();
        }
}

// The inline image the selection is, as a one-character cursor, or a null cursor.
static QTextCursor bildZeichen(const QTextCursor& c)
{
    if (!TextInhalt::bildAn(c))
        return QTextCursor();
    // charFormat() describes the character before the caret, so the caret must stand behind the
    // image. A selection drawn backwards has it in front, hence the new cursor from start to end.
    QTextCursor z(c.document());
    z.setPosition(c.selectionStart());
    z.setPosition(c.selectionEnd(), QTextCursor::KeepAnchor);
    return z;
}

// Gives -1 when no image is chosen. An inline image that was never given a storage kind reads as
// 0.
int TextSteuerung::ObjectStorage() const
{
    if (const Textdokument::FestesBild* b = m_dok->festesBild(m_objekt))
        return b->speicherart;
    const QTextCursor z = bildZeichen(textCursor());
    return z.isNull() ? -1 : z.charFormat().intProperty(BildSpeicherart);
}

// Any value but 0 is stored as 1. For a fixed image the document's record changes; for an inline
// one the property sits in the character format.
void TextSteuerung::setObjectStorage(int art)
{
    if (Textdokument::FestesBild* b = m_dok->festesBild(m_objekt)) {
        b->speicherart = art ? 1 : 0;
        emit m_dok->geaendert();
        viewport()->update();
        return;
    }
    QTextCursor z = bildZeichen(textCursor());
    if (z.isNull())
        return;
    QTextCharFormat f;
    f.setProperty(BildSpeicherart, art ? 1 : 0);
    // Merged rather than set: the image's name and size are in the same format and would be lost.
    alsArt(3, [&] { z.mergeCharFormat(f); });
}

QString TextSteuerung::ImageFormats() const { return Textdokument::bildFormate(); }

// 0 stands for no image as well as for an image with format 0.
int TextSteuerung::ImageFormatIndex() const
{
    if (const Textdokument::FestesBild* b = m_dok->festesBild(m_objekt))
        return b->format;
    const QTextCursor z = bildZeichen(textCursor());
    return z.isNull() ? 0 : z.charFormat().intProperty(BildFormat);
}

void TextSteuerung::setImageFormatIndex(int index)
{
    if (Textdokument::FestesBild* b = m_dok->festesBild(m_objekt)) {
        b->format = qMax(0, index);
        emit m_dok->geaendert();
        return;
    }
    QTextCursor z = bildZeichen(textCursor());
    if (z.isNull())
        return;
    QTextCharFormat f;
    f.setProperty(BildFormat, qMax(0, index));
    alsArt(3, [&] { z.mergeCharFormat(f); });
}

bool TextSteuerung::ObjectDelete()
{
    // When the remembered fixed image is no longer there, the image selected in the text is tried
    // next.
    if (m_objekt && m_dok->festesBildEntfernen(m_objekt)) {
        m_objekt = 0;
        viewport()->update();
        return true;
    }
    QTextCursor z = bildZeichen(textCursor());
    if (z.isNull())
        return false;
    alsArt(2, [&] { z.removeSelectedText(); });
    return true;
}

// ---- caret, points, counts ----

TextInhalt::Stelle TextSteuerung::CaretPos() const
{
    return TextInhalt::stelle(*m_dok, document(), textCursor().position(), m_teilSeite);
}

// Ends any selection and gives the control the keyboard focus.
void TextSteuerung::setCaretPos(const TextInhalt::Stelle& s)
{
    QTextCursor c = textCursor();
    c.setPosition(TextInhalt::positionAus(*m_dok, document(), s));
    setTextCursor(c);
    setFocus();
}

int TextSteuerung::InputPosFromPoint(int xTwips, int yTwips) const
{
    // Dividing as double keeps the fractions of a pixel.
    const QPointF fenster(xTwips / double(Twips::proPixel), yTwips / double(Twips::proPixel));
    // ExactHit gives -1 where no text lies under the point, instead of the nearest position.
    // zuTeil comes first because the layout counts in the document's coordinates and not in the
    // window's.
    return document()->documentLayout()->hitTest(zuTeil(fenster), Qt::ExactHit);
}

qint64 TextSteuerung::ZeichenAnzahl() const { return TextInhalt::zeichenAnzahl(document()); }
qint64 TextSteuerung::ZeilenAnzahl() const { return TextInhalt::zeilenAnzahl(document()); }
