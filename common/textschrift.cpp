/*
 * Implements the font and colour properties of the text control. Getters for the font take the
 * cursor's character format, completed from the document's default font; those for colours ask
 * whether the selection is uniform and return -1 if it is not. Setters put a single property into
 * an empty format and merge it, so other attributes survive, and run inside alsArt(3, ...) so that
 * the undo step counts as formatting.
 */
#include "textschrift.h"

#include "farben.h"
#include "textinhalt.h"
#include "textsteuerung.h"

// resolve() fills in only what the character format leaves unset, so unformatted text reports the
// default font.
static QFont schriftAn(const QTextEdit* e)
{
    return e->textCursor().charFormat().font().resolve(e->document()->defaultFont());
}

QString TextSchrift::FontName() const { return schriftAn(&m_s).family(); }

void TextSchrift::setFontName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

// Qt gives -1 here for a font whose size was set in pixels.
double TextSchrift::FontSize() const { return schriftAn(&m_s).pointSizeF(); }

void TextSchrift::setFontSize(double punkte)
{
    if (punkte <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

// Demi-bold already counts as bold, while setFontBold() writes only Bold or Normal: switching off
// and on again turns demi-bold into bold.
bool TextSchrift::FontBold() const { return schriftAn(&m_s).weight() >= QFont::DemiBold; }
bool TextSchrift::FontItalic() const { return schriftAn(&m_s).italic(); }
bool TextSchrift::FontUnderline() const { return schriftAn(&m_s).underline(); }
bool TextSchrift::FontStrikethru() const { return schriftAn(&m_s).strikeOut(); }

void TextSchrift::setFontBold(bool an)
{
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

void TextSchrift::setFontItalic(bool an)
{
    QTextCharFormat f;
    f.setFontItalic(an);
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

void TextSchrift::setFontUnderline(bool an)
{
    QTextCharFormat f;
    f.setFontUnderline(an);
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

void TextSchrift::setFontStrikethru(bool an)
{
    QTextCharFormat f;
    f.setFontStrikeOut(an);
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

// A missing property and an empty brush both give vorgabe, so text without a background reads like
// text on explicit white.
static int farbeAus(const QVariant& v, int vorgabe)
{
    if (!v.isValid())
        return vorgabe;
    const QBrush b = v.value<QBrush>();
    return b.style() == Qt::NoBrush ? vorgabe : Farben::alsOle(b.color());
}

int TextSchrift::ForeColor() const
{
    QVariant v;
    if (!TextInhalt::einheitlich(m_s.textCursor(), QTextFormat::ForegroundBrush, &v))
        return -1;
    return farbeAus(v, 0);
}

void TextSchrift::setForeColor(int farbe)
{
    QTextCharFormat f;
    f.setForeground(Farben::ausOle(farbe));
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

int TextSchrift::TextBkColor() const
{
    QVariant v;
    if (!TextInhalt::einheitlich(m_s.textCursor(), QTextFormat::BackgroundBrush, &v))
        return -1;
    return farbeAus(v, 0xFFFFFF);
}

void TextSchrift::setTextBkColor(int farbe)
{
    QTextCharFormat f;
    f.setBackground(Farben::ausOle(farbe));
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}
