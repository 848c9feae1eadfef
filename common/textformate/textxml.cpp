/*
 * Turns a Textdokument into XML bytes and fills one again from such bytes. For writing,
 * xmlSchreiben puts out the page data, styles and images and then lets XmlSchreiber walk the
 * frames, tables and paragraphs of each part; for reading, xmlLesen checks root and version and
 * hands the stream to XmlLeser, which rebuilds the parts with text cursors. Both sides number the
 * lists of a part afresh, and the lists precede the paragraphs that refer to them. XmlLeser also
 * carries a cell count and a table depth through the whole reading, so that a table beyond the
 * bounds stops it with a message of its own.
 */
#include "textformate/textformate.h"
#include "textformate/textxmlattribute.h"

#include "grundwerte/fehlertext.h"
#include "textmodell/tabellengrenzen.h"
#include "textmodell/textinhalt.h"

#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

// Our own document format: one XML file with everything a Textdokument keeps. Lengths in
// twips, colours as #rrggbb, images in base64. The root element carries the format's
// version; a reader refuses a version newer than its own.

using namespace TextEigenschaft;
using namespace TextXml;

namespace {

// ---- writing the content of a part ----

class XmlSchreiber
{
public:
    explicit XmlSchreiber(QXmlStreamWriter& w) : m_w(w) {}

