/*
 * Turns a document into RTF bytes in two steps: first the contents (page setup, headers and
 * footers, pictures at fixed places, the body), then the header in front of them. The order
 * matters because fonts, colours and lists get their numbers when a paragraph first uses them, so
 * their tables are complete only once the contents are written. Each part is walked frame by frame
 * and block by block, with the words for its formats cached by format index. What RTF has no word
 * for goes into groups of the program's own, marked \* and named \zk..., next to plain RTF for
 * other readers.
 */
#include "textformate/rtf.h"

#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace TextEigenschaft;

namespace {

int T(qreal einheiten) { return Textdokument::twips(einheiten); }
QByteArray zahl(qint64 n) { return QByteArray::number(n); }

// Good for one run: fonts, colours, lists and item counters pile up in the members while the
// contents are written. A second schreiben() on the same object would go on counting list items
// where the first stopped.
class RtfSchreiber
{
public:
    explicit RtfSchreiber(const Textdokument& dok) : m_dok(dok) {}

    QByteArray schreiben()
    {
        // Page size and margins go out unconverted, so they must already be twips; tabelle() takes
        // its text width from the same values.
        const Textdokument::Seite s = m_dok.seite();
        QByteArray inhalt;
        inhalt += "\\paperw" + zahl(s.breite) + "\\paperh" + zahl(s.hoehe) + "\\margl" + zahl(s.links) + "\\margr" +
                  zahl(s.rechts) + "\\margt" + zahl(s.oben) + "\\margb" + zahl(s.unten);
        inhalt += "\\headery" + zahl(m_dok.kopfFussAbstand(Textdokument::Kopf)) + "\\footery" +
                  zahl(m_dok.kopfFussAbstand(Textdokument::Fuss));
        if (m_dok.kopfFussMenge() & (Textdokument::KopfErsteSeite | Textdokument::FussErsteSeite))
            inhalt += "\\titlepg";
        inhalt += "\n";
        static const QPair<int, const char*> teile[] = {{Textdokument::Kopf, "header"},
                                                        {Textdokument::KopfErsteSeite, "headerf"},
                                                        {Textdokument::Fuss, "footer"},
                                                        {Textdokument::FussErsteSeite, "footerf"}};
        // The first-page variants are parts of their own. A part the document lacks yields a null
        // pointer and gets no group at all.
        for (const auto& t : teile)
            if (const QTextDocument* d = m_dok.teil(t.first)) {
                inhalt += "{\\" + QByteArray(t.second) + "\n";
                teil(inhalt, d);
                inhalt += "}\n";
            }
        // The twelve numbers are positional, separated by single spaces: a new value in the middle
        // would shift the ones after it. The picture follows inside the same group, and if its
        // name is not found the group stands with its numbers alone.
        for (const Textdokument::FestesBild& b : m_dok.festeBilder()) {
            inhalt += "{\\*\\zkfest " + zahl(b.id) + ' ' + zahl(b.seite) + ' ' + zahl(b.x) + ' ' + zahl(b.y) + ' ' +
                      zahl(b.breite) + ' ' + zahl(b.hoehe) + ' ' + zahl(b.abstand[0]) + ' ' + zahl(b.abstand[1]) + ' ' +
                      zahl(b.abstand[2]) + ' ' + zahl(b.abstand[3]) + ' ' + zahl(b.speicherart) + ' ' + zahl(b.format);
            if (const Textdokument::Bild* bild = m_dok.bild(b.name))
                inhalt += bildGruppe(*bild, b.breite, b.hoehe);
            inhalt += "}\n";
        }
        // The body comes last and in no group of its own: it belongs to the outermost group, which
        // the final brace of this method closes.
        teil(inhalt, m_dok.koerper());

        QByteArray kopf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // Every style's font goes into the table before it is closed.
        QByteArray stile;
        // Style numbers start at 1 because \s0 is Normal; stilNummer() counts the same way. Both
        // calls pass false: a style lists what it sets, without \pard or \plain. The colours the
        // styles use are registered here too, before the colour table is written below.
        for (int i = 0; i < m_dok.stile().size(); ++i) {
            const Textdokument::Stil& st = m_dok.stile().at(i);
            stile += "{\\s" + zahl(i + 1) + absatz(st.absatz, false) + zeichen(st.zeichen, false) + ' ' +
                     text(st.name) + ";}\n";
        }
        // The position in m_schriften is the \f number, so the list must be written in its order
        // and complete.
        for (int i = 0; i < m_schriften.size(); ++i)
            kopf += "{\\f" + zahl(i) + "\\fnil " + text(m_schriften.at(i)) + ";}";
        // \deff0 above names font 0, so the table needs one even when nothing registered a font.
        if (m_schriften.isEmpty())
            kopf += "{\\f0\\fnil Arial;}";
        // The lone semicolon is entry 0, the reader's automatic colour. The document's colours
        // therefore start at 1, as farbe() numbers them.
        kopf += "}\n{\\colortbl;";
        for (const QColor& c : m_farben)
            kopf += "\\red" + zahl(c.red()) + "\\green" + zahl(c.green()) + "\\blue" + zahl(c.blue()) + ';';
        // listenTabellen() has entries only because the contents were written before; called
        // earlier it would return nothing, and the \ls words would point nowhere.
        kopf += "}\n{\\stylesheet{\\s0 Normal;}\n" + stile + "}\n" + listenTabellen();
        kopf += "{\\*\\zkhtml " + zahl(m_dok.htmlStil()) + ' ' + text(m_dok.stilDatei()) + "}\n";
        kopf += "{\\*\\zkids " + zahl(m_dok.letzteId()) + "}\n";
        return kopf + inhalt + "}\n";
    }

private:
    // The number of a font for \f, adding it at its first use. Entries are only appended, so
    // numbers already written into the text or held in the format caches stay right.
    int schrift(const QString& name)
    {
        int i = int(m_schriften.indexOf(name));
        if (i < 0) {
            m_schriften << name;
            i = int(m_schriften.size()) - 1;
        }
        return i;
    }

