/*
 * Moves a whole Textdokument between files, bytes in memory and other documents, picking one
 * reader or writer by stream type. Reading goes from laden or ausSpeicher through lesenInNeues
 * into a fresh document, which the target takes over only after success. Writing goes from
 * speichern through schreibenGanz. speichern and inSpeicher call each other, each for the types
 * the other finishes itself. DOC exists here only as a detour through RTF and the converter, and
 * the last functions copy parts of documents and keep their ids apart.
 */
#include "textformate/textformate.h"

#include "grundwerte/fehlertext.h"
#include "dateien/ganzedatei.h"
#include "textformate/rtf.h"
#include "dateien/satzdatei.h"
#include "drucken/seitenmaler.h"
#include "textmodell/textinhalt.h"
#include "textformate/textumwandlung.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QtEndian>
#include <cctype>

using namespace TextEigenschaft;

namespace {

bool istRtf(const QByteArray& daten)
{
    // White space before the brace is tolerated. The cast to uchar is needed because isspace is
    // undefined for negative values, which a plain char above 0x7f may have.
    int i = 0;
    while (i < daten.size() && std::isspace(uchar(daten.at(i))))
        ++i;
    return daten.mid(i, 5) == "{\\rtf";
}

bool schreibenGanz(const QString& pfad, const QByteArray& inhalt, QString* meldung)
{
    // The cause goes into a string of its own first, so that the message shown can name the path
    // as well.
    QString grund;
    if (GanzeDatei::schreiben(pfad, inhalt, &grund))
        return true;
    if (meldung)
        *meldung = QObject::tr("Die Datei %1 kann nicht gespeichert werden: %2").arg(pfad, grund);
    return false;
}

// Reads bytes of a stream type into a fresh document.
bool lesenInNeues(const QByteArray& daten, int typ, Textdokument& neu, QString* meldung,
                  const Textformate::Fortschritt& fortschritt = Textformate::Fortschritt(), QString* hinweis = nullptr,
                  const QString& ordner = QString(), const QString& name = QString())
{
    // Doc has no case: both callers turn it into Rtf before they come here, and as Doc it would be
    // read as plain text. Only the RTF reader is given fortschritt.
    switch (typ) {
    case Textformate::Eigenes:
        // Only the mark in the header is checked. The measures behind it are cut off with the
        // header and not used here.
        if (!Textformate::kopfPruefen(daten.left(Textformate::KopfLaenge), meldung))
            return false;
        return Textformate::xmlLesen(daten.mid(Textformate::KopfLaenge), neu, meldung, name);
    case Textformate::Xml: return Textformate::xmlLesen(daten, neu, meldung, name);
    case Textformate::Rtf: return Rtf::lesen(daten, neu, meldung, fortschritt, hinweis);
    case Textformate::Css: return Textformate::cssLesen(daten, neu, meldung);
    case Textformate::Html: return Textformate::htmlLesen(daten, neu, meldung, ordner, name, hinweis);
    case Textformate::Pdf:
        if (meldung)
            *meldung = QObject::tr("PDF-Dateien können nur geschrieben, aber nicht geöffnet werden.");
        return false;
    default: return Textformate::textLesen(daten, neu);
    }
}

} // namespace