    // Writes one part: its lists first, then its content from the root frame down. The list
    // numbers hold within this part alone, so the map is emptied at the start and one writer can
    // serve several parts in turn.
    void teil(const QTextDocument* doc, int code)
    {
        m_listen.clear();
        m_w.writeStartElement(QStringLiteral("teil"));
        m_w.writeAttribute(QStringLiteral("code"), QString::number(code));
        // Lists first, so a reader meets each before its items.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (QTextList* l = b.textList())
                if (!m_listen.contains(l)) {
                    // Numbers start at 1, so the second list found gets 2. 0 has to stay free: the
                    // reader gets 0 for a paragraph without the attribute and takes that as
                    // standing in no list.
                    const int id = int(m_listen.size()) + 1;
                    m_listen.insert(l, id);
                    const QTextListFormat f = l->format();
                    // The attributes written next go to the element opened last, so nothing else
                    // may be written between an element and its attributes.
                    m_w.writeEmptyElement(QStringLiteral("liste"));
                    m_w.writeAttribute(QStringLiteral("id"), QString::number(id));
                    m_w.writeAttribute(QStringLiteral("stil"), listenStil(f.style()));
                    m_w.writeAttribute(QStringLiteral("ebene"), QString::number(f.intProperty(ListenEbene)));
                    m_w.writeAttribute(QStringLiteral("einzug"), QString::number(f.intProperty(ListenEinzug)));
                    // Left out when 0, which is also what the reader gets from a missing
                    // attribute.
                    if (f.indent())
                        m_w.writeAttribute(QStringLiteral("stufe"), QString::number(f.indent()));
                }
        rahmen(doc->rootFrame());
        m_w.writeEndElement();
    }

private:
    // Walks a frame in document order. A table gets an element of its own, while a plain nested
    // frame leaves no trace in the file: its paragraphs are written as if they stood in the frame
    // around it.
    void rahmen(QTextFrame* f)
    {
        for (QTextFrame::iterator it = f->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* kind = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(kind))
                    tabelle(t);
                else
                    rahmen(kind);
            } else {
                block(it.currentBlock());
            }
        }
    }

    void tabelle(QTextTable* t)
    {
        const QTextTableFormat f = t->format();
        m_w.writeStartElement(QStringLiteral("tabelle"));
        m_w.writeAttribute(QStringLiteral("id"), QString::number(f.intProperty(TabellenId)));
        m_w.writeAttribute(QStringLiteral("zeilen"), QString::number(t->rows()));
        m_w.writeAttribute(QStringLiteral("spalten"), QString::number(t->columns()));
        m_w.writeAttribute(QStringLiteral("rand"), QString::number(T(f.border())));
        m_w.writeAttribute(QStringLiteral("polster"), QString::number(T(f.cellPadding())));
        m_w.writeAttribute(QStringLiteral("abstand"), QString::number(T(f.cellSpacing())));
        // Border colour, border style and width are written only where the format has them set.
        // The reader asks for the attribute before it sets the property, so an unset one stays
        // unset after a round trip.
        if (f.hasProperty(QTextFormat::FrameBorderBrush))
            m_w.writeAttribute(QStringLiteral("randfarbe"), f.borderBrush().color().name());
        if (f.hasProperty(QTextFormat::FrameBorderStyle))
            m_w.writeAttribute(QStringLiteral("randart"), QString::number(int(f.borderStyle())));
        if (f.hasProperty(QTextFormat::FrameWidth))
            m_w.writeAttribute(QStringLiteral("breite"), laengeText(f.width()));
        if (f.headerRowCount() > 0)
            m_w.writeAttribute(QStringLiteral("kopfzeilen"), QString::number(f.headerRowCount()));
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            m_w.writeAttribute(QStringLiteral("umbruch"), QStringLiteral("vor"));
        // One entry per column, joined with semicolons. The reader uses the list only if it has as
        // many entries as the table has columns.
        QStringList breiten;
        for (const QTextLength& l : f.columnWidthConstraints())
            breiten << laengeText(l);
        if (!breiten.isEmpty())
            m_w.writeAttribute(QStringLiteral("spaltenbreiten"), breiten.join(QLatin1Char(';')));
        for (int z = 0; z < t->rows(); ++z)
            for (int s = 0; s < t->columns(); ++s) {
                const QTextTableCell zelle = t->cellAt(z, s);
                // For a position covered by a merged cell, cellAt returns that merged cell, whose
                // row and column are those of its top left corner. With a cell at row 0, column 0
                // spanning two columns, position 0,1 yields column 0 and is passed over, so the
                // cell is written once. The scan goes row by row because the reader takes rows in
                // as they come and skips a cell that lies too far below.
                if (zelle.row() != z || zelle.column() != s)
                    continue;
                m_w.writeStartElement(QStringLiteral("zelle"));
                m_w.writeAttribute(QStringLiteral("zeile"), QString::number(z));
                m_w.writeAttribute(QStringLiteral("spalte"), QString::number(s));
                if (zelle.rowSpan() > 1)
                    m_w.writeAttribute(QStringLiteral("zeilen"), QString::number(zelle.rowSpan()));
                if (zelle.columnSpan() > 1)
                    m_w.writeAttribute(QStringLiteral("spalten"), QString::number(zelle.columnSpan()));
                const QTextTableCellFormat zf = zelle.format().toTableCellFormat();
                // A brush can be set and still have no fill; its colour would then come back as a
                // real background.
                if (zf.hasProperty(QTextFormat::BackgroundBrush) && zf.background().style() != Qt::NoBrush)
                    m_w.writeAttribute(QStringLiteral("hintergrund"), zf.background().color().name());
                if (zf.hasProperty(QTextFormat::TextVerticalAlignment))
                    m_w.writeAttribute(QStringLiteral("senkrecht"), QString::number(int(zf.verticalAlignment())));
                // The same walk as in rahmen(), but over the cell's own iterator. A table inside
                // the cell leads back into tabelle(), so nested tables end up inside their cell's
                // element.
                for (QTextFrame::iterator it = zelle.begin(); !it.atEnd(); ++it) {
                    if (QTextFrame* kind = it.currentFrame()) {
                        if (auto* innen = qobject_cast<QTextTable*>(kind))
                            tabelle(innen);
                        else
                            rahmen(kind);
                    } else {
                        block(it.currentBlock());
                    }
                }
                m_w.writeEndElement();
            }
        m_w.writeEndElement();
    }

    void text(const QString& t) { m_w.writeCharacters(TextInhalt::haltbar(t)); }

    void block(const QTextBlock& b)
    {
        // The paragraph format goes into the attributes of the element itself, so it has to be
        // complete before the first child element is opened.
        m_w.writeStartElement(QStringLiteral("p"));
        absatzSchreiben(m_w, b.blockFormat());
        if (QTextList* l = b.textList())
            m_w.writeAttribute(QStringLiteral("liste"), QString::number(m_listen.value(l)));
        // The format of the paragraph mark is written even for an empty paragraph and stands
        // before the text, because the reader creates the paragraph with it when the first run
        // arrives.
        m_w.writeEmptyElement(QStringLiteral("marke"));
        zeichenSchreiben(m_w, b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.objectType() == FeldObjekt) {
                // Qt joins neighbouring characters of equal format into one fragment, and a field
                // is a single placeholder character. Two equal fields side by side thus come as
                // one fragment of length 2 and need two elements; images below are handled the
                // same way.
                for (int i = 0; i < frag.length(); ++i) {
                    m_w.writeStartElement(QStringLiteral("feld"));
                    m_w.writeAttribute(QStringLiteral("id"), QString::number(f.intProperty(FeldId)));
                    m_w.writeAttribute(QStringLiteral("typ"), QString::number(f.intProperty(FeldTyp)));
                    m_w.writeAttribute(QStringLiteral("daten"), TextInhalt::haltbar(f.stringProperty(FeldDaten)));
                    if (!f.stringProperty(FeldZiel).isEmpty())
                        m_w.writeAttribute(QStringLiteral("ziel"), TextInhalt::haltbar(f.stringProperty(FeldZiel)));
                    zeichenSchreiben(m_w, f);
                    // The field's shown text is kept in a property, since the document itself
                    // holds just the placeholder character. It becomes the text of the element.
                    text(f.stringProperty(FeldText));
                    m_w.writeEndElement();
                }
            } else if (f.isImageFormat()) {
                const QTextImageFormat bf = f.toImageFormat();
                for (int i = 0; i < frag.length(); ++i) {
                    m_w.writeEmptyElement(QStringLiteral("bild"));
                    m_w.writeAttribute(QStringLiteral("name"), TextInhalt::haltbar(bf.name()));
                    m_w.writeAttribute(QStringLiteral("breite"), QString::number(T(bf.width())));
                    m_w.writeAttribute(QStringLiteral("hoehe"), QString::number(T(bf.height())));
                    m_w.writeAttribute(QStringLiteral("id"), QString::number(bf.intProperty(BildId)));
                    m_w.writeAttribute(QStringLiteral("speicherart"), QString::number(bf.intProperty(BildSpeicherart)));
                    m_w.writeAttribute(QStringLiteral("format"), QString::number(bf.intProperty(BildFormat)));
                }
            } else {
                m_w.writeStartElement(QStringLiteral("t"));
                zeichenSchreiben(m_w, f);
                text(frag.text());
                m_w.writeEndElement();
            }
        }
        m_w.writeEndElement();
    }

    // Held by reference: the stream writer must outlive this object.
    QXmlStreamWriter& m_w;
    // The lists of the part being written, with their numbers in the file; filled by teil() before
    // block() looks them up.
    QHash<QTextList*, int> m_listen;
};

