/*
 * Reads and changes the paragraph format at the control's selection by handing a copy of its text
 * cursor to TextInhalt, which does the work on the document. The setters run their change inside
 * alsArt(3), which files it as formatting. Two values live here and not in the text: the tab stop
 * that TabType and TabPos refer to, and the number format for the next numbered list.
 */
#include "textsteuerung/textabsatz.h"

#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

using namespace TextEigenschaft;

// Out-of-range numbers are pulled in and not refused: 0 selects tab stop 1, 20 selects 14.
void TextAbsatz::setTabCurrent(int n) { m_tab = qBound(1, n, 14); }

int TextAbsatz::Alignment() const { return TextInhalt::ausrichtung(m_s.textCursor()); }

void TextAbsatz::setAlignment(int art)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeAusrichtung(c, art); });
    emit m_s.formatGeaendert();
}

int TextAbsatz::TabType() const { return TextInhalt::tabstopp(m_s.textCursor(), m_tab).typ; }
int TextAbsatz::TabPos() const { return TextInhalt::tabstopp(m_s.textCursor(), m_tab).pos; }

void TextAbsatz::setTabType(int typ)
{
    QTextCursor c = m_s.textCursor();
    // Type and position are written together, so the half that stays is read back first, from the
    // same tab stop m_tab.
    m_s.alsArt(3, [&] { TextInhalt::setzeTabstopp(c, m_tab, typ, TabPos()); });
    emit m_s.formatGeaendert();
}

void TextAbsatz::setTabPos(int twips)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeTabstopp(c, m_tab, TabType(), twips); });
    emit m_s.formatGeaendert();
}

QString TextAbsatz::StyleName() const { return m_s.textCursor().blockFormat().stringProperty(StilName); }

bool TextAbsatz::StyleApply(const QString& name)
{
    QTextCursor c = m_s.textCursor();
    bool ok = false;
    m_s.alsArt(3, [&] { ok = TextInhalt::stilAnwenden(m_s.dokument(), c, name); });
    m_s.setTextCursor(c);
    return ok;
}

int TextAbsatz::ListType() const { return TextInhalt::listenTyp(m_s.textCursor()); }

void TextAbsatz::setListType(int typ)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeListenTyp(c, typ, m_nummernFormat); });
    emit m_s.formatGeaendert();
}

int TextAbsatz::BulletAttribute(int index) const { return TextInhalt::listenAttribut(m_s.textCursor(), 2, index); }
int TextAbsatz::NumberAttribute(int index) const
{
    // Outside a numbered list the paragraph has no format of its own to report, so the remembered
    // one is returned. After setNumberAttribute(1, 5) in plain text this gives 5, and
    // setListType(4) then passes 5 on.
    if (index == 1 && ListType() != 4)
        return m_nummernFormat;
    return TextInhalt::listenAttribut(m_s.textCursor(), 4, index);
}

void TextAbsatz::setBulletAttribute(int index, int wert)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeListenAttribut(c, 2, index, wert); });
}

void TextAbsatz::setNumberAttribute(int index, int wert)
{
    // The format is the control's as well: a paragraph that is no list yet gets it when it
    // becomes a numbered one.
    if (index == 1 && wert >= 3 && wert <= 7)
        m_nummernFormat = wert;
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeListenAttribut(c, 4, index, wert); });
}

int TextAbsatz::FrameStyle() const { return TextInhalt::rahmen(m_s.textCursor()); }

void TextAbsatz::setFrameStyle(int wert)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeRahmen(c, wert); });
    m_s.viewport()->update();
}

int TextAbsatz::FrameLineWidth() const { return TextInhalt::rahmenBreite(m_s.textCursor()); }

void TextAbsatz::setFrameLineWidth(int twips)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeRahmenBreite(c, twips); });
    m_s.viewport()->update();
}

int TextAbsatz::FrameDistance() const { return TextInhalt::rahmenAbstand(m_s.textCursor()); }

void TextAbsatz::setFrameDistance(int twips)
{
    QTextCursor c = m_s.textCursor();
    m_s.alsArt(3, [&] { TextInhalt::setzeRahmenAbstand(c, twips); });
    m_s.viewport()->update();
}

// The form feed goes in through setSelText, so it replaces selected text and is filed as an
// insertion, not as formatting.
void TextAbsatz::PageBreakInsert() { m_s.setSelText(QStringLiteral("\f")); }