    // The number of a colour, counted from 1 behind the automatic one. The comparison uses rgb(),
    // which leaves out alpha: two colours that differ only in transparency share an entry.
    int farbe(const QColor& c)
    {
        const QColor rgb = c.toRgb();
        for (int i = 0; i < m_farben.size(); ++i)
            if (m_farben.at(i).rgb() == rgb.rgb())
                return i + 1;
        m_farben << rgb;
        return int(m_farben.size());
    }

    // The inside of a quoted argument of a field: a quote or a backslash of it escaped, so
    // neither ends the argument nor reads as a switch.
    static QString feldText(QString t)
    {
        // The backslash must be doubled first; the other way round, the backslash put before a
        // quote would be doubled as well. Thus a"b\c becomes a\"b\\c. This is the escaping of the
        // field instruction only: text() still has to escape the result for RTF.
        return t.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    }

    static QByteArray text(const QString& t)
    {
        QByteArray aus;
        textAus(aus, t);
        return aus;
    }

    // Text as RTF onto the end of aus: printable ASCII as it is (gathered and appended in
    // pieces), the rest as escapes.
    static void textAus(QByteArray& aus, QStringView t)
    {
        // Digits for the \'xx escapes; é, 0xE9, gives \'e9.
        static const char hex[] = "0123456789abcdef";
        char puffer[1024];
        int n = 0;
        // Whatever is gathered must go out before an escape is appended to aus directly, or the
        // characters would change their order.
        const auto leeren = [&] {
            aus.append(puffer, n);
            n = 0;
        };
        for (const QChar z : t) {
            const char16_t u = z.unicode();
            // Backslash and braces are printable but are RTF's own syntax, so they take the escape
            // path below.
            if (u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}') {
                puffer[n++] = char(u);
                if (n == int(sizeof(puffer)))
                    leeren();
                continue;
            }
            leeren();
            if (u == '\\' || u == '{' || u == '}') {
                const char e[2] = {'\\', char(u)};
                aus.append(e, 2);
            } else if (u == '\t') {
                // The space ends the control word and is swallowed by the reader; without it, a
                // following letter would become part of the word.
                aus += "\\tab ";
            } else if (u == QChar::LineSeparator) {
                aus += "\\line ";
            } else if (u == 0xA0) {
                // The no-break space has a symbol of its own and must be tested before the range
                // below, which includes it.
                aus += "\\~";
            } else if (u >= 0xA0 && u <= 0xFF) {
                const char e[4] = {'\\', '\'', hex[u >> 4], hex[u & 15]};
                aus.append(e, 4);
            } else if (u >= 0x20) {
                aus += "\\u";
                aus += zahl(qint16(u));
                aus += '?';
            }
        }
        leeren();
    }