// Writes a named style with its character and paragraph formats in two child elements, which the
// reader tells apart by name, so their order does not matter to it.
void stilSchreiben(QXmlStreamWriter& w, const Textdokument::Stil& s)
{
    w.writeStartElement(QStringLiteral("stil"));
    w.writeAttribute(QStringLiteral("name"), TextInhalt::haltbar(s.name));
    w.writeEmptyElement(QStringLiteral("zeichen"));
    zeichenSchreiben(w, s.zeichen);
    w.writeEmptyElement(QStringLiteral("absatz"));
    absatzSchreiben(w, s.absatz);
    w.writeEndElement();
}

// ---- reading ----

// The value of an attribute naming one of Qt's enumerations; one outside it reads as none
// given, as an unknown list style does.
std::optional<int> aufzaehlung(const QXmlStreamAttributes& a, const char* name, int von, int bis)
{
    if (!a.hasAttribute(QLatin1String(name)))
        return std::nullopt;
    // The success flag is needed because toInt gives 0 for text that is no number, and 0 can be a
    // valid value of the enumeration. Both bounds are inclusive.
    bool ok = false;
    const int wert = a.value(QLatin1String(name)).toInt(&ok);
    if (!ok || wert < von || wert > bis)
        return std::nullopt;
    return wert;
}

// Reads the content below the root element into a Textdokument. A method that handles an element
// is entered with the stream on its start tag and leaves it on the matching end tag, unless the
// stream has failed; the loops around it rely on this, and a new branch must use up its element
// too, by skipCurrentElement or readElementText. After an error the stream gives no further start
// elements, so the nested loops run out by themselves.
class XmlLeser
{
public:
    // wer: the file as a message names it ("Die Datei „brief.txm“").
    XmlLeser(QXmlStreamReader& r, Textdokument& dok, const QString& wer) : m_r(r), m_dok(dok), m_wer(wer) {}

    // Why the file was refused though its XML is sound (a table too large), else empty.
    QString ablehnung() const { return m_ablehnung; }