namespace Textformate {

int stromTyp(const QString& dateiname)
{
    // Only the end of the name counts, with or without a dot, so "notizhtm" is HTML just as
    // "notiz.HTM" is, and "brief.txt" falls through to Text.
    const QString n = dateiname.toUpper();
    if (n.endsWith(QLatin1String("TXM")) || n.endsWith(QLatin1String("TTX")))
        return Eigenes;
    if (n.endsWith(QLatin1String("RTF")))
        return Rtf;
    if (n.endsWith(QLatin1String("HTML")) || n.endsWith(QLatin1String("HTM")))
        return Html;
    if (n.endsWith(QLatin1String("DOC")))
        return Doc;
    if (n.endsWith(QLatin1String("XML")))
        return Xml;
    if (n.endsWith(QLatin1String("CSS")))
        return Css;
    if (n.endsWith(QLatin1String("PDF")))
        return Pdf;
    return Text;
}

QByteArray kopf(const Textdokument::Seite& s)
{
    QByteArray k(KopfLaenge, '\0');
    char* d = k.data();
    // Seven 32-bit values take bytes 0 to 27, the reserved 16-bit one bytes 28 and 29, together
    // KopfLaenge. The page height stands before the width, at 20 and 24; another order would put
    // the measures into each other's places.
    const qint32 werte[7] = {Kennung, s.links, s.oben, s.rechts, s.unten, s.hoehe, s.breite};
    for (int i = 0; i < 7; ++i)
        qToLittleEndian<qint32>(werte[i], d + 4 * i);
    qToLittleEndian<qint16>(0, d + 28);
    return k;
}

bool kopfPruefen(const QByteArray& anfang, QString* meldung)
{
    // The length comes first: reading the mark takes four bytes from the buffer without any check
    // of its own.
    if (anfang.size() < KopfLaenge) {
        if (meldung)
            *meldung = QObject::tr("Die Datei ist zu kurz für ein Dokument der Textverarbeitung.");
        return false;
    }
    const qint32 kennung = qFromLittleEndian<qint32>(anfang.constData());
    if (kennung != Kennung) {
        if (meldung)
            *meldung = QObject::tr("Die Datei ist kein Dokument der Textverarbeitung (falsche Kennung).");
        return false;
    }
    return true;
}

QByteArray textSchreiben(const Textdokument& dok) { return TextInhalt::klartextDatei(dok.koerper()).toUtf8(); }

bool textLesen(const QByteArray& daten, Textdokument& ziel)
{
    // The text is built in a separate part and put into the document only when complete. There is
    // no failure here: whatever dekodieren returns is taken as text.
    QTextDocument* doc = Textdokument::rohesTeil();
    QTextCursor c(doc);
    TextInhalt::einfuegen(c, SatzDatei::dekodieren(daten));
    ziel.teilErsetzen(16, doc);
    return true;
}

bool laden(Textdokument& dok, const QString& pfad, int typ, QString* meldung, const Fortschritt& fortschritt,
           QString* hinweis)
{
    // Cleared before anything can fail, so a caller never sees the hint of an earlier load.
    if (hinweis)
        hinweis->clear();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (meldung)
            *meldung = QObject::tr("Die Datei %1 kann nicht geöffnet werden: %2").arg(pfad, Fehlertext::datei(f));
        return false;
    }
    QByteArray daten = f.readAll();
    f.close();
    if (typ == Doc) {
        // The content decides, not the type asked for: RTF bytes go straight to our own reader and
        // need no converter.
        if (istRtf(daten)) {
            typ = Rtf; // RTF under Word's name, as programs used to save it
        } else {
            QByteArray rtf;
            // The bytes are checked before the converter is started. It then works on the file at
            // pfad itself, and its RTF takes the place of the bytes read.
            if (!Textumwandlung::alsWordLesbar(daten, meldung) ||
                !Textumwandlung::umwandeln(pfad, QStringLiteral("rtf"), QStringLiteral("rtf"), &rtf, meldung,
                                           fortschritt))
                return false;
            daten = rtf;
            typ = Rtf;
        }
    }
    Textdokument neu;
    // Plain text carries no page, so the present one is kept; otherwise the fresh document's own
    // page would replace it.
    if (typ == Text)
        neu.setzeSeite(dok.seite());
    // A paragraph too long to be laid out is refused before the document takes anything.
    if (!lesenInNeues(daten, typ, neu, meldung, fortschritt, hinweis, QFileInfo(pfad).absolutePath(), pfad) ||
        !neu.auslegbar(meldung))
        return false;
    // The one place where dok changes; every return before it leaves the document as it was.
    dok.uebernehmen(neu);
    return true;
}

