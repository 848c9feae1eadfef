/*
 * Moves text between the control and files or memory, with Textformate doing the reading and
 * writing. Loading into the selection and saving only the selection go through a temporary
 * Textdokument, while the other cases work on the control's document directly. Tables are checked
 * with Tabellengrenzen before an insertion changes the text and before Save writes a file. The
 * attributes are partly a view of the document's page and style settings and partly values merely
 * kept here.
 */
#include "textsteuerung/textdatei.h"

#include "textmodell/tabellengrenzen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

bool TextDatei::Load(const QString& pfad, int typ, bool inAuswahl, QString* meldung,
                     const std::function<bool(qint64, qint64)>& fortschritt, QString* hinweis)
{
    if (inAuswahl) {
        Textdokument quelle;
        // Read into a document of its own first, so a file that cannot be read leaves the
        // control's text untouched.
        if (!Textformate::laden(quelle, pfad, typ, meldung, fortschritt, hinweis))
            return false;
        QTextCursor c = m_s.textCursor();
        // Has to come before the insertion: a refusal here ends the call with the text and the
        // undo steps unchanged.
        if (!Tabellengrenzen::einfuegbar(m_s.dokument(), c, quelle, QObject::tr("Die Datei wurde nicht eingefügt."),
                                         meldung))
            return false;
        m_s.alsArt(1, [&] { Textformate::einfuegen(m_s.dokument(), c, quelle); });
        m_s.setTextCursor(c);
        return true;
    }
    if (!fortschritt)
        return Textformate::laden(m_s.dokument(), pfad, typ, meldung, {}, hinweis);
    // Reading is four fifths of the way; the layout of the pages read, when the control
    // takes the document, the last fifth.
    m_s.m_auslegen = [&fortschritt](qint64 getan, qint64 gesamt) {
        // Layout continues where reading stopped. With a total of 100, half the layout reports 450
        // of 500, or 90 percent.
        return fortschritt(gesamt * 4 + getan, gesamt * 5);
    };
    const bool ok = Textformate::laden(
        m_s.dokument(), pfad, typ, meldung,
        [&](qint64 getan, qint64 gesamt) {
            // Half the reading reports 200 of 500, or 40 percent. A total of 0 or less cannot be
            // scaled and is passed on as it is.
            return gesamt > 0 ? fortschritt(getan * 4, gesamt * 5) : fortschritt(getan, gesamt);
        },
        hinweis);
    // The function stored above refers to this call's fortschritt, so it must be gone before Load
    // returns, whether reading worked or not. A later layout would otherwise call through a
    // dangling reference.
    m_s.m_auslegen = nullptr;
    return ok;
}

// Tables past the bounds of the readers: our own format and HTML would refuse the file, RTF
// (and Word's format through it) would join the columns past the last one it takes, of any
// number of cells. Plain text, the style sheet and PDF hold no tables to read back.
static bool speicherbar(const Textdokument& dok, int typ, QString* meldung)
{
    if (typ == Textformate::Text || typ == Textformate::Css || typ == Textformate::Pdf)
        return true;
    const bool rtf = typ == Textformate::Rtf || typ == Textformate::Doc;
    // The second argument is true for formats whose reader would refuse the file and false for RTF
    // and Word.
    const QString grund = Tabellengrenzen::nichtSpeicherbar(dok, !rtf);
    if (meldung && !grund.isEmpty())
        *meldung = grund;
    return grund.isEmpty();
}

bool TextDatei::Save(const QString& pfad, int typ, bool nurAuswahl, QString* meldung,
                     const std::function<bool(qint64, qint64)>& fortschritt)
{
    if (nurAuswahl) {
        Textdokument teil;
        // Only the selection is copied, so a table outside it cannot stop the save.
        Textformate::auswahlKopieren(m_s.dokument(), m_s.textCursor(), teil);
        return speicherbar(teil, typ, meldung) && Textformate::speichern(teil, pfad, typ, meldung, fortschritt);
    }
    // The check stands first: when it refuses, speichern is not called and no file is written.
    return speicherbar(m_s.dokument(), typ, meldung) &&
           Textformate::speichern(m_s.dokument(), pfad, typ, meldung, fortschritt);
}

QVariant TextDatei::LoadSaveAttribute(int index) const
{
    // Indexes 0 to 5 come from the page as it is now, so they also follow changes made through
    // setPageWidth and its siblings.
    const Textdokument::Seite s = m_s.dokument().seite();
    switch (index) {
    case 0: return s.breite;
    case 1: return s.hoehe;
    case 2: return s.links;
    case 3: return s.oben;
    case 4: return s.rechts;
    case 5: return s.unten;
    case 8: return m_s.dokument().stilDatei();
    case 9: return m_s.dokument().htmlStil();
    default: return m_attribute.value(index);
    }
}

void TextDatei::setLoadSaveAttribute(int index, const QVariant& wert)
{
    Textdokument::Seite s = m_s.dokument().seite();
    // A value that is no number becomes 0. Index 8 and the default branch use the original value
    // instead.
    const int zahl = wert.toInt();
    switch (index) {
    case 0: s.breite = zahl; break;
    case 1: s.hoehe = zahl; break;
    case 2: s.links = zahl; break;
    case 3: s.oben = zahl; break;
    case 4: s.rechts = zahl; break;
    case 5: s.unten = zahl; break;
    // Returns at once, since the page has not changed and need not be set again; only 0 to 5 reach
    // setzeSeite below.
    case 8: m_s.dokument().setzeStilDatei(wert.toString()); return;
    case 9: m_s.dokument().setzeHtmlStil(zahl); return;
    default: m_attribute.insert(index, wert); return;
    }
    m_s.dokument().setzeSeite(s);
}

QByteArray TextDatei::SaveToMemory(int typ, bool nurAuswahl)
{
    if (nurAuswahl) {
        Textdokument teil;
        Textformate::auswahlKopieren(m_s.dokument(), m_s.textCursor(), teil);
        return Textformate::inSpeicher(teil, typ);
    }
    return Textformate::inSpeicher(m_s.dokument(), typ);
}

bool TextDatei::LoadFromMemory(const QByteArray& daten, int typ, bool inAuswahl, QString* meldung)
{
    if (inAuswahl) {
        Textdokument quelle;
        if (!Textformate::ausSpeicher(quelle, daten, typ, meldung))
            return false;
        QTextCursor c = m_s.textCursor();
        // The same order as in Load: read aside, check the tables, then insert as one step of kind
        // 1.
        if (!Tabellengrenzen::einfuegbar(m_s.dokument(), c, quelle, QObject::tr("Der Text wurde nicht eingefügt."),
                                         meldung))
            return false;
        m_s.alsArt(1, [&] { Textformate::einfuegen(m_s.dokument(), c, quelle); });
        m_s.setTextCursor(c);
        return true;
    }
    return Textformate::ausSpeicher(m_s.dokument(), daten, typ, meldung);
}