    bool dokument()
    {
        // Top-level elements are taken in whatever order they come and go into the document at
        // once, so when the reading fails later, the document already holds what came before.
        while (m_r.readNextStartElement()) {
            const QStringView n = m_r.name();
            const QXmlStreamAttributes a = m_r.attributes();
            if (n == QLatin1String("seite")) {
                Textdokument::Seite s;
                // A missing attribute, or one that is no number, reads as 0 here and in the plain
                // toInt calls further down.
                s.breite = a.value(QLatin1String("breite")).toInt();
                s.hoehe = a.value(QLatin1String("hoehe")).toInt();
                s.links = a.value(QLatin1String("links")).toInt();
                s.oben = a.value(QLatin1String("oben")).toInt();
                s.rechts = a.value(QLatin1String("rechts")).toInt();
                s.unten = a.value(QLatin1String("unten")).toInt();
                m_dok.setzeSeite(s);
                m_r.skipCurrentElement();
            } else if (n == QLatin1String("kopffuss")) {
                m_dok.setzeKopfFussMenge(a.value(QLatin1String("menge")).toInt());
                m_dok.setzeKopfFussAbstand(Textdokument::Kopf, a.value(QLatin1String("abstand-kopf")).toInt());
                m_dok.setzeKopfFussAbstand(Textdokument::Fuss, a.value(QLatin1String("abstand-fuss")).toInt());
                m_r.skipCurrentElement();
            } else if (n == QLatin1String("html")) {
                m_dok.setzeHtmlStil(a.value(QLatin1String("stil")).toInt());
                m_dok.setzeStilDatei(a.value(QLatin1String("datei")).toString());
                m_r.skipCurrentElement();
            } else if (n == QLatin1String("ids")) {
                m_dok.idBeachten(a.value(QLatin1String("letzte")).toInt());
                m_r.skipCurrentElement();
            } else if (n == QLatin1String("stile")) {
                stile();
            } else if (n == QLatin1String("bilder")) {
                while (m_r.readNextStartElement()) {
                    // The name is copied before the text is read, as the stream's attributes
                    // belong to the start tag it is about to leave. readElementText goes past the
                    // end tag, so no skip follows.
                    const QString name = m_r.attributes().value(QLatin1String("name")).toString();
                    const QByteArray daten = QByteArray::fromBase64(m_r.readElementText().toLatin1());
                    m_dok.bildSetzen(name, daten);
                }
            } else if (n == QLatin1String("teil")) {
                const int code = a.value(QLatin1String("code")).toInt();
                QTextDocument* doc = Textdokument::rohesTeil();
                // The part is read in full before its code is checked, since the stream has to get
                // past it in either case.
                teil(doc);
                // Accepted are 16, the body, and the single bits 1, 2, 4 and 8. For 4 the test
                // gives 4 & 3 = 0 and passes; for 6 it gives 6 & 5 = 4 and fails; 0 is kept out by
                // the lower bound. With another code the document is not handed over and is
                // deleted here.
                if (code == 16 || (code >= 1 && code <= 8 && (code & (code - 1)) == 0))
                    m_dok.teilErsetzen(code, doc);
                else
                    delete doc;
            } else if (n == QLatin1String("feste-bilder")) {
                while (m_r.readNextStartElement()) {
                    const QXmlStreamAttributes b = m_r.attributes();
                    Textdokument::FestesBild fb;
                    fb.id = b.value(QLatin1String("id")).toInt();
                    fb.name = b.value(QLatin1String("name")).toString();
                    // A missing or senseless page number becomes page 1.
                    fb.seite = qMax(1, b.value(QLatin1String("seite")).toInt());
                    fb.x = b.value(QLatin1String("x")).toInt();
                    fb.y = b.value(QLatin1String("y")).toInt();
                    fb.breite = b.value(QLatin1String("breite")).toInt();
                    fb.hoehe = b.value(QLatin1String("hoehe")).toInt();
                    // Four numbers separated by blanks. value(i) gives an empty string past the
                    // end of the list, so "20 40" is read as 20, 40, 0 and 0.
                    const QStringList ab = b.value(QLatin1String("abstand")).toString().split(QLatin1Char(' '));
                    for (int i = 0; i < 4; ++i)
                        fb.abstand[i] = ab.value(i).toInt();
                    fb.speicherart = b.value(QLatin1String("speicherart")).toInt();
                    fb.format = b.value(QLatin1String("format")).toInt();
                    m_dok.festesBildHinzufuegen(fb);
                    m_r.skipCurrentElement();
                }
            } else {
                m_r.skipCurrentElement(); // written by a later version; ours did not know it
            }
        }
        // The loop ends both at the root's end tag and on an error; only the error state tells the
        // two apart.
        return !m_r.hasError();
    }

private:
    // Reads the named styles. A style that lacks one of the two formats keeps the default for it,
    // and one without a name is dropped.
    void stile()
    {
        while (m_r.readNextStartElement()) {
            Textdokument::Stil s;
            s.name = m_r.attributes().value(QLatin1String("name")).toString();
            while (m_r.readNextStartElement()) {
                if (m_r.name() == QLatin1String("zeichen"))
                    s.zeichen = zeichenLesen(m_r.attributes());
                else if (m_r.name() == QLatin1String("absatz"))
                    s.absatz = absatzLesen(m_r.attributes());
                m_r.skipCurrentElement();
            }
            if (!s.name.isEmpty())
                m_dok.setzeStil(s);
        }
    }

    // Fills an empty document from one part. Both list maps are emptied first: the numbers start
    // again in each part, and the lists made belong to the document of the part before.
    void teil(QTextDocument* doc)
    {
        m_listen.clear();
        m_listenFormate.clear();
        QTextCursor c(doc);
        bool erster = true;
        while (m_r.readNextStartElement()) {
            if (m_r.name() == QLatin1String("liste")) {
                const QXmlStreamAttributes a = m_r.attributes();
                // Only the format is remembered here. A list in Qt is made around a paragraph, so
                // it comes into being with the first paragraph that names its number.
                QTextListFormat f;
                f.setStyle(listenStilAus(a.value(QLatin1String("stil"))));
                f.setIndent(a.value(QLatin1String("stufe")).toInt());
                f.setProperty(ListenEbene, a.value(QLatin1String("ebene")).toInt());
                f.setProperty(ListenEinzug, a.value(QLatin1String("einzug")).toInt());
                m_listenFormate.insert(a.value(QLatin1String("id")).toInt(), f);
                m_r.skipCurrentElement();
            } else {
                inhalt(c, erster);
            }
        }
    }

    // One paragraph or table at the cursor; the first one of a frame or cell goes into
    // the paragraph that is already there.
    void inhalt(QTextCursor& c, bool& erster)
    {
        if (m_r.name() == QLatin1String("p")) {
            absatz(c, erster);
            erster = false;
        } else if (m_r.name() == QLatin1String("tabelle")) {
            // erster is passed by reference and left to tabelle(), because after a table the next
            // paragraph again goes into one that already exists.
            tabelle(c, erster);
        } else {
            m_r.skipCurrentElement();
        }
    }