    // The control words of a character format. With vollstaendig they begin with \plain, which
    // clears what the run before had set, so bold, italic and the like need a word only when they
    // are on. Without it, for a style, font and size appear only if the format sets them itself.
    QByteArray zeichen(const QTextCharFormat& f, bool vollstaendig = true)
    {
        // What the format leaves open is filled from the body's default font, in headers and
        // footers as well.
        const QFont schrift = f.font().resolve(m_dok.koerper()->defaultFont());
        QByteArray aus = vollstaendig ? "\\plain" : "";
        // A list of families goes before the single family, and its first name is the one written,
        // as \f has room for one font.
        QString familie = schrift.family();
        if (f.hasProperty(QTextFormat::FontFamilies) && !f.fontFamilies().toStringList().isEmpty())
            familie = f.fontFamilies().toStringList().first();
        if (vollstaendig || f.hasProperty(QTextFormat::FontFamilies) || f.hasProperty(QTextFormat::FontFamily))
            aus += "\\f" + zahl(this->schrift(familie));
        // \fs counts half points: 10.5 pt becomes \fs21.
        if (vollstaendig || f.hasProperty(QTextFormat::FontPointSize))
            aus += "\\fs" + zahl(qRound(schrift.pointSizeF() * 2));
        // RTF knows bold or not bold, so weights from DemiBold up become \b and lighter ones are
        // written as normal.
        if (schrift.weight() >= QFont::DemiBold)
            aus += "\\b";
        if (schrift.italic())
            aus += "\\i";
        if (schrift.underline())
            aus += "\\ul";
        if (schrift.strikeOut())
            aus += "\\strike";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            aus += "\\cf" + zahl(farbe(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            aus += "\\chcbpat" + zahl(farbe(f.background().color()));
        // \super and \sub open no group here; zeichenGemerkt() and feld() see to the braces around
        // them.
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            aus += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            aus += "\\sub";
        return aus;
    }

    // The control words of a paragraph format. \pard resets the paragraph before, which is why
    // zero margins and unset properties can be left out. A style passes false and gets its own
    // words alone.
    QByteArray absatz(const QTextBlockFormat& f, bool pard = true)
    {
        QByteArray aus = pard ? "\\pard" : "";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        // Left is written out when the format sets an alignment, so that a paragraph set left by
        // hand differs from one that says nothing.
        if (f.hasProperty(QTextFormat::BlockAlignment))
            aus += (a & Qt::AlignRight)     ? "\\qr"
                   : (a & Qt::AlignHCenter) ? "\\qc"
                   : (a & Qt::AlignJustify) ? "\\qj"
                                            : "\\ql";
        if (f.leftMargin() != 0)
            aus += "\\li" + zahl(T(f.leftMargin()));
        if (f.rightMargin() != 0)
            aus += "\\ri" + zahl(T(f.rightMargin()));
        if (f.textIndent() != 0)
            aus += "\\fi" + zahl(T(f.textIndent()));
        if (f.topMargin() != 0)
            aus += "\\sb" + zahl(T(f.topMargin()));
        if (f.bottomMargin() != 0)
            aus += "\\sa" + zahl(T(f.bottomMargin()));
        // Three meanings share \sl. With \slmult1 it is a multiple of 240, a single line: 150
        // percent gives 150 * 2.4 = 360. With \slmult0 it is twips, where a negative number means
        // exactly this height and a positive one at least this height.
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            aus += "\\sl" + zahl(qRound(f.lineHeight() * 2.4)) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight: aus += "\\sl-" + zahl(T(f.lineHeight())) + "\\slmult0"; break;
        case QTextBlockFormat::MinimumHeight: aus += "\\sl" + zahl(T(f.lineHeight())) + "\\slmult0"; break;
        default: break;
        }
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            aus += "\\pagebb";
        // The kind of a tab stop must stand before its \tx, which completes the stop; a left tab
        // has no word for its kind.
        for (const QTextOption::Tab& t : f.tabPositions()) {
            if (t.type == QTextOption::RightTab)
                aus += "\\tqr";
            else if (t.type == QTextOption::CenterTab)
                aus += "\\tqc";
            else if (t.type == QTextOption::DelimiterTab)
                aus += "\\tqdec";
            aus += "\\tx" + zahl(T(t.position));
        }
        const int rahmen = f.intProperty(Rahmen);
        // The border for other readers. They need a width, so 20 twips stand in when the format
        // names none; line style, width and distance are the same on each side.
        if (rahmen & 31) {
            const int breite = f.hasProperty(RahmenBreite) ? f.intProperty(RahmenBreite) : 20;
            const QByteArray art = (rahmen & Textdokument::RahmenDoppelt) ? "\\brdrdb" : "\\brdrs";
            const QByteArray rest = art + "\\brdrw" + zahl(breite) + "\\brsp" + zahl(f.intProperty(RahmenAbstand));
            if (rahmen & Textdokument::RahmenOben)
                aus += "\\brdrt" + rest;
            if (rahmen & Textdokument::RahmenUnten)
                aus += "\\brdrb" + rest;
            if (rahmen & Textdokument::RahmenLinks)
                aus += "\\brdrl" + rest;
            if (rahmen & Textdokument::RahmenRechts)
                aus += "\\brdrr" + rest;
        }
        // The exact properties for our own reader: -1 marks a width or distance that is not set,
        // which the \brdr words above cannot tell from 20 or 0.
        if (f.hasProperty(Rahmen) || f.hasProperty(RahmenBreite) || f.hasProperty(RahmenAbstand))
            aus += "{\\*\\zkrahmen " + zahl(rahmen) + ' ' +
                   zahl(f.hasProperty(RahmenBreite) ? f.intProperty(RahmenBreite) : -1) + ' ' +
                   zahl(f.hasProperty(RahmenAbstand) ? f.intProperty(RahmenAbstand) : -1) + '}';
        if (f.hasProperty(StilName)) {
            // A name missing from the document's styles gives 0, and the paragraph then goes
            // without \s instead of pointing at a wrong style.
            const int nr = stilNummer(f.stringProperty(StilName));
            if (nr > 0)
                aus += "\\s" + zahl(nr);
        }
        return aus;
    }

    // The \s number of a style, its place in the list plus one. It must match the numbering of the
    // style sheet in schreiben(). With two styles of one name the first wins.
    int stilNummer(const QString& name) const
    {
        for (int i = 0; i < m_dok.stile().size(); ++i)
            if (m_dok.stile().at(i).name == name)
                return i + 1;
        return 0;
    }

    // A picture as a \pict group: \picw and \pich in pixels, the goal sizes breite and hoehe in
    // twips.
    static QByteArray bildGruppe(const Textdokument::Bild& b, int breite, int hoehe)
    {
        QByteArray daten = b.daten;
        QByteArray art = "\\pngblip";
        // The first bytes decide what the data is. JPEG and PNG data go out as stored, without
        // another round of encoding; whatever else it is, the decoded image is saved anew as PNG,
        // which the preset \pngblip then fits.
        if (daten.startsWith("\xFF\xD8"))
            art = "\\jpegblip";
        else if (!daten.startsWith("\x89PNG")) {
            // Empties this method's copy only; the document's picture keeps its bytes.
            daten.clear();
            QBuffer puffer(&daten);
            puffer.open(QIODevice::WriteOnly);
            b.bild.save(&puffer, "PNG");
        }
        QByteArray aus = "{\\pict" + art + "\\picw" + zahl(b.bild.width()) + "\\pich" + zahl(b.bild.height()) +
                         "\\picwgoal" + zahl(breite) + "\\pichgoal" + zahl(hoehe) + "\n";
        // Two digits per byte, broken into lines of 128 digits, that is 64 bytes; readers skip
        // line breaks between the digits.
        const QByteArray hex = daten.toHex();
        for (int i = 0; i < hex.size(); i += 128)
            aus += hex.mid(i, 128) + '\n';
        return aus + '}';
    }

    // A part's text is taken once; its fragments are read as views of it.
    void teil(QByteArray& aus, const QTextDocument* doc)
    {
        // The raw text holds one character per document position, objects included, so a
        // fragment's position and length cut out exactly its text. A text with objects removed or
        // replaced by longer ones would shift what follows.
        m_roh = doc->toRawText();
        // Format indexes count within one document, and each part is a document of its own: index
        // 3 of the header is not index 3 of the body. Fonts, colours and lists carry on across the
        // parts.
        m_zeichenGemerkt.clear();
        m_absatzGemerkt.clear();
        rahmen(aus, doc->rootFrame(), false);
    }

    // Writes a frame's blocks and child frames in their order. A table goes to tabelle(); another
    // frame has no counterpart here, so its paragraphs are written where it stands.
    void rahmen(QByteArray& aus, QTextFrame* f, bool inTabelle)
    {
        for (QTextFrame::iterator it = f->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* kind = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(kind); t && !inTabelle)
                    tabelle(aus, t);
                else
                    rahmen(aus, kind, inTabelle);
            } else {
                block(aus, it.currentBlock(), inTabelle, "\\par");
            }
        }
    }

    // One paragraph: its format, list words, runs, and last the mark given in ende, \par or \cell,
    // in the paragraph's own character format.
    void block(QByteArray& aus, const QTextBlock& b, bool inTabelle, const QByteArray& ende)
    {
        auto gemerkt = m_absatzGemerkt.find(b.blockFormatIndex());
        if (gemerkt == m_absatzGemerkt.end())
            gemerkt = m_absatzGemerkt.insert(b.blockFormatIndex(), absatz(b.blockFormat()));
        aus += gemerkt.value();
        // Kept out of the cached words, since the same format can occur inside and outside a
        // table. It must follow them, as their \pard would take the paragraph out of the table
        // again.
        if (inTabelle)
            aus += "\\intbl";
        // After the paragraph words on purpose: the \li and \fi written here replace those of
        // absatz().
        if (QTextList* l = b.textList())
            listenAbsatz(aus, b, l);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.objectType() == FeldObjekt) {
                // Neighbouring objects of equal format join into one fragment, one character each.
                // Writing the fragment once would lose the others.
                for (int i = 0; i < frag.length(); ++i)
                    feld(aus, f);
            } else if (f.isImageFormat()) {
                const QTextImageFormat bf = f.toImageFormat();
                for (int i = 0; i < frag.length(); ++i) {
                    // Our own numbers stand before the picture they belong to. They are written
                    // even if the document has no picture of that name.
                    aus += "{\\*\\zkbild " + zahl(bf.intProperty(BildId)) + ' ' +
                           zahl(bf.intProperty(BildSpeicherart)) + ' ' + zahl(bf.intProperty(BildFormat)) + '}';
                    if (const Textdokument::Bild* bild = m_dok.bild(bf.name()))
                        aus += bildGruppe(*bild, T(bf.width()), T(bf.height()));
                }
            } else {
                // The reference points into the hash, so no other format may be looked up while it
                // is in use: an insertion could move the entry.
                const QByteArray& woerter = zeichenGemerkt(f, frag.charFormatIndex());
                aus += woerter;
                // Ends the last control word and is swallowed by the reader. Without it, the text
                // "5" after \fs24 would read as \fs245.
                aus += ' ';
                textAus(aus, QStringView(m_roh).mid(frag.position(), frag.length()));
                if (woerter.startsWith('{'))
                    aus += '}';
            }
        }
        // Block and fragment indexes count in the same format collection of the document, so both
        // can share one cache. No space is needed before ende, whose backslash ends the word
        // before it.
        const QByteArray& woerter = zeichenGemerkt(b.charFormat(), b.charFormatIndex());
        aus += woerter;
        aus += ende;
        if (woerter.startsWith('{'))
            aus += '}';
        aus += '\n';
    }

    // A part's formats are few and its fragments many: each format's words are made once.
    // Raised and lowered text opens a group of its own, which the caller closes after the
    // text or the paragraph mark: other readers lose it flat at a paragraph's end, and the
    // paragraph break with it.
    const QByteArray& zeichenGemerkt(const QTextCharFormat& f, int index)
    {
        auto it = m_zeichenGemerkt.find(index);
        if (it == m_zeichenGemerkt.end()) {
            // The opening brace in front of the cached words is also the sign by which block()
            // knows that it has a group to close.
            const bool gruppe = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                                f.verticalAlignment() == QTextCharFormat::AlignSubScript;
            it = m_zeichenGemerkt.insert(index, (gruppe ? "{" : "") + zeichen(f));
        }
        return it.value();
    }

    // A paragraph of a list as other programs read it: the list of the list table and its
    // level, the text at the left indent with the number hanging in front at the list's
    // indent, and the number itself for readers without lists. Our own group keeps what
    // the list table has no word for.
    void listenAbsatz(QByteArray& aus, const QTextBlock& b, QTextList* l)
    {
        // The list's indent is kept in twips already, the paragraph's margin in document units.
        // With the text at 720 and the list's indent at 360 this gives \li720\fi-360: the number
        // hangs 360 twips in front of the text.
        const QTextListFormat lf = l->format();
        const int textPos = T(b.blockFormat().leftMargin());
        const int einzug = lf.intProperty(ListenEinzug);
        // 0 means the list has not been met yet, so numbers start at 1. Its first paragraph sets
        // the indents in the list table; later ones bring their own \li and \fi.
        int id = m_listen.value(l);
        if (!id) {
            id = int(m_listenTabelle.size()) + 1;
            m_listen.insert(l, id);
            m_listenTabelle.append({lf.style(), textPos, einzug - textPos});
        }
        // The list table has nine levels, 0 to 8, so \ilvl is held within them. Our own group
        // below carries the level as it is.
        const int ebene = qBound(0, lf.intProperty(ListenEbene), 8);
        aus += "\\ls" + zahl(id) + "\\ilvl" + zahl(ebene) + "\\li" + zahl(textPos) + "\\fi" + zahl(einzug - textPos);
        // Qt's list styles are negative numbers, ListDecimal being -4, so the sign is turned and 4
        // is written. The paragraph's real first-line indent goes in last, because the \fi above
        // has taken its place.
        aus += "{\\*\\zkliste " + zahl(id) + ' ' + zahl(-int(lf.style())) + ' ' + zahl(lf.intProperty(ListenEbene)) +
               ' ' + zahl(einzug) + ' ' + zahl(T(b.blockFormat().textIndent())) + '}';
        // Counts the paragraphs of the list as they are written, starting from the hash's default
        // of 0, so blocks must come in document order.
        const int nummer = ++m_listenNummern[l];
        aus += "{\\listtext " +
               text(nummernArt(lf.style()) == 23 ? QString(punkt(lf.style())) : nummerText(lf.style(), nummer)) +
               "\\tab}";
    }

    // The number of a list item as the list shows it (QTextList::itemText counts the items
    // before it again for each one).
    static QString nummerText(QTextListFormat::Style stil, int n)
    {
        QString t;
        switch (stil) {
        case QTextListFormat::ListUpperAlpha:
        case QTextListFormat::ListLowerAlpha:
            // Letters have no zero, hence the decrement before each digit: 26 becomes 25, "z"; 27
            // becomes 26, which gives "a" with 1 carried, then 0, "a" again: "aa".
            for (int c = n; c > 0; c /= 26) {
                --c;
                t.prepend(QChar((stil == QTextListFormat::ListUpperAlpha ? 'A' : 'a') + c % 26));
            }
            break;
        case QTextListFormat::ListUpperRoman:
        case QTextListFormat::ListLowerRoman:
            // From 5000 on the Roman branch is skipped, and the number falls through to plain
            // digits.
            if (n < 5000) {
                static const QPair<int, const char*> werte[] = {
                    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
                // Takes the largest value that still fits and starts over from the top: 1994 gives
                // M, CM, XC, IV. The pairs such as CM must stay in falling order among the rest,
                // or 900 would come out as DCCCC.
                for (int rest = n; rest > 0;)
                    for (const auto& w : werte)
                        if (rest >= w.first) {
                            t += QLatin1String(w.second);
                            rest -= w.first;
                            break;
                        }
                if (stil == QTextListFormat::ListLowerRoman)
                    t = t.toLower();
                break;
            }
            t = QString::number(n);
            break;
        default: t = QString::number(n);
        }
        return t + QLatin1Char('.');
    }

    // The list table and the override table for every list written.
    QByteArray listenTabellen() const
    {
        // Without lists neither table is written, not even an empty one.
        if (m_listenTabelle.isEmpty())
            return QByteArray();
        QByteArray tabelle = "{\\*\\listtable\n";
        QByteArray ersetzungen = "{\\listoverridetable";
        for (int i = 0; i < m_listenTabelle.size(); ++i) {
            const ListenEintrag& e = m_listenTabelle.at(i);
            const QByteArray id = zahl(i + 1);
            tabelle += "{\\list\\listtemplateid" + id;
            // A list of the document has one style and one level, so its entry is repeated on the
            // nine levels: whichever \ilvl a paragraph names, it finds the right one.
            for (int stufe = 0; stufe < 9; ++stufe) {
                tabelle +=
                    "{\\listlevel\\levelnfc" + zahl(nummernArt(e.stil)) + "\\leveljc0\\levelfollow0\\levelstartat1";
                // The first escape is the length of the text that follows: 1 for the bullet, 2 for
                // a number and its full stop. In the numbered text \'0 and the level stand for
                // that level's number, and \levelnumbers says it is the first character.
                if (nummernArt(e.stil) == 23)
                    tabelle += "{\\leveltext\\'01" + text(QString(punkt(e.stil))) + ";}{\\levelnumbers;}";
                else
                    tabelle += "{\\leveltext\\'02\\'0" + zahl(stufe) + ".;}{\\levelnumbers\\'01;}";
                tabelle += "\\fi" + zahl(e.erste) + "\\li" + zahl(e.links) + "}";
            }
            tabelle += "\\listid" + id + "}\n";
            // List and override share one number, the one listenAbsatz() writes after \ls.
            ersetzungen += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
        }
        return tabelle + "}\n" + ersetzungen + "}\n";
    }

    // RTF's numbering codes: 0 1, 2, 3; 1 I, II; 2 i, ii; 3 A, B; 4 a, b; 23 a bullet.
    static int nummernArt(QTextListFormat::Style stil)
    {
        switch (stil) {
        case QTextListFormat::ListUpperRoman: return 1;
        case QTextListFormat::ListLowerRoman: return 2;
        case QTextListFormat::ListUpperAlpha: return 3;
        case QTextListFormat::ListLowerAlpha: return 4;
        case QTextListFormat::ListDecimal: return 0;
        // Disc, circle, square and unknown styles count as bullets; punkt() then chooses the sign.
        // The callers compare with 23 to tell bullets from numbers.
        default: return 23;
        }
    }

    static QChar punkt(QTextListFormat::Style stil)
    {
        return stil == QTextListFormat::ListCircle   ? QChar(0x25E6)
               : stil == QTextListFormat::ListSquare ? QChar(0x25AA)
                                                     : QChar(0x2022);
    }

    // A field as other programs know it, with our own group in front that keeps its number, type
    // and data. A type that is neither page number nor link becomes a MERGEFIELD named by its
    // data.
    void feld(QByteArray& aus, const QTextCharFormat& f)
    {
        const int typ = f.intProperty(FeldTyp);
        QString anweisung;
        if (typ == Textdokument::FeldSeitenzahl)
            anweisung = QStringLiteral("PAGE");
        else if (typ == Textdokument::FeldHyperlink)
            anweisung = QStringLiteral("HYPERLINK \"%1\"").arg(feldText(f.stringProperty(FeldZiel)));
        else
            anweisung = QStringLiteral("MERGEFIELD \"%1\"").arg(feldText(f.stringProperty(FeldDaten)));
        // The format goes through zeichen() without the cache, and the braces of \fldrslt keep a
        // \super or \sub inside. A page number shows 1 until the reader works out its own.
        aus += "{\\field{\\*\\zkfeld " + zahl(f.intProperty(FeldId)) + ' ' + zahl(typ) + ' ' +
               text(f.stringProperty(FeldDaten)) + "}{\\*\\fldinst " + text(anweisung) + "}{\\fldrslt " +
               zeichen(TextInhalt::ohneObjekt(f)) + ' ' +
               text(typ == Textdokument::FeldSeitenzahl ? QStringLiteral("1") : f.stringProperty(FeldText)) + "}}";
    }

    // Writes a table row by row: first the definitions of the row's cells, then their contents.
    // The two must agree in number, so both loops run over the same columns, merged ones included.
    void tabelle(QByteArray& aus, QTextTable* t)
    {
        const QTextTableFormat f = t->format();
        const Textdokument::Seite s = m_dok.seite();
        const int textBreite = s.breite - s.links - s.rechts;
        // Cell edges in twips from the left margin.
        QList<int> kanten;
        const QList<QTextLength> breiten = f.columnWidthConstraints();
        // A column is at most as wide as the text, however wide a file made it, before
        // it is rounded into an int.
        const auto spaltenBreite = [textBreite](double twips) {
            // The qMax keeps the upper bound from falling below 0 when the margins are wider than
            // the page, since qBound needs its limits in order.
            return qRound(qBound(0.0, twips, double(qMax(0, textBreite))));
        };
        int x = 0;
        // Edges add up from column to column: with 9000 twips of text, 25 and 75 percent give 2250
        // and 9000. A column without a constraint gets an equal share.
        for (int sp = 0; sp < t->columns(); ++sp) {
            const QTextLength l = breiten.value(sp);
            if (l.type() == QTextLength::PercentageLength)
                x += spaltenBreite(l.rawValue() * textBreite / 100.0);
            else if (l.type() == QTextLength::FixedLength)
                x += spaltenBreite(double(l.rawValue()) * Textdokument::twipsProEinheit());
            else
                x += textBreite / t->columns();
            kanten << x;
        }
        // The kind of each width, which the edges no longer show: p for percent, f for fixed in
        // twips, v for variable, as in p25;f1440;v.
        QStringList breitenText;
        for (const QTextLength& l : breiten)
            breitenText << (l.type() == QTextLength::PercentageLength
                                ? QStringLiteral("p") + QString::number(l.rawValue(), 'g', 10)
                            : l.type() == QTextLength::FixedLength
                                ? QStringLiteral("f") + QString::number(spaltenBreite(double(l.rawValue()) *
                                                                                      Textdokument::twipsProEinheit()))
                                : QStringLiteral("v"));
        const int rand = T(f.border());
        // A table has no paragraph format of its own that could carry \pagebb, so the break is
        // written in front of it.
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            aus += "\\page\n";
        for (int z = 0; z < t->rows(); ++z) {
            // RTF has no table around its rows, so each row repeats the whole definition, our own
            // group included.
            aus += "\\trowd\\trgaph" + zahl(T(f.cellPadding())) + "\\trleft0";
            aus += "{\\*\\zktabelle " + zahl(f.intProperty(TabellenId)) + ' ' + zahl(rand) + ' ' +
                   zahl(T(f.cellPadding())) + ' ' + zahl(T(f.cellSpacing())) + ' ' +
                   breitenText.join(QLatin1Char(';')).toLatin1() + '}';
            for (int sp = 0; sp < t->columns(); ++sp) {
                const QTextTableCell zelle = t->cellAt(z, sp);
                // cellAt() gives the same cell for each place it covers, while row() and column()
                // name its first place. For a cell spanning two by two, the places read
                // \clmgf\clvmgf and \clmrg\clvmgf in the first row, \clmgf\clvmrg and
                // \clmrg\clvmrg in the second.
                if (zelle.columnSpan() > 1 || zelle.rowSpan() > 1 || zelle.row() != z || zelle.column() != sp) {
                    if (zelle.column() == sp && zelle.columnSpan() > 1)
                        aus += "\\clmgf";
                    else if (zelle.column() != sp)
                        aus += "\\clmrg";
                    if (zelle.row() == z && zelle.rowSpan() > 1)
                        aus += "\\clvmgf";
                    else if (zelle.row() != z)
                        aus += "\\clvmrg";
                }
                if (rand > 0)
                    for (const char* seite : {"t", "l", "b", "r"})
                        aus += "\\clbrdr" + QByteArray(seite) + "\\brdrs\\brdrw" + zahl(rand);
                const QTextTableCellFormat zf = zelle.format().toTableCellFormat();
                if (zf.hasProperty(QTextFormat::BackgroundBrush) && zf.background().style() != Qt::NoBrush)
                    aus += "\\clcbpat" + zahl(farbe(zf.background().color()));
                // \cellx ends a cell's definition, so merging, borders and background must stand
                // before it. Its number is the right edge, not the width.
                aus += "\\cellx" + zahl(kanten.at(sp));
            }
            aus += '\n';
            for (int sp = 0; sp < t->columns(); ++sp) {
                const QTextTableCell zelle = t->cellAt(z, sp);
                // A place covered by a merged cell still needs an empty cell of its own, or the
                // contents after it would slip one column to the left.
                if (zelle.row() != z || zelle.column() != sp) {
                    aus += "\\pard\\intbl\\cell\n";
                    continue;
                }
                // Gathered before writing, because the last paragraph must end with \cell in place
                // of \par, and which is last shows only at the end.
                QList<QTextBlock> bloecke;
                for (QTextFrame::iterator it = zelle.begin(); !it.atEnd(); ++it) {
                    if (it.currentFrame()) {
                        // A table inside a cell comes out as its paragraphs.
                        for (QTextBlock b = t->document()->findBlock(it.currentFrame()->firstPosition());
                             b.isValid() && b.position() <= it.currentFrame()->lastPosition(); b = b.next())
                            bloecke << b;
                    } else {
                        bloecke << it.currentBlock();
                    }
                }
                for (int i = 0; i < bloecke.size(); ++i)
                    block(aus, bloecke.at(i), true, i + 1 < bloecke.size() ? "\\par" : "\\cell");
                if (bloecke.isEmpty())
                    aus += "\\pard\\intbl\\cell\n";
            }
            aus += "\\row\n";
        }
    }

    // The place in m_listenTabelle plus one is the list's number in \ls, \listid and our own
    // group.
    struct ListenEintrag {
        QTextListFormat::Style stil;
        int links; // the text, twips
        int erste; // the number or bullet against it, twips
    };

    const Textdokument& m_dok;
    // The place is the \f number; entries must not be sorted or removed while writing, as the text
    // already names them.
    QStringList m_schriften;
    QList<QColor> m_farben;
    QHash<QTextList*, int> m_listen; // of every part, numbered through
    QHash<QTextList*, int> m_listenNummern;
    QString m_roh;                           // the text of the part being written
    QHash<int, QByteArray> m_zeichenGemerkt; // its character formats as RTF, by index
    QHash<int, QByteArray> m_absatzGemerkt;  // and its paragraph formats
    QList<ListenEintrag> m_listenTabelle;
};

} // namespace

namespace Rtf {

// A fresh writer per call, so numbering starts anew for each document.
QByteArray schreiben(const Textdokument& dok) { return RtfSchreiber(dok).schreiben(); }

} // namespace Rtf
