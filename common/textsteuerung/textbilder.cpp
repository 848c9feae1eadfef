/*
 * Handles two kinds of picture through one set of calls. A fixed picture is a record in the
 * Textdokument, found by the id in m_objekt; an inline picture is a character of the text, found
 * through the selection. Calls that serve both try the fixed one first and turn to the selection
 * only when there is none. Fixed records are changed in place, inline pictures through a cursor
 * inside alsArt.
 */
#include "textsteuerung/textbilder.h"

#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

using namespace TextEigenschaft;

int TextBilder::ObjectInsertAsChar(const QString& datei, QString* meldung)
{
    QTextCursor c = m_s.textCursor();
    int id = 0;
    m_s.alsArt(1, [&] { id = TextInhalt::bildEinfuegen(m_s.dokument(), c, datei, meldung); });
    m_s.setTextCursor(c);
    return id;
}

int TextBilder::ObjectInsertFixed(const QString& datei, int x, int y, QString* meldung)
{
    const QString name = m_s.dokument().bildAufnehmen(datei, meldung);
    // An empty name means the picture could not be taken in; nothing is placed and the selected
    // picture stays the same.
    if (name.isEmpty())
        return 0;
    const Textdokument::Seite s = m_s.dokument().seite();
    // The width between the side margins is handed over as the room the picture has.
    const QSize groesse = m_s.dokument().bildGroesse(name, s.breite - s.links - s.rechts);
    Textdokument::FestesBild b;
    b.name = name;
    // y counts down through the pages. With a height of 16838, y = 20000 falls on page 2, and b.y
    // becomes 20000 - 16838 = 3162. Past the last page, the picture ends up at that page's bottom
    // edge; a negative y gives the top of page 1. The inner qMax keeps a page height of 0 from
    // dividing by zero.
    b.seite = qBound(1, y / qMax(1, s.hoehe) + 1, m_s.m_geo.seiten());
    b.x = qBound(0, x, qMax(0, s.breite - groesse.width()));
    b.y = qBound(0, y - (b.seite - 1) * s.hoehe, qMax(0, s.hoehe - groesse.height()));
    b.breite = groesse.width();
    b.hoehe = groesse.height();
    const int id = m_s.dokument().festesBildHinzufuegen(b);
    m_objekt = id;
    m_s.viewport()->update();
    return id;
}

int TextBilder::ObjectCurrent() const { return m_objekt ? m_objekt : TextInhalt::bildAn(m_s.textCursor()); }

void TextBilder::setObjectCurrent(int id)
{
    // Only the id of an existing fixed picture is kept. Any other id clears the choice, and
    // ObjectCurrent then answers from the text selection.
    m_objekt = m_s.dokument().festesBild(id) ? id : 0;
    m_s.viewport()->update();
}

bool TextBilder::ObjectDistancesApply() const { return m_objekt != 0; }

int TextBilder::ObjectDistance(int seite) const
{
    const Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt);
    return b && seite >= 1 && seite <= 4 ? b->abstand[seite - 1] : 0;
}

void TextBilder::setObjectDistance(int seite, int twips)
{
    if (Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt))
        if (seite >= 1 && seite <= 4) {
            b->abstand[seite - 1] = qBound(0, twips, 32767);
            // The record was written directly through its pointer, so the change has to be
            // announced here.
            emit m_s.dokument().geaendert();
        }
}

// The inline image the selection is, as a one-character cursor, or a null cursor.
static QTextCursor bildZeichen(const QTextCursor& c)
{
    if (!TextInhalt::bildAn(c))
        return QTextCursor();
    QTextCursor z(c.document());
    // Anchor and caret are set in text order, whichever way the user dragged the selection.
    z.setPosition(c.selectionStart());
    z.setPosition(c.selectionEnd(), QTextCursor::KeepAnchor);
    return z;
}

int TextBilder::ObjectStorage() const
{
    if (const Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt))
        return b->speicherart;
    const QTextCursor z = bildZeichen(m_s.textCursor());
    // An inline picture without this property reads as 0, which means kept in the document.
    return z.isNull() ? -1 : z.charFormat().intProperty(BildSpeicherart);
}

void TextBilder::setObjectStorage(int art)
{
    if (Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt)) {
        b->speicherart = art ? 1 : 0;
        emit m_s.dokument().geaendert();
        m_s.viewport()->update();
        return;
    }
    QTextCursor z = bildZeichen(m_s.textCursor());
    if (z.isNull())
        return;
    QTextCharFormat f;
    // The format holds this one property, so merging it leaves the picture's name, size and other
    // properties alone.
    f.setProperty(BildSpeicherart, art ? 1 : 0);
    m_s.alsArt(3, [&] { z.mergeCharFormat(f); });
}

QString TextBilder::ImageFormats() const { return Textdokument::bildFormate(); }

int TextBilder::ImageFormatIndex() const
{
    if (const Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt))
        return b->format;
    const QTextCursor z = bildZeichen(m_s.textCursor());
    return z.isNull() ? 0 : z.charFormat().intProperty(BildFormat);
}

void TextBilder::setImageFormatIndex(int index)
{
    if (Textdokument::FestesBild* b = m_s.dokument().festesBild(m_objekt)) {
        b->format = qMax(0, index);
        emit m_s.dokument().geaendert();
        return;
    }
    QTextCursor z = bildZeichen(m_s.textCursor());
    if (z.isNull())
        return;
    QTextCharFormat f;
    f.setProperty(BildFormat, qMax(0, index));
    m_s.alsArt(3, [&] { z.mergeCharFormat(f); });
}

bool TextBilder::ObjectDelete()
{
    if (m_objekt && m_s.dokument().festesBildEntfernen(m_objekt)) {
        // Cleared at once, so that later calls do not look for a deleted picture and the inline
        // one can be reached again.
        m_objekt = 0;
        m_s.viewport()->update();
        return true;
    }
    QTextCursor z = bildZeichen(m_s.textCursor());
    if (z.isNull())
        return false;
    m_s.alsArt(2, [&] { z.removeSelectedText(); });
    return true;
}