    // Reads one paragraph. Its block is not made at the start tag but when the first run appears,
    // or at the end if there is none, because the format of the mark, which stands in a child
    // element, has to be known by then.
    void absatz(QTextCursor& c, bool erster)
    {
        const QXmlStreamAttributes a = m_r.attributes();
        const QTextBlockFormat bf = absatzLesen(a);
        QTextCharFormat marke;
        const int liste = a.value(QLatin1String("liste")).toInt();
        bool markeGelesen = false;
        // The paragraph already there gets its format now; a further one gets it when insertBlock
        // creates it.
        if (erster)
            c.setBlockFormat(bf);
        // Runs once per paragraph, which markeGelesen ensures. It sets up the block and then
        // enters it in its list: of three paragraphs with list number 2, the first creates the
        // list from the remembered format and the other two are added to it. A number that no list
        // element announced is ignored.
        auto markeSetzen = [&] {
            if (erster)
                c.setBlockCharFormat(marke);
            else
                c.insertBlock(bf, marke);
            markeGelesen = true;
            if (liste > 0) {
                if (QTextList* l = m_listen.value(liste))
                    l->add(c.block());
                else if (m_listenFormate.contains(liste))
                    m_listen.insert(liste, c.createList(m_listenFormate.value(liste)));
            }
        };
        while (m_r.readNextStartElement()) {
            const QStringView n = m_r.name();
            if (n == QLatin1String("marke")) {
                marke = zeichenLesen(m_r.attributes());
                m_r.skipCurrentElement();
                continue;
            }
            // The text must not be inserted before the block exists, or it would land in the
            // paragraph before.
            if (!markeGelesen)
                markeSetzen();
            const QXmlStreamAttributes z = m_r.attributes();
            if (n == QLatin1String("t")) {
                const QTextCharFormat f = zeichenLesen(z);
                c.insertText(m_r.readElementText(), f);
            } else if (n == QLatin1String("feld")) {
                QTextCharFormat f = zeichenLesen(z);
                const int id = z.value(QLatin1String("id")).toInt();
                // The object type is what block() recognises a field by when the document is
                // written again. The text between the tags goes into a property, and the document
                // gets one placeholder character in its place.
                f.setObjectType(FeldObjekt);
                f.setProperty(FeldId, id);
                f.setProperty(FeldTyp, z.value(QLatin1String("typ")).toInt());
                f.setProperty(FeldDaten, z.value(QLatin1String("daten")).toString());
                f.setProperty(FeldZiel, z.value(QLatin1String("ziel")).toString());
                f.setProperty(FeldText, m_r.readElementText());
                m_dok.idBeachten(id);
                c.insertText(QString(QChar::ObjectReplacementCharacter), f);
            } else if (n == QLatin1String("bild")) {
                QTextImageFormat f;
                f.setName(z.value(QLatin1String("name")).toString());
                f.setWidth(E(z.value(QLatin1String("breite")).toDouble()));
                f.setHeight(E(z.value(QLatin1String("hoehe")).toDouble()));
                const int id = z.value(QLatin1String("id")).toInt();
                f.setProperty(BildId, id);
                f.setProperty(BildSpeicherart, z.value(QLatin1String("speicherart")).toInt());
                f.setProperty(BildFormat, z.value(QLatin1String("format")).toInt());
                m_dok.idBeachten(id);
                c.insertImage(f);
                m_r.skipCurrentElement();
            } else {
                m_r.skipCurrentElement();
            }
        }
        // A paragraph without content still has to be made, or empty lines would be lost.
        if (!markeGelesen)
            markeSetzen();
    }

