/*
 * Passes field access on to TextInhalt, working on the part the control is editing. Reads go
 * straight through, while each change runs inside alsArt() with its undo kind: 1 for inserted or
 * replaced text, 2 for deletion, 3 for data, type and link target. The current field is just a
 * remembered id, which caret movement overwrites through merken().
 */
#include "textsteuerung/textfelder.h"

#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

using namespace TextEigenschaft;

// The remembered id can outlive its field, so it is looked up again on each call and reads as 0
// once the document has no position for it.
int TextFelder::FieldCurrent() const
{
    return m_feld && TextInhalt::feldPosition(m_s.document(), m_feld) >= 0 ? m_feld : 0;
}

void TextFelder::setFieldCurrent(int id) { m_feld = TextInhalt::feldPosition(m_s.document(), id) >= 0 ? id : 0; }

QString TextFelder::FieldText() const
{
    return TextInhalt::feldFormat(m_s.document(), FieldCurrent()).stringProperty(FeldText);
}

void TextFelder::setFieldText(const QString& text)
{
    m_s.alsArt(1, [&] { TextInhalt::setzeFeld(m_s.document(), FieldCurrent(), FeldText, text); });
}

QString TextFelder::FieldData(int id) const
{
    return TextInhalt::feldFormat(m_s.document(), id).stringProperty(FeldDaten);
}

void TextFelder::setFieldData(int id, const QString& daten)
{
    m_s.alsArt(3, [&] { TextInhalt::setzeFeld(m_s.document(), id, FeldDaten, daten); });
}

void TextFelder::setFieldType(int id, int typ)
{
    m_s.alsArt(3, [&] { TextInhalt::setzeFeld(m_s.document(), id, FeldTyp, typ); });
}

QString TextFelder::FieldLinkTarget(int id) const
{
    return TextInhalt::feldFormat(m_s.document(), id).stringProperty(FeldZiel);
}

void TextFelder::setFieldLinkTarget(int id, const QString& ziel)
{
    m_s.alsArt(3, [&] { TextInhalt::setzeFeld(m_s.document(), id, FeldZiel, ziel); });
}

int TextFelder::FieldNext(int id, int typ) const { return TextInhalt::feldNaechstes(m_s.document(), id, typ); }

bool TextFelder::FieldInsert(const QString& text)
{
    QTextCursor c = m_s.textCursor();
    int id = 0;
    m_s.alsArt(1, [&] { id = TextInhalt::feldEinfuegen(m_s.dokument(), c, text); });
    // Moving the caret makes the control call merken() with whatever field it finds there, so the
    // new id has to be stored after this line.
    m_s.setTextCursor(c);
    m_feld = id;
    return id > 0;
}

bool TextFelder::FieldDelete(bool mitText)
{
    bool ok = false;
    m_s.alsArt(2, [&] { ok = TextInhalt::feldLoeschen(m_s.document(), FieldCurrent(), mitText); });
    // After a failed deletion the field stays current.
    if (ok)
        m_feld = 0;
    return ok;
}

bool TextFelder::FieldAtInputPos() const { return TextInhalt::feldAn(m_s.textCursor()) != 0; }

int TextFelder::FieldByName(const QString& name) const { return TextInhalt::feldNachName(m_s.document(), name); }