bool speichern(Textdokument& dok, const QString& pfad, int typ, QString* meldung, const Fortschritt& fortschritt)
{
    if (typ == Pdf)
        return Seitenmaler::pdfSchreiben(dok, pfad, meldung);
    if (typ == Eigenes || typ == Xml) {
        // Empty XML means failure, with the message already set by xmlSchreiben. It must be tested
        // before the header goes in front, since header and nothing would no longer be empty.
        const QByteArray xml = xmlSchreiben(dok, meldung);
        return !xml.isEmpty() && schreibenGanz(pfad, typ == Eigenes ? kopf(dok.seite()) + xml : xml, meldung);
    }
    QByteArray inhalt;
    if (typ == Doc) {
        // The RTF and the conversion stay in a temporary folder, which goes away at the end of
        // this block. The result is in inhalt by then, and the target is written only at the end,
        // so a failed conversion leaves it alone.
        QTemporaryDir tmp;
        const QString rtfPfad =
            tmp.path() + QStringLiteral("/") + QFileInfo(pfad).completeBaseName() + QStringLiteral(".rtf");
        if (!tmp.isValid() || !schreibenGanz(rtfPfad, Rtf::schreiben(dok), meldung))
            return false;
        if (!Textumwandlung::umwandeln(rtfPfad, QStringLiteral("doc:MS Word 97"), QStringLiteral("doc"), &inhalt,
                                       meldung, fortschritt))
            return false;
    } else if (typ == Html) {
        // The order matters: places checked, HTML built, a clash with an existing style sheet
        // refused, then the sheet written and the HTML last. If the sheet fails, no HTML is left
        // linking to a missing one.
        if (!stilOrtPruefen(dok, pfad, meldung))
            return false;
        QByteArray stil;
        const QString stilPfad = stilDateiPfad(dok, pfad);
        inhalt = htmlMitStilVerweis(dok, &stil, QFileInfo(stilPfad).fileName());
        if (!stil.isEmpty()) {
            const QString ersetzt = stilDateiErsetzt(dok, pfad);
            if (!ersetzt.isEmpty()) {
                if (meldung)
                    *meldung = QObject::tr("Neben der HTML-Datei gibt es schon die Datei %1. Sie wird nicht ohne "
                                           "Rückfrage durch die Formatvorlagen ersetzt; das Dokument wurde nicht "
                                           "gespeichert.")
                                   .arg(ersetzt);
                return false;
            }
            // Option 2 keeps a style file the user already has; one of the same content
            // is left as it is.
            if (!QFileInfo::exists(stilPfad) && !schreibenGanz(stilPfad, stil, meldung))
                return false;
        }
    } else {
        // Only RTF, CSS and plain text get here. inSpeicher calls back into speichern for Pdf and
        // Doc alone, which are handled above, so the two do not call each other endlessly.
        inhalt = inSpeicher(dok, typ);
    }
    return schreibenGanz(pfad, inhalt, meldung);
}

bool stilDateiSchreiben(const Textdokument& dok, const QString& htmlPfad, QString* meldung)
{
    // An empty path means that no sheet belongs beside the HTML, which counts as success. An
    // existing sheet is replaced without asking, so the caller must have asked before.
    const QString pfad = stilDateiPfad(dok, htmlPfad);
    return pfad.isEmpty() ||
           (stilOrtPruefen(dok, htmlPfad, meldung) && schreibenGanz(pfad, cssSchreiben(dok), meldung));
}

QByteArray inSpeicher(Textdokument& dok, int typ)
{
    switch (typ) {
    case Eigenes: {
        const QByteArray xml = xmlSchreiben(dok);
        return xml.isEmpty() ? QByteArray() : kopf(dok.seite()) + xml;
    }
    case Xml: return xmlSchreiben(dok);
    case Html: return htmlSchreiben(dok);
    case Rtf: return Rtf::schreiben(dok);
    case Css: return cssSchreiben(dok);
    case Pdf:
    case Doc: {
        // These two types need a real file, so speichern writes one and it is read back. tmp is
        // declared before f: f is then closed first, and the folder is removed after it. A failure
        // gives empty bytes and no message.
        QTemporaryDir tmp;
        const QString pfad = tmp.path() + (typ == Pdf ? QStringLiteral("/a.pdf") : QStringLiteral("/a.doc"));
        QFile f(pfad);
        if (speichern(dok, pfad, typ, nullptr) && f.open(QIODevice::ReadOnly))
            return f.readAll();
        return QByteArray();
    }
    default: return textSchreiben(dok);
    }
}

bool ausSpeicher(Textdokument& ziel, const QByteArray& daten, int typ, QString* meldung)
{
    // Stays as given unless a conversion replaces it. The converter needs a file, so Word bytes
    // are first written into the temporary folder.
    QByteArray bytes = daten;
    if (typ == Doc) {
        QTemporaryDir tmp;
        const QString pfad = tmp.path() + QStringLiteral("/a.doc");
        if (istRtf(daten)) {
            typ = Rtf;
        } else {
            if (!Textumwandlung::alsWordLesbar(daten, meldung) || !tmp.isValid() ||
                !schreibenGanz(pfad, daten, meldung) ||
                !Textumwandlung::umwandeln(pfad, QStringLiteral("rtf"), QStringLiteral("rtf"), &bytes, meldung,
                                           Fortschritt()))
                return false;
            typ = Rtf;
        }
    }
    Textdokument neu;
    if (typ == Text)
        neu.setzeSeite(ziel.seite());
    // Without a folder, the HTML reader takes pictures from data: URLs only.
    if (!lesenInNeues(bytes, typ, neu, meldung))
        return false;
    ziel.uebernehmen(neu);
    return true;
}