    // Qt keeps a paragraph before every table by itself; what follows a table goes into
    // the paragraph it keeps behind it.
    void tabelle(QTextCursor& c, bool& erster)
    {
        // m_tiefe is the number of tables open around this one, 0 for an outermost table. At the
        // bound the recursion through inhalt() ends here, which also limits the use of the stack.
        if (m_tiefe >= kTiefe) {
            flacheTabelle(c, erster);
            return;
        }
        const QXmlStreamAttributes a = m_r.attributes();
        // Rows are made as the cells ask for them, never as many as the file claims.
        const qint64 zeilenAngabe = qMax(1, a.value(QLatin1String("zeilen")).toInt());
        const int spalten = qMax(1, a.value(QLatin1String("spalten")).toInt());
        // Checked before insertTable, which creates the columns at once. Rows need no such check,
        // as they are added step by step.
        if (spalten > kSpaltenGrenze) {
            ablehnen(Tabellengrenzen::zuVieleSpalten(m_wer, spalten));
            return;
        }
        // Pays for the one row the table is created with; zeilenBis() counts the later ones.
        if (!zellenNehmen(spalten))
            return;
        QTextTableFormat f;
        f.setProperty(TabellenId, a.value(QLatin1String("id")).toInt());
        f.setBorder(E(a.value(QLatin1String("rand")).toDouble()));
        f.setCellPadding(E(a.value(QLatin1String("polster")).toDouble()));
        f.setCellSpacing(E(a.value(QLatin1String("abstand")).toDouble()));
        if (a.hasAttribute(QLatin1String("randfarbe")))
            f.setBorderBrush(QColor(a.value(QLatin1String("randfarbe")).toString()));
        // A value outside the enumeration leaves the style unset instead of being cast to
        // something Qt does not know.
        if (const auto art =
                aufzaehlung(a, "randart", QTextFrameFormat::BorderStyle_None, QTextFrameFormat::BorderStyle_Outset))
            f.setBorderStyle(QTextFrameFormat::BorderStyle(*art));
        if (a.hasAttribute(QLatin1String("breite")))
            f.setWidth(laengeAus(a.value(QLatin1String("breite")).toString()));
        if (a.hasAttribute(QLatin1String("kopfzeilen")))
            f.setHeaderRowCount(a.value(QLatin1String("kopfzeilen")).toInt());
        if (a.value(QLatin1String("umbruch")) == QLatin1String("vor"))
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QList<QTextLength> breiten;
        const QStringList sb =
            a.value(QLatin1String("spaltenbreiten")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& s : sb)
            breiten << laengeAus(s);
        // Widths that do not match the number of columns are dropped as a whole, as they could not
        // be assigned with certainty.
        if (breiten.size() == spalten)
            f.setColumnWidthConstraints(breiten);
        QTextTable* t = c.insertTable(1, spalten, f);
        // The rows the cells read so far reach, with their spans.
        qint64 reicht = 1;
        // The cells to merge, as column and row with width and height. The merging waits until the
        // cells have been read, because a span may cover rows that do not exist yet: a cell in row
        // 0 spanning three rows can be read while the table still has one.
        QList<QPair<QPoint, QSize>> verbunden;
        ++m_tiefe;
        while (!m_r.hasError() && m_r.readNextStartElement()) {
            if (m_r.name() != QLatin1String("zelle")) {
                m_r.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes z = m_r.attributes();
            const int zeile = z.value(QLatin1String("zeile")).toInt();
            const int spalte = z.value(QLatin1String("spalte")).toInt();
            // A cell beyond the rows the cells before it reach holds no row of its own.
            if (zeile < 0 || zeile >= zeilenAngabe || zeile > reicht || spalte < 0 || spalte >= spalten) {
                // The row may equal reicht, being then the next one below those reached. With
                // reicht at 2, that is rows 0 and 1, a cell in row 2 is taken, while one in row 3
                // is skipped with its content.
                m_r.skipCurrentElement();
                continue;
            }
            // The spans are kept inside the table: in row 2 of 4 announced rows a span of 9
            // becomes 2, and a missing one, read as 0, becomes 1. The check above leaves at least
            // one row and column, so the upper bound is not below the lower. The 64-bit type keeps
            // the sums with the row number from overflowing.
            const qint64 zs = qBound(qint64(1), qint64(z.value(QLatin1String("zeilen")).toInt()), zeilenAngabe - zeile);
            const int ss = qBound(1, z.value(QLatin1String("spalten")).toInt(), spalten - spalte);
            // Only the cell's own row is needed for its content; rows merely covered by its span
            // follow after the loop. On refusal the loop is left by break, not by return, so that
            // the depth is counted down again.
            if (!zeilenBis(t, zeile + 1))
                break;
            // Rows under a span count as reached. A cell in row 1 spanning three rows raises this
            // to 4, so cells in rows up to 4 are accepted next.
            reicht = qMax(reicht, zeile + zs);
            QTextTableCell zelle = t->cellAt(zeile, spalte);
            if (!zelle.isValid()) {
                m_r.skipCurrentElement();
                continue;
            }
            if (zs > 1 || ss > 1)
                verbunden.append({QPoint(spalte, zeile), QSize(ss, int(zs))});
            // A cursor of its own for the cell. The outer one is placed anew behind the table at
            // the end.
            QTextCursor zc = zelle.firstCursorPosition();
            bool ersterInZelle = true;
            while (!m_r.hasError() && m_r.readNextStartElement())
                inhalt(zc, ersterInZelle);
            // After the content: the mark of the cell's first paragraph is where Qt keeps
            // the cell's format, and reading that paragraph sets the mark anew.
            QTextTableCellFormat zf = zelle.format().toTableCellFormat();
            if (z.hasAttribute(QLatin1String("hintergrund")))
                zf.setBackground(QColor(z.value(QLatin1String("hintergrund")).toString()));
            if (const auto art =
                    aufzaehlung(z, "senkrecht", QTextCharFormat::AlignNormal, QTextCharFormat::AlignBaseline))
                zf.setVerticalAlignment(QTextCharFormat::VerticalAlignment(*art));
            zelle.setFormat(zf);
        }
        --m_tiefe;
        // Rows only a span covers, at the end of the table.
        if (!m_r.hasError())
            zeilenBis(t, reicht);
        // The height is limited once more because the table can have fewer rows than planned when
        // the bound stopped it: a span of 3 from row 1 in a table of two rows is cut to 1. The
        // arguments are row, column, number of rows, number of columns.
        for (const auto& v : verbunden)
            t->mergeCells(v.first.y(), v.first.x(), qMin(v.second.height(), t->rows() - v.first.y()), v.second.width());
        // This is the paragraph Qt keeps behind the table. With erster set, the next paragraph
        // fills it instead of adding another, which would put in one more empty paragraph per
        // table at each saving and opening.
        c.setPosition(t->lastPosition() + 1);
        erster = true;
    }

    // A table nested deeper than a table here may be: its cells' paragraphs go into the
    // cell it stands in, one after another, and so do those of the tables inside it.
    // Read without recursion, however deep the file nests them.
    void flacheTabelle(QTextCursor& c, bool& erster)
    {
        // Counts the open table and cell elements, starting with the table whose start tag has
        // been read. A cell raises it to 2, its end tag brings it back to 1, and the table's end
        // tag to 0, which ends the loop. Paragraphs and skipped elements do not count, as their
        // end tags are used up by the calls that read them.
        int tiefe = 1;
        while (tiefe > 0 && !m_r.hasError()) {
            // readNext and not readNextStartElement, which would stop at the end of each cell and
            // so call for one loop per level.
            const QXmlStreamReader::TokenType art = m_r.readNext();
            if (art == QXmlStreamReader::EndElement) {
                --tiefe;
            } else if (art == QXmlStreamReader::StartElement) {
                if (m_r.name() == QLatin1String("p")) {
                    absatz(c, erster);
                    erster = false;
                } else if (m_r.name() == QLatin1String("tabelle") || m_r.name() == QLatin1String("zelle")) {
                    ++tiefe;
                } else {
                    m_r.skipCurrentElement();
                }
            } else if (art == QXmlStreamReader::EndDocument || art == QXmlStreamReader::Invalid) {
                break;
            }
        }
    }

    // Counts the cells of a new row of the document against the bound.
    bool zellenNehmen(qint64 anzahl)
    {
        // The sum runs over the whole document, through its parts and nested tables, and is not
        // set back. It counts grid positions, so merged cells count for each position they cover.
        m_zellen += anzahl;
        if (m_zellen <= kZellenGrenze)
            return true;
        ablehnen(Tabellengrenzen::zuVieleZellen(m_wer));
        return false;
    }

    // Makes the table at least this many rows long; it does not shorten it. Returns false when the
    // cells would exceed the bound, and the stream is then in error.
    bool zeilenBis(QTextTable* t, qint64 zeilen)
    {
        const qint64 neu = zeilen - t->rows();
        if (neu <= 0)
            return true;
        // Counted before the rows are made, so that a refused size takes up no memory. Three new
        // rows in a table of ten columns count as 30.
        if (!zellenNehmen(neu * t->columns()))
            return false;
        t->appendRows(int(neu));
        return true;
    }

    // Stops the reading: the file is refused with this message.
    void ablehnen(const QString& meldung)
    {
        // The first reason is kept. It is stored apart from the stream's error so that xmlLesen
        // can tell a refusal from damaged XML.
        if (m_ablehnung.isEmpty())
            m_ablehnung = meldung;
        m_r.raiseError(meldung);
    }

    // The bounds every reader of a document from outside keeps (tabellengrenzen.h).
    static constexpr int kSpaltenGrenze = Tabellengrenzen::Spalten;
    static constexpr qint64 kZellenGrenze = Tabellengrenzen::Zellen;
    static constexpr int kTiefe = Tabellengrenzen::Tiefe;

    // The stream and the document belong to the caller and must outlive this object.
    QXmlStreamReader& m_r;
    Textdokument& m_dok;
    const QString m_wer;
    QString m_ablehnung;
    qint64 m_zellen = 0;
    // Tables open at the moment; raised and lowered by tabelle() around the reading of the cells.
    int m_tiefe = 0;
    // The lists already made in the current part, by their number in the file.
    QHash<int, QTextList*> m_listen;
    // The formats of the lists the part announces, used once a paragraph asks for the list.
    QHash<int, QTextListFormat> m_listenFormate;
};

} // namespace

