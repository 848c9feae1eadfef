/*
 * Reads and changes character formatting through the control's text cursor. Font getters look at
 * the format at the caret only, whereas the colour getters examine the whole selection through
 * farbe(). Each setter fills an empty format with its single property and hands it to mischen(),
 * which merges it, so the other properties of the text stay as they are.
 */
#include "textsteuerung/textschrift.h"

#include "grundwerte/farben.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

namespace {

// A character format holds only what was set explicitly; resolving against the document's default
// font fills in the rest.
QFont schriftAn(const QTextEdit& e) { return e.textCursor().charFormat().font().resolve(e.document()->defaultFont()); }

} // namespace

// A change of the character format is one formatting undo step.
void TextSchrift::mischen(const QTextCharFormat& f)
{
    m_s.alsArt(3, [&] { m_s.mergeCurrentCharFormat(f); });
}

// The colour of the whole selection (0x00BBGGRR), vorgabe where none is set, -1 for several.
int TextSchrift::farbe(int eigenschaft, int vorgabe) const
{
    QVariant v;
    if (!TextInhalt::einheitlich(m_s.textCursor(), eigenschaft, &v))
        return -1;
    // An unset property leaves v invalid and gives an empty brush, which leads to vorgabe below.
    const QBrush b = v.isValid() ? v.value<QBrush>() : QBrush();
    return b.style() == Qt::NoBrush ? vorgabe : Farben::alsOle(b.color());
}

QString TextSchrift::FontName() const { return schriftAn(m_s).family(); }
double TextSchrift::FontSize() const { return schriftAn(m_s).pointSizeF(); }
// Semi-bold and heavier weights all read as bold.
bool TextSchrift::FontBold() const { return schriftAn(m_s).weight() >= QFont::DemiBold; }
bool TextSchrift::FontItalic() const { return schriftAn(m_s).italic(); }
bool TextSchrift::FontUnderline() const { return schriftAn(m_s).underline(); }
bool TextSchrift::FontStrikethru() const { return schriftAn(m_s).strikeOut(); }
int TextSchrift::ForeColor() const { return farbe(QTextFormat::ForegroundBrush, 0); }
int TextSchrift::TextBkColor() const { return farbe(QTextFormat::BackgroundBrush, 0xFFFFFF); }

void TextSchrift::setFontName(const QString& name)
{
    // A blank name leaves the font unchanged and makes no undo step.
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    mischen(f);
}

void TextSchrift::setFontSize(double punkte)
{
    // Zero and negative sizes are ignored, since a font needs a positive point size.
    if (punkte <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    mischen(f);
}

void TextSchrift::setFontBold(bool an)
{
    QTextCharFormat f;
    // Switching off writes an explicit normal weight, which also overrides a bold default font.
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    mischen(f);
}

void TextSchrift::setFontItalic(bool an)
{
    QTextCharFormat f;
    f.setFontItalic(an);
    mischen(f);
}

void TextSchrift::setFontUnderline(bool an)
{
    QTextCharFormat f;
    f.setFontUnderline(an);
    mischen(f);
}

void TextSchrift::setFontStrikethru(bool an)
{
    QTextCharFormat f;
    f.setFontStrikeOut(an);
    mischen(f);
}

void TextSchrift::setForeColor(int farbe)
{
    QTextCharFormat f;
    f.setForeground(Farben::ausOle(farbe));
    mischen(f);
}

void TextSchrift::setTextBkColor(int farbe)
{
    QTextCharFormat f;
    f.setBackground(Farben::ausOle(farbe));
    mischen(f);
}