void auswahlKopieren(const Textdokument& quelle, const QTextCursor& auswahl, Textdokument& ziel)
{
    // Filled completely before teilErsetzen hands it to ziel. All styles of the source come along,
    // but of its images only those the copied text shows.
    QTextDocument* doc = Textdokument::rohesTeil();
    QTextCursor c(doc);
    c.insertFragment(auswahl.selection());
    ziel.setzeSeite(quelle.seite());
    for (const Textdokument::Stil& s : quelle.stile())
        ziel.setzeStil(s);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                if (const Textdokument::Bild* bild = quelle.bild(name))
                    ziel.bildSetzen(name, bild->daten);
            }
    ziel.teilErsetzen(16, doc);
}

// Gives the fields, images and tables of [von, bis) new ids where another one of the part
// carries theirs.
static void idsErneuern(Textdokument& dok, QTextDocument* doc, int von, int bis)
{
    // Fields and images share this count, so a field and an image with the same id also collide.
    // It covers the whole part, since a pasted id may clash with one outside the range.
    QHash<int, int> anzahl;
    QList<QPair<int, int>> eingefuegt; // position, property
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const int eigenschaft = cf.objectType() == FeldObjekt ? int(FeldId) : cf.isImageFormat() ? int(BildId) : 0;
            if (!eigenschaft)
                continue;
            // Neighbouring objects of equal format form one fragment, so each character is counted
            // as an object of its own.
            for (int i = 0; i < f.length(); ++i) {
                const int id = cf.intProperty(eigenschaft);
                anzahl[id] += 1;
                dok.idBeachten(id);
                if (f.position() + i >= von && f.position() + i < bis)
                    eingefuegt.append({f.position() + i, eigenschaft});
            }
        }
    // A second pass, because changing formats while walking the fragments would disturb the walk.
    // The positions stay valid, as no text moves.
    for (const auto& e : eingefuegt) {
        QTextCursor c(doc);
        c.setPosition(e.first);
        c.setPosition(e.first + 1, QTextCursor::KeepAnchor);
        const int id = c.charFormat().intProperty(e.second);
        // With 7 already in the text and pasted once, the count is 2: the pasted one gets a new id
        // and the count falls to 1. Pasted twice into a text without it, the first is renewed and
        // the second keeps 7. An id of 0 or less is replaced in any case.
        if (anzahl.value(id) <= 1 && id > 0)
            continue;
        anzahl[id] -= 1;
        QTextCharFormat neu;
        neu.setProperty(e.second, dok.neueId());
        c.mergeCharFormat(neu);
    }
    // Tables are numbered apart from fields and images. With tables 1 and 2 present and another 2
    // pasted, hoechste is 2 and the pasted one becomes 3.
    QHash<int, int> tabellenIds;
    int hoechste = 0;
    const QList<QTextTable*> tabellen = TextInhalt::tabellen(doc);
    for (QTextTable* t : tabellen) {
        tabellenIds[TextInhalt::tabellenId(t)] += 1;
        hoechste = qMax(hoechste, TextInhalt::tabellenId(t));
    }
    for (QTextTable* t : tabellen) {
        const int id = TextInhalt::tabellenId(t);
        // A table reaching beyond the range is left alone, such as the one whose cell was pasted
        // into.
        if (t->firstPosition() < von || t->lastPosition() > bis || (tabellenIds.value(id) <= 1 && id > 0))
            continue;
        tabellenIds[id] -= 1;
        QTextTableFormat f = t->format();
        f.setProperty(TabellenId, ++hoechste);
        t->setFormat(f);
    }
}

void einfuegen(Textdokument& ziel, QTextCursor& c, const Textdokument& quelle)
{
    // Where a name is taken, the target's own image or style wins, so pasted text follows the
    // target's style of that name.
    for (const QString& name : quelle.bildNamen())
        if (!ziel.bild(name))
            ziel.bildSetzen(name, quelle.bild(name)->daten);
    for (const Textdokument::Stil& s : quelle.stile())
        if (!ziel.stil(s.name))
            ziel.setzeStil(s);
    // One edit block makes removal, insertion and new ids a single undo step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    // Taken after the removal, which can move the cursor. Insertion leaves the cursor behind the
    // new text, so von and its position then bound exactly what came in.
    const int von = c.position();
    c.insertFragment(QTextDocumentFragment(quelle.koerper()));
    idsErneuern(ziel, c.document(), von, c.position());
    c.endEditBlock();
}

bool docMoeglich() { return !Textumwandlung::programm().isEmpty(); }

} // namespace Textformate