namespace Textformate {

// Writes the whole document and returns the bytes. An empty result means failure, since a written
// document has at least its root element; the reason is then in *meldung, unless the caller passed
// null.
QByteArray xmlSchreiben(const Textdokument& dok, QString* meldung)
{
    // Tables our reader refuses are not written: the file would not open again.
    const QString grund = Tabellengrenzen::nichtSpeicherbar(dok);
    if (!grund.isEmpty()) {
        if (meldung)
            *meldung = grund;
        return QByteArray();
    }
    QByteArray aus;
    QXmlStreamWriter w(&aus);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("textdokument"));
    w.writeAttribute(QStringLiteral("version"), QString::number(XmlVersion));
    const Textdokument::Seite s = dok.seite();
    w.writeEmptyElement(QStringLiteral("seite"));
    w.writeAttribute(QStringLiteral("breite"), QString::number(s.breite));
    w.writeAttribute(QStringLiteral("hoehe"), QString::number(s.hoehe));
    w.writeAttribute(QStringLiteral("links"), QString::number(s.links));
    w.writeAttribute(QStringLiteral("oben"), QString::number(s.oben));
    w.writeAttribute(QStringLiteral("rechts"), QString::number(s.rechts));
    w.writeAttribute(QStringLiteral("unten"), QString::number(s.unten));
    w.writeEmptyElement(QStringLiteral("kopffuss"));
    w.writeAttribute(QStringLiteral("menge"), QString::number(dok.kopfFussMenge()));
    w.writeAttribute(QStringLiteral("abstand-kopf"), QString::number(dok.kopfFussAbstand(Textdokument::Kopf)));
    w.writeAttribute(QStringLiteral("abstand-fuss"), QString::number(dok.kopfFussAbstand(Textdokument::Fuss)));
    w.writeEmptyElement(QStringLiteral("html"));
    w.writeAttribute(QStringLiteral("stil"), QString::number(dok.htmlStil()));
    w.writeAttribute(QStringLiteral("datei"), TextInhalt::haltbar(dok.stilDatei()));
    if (!dok.stile().isEmpty()) {
        w.writeStartElement(QStringLiteral("stile"));
        for (const Textdokument::Stil& st : dok.stile())
            stilSchreiben(w, st);
        w.writeEndElement();
    }
    // Only the images the document still shows.
    QSet<QString> genutzt;
    for (const Textdokument::FestesBild& b : dok.festeBilder())
        genutzt.insert(b.name);
    // The body and those of the other parts that exist; the same codes the reader accepts.
    QList<const QTextDocument*> teile{dok.koerper()};
    for (int code : {1, 2, 4, 8})
        if (dok.teil(code))
            teile << dok.teil(code);
    // Going from block to block reaches the paragraphs inside tables too, so no walk through the
    // frames is needed to find the images.
    for (const QTextDocument* t : teile)
        for (QTextBlock b = t->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    genutzt.insert(it.fragment().charFormat().toImageFormat().name());
    QStringList namen = genutzt.values();
    // A set has no fixed order, and it can differ from run to run. Sorted names give the images
    // the same order at each saving.
    namen.sort();
    w.writeStartElement(QStringLiteral("bilder"));
    // A name the document has no image data for is left out here, though the picture's own element
    // still carries it.
    for (const QString& n : namen)
        if (const Textdokument::Bild* b = dok.bild(n)) {
            w.writeStartElement(QStringLiteral("bild"));
            w.writeAttribute(QStringLiteral("name"), TextInhalt::haltbar(n));
            w.writeCharacters(QString::fromLatin1(b->daten.toBase64()));
            w.writeEndElement();
        }
    w.writeEndElement();
    XmlSchreiber schreiber(w);
    schreiber.teil(dok.koerper(), 16);
    for (int code : {1, 2, 4, 8})
        if (const QTextDocument* t = dok.teil(code))
            schreiber.teil(t, code);
    w.writeStartElement(QStringLiteral("feste-bilder"));
    for (const Textdokument::FestesBild& b : dok.festeBilder()) {
        w.writeEmptyElement(QStringLiteral("festes-bild"));
        w.writeAttribute(QStringLiteral("id"), QString::number(b.id));
        w.writeAttribute(QStringLiteral("name"), TextInhalt::haltbar(b.name));
        w.writeAttribute(QStringLiteral("seite"), QString::number(b.seite));
        w.writeAttribute(QStringLiteral("x"), QString::number(b.x));
        w.writeAttribute(QStringLiteral("y"), QString::number(b.y));
        w.writeAttribute(QStringLiteral("breite"), QString::number(b.breite));
        w.writeAttribute(QStringLiteral("hoehe"), QString::number(b.hoehe));
        // Four numbers in one attribute, separated by blanks as the reader splits them.
        w.writeAttribute(
            QStringLiteral("abstand"),
            QStringLiteral("%1 %2 %3 %4").arg(b.abstand[0]).arg(b.abstand[1]).arg(b.abstand[2]).arg(b.abstand[3]));
        w.writeAttribute(QStringLiteral("speicherart"), QString::number(b.speicherart));
        w.writeAttribute(QStringLiteral("format"), QString::number(b.format));
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("ids"));
    w.writeAttribute(QStringLiteral("letzte"), QString::number(dok.letzteId()));
    w.writeEndElement();
    w.writeEndDocument();
    // Every text went in as XML can hold it; should the writer still fail, nothing of what
    // it wrote is kept.
    if (w.hasError()) {
        if (meldung)
            *meldung = QObject::tr("Das Dokument kann nicht als XML geschrieben werden; es wurde nicht gespeichert.");
        return QByteArray();
    }
    return aus;
}

// Reads a document into ziel and returns whether it succeeded. Root and version are checked before
// ziel is touched; after that it is filled as the reading goes, so following a false result from
// the content it may be partly filled. name serves the messages alone and may be empty.
bool xmlLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const QString& name)
{
    QXmlStreamReader r(daten);
    if (!r.readNextStartElement() || r.name() != QLatin1String("textdokument")) {
        if (meldung)
            *meldung = QObject::tr("Die Datei ist kein Dokument der Textverarbeitung oder sie ist beschädigt.");
        return false;
    }
    bool ok = false;
    // The flag catches a version that is missing or no number, which gets a message other than
    // that for a newer format.
    const int version = r.attributes().value(QLatin1String("version")).toInt(&ok);
    if (!ok || version < 1) {
        if (meldung)
            *meldung = QObject::tr("Die Datei ist kein Dokument der Textverarbeitung (keine Formatversion).");
        return false;
    }
    if (version > XmlVersion) {
        if (meldung)
            *meldung = QObject::tr("Das Dokument wurde mit einer neueren Programmversion gespeichert (Format %1) "
                                   "und kann hier nicht geöffnet werden.")
                           .arg(version);
        return false;
    }
    XmlLeser leser(r, ziel,
                   name.isEmpty() ? QObject::tr("Das Dokument")
                                  : QObject::tr("Die Datei \u201E%1\u201C").arg(QFileInfo(name).fileName()));
    const bool gelesen = leser.dokument();
    // Has to come before the general check: a refusal also puts the stream into error, and the
    // file would otherwise be reported as damaged instead of as having too large a table.
    if (!leser.ablehnung().isEmpty()) {
        if (meldung)
            *meldung = leser.ablehnung();
        return false;
    }
    if (!gelesen || r.hasError()) {
        if (meldung)
            *meldung =
                QObject::tr("Die Datei ist beschädigt (Zeile %1: %2).").arg(r.lineNumber()).arg(Fehlertext::xml(r));
        return false;
    }
    return true;
}

} // namespace Textformate
