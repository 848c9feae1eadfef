/*
 * Parses RTF bytes into a Textdokument in two passes: the first collects plain structures, the
 * second inserts them into Qt text documents. Reading keeps a stack of group states: an opening
 * brace copies the top state, a closing brace drops it and finishes what ended with it, such as a
 * picture, a field or a header. Characters go wherever the current state's destination sends them;
 * control words change the state or close paragraphs, cells and rows. Finished pieces gather per
 * part of the document (body, headers, footers), and aufbauen turns each part into a QTextDocument
 * at the end. The code works in twips until the values enter Qt formats.
 */
#include "rtf.h"

#include "satzdatei.h"
#include "textdokument.h"
#include "textinhalt.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <climits>
#include <memory>
#include <numeric>

using namespace TextEigenschaft;

namespace {

// Turns document units into twips; E below goes the other way. Limits and sums are worked out in
// twips, so E comes last, after the bounding.
int T(qreal einheiten) { return Textdokument::twips(einheiten); }
qreal E(double twips) { return Textdokument::einheiten(twips); }

// A stretch of a paragraph in one format. For a field or a picture the text stays empty and the
// format carries everything as properties, so the order of runs is the order in the paragraph.
struct Lauf {
    enum Art { Text, Feld, Bild } art = Text;
    QString text;
    QTextCharFormat format;
};

// A finished paragraph, waiting for the second pass. An empty listenSchluessel means no list;
// paragraphs with equal keys are put into the same QTextList, which is what lets numbering go on
// across text in between.
struct Absatz {
    QTextBlockFormat format;
    QTextCharFormat marke;
    QList<Lauf> laeufe;
    QString listenSchluessel;
    QTextListFormat listenFormat;
};

struct Zelle {
    QList<Absatz> absaetze;
};

// The layout of one cell as given before the row's text. rechts is the right edge measured from
// the row's start, not a width; spaltenBreiten forms widths from the differences between
// neighbours.
struct ZellDefinition {
    int rechts = 0;
    bool hAnfang = false, hWeiter = false, vAnfang = false, vWeiter = false;
    QColor hintergrund;
    int rand = 0; // the widest line of its borders, twips
};

// One side of a cell's border while it is read: \clbrdrb, a style, a width.
struct ZellSeite {
    // offen tells that a side has been started, sichtbar that its style draws a line. A breite of
    // -1 means no width was given, and zellSeiteSchliessen then counts 10 twips.
    bool offen = false;
    bool sichtbar = false;
    int breite = -1;
};

// A table while its rows arrive and afterwards. zeilen and definitionen run in parallel, one entry
// per row, though a row may have more or fewer cells than definitions. rand and polster of -1 mean
// that nothing was said; trRand and zellRand are then the source for the border.
struct Tabelle {
    QList<QList<Zelle>> zeilen;
    QList<QList<ZellDefinition>> definitionen;
    int id = 0;
    int rand = -1;
    int polster = -1;
    int abstand = 0;
    QString breiten;
    int trRand = 0;
    int zellRand = 0;
    bool umbruchVor = false;
};

// One entry of a part in reading order; istTabelle decides which of the two members holds the
// content.
struct Element {
    bool istTabelle = false;
    Absatz absatz;
    Tabelle tabelle;
};

// A part of the document under construction. Text climbs from laeufe into a paragraph, then into
// zelle, zeile and tabelle, and at last into elemente; outside a table it goes from laeufe
// straight to elemente. Whatever is still in the lower stages at the end of the file is pushed up
// by lesen.
struct Teil {
    QList<Element> elemente;
    bool tabelleOffen = false;
    Tabelle tabelle;
    QList<Zelle> zeile;
    Zelle zelle;
    QList<Lauf> laeufe;
    bool umbruchVor = false;
};

// Where characters and control words of the current group go. Nested groups inherit it with the
// rest of the state, so an ignored group silences all that lies within it.
enum class Ziel { Text, Ignorieren, Schriften, Farben, Stile, FeldInst, FeldErgebnis, Bild, Eigenes, Pn, Listen };

// A list of the list table: per level the numbering (RTF's numbering codes) and indents.
struct ListenStufe {
    int nummern = 0;
    int links = 0;
    int erste = 0;
};
struct ListenDefinition {
    int id = 0;
    QList<ListenStufe> stufen;
};

// Paragraph settings that \pard puts back to these defaults. The sentinels -1 and INT_MIN mean
// "not given", which differs from a given zero. The own-group values (liste, zkRahmen, zkErste)
// stand beside the plain RTF ones and take precedence in absatzAus.
struct AbsatzZustand {
    QTextBlockFormat format;
    bool inTabelle = false;
    QTextOption::TabType tabArt = QTextOption::LeftTab;
    int rahmen = 0;
    int rahmenBreite = -1;
    int rahmenAbstand = -1;
    bool zkRahmen = false;
    QString liste;
    QTextListFormat listenFormat;
    bool pnListe = false;
    QTextListFormat pnFormat;
    int ls = 0;            // the list of the list override table
    int ilvl = 0;          // and its level
    int zkErste = INT_MIN; // the first-line indent our own list group keeps
    int stil = -1;
};

// All that a group can change and its closing brace must restore. teil is the key into m_teile: 16
// for the body, 1, 2, 4 and 8 for headers and footers.
struct Zustand {
    Ziel ziel = Ziel::Text;
    int teil = 16;
    QTextCharFormat zeichen;
    AbsatzZustand absatz;
    int uc = 1;
    QByteArray eigenesWort; // which own group collects its text
    enum { KeinListenTeil, Liste, Stufe, Ersetzung } listenTeil = KeinListenTeil;
};

// A field between its opening and closing group. typ stays at -1 unless our own group names the
// type; feldEnde then derives it from the instruction.
struct FeldKontext {
    QString anweisung;
    QString ergebnis;
    QTextCharFormat format;
    bool formatGesetzt = false;
    int id = 0;
    int typ = -1;
    QString daten;
};

// The picture being read. The goal sizes are twips, the scales percent; the data come as hex
// digits or as raw bytes after \bin.
struct BildKontext {
    QByteArray hex;
    QByteArray binaer;
    int breiteZiel = 0, hoeheZiel = 0, skalaX = 100, skalaY = 100, breitePx = 0, hoehePx = 0;
    bool bekannt = false;
};

// Which border the next width or style word belongs to, since RTF uses the same words for
// paragraphs, rows and cells.
enum class RandZiel { Absatz, Zeile, Zelle };

// A reader for a single call: it keeps references to the bytes and the document, and its tables
// are not cleared for a second run.
class RtfLeser
{
public:
    RtfLeser(const QByteArray& daten, Textdokument& dok) : m_d(daten), m_dok(dok) {}

    // Returns false for bytes that do not begin as RTF, for groups nested too deeply and when the
    // progress callback asks to stop. After a stop the document may already hold some of the new
    // content.
    bool lesen(QString* meldung, const Rtf::Fortschritt& fortschritt)
    {
        // White space before the first brace is tolerated; all other leading bytes fail the check
        // below.
        int anfang = 0;
        while (anfang < m_d.size() && std::isspace(uchar(m_d.at(anfang))))
            ++anfang;
        if (m_d.size() - anfang < 5 || qstrncmp(m_d.constData() + anfang, "{\\rtf", 5) != 0) {
            if (meldung)
                *meldung = QObject::tr("Die Datei ist keine RTF-Datei.");
            return false;
        }
        m_p = anfang;
        // A base state lies under the file's outermost group, so z() has something to return
        // before the first brace and after the last one.
        m_stapel.append(Zustand());
        m_grundZeichen = grundFormat();
        m_stapel.last().zeichen = m_grundZeichen;
        // Reading and building the document count as one half each.
        const qint64 gesamt = 2 * qint64(m_d.size()) + 1;
        // The callback is asked at the first byte and then after each further 262144 bytes at the
        // earliest, as a call per token would be costly.
        qint64 naechsteMeldung = 0;
        while (m_p < m_d.size()) {
            if (fortschritt && m_p >= naechsteMeldung) {
                naechsteMeldung = m_p + kMeldeSchritt;
                if (!fortschritt(m_p, gesamt))
                    return abgebrochen(meldung);
            }
            const char c = m_d.at(m_p);
            if (c == '{') {
                ++m_p;
                // The limit keeps a file made of opening braces from growing the stack without
                // end, because each level holds a full copy of the state.
                if (m_stapel.size() >= kTiefe) {
                    if (meldung)
                        *meldung = QObject::tr("Die RTF-Datei ist beschädigt: Ihre Gruppen sind zu tief "
                                               "verschachtelt.");
                    return false;
                }
                // The new group starts with the formats and destination of the one around it. Its
                // eigenesWort is emptied, so the end of a group nested in one of our own does not
                // trigger eigenesEnde; the group that set the word does.
                m_stapel.append(m_stapel.last());
                m_stapel.last().eigenesWort.clear();
                // Lets the next control word open a destination. The same word later in the group
                // would be treated as an ordinary one.
                m_gruppeNeu = true;
                continue;
            }
            if (c == '}') {
                ++m_p;
                gruppeEnde();
                continue;
            }
            if (c == '\\') {
                // "\*" marks the group as ignorable and keeps it "new" for the word after it.
                if (!steuerung())
                    m_gruppeNeu = false;
                continue;
            }
            m_gruppeNeu = false;
            // Line ends in the file merely wrap it and are not text; paragraphs end with \par.
            if (c == '\r' || c == '\n') {
                ++m_p;
                continue;
            }
            if (m_ueberspringen == 0 &&
                (z().ziel == Ziel::Text || z().ziel == Ziel::Bild || z().ziel == Ziel::Ignorieren)) {
                textLauf();
                continue;
            }
            ++m_p;
            zeichenAus(zeichen(uchar(c)));
        }
        // A file that ends inside a table keeps the cells read so far.
        if (z().absatz.inTabelle && !teil().laeufe.isEmpty())
            zellEnde(teil(), true);
        // Groups left open are closed as if their braces were there, so that an unfinished
        // picture, field or header still gets its end handling.
        while (m_stapel.size() > 1)
            gruppeEnde();
        // From the inside out: pending cell, then row, then table or last paragraph. Another order
        // would leave the inner pieces behind, since each step moves its content one stage up.
        for (auto it = m_teile.begin(); it != m_teile.end(); ++it) {
            Teil& t = it.value();
            if (!t.zelle.absaetze.isEmpty())
                zellEnde(t, false);
            if (!t.zeile.isEmpty())
                zeilenEnde(t);
            absatzEnde(t, true);
        }
        // The bytes read so far are the starting point of the progress of the second half.
        return aufbauen(meldung, fortschritt, m_d.size(), gesamt);
    }

private:
    static constexpr int kTiefe = 1000; // groups deeper than any writer nests them
    // Bytes between two progress calls while reading.
    static constexpr qint64 kMeldeSchritt = 1 << 18;
    static constexpr int kMassGrenze = 31680; // 22 inches: the largest page and indent in twips
    static constexpr int kSpaltenGrenze = 63; // columns of a table; further cells join the last
    static constexpr int kRandGrenze = 1440;  // border lines, twips
    static constexpr int kPunkteJeListe = 64; // items of a bullet list in one list of the document

    static bool abgebrochen(QString* meldung)
    {
        if (meldung)
            *meldung = QObject::tr("Das Lesen wurde abgebrochen.");
        return false;
    }

    // Maps one byte to a character: ASCII stands for itself, higher bytes go through the
    // Windows-1252 table. A code page named in the file has no influence here.
    static QChar zeichen(uchar b) { return b < 0x80 ? QChar(b) : SatzDatei::ausCp1252(b); }
    // Bounds a signed measure, so that later sums of two or three such values stay far from the
    // int limits.
    static int mass(int n) { return qBound(-kMassGrenze, n, kMassGrenze); }

    // The format before any character word: 12 points, which is RTF's default of \fs24.
    QTextCharFormat grundFormat() const
    {
        QTextCharFormat f;
        f.setFontPointSize(12);
        return f;
    }

    // The reference points into the stack and is void once a group is opened or closed; gruppeEnde
    // therefore calls z() afresh after taking the top state off.
    Zustand& z() { return m_stapel.last(); }
    // Creates the part on first use, so a header comes into being as soon as its text does.
    Teil& teil() { return m_teile[z().teil]; }

    // ---- tokens ----

    bool steuerung()
    {
        // Reads one control word or control symbol and carries it out. The result is true for "\*"
        // alone, which tells the caller to leave the group marked as new.
        ++m_p; // the backslash
        if (m_p >= m_d.size())
            return false;
        const char c = m_d.at(m_p);
        // A character that is no letter forms a symbol of exactly one character, with neither
        // number nor swallowed space.
        if (!std::isalpha(uchar(c))) {
            ++m_p;
            symbol(c);
            return c == '*';
        }
        const int start = m_p;
        while (m_p < m_d.size() && std::isalpha(uchar(m_d.at(m_p))))
            ++m_p;
        // The word is looked at where it stands; a copy per word would cost more than the rest.
        const QByteArray wort = QByteArray::fromRawData(m_d.constData() + start, m_p - start);
        bool hatZahl = false;
        qint64 wert = 0;
        if (m_p < m_d.size() && (m_d.at(m_p) == '-' || std::isdigit(uchar(m_d.at(m_p))))) {
            const bool minus = m_d.at(m_p) == '-';
            if (minus)
                ++m_p;
            while (m_p < m_d.size() && std::isdigit(uchar(m_d.at(m_p)))) {
                // Digits past the int range are consumed but no longer added. With 99999999999 the
                // value stops growing at 9999999999 and the line after the loop makes it
                // 2147483647, so neither the sum nor the negation can overflow.
                if (wert <= INT_MAX)
                    wert = wert * 10 + (m_d.at(m_p) - '0');
                ++m_p;
            }
            wert = qMin<qint64>(wert, INT_MAX);
            if (minus)
                wert = -wert;
            hatZahl = true;
        }
        // One space after a word is its delimiter and not text; a second one would already be
        // text.
        if (m_p < m_d.size() && m_d.at(m_p) == ' ')
            ++m_p;
        wortAus(wort, hatZahl, int(wert));
        return false;
    }

    // Gives -1 for a character that is no hex digit, so callers can tell it from the digit 0.
    static int hexWert(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': zeichenAus(QChar(c)); break;
        // No-break space, and below it the no-break hyphen.
        case '~': zeichenAus(QChar(0xA0)); break;
        case '_': zeichenAus(QChar(0x2011)); break;
        case '-': break; // optional hyphen
        // Remembered until the next control word, where wortAus reads and clears it.
        case '*': m_sternchen = true; break;
        case '\'': {
            const int hoch = m_p < m_d.size() ? hexWert(m_d.at(m_p)) : -1;
            const int tief = m_p + 1 < m_d.size() ? hexWert(m_d.at(m_p + 1)) : -1;
            m_p = qMin(m_p + 2, int(m_d.size()));
            if (m_ueberspringen > 0) {
                --m_ueberspringen;
                return;
            }
            if (hoch >= 0 && tief >= 0)
                zeichenRoh(zeichen(uchar(hoch * 16 + tief)));
            break;
        }
        // A backslash before a line end means the same as \par.
        case '\n':
        case '\r': absatzEnde(teil(), false); break;
        default: break;
        }
    }

    // Plain characters up to the next brace, backslash or line end at once: text into the
    // current run, a picture's hex digits into the picture, nothing from an ignored group.
    void textLauf()
    {
        const char* d = m_d.constData();
        const int n = int(m_d.size());
        int ende = m_p;
        while (ende < n) {
            const char c = d[ende];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
                break;
            ++ende;
        }
        // Anything but hex digits, such as spaces between them, is left out of the picture data.
        if (z().ziel == Ziel::Bild) {
            for (int i = m_p; i < ende; ++i)
                if (std::isxdigit(uchar(d[i])))
                    m_bild.hex += d[i];
        }
        if (z().ziel != Ziel::Text || !m_felder.isEmpty()) {
            m_p = ende; // text of a field outside its result does not belong to the text
            return;
        }
        // No brace or control word lies within this stretch, so the format cannot change and one
        // look-up of the run is enough.
        QString& ziel = laufText();
        for (int i = m_p; i < ende; ++i)
            ziel += zeichen(uchar(d[i]));
        m_p = ende;
    }

    void zeichenAus(QChar c)
    {
        if (m_ueberspringen > 0) {
            --m_ueberspringen;
            return;
        }
        zeichenRoh(c);
    }

    // Hands a character to the destination of the current group without looking at the skip count.
    // Destinations not listed, such as ignored groups and the list table, drop it.
    void zeichenRoh(QChar c)
    {
        switch (z().ziel) {
        case Ziel::Text:
            // While a field is open, its text belongs to the field and not to the paragraph;
            // feldEnde puts the result in place.
            if (m_felder.isEmpty())
                laufText() += c;
            break;
        case Ziel::Schriften:
        case Ziel::Stile:
        case Ziel::Farben:
            // The entry is tested after each character, because its end is the semicolon in the
            // text and not the end of a group.
            m_tabellenText += c;
            tabellenEintrag();
            break;
        case Ziel::FeldInst:
            if (!m_felder.isEmpty())
                m_felder.last().anweisung += c;
            break;
        case Ziel::FeldErgebnis:
            if (!m_felder.isEmpty()) {
                FeldKontext& f = m_felder.last();
                // The first character of the result fixes the format of the whole field; later
                // changes inside the result are not kept.
                if (!f.formatGesetzt) {
                    f.format = z().zeichen;
                    f.formatGesetzt = true;
                }
                f.ergebnis += c;
            }
            break;
        case Ziel::Bild:
            if (std::isxdigit(uchar(c.toLatin1())))
                m_bild.hex += c.toLatin1();
            break;
        // Characters collect under the group's word until eigenesEnde takes them out.
        case Ziel::Eigenes: m_eigenerText[z().eigenesWort] += c; break;
        default: break;
        }
    }

    // The text of the run that takes characters in the current format: the last one, or a
    // new one when the format changed.
    QString& laufText()
    {
        QList<Lauf>& laeufe = teil().laeufe;
        // A field or picture at the end also forces a new run, otherwise text after it would slip
        // in before it.
        if (laeufe.isEmpty() || laeufe.last().art != Lauf::Text || laeufe.last().format != z().zeichen)
            laeufe.append({Lauf::Text, QString(), z().zeichen});
        return laeufe.last().text;
    }

    // Adds a whole string in the current format. If another field is still open around it, the
    // string is dropped, like other text inside a field.
    void textAnhaengen(const QString& t)
    {
        if (m_felder.isEmpty())
            laufText() += t;
    }

    // The font, colour and style tables end each entry with ";".
    void tabellenEintrag()
    {
        if (!m_tabellenText.endsWith(QLatin1Char(';')))
            return;
        // The semicolon is cut off; what remains is the font or style name. For colours the
        // components came as control words and the text is not used.
        const QString eintrag = m_tabellenText.chopped(1).trimmed();
        m_tabellenText.clear();
        if (z().ziel == Ziel::Schriften) {
            m_schriften.insert(m_schriftNr, eintrag);
        } else if (z().ziel == Ziel::Farben) {
            // An entry without components is the automatic colour and becomes an invalid QColor.
            // "{\colortbl;\red255\green0\blue0;}" gives index 0 invalid and index 1 red, so the
            // indices match those used by \cf.
            m_farben.append(m_farbeGesetzt ? m_farbe : QColor());
            // Black is the start for the next entry, so a component that is not named counts as
            // zero.
            m_farbe = QColor(0, 0, 0);
            // The style's formats are those the entry's own words have set in the state by the
            // time its semicolon arrives. Number 0 keeps its name in the table but does not become
            // a style of the document.
            m_farbeGesetzt = false;
        } else if (z().ziel == Ziel::Stile && z().absatz.stil >= 0) {
            Textdokument::Stil s;
            s.name = eintrag;
            s.zeichen = z().zeichen;
            s.absatz = z().absatz.format;
            m_stilNamen.insert(z().absatz.stil, eintrag);
            if (!eintrag.isEmpty() && z().absatz.stil > 0)
                m_dok.setzeStil(s);
        }
    }

    // Closes the innermost group. The old state is taken off first, so that everything below acts
    // on the surrounding group, and comparisons of old and new tell what has ended.
    void gruppeEnde()
    {
        // A closing brace too many meets the base state, which is replaced and not removed,
        // because z() needs an entry.
        if (m_stapel.size() <= 1) {
            m_stapel.clear();
            m_stapel.append(Zustand());
            return;
        }
        const Zustand alt = m_stapel.takeLast();
        // A group nested inside the picture group closes with the same destination outside it; the
        // picture ends when the destination changes back.
        if (alt.ziel == Ziel::Bild && z().ziel != Ziel::Bild)
            bildEnde();
        if (alt.ziel == Ziel::Pn && z().ziel != Ziel::Pn) {
            // The list of an old-style numbered paragraph belongs to the paragraph.
            z().absatz.pnListe = true;
            z().absatz.pnFormat = alt.absatz.pnFormat;
        }
        // The numbers of our own group are evaluated now, with the surrounding paragraph as the
        // current state. That is how a list or frame group can set the paragraph it stands in.
        if (!alt.eigenesWort.isEmpty() && z().eigenesWort != alt.eigenesWort)
            eigenesEnde(alt.eigenesWort);
        // The list holds the stack sizes outside each open field. If the field's group was the
        // fifth entry, 4 was noted, and after its removal the size is 4 again.
        if (m_feldGruppen.contains(m_stapel.size())) {
            m_feldGruppen.removeAll(m_stapel.size());
            feldEnde();
        }
        // The end of a header or footer also ends its last paragraph. The true flag avoids an
        // empty one if \par came just before.
        if (alt.teil != z().teil)
            absatzEnde(m_teile[alt.teil], true);
    }

    // ---- control words ----

    void wortAus(const QByteArray& w, bool hatZahl, int n)
    {
        // The star counts for one word, so it is cleared here, before any of the early returns.
        const bool stern = m_sternchen;
        m_sternchen = false;
        Zustand& s = z();
        // Must be handled before the check for ignored groups: the raw bytes may contain braces
        // and backslashes, and reading on into them would upset the group structure.
        if (w == "bin") {
            // The count can claim more than the file holds: only what is there is taken.
            const int anzahl = int(qBound(qint64(0), qint64(n), qint64(m_d.size()) - m_p));
            if (s.ziel == Ziel::Bild)
                m_bild.binaer.append(m_d.constData() + m_p, anzahl);
            m_p += anzahl;
            return;
        }
        if (s.ziel == Ziel::Ignorieren)
            return;
        if (s.ziel == Ziel::Listen) {
            // A starred group inside the list tables is an extension and is skipped; other words
            // are read by listenWort without touching the text's formats.
            if (stern && m_gruppeNeu)
                s.ziel = Ziel::Ignorieren;
            else
                listenWort(w, n);
            return;
        }
        // Known destinations are tried while the star is still undecided, since the list tables,
        // \shppict and our own groups are written with a star and yet have to be read.
        if (m_gruppeNeu && ziel(w, stern, n))
            return;
        if (stern && m_gruppeNeu) {
            s.ziel = Ziel::Ignorieren;
            return;
        }
        if (s.ziel == Ziel::Bild) {
            bildWort(w, n);
            return;
        }
        if (s.ziel == Ziel::Pn) {
            pnWort(w, n);
            return;
        }
        if (s.ziel == Ziel::Farben) {
            if (w == "red" || w == "green" || w == "blue") {
                // Components outside 0 to 255 would make the colour invalid.
                n = qBound(0, n, 255);
                if (w == "red")
                    m_farbe.setRed(n);
                else if (w == "green")
                    m_farbe.setGreen(n);
                else
                    m_farbe.setBlue(n);
                m_farbeGesetzt = true;
            }
            return;
        }
        // The number names the entry whose text follows. Family, character set and other words of
        // the table are passed over.
        if (s.ziel == Ziel::Schriften) {
            if (w == "f")
                m_schriftNr = n;
            return;
        }
        if (w == "u") {
            // RTF numbers are signed 16-bit, so upper characters come as negative values: -3913 +
            // 65536 = 61623, which is U+F0B7. A character beyond U+FFFF arrives as two such words,
            // whose halves meet in the run.
            if (n >= -32768 && n <= 65535)
                zeichenAus(QChar(char16_t(n < 0 ? n + 65536 : n)));
            m_ueberspringen = s.uc;
            return;
        }
        if (w == "uc") {
            // Part of the group's state, so a change ends with its group.
            s.uc = qBound(0, n, 16);
            return;
        }
        // The first handler that knows the word ends the search. absatzWort has to come before
        // tabellenWort, which claims all remaining words starting with "brdr" and would swallow
        // the width and the paragraph sides.
        if (zeichenWort(w, hatZahl, n) || absatzWort(w, hatZahl, n) || tabellenWort(w, n) || dokumentWort(w, n))
            return;
        if (w == "par")
            absatzEnde(teil(), false);
        else if (w == "sect")
            absatzEnde(teil(), false);
        else if (w == "page") {
            // Text before the break becomes a paragraph of its own; without text none is made. The
            // break itself waits in the part until absatzAus forms the next paragraph.
            if (!teil().laeufe.isEmpty())
                absatzEnde(teil(), false);
            teil().umbruchVor = true;
        } else if (w == "tab")
            zeichenAus(QLatin1Char('\t'));
        else if (w == "line")
            zeichenAus(QChar::LineSeparator);
        else if (w == "emdash")
            zeichenAus(QChar(0x2014));
        else if (w == "endash")
            zeichenAus(QChar(0x2013));
        else if (w == "bullet")
            zeichenAus(QChar(0x2022));
        else if (w == "lquote")
            zeichenAus(QChar(0x2018));
        else if (w == "rquote")
            zeichenAus(QChar(0x2019));
        else if (w == "ldblquote")
            zeichenAus(QChar(0x201C));
        else if (w == "rdblquote")
            zeichenAus(QChar(0x201D));
        else if (w == "cell")
            zellEnde(teil(), true);
        else if (w == "row")
            zeilenEnde(teil());
    }

    // A control word that opens a destination; true when it was one.
    bool ziel(const QByteArray& w, bool stern, int n)
    {
        Zustand& s = z();
        // The numbers are the keys in m_teile and at the same time bits of the header and footer
        // set. The variants for left and right pages share the part of the plain one.
        static const QHash<QByteArray, int> kopfFuss = {{"header", 1}, {"headerl", 1}, {"headerr", 1}, {"headerf", 2},
                                                        {"footer", 4}, {"footerl", 4}, {"footerr", 4}, {"footerf", 8}};
        if (kopfFuss.contains(w)) {
            // Text pending in the surrounding part is closed while s.teil still names that part;
            // afterwards the current part is the header.
            absatzEnde(teil(), true);
            s.teil = kopfFuss.value(w);
            s.ziel = Ziel::Text;
            // The group has inherited the paragraph around it; without this reset a header written
            // inside a table or list would take on its properties.
            s.absatz = AbsatzZustand();
            s.zeichen = m_grundZeichen;
            m_kopfFussMenge |= s.teil;
            return true;
        }
        if (w == "fonttbl") {
            s.ziel = Ziel::Schriften;
            return true;
        }
        if (w == "colortbl") {
            s.ziel = Ziel::Farben;
            return true;
        }
        if (w == "stylesheet") {
            s.ziel = Ziel::Stile;
            s.zeichen = QTextCharFormat(); // a style holds only what its entry sets
            s.absatz = AbsatzZustand();
            return true;
        }
        if (w == "field") {
            m_felder.append(FeldKontext());
            // The size without the field's own group, which is the size gruppeEnde finds once that
            // group is gone.
            m_feldGruppen.append(m_stapel.size() - 1);
            return true;
        }
        if (w == "fldinst") {
            s.ziel = Ziel::FeldInst;
            return true;
        }
        if (w == "fldrslt") {
            // A result without an open field is read as ordinary text and is not lost.
            s.ziel = m_felder.isEmpty() ? Ziel::Text : Ziel::FeldErgebnis;
            return true;
        }
        if (w == "pict") {
            s.ziel = Ziel::Bild;
            m_bild = BildKontext();
            return true;
        }
        // The destination stays as it is and the \pict inside is read as usual. Its counterpart
        // \nonshppict is among the ignored words, so the picture does not appear twice.
        if (w == "shppict")
            return true;
        if (w == "listtable" || w == "listoverridetable") {
            s.ziel = Ziel::Listen;
            return true;
        }
        if (w == "pn") {
            s.ziel = Ziel::Pn;
            s.absatz.pnFormat = QTextListFormat();
            // Decimal numbers hold unless pnWort finds another kind.
            s.absatz.pnFormat.setStyle(QTextListFormat::ListDecimal);
            return true;
        }
        if (w.startsWith("zk")) {
            s.ziel = Ziel::Eigenes;
            // The stored word still points into the input bytes, which is fine as long as they
            // live as long as the reader.
            s.eigenesWort = w;
            m_eigenerText[w].clear();
            // From here on a picture is a fixed one, and bildEnde keeps its name instead of
            // placing it in the text.
            if (w == "zkfest")
                m_festAnfang = true;
            return true;
        }
        // \pntext and \listtext carry the number already written out; the list draws its own, so
        // reading them would double it.
        static const QList<QByteArray> ignoriert = {"info",     "pntext",     "listtext", "nonshppict", "fonttbl",
                                                    "footnote", "annotation", "xmlnstbl", "themedata",  "shp"};
        if (ignoriert.contains(w) || (stern && w != "pn")) {
            s.ziel = Ziel::Ignorieren;
            return true;
        }
        Q_UNUSED(n);
        return false;
    }

    bool zeichenWort(const QByteArray& w, bool hatZahl, int n)
    {
        QTextCharFormat& f = z().zeichen;
        // A toggle without a number switches on, zero switches off: \b and \b1 give bold, \b0
        // normal.
        const bool an = !hatZahl || n != 0;
        if (w == "plain") {
            // Back to the base format and, once the font table has been read, to the font named by
            // \deff.
            f = m_grundZeichen;
            if (m_schriften.contains(m_grundSchrift))
                f.setFontFamilies({m_schriften.value(m_grundSchrift)});
        } else if (w == "b")
            f.setFontWeight(an ? QFont::Bold : QFont::Normal);
        else if (w == "i")
            f.setFontItalic(an);
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
            f.setFontUnderline(an);
        else if (w == "ulnone")
            f.setFontUnderline(false);
        else if (w == "strike")
            f.setFontStrikeOut(an);
        else if (w == "fs") {
            // Given in half points, so \fs24 makes 12 points. Zero and negative sizes are ignored.
            if (n > 0)
                f.setFontPointSize(qMin(n, 3276) / 2.0);
        } else if (w == "f") {
            // An unknown font number leaves the font as it was.
            if (m_schriften.contains(n))
                f.setFontFamilies({m_schriften.value(n)});
        } else if (w == "cf") {
            // Index 0, an index beyond the table and the automatic colour all take the colour
            // away, so the text falls back to the default.
            if (n > 0 && n < m_farben.size() && m_farben.at(n).isValid())
                f.setForeground(m_farben.at(n));
            else
                f.clearForeground();
        } else if (w == "cb" || w == "chcbpat" || w == "highlight") {
            if (n > 0 && n < m_farben.size() && m_farben.at(n).isValid())
                f.setBackground(m_farben.at(n));
            else
                f.clearBackground();
        } else if (w == "super")
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (w == "sub")
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (w == "nosupersub")
            f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        else
            return false;
        return true;
    }

    // Adds one side to the paragraph's frame and directs the following width and style words to
    // the paragraph. If our own group has described the frame, its values stay untouched.
    void randSetzen(int bit)
    {
        AbsatzZustand& a = z().absatz;
        m_randZiel = RandZiel::Absatz;
        if (!a.zkRahmen)
            a.rahmen |= bit;
    }

    bool absatzWort(const QByteArray& w, bool hatZahl, int n)
    {
        AbsatzZustand& a = z().absatz;
        QTextBlockFormat& f = a.format;
        // Resets the list, the frame and the table membership too; a paragraph that is still in a
        // table needs \intbl again.
        if (w == "pard") {
            a = AbsatzZustand();
        } else if (w == "ql") {
            // Absolute, so that Qt does not swap left and right in right-to-left text.
            f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        } else if (w == "qr") {
            f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        } else if (w == "qc") {
            f.setAlignment(Qt::AlignHCenter);
        } else if (w == "qj") {
            f.setAlignment(Qt::AlignJustify);
        } else if (w == "li") {
            f.setLeftMargin(E(mass(n)));
        } else if (w == "ri") {
            f.setRightMargin(E(mass(n)));
        } else if (w == "fi") {
            f.setTextIndent(E(mass(n)));
        } else if (w == "sb") {
            f.setTopMargin(E(qBound(0, n, kMassGrenze)));
        } else if (w == "sa") {
            f.setBottomMargin(E(qBound(0, n, kMassGrenze)));
        } else if (w == "ls") {
            a.ls = n;
        } else if (w == "ilvl") {
            // RTF numbers nine levels from 0 to 8.
            a.ilvl = qBound(0, n, 8);
        } else if (w == "sl") {
            // A negative value is an exact height, a positive one a minimum, zero means single
            // spacing. The number is kept because a following \slmult may give it another meaning.
            n = mass(n);
            m_zeilenAbstand = n;
            if (n < 0)
                f.setLineHeight(E(-n), QTextBlockFormat::FixedHeight);
            else if (n > 0)
                f.setLineHeight(E(n), QTextBlockFormat::MinimumHeight);
            else
                f.setLineHeight(0, QTextBlockFormat::SingleHeight);
        } else if (w == "slmult") {
            // With \slmult1 the value counts in 240ths of a line: 360 / 2.4 gives 150 percent.
            if (hatZahl && n == 1 && m_zeilenAbstand > 0)
                f.setLineHeight(m_zeilenAbstand / 2.4, QTextBlockFormat::ProportionalHeight);
        } else if (w == "pagebb") {
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        } else if (w == "intbl") {
            a.inTabelle = true;
        } else if (w == "s") {
            // Inside the style sheet this is the number of the entry itself; in running text it
            // refers to an entry, whose name must have been read before.
            a.stil = n;
            if (z().ziel == Ziel::Text && m_stilNamen.contains(n) && n > 0)
                f.setProperty(StilName, m_stilNamen.value(n));
        } else if (w == "tqr") {
            a.tabArt = QTextOption::RightTab;
        } else if (w == "tqc") {
            a.tabArt = QTextOption::CenterTab;
        } else if (w == "tqdec") {
            a.tabArt = QTextOption::DelimiterTab;
        } else if (w == "tx") {
            // A stop takes the kind named just before it and sets the kind back to left for the
            // next. Decimal stops align at the comma.
            QList<QTextOption::Tab> tabs = f.tabPositions();
            QTextOption::Tab t(E(qBound(0, n, kMassGrenze)), a.tabArt,
                               a.tabArt == QTextOption::DelimiterTab ? QChar(',') : QChar());
            tabs.append(t);
            f.setTabPositions(tabs);
            a.tabArt = QTextOption::LeftTab;
        } else if (w == "brdrt") {
            randSetzen(Textdokument::RahmenOben);
        } else if (w == "brdrb") {
            randSetzen(Textdokument::RahmenUnten);
        } else if (w == "brdrl") {
            randSetzen(Textdokument::RahmenLinks);
        } else if (w == "brdrr") {
            randSetzen(Textdokument::RahmenRechts);
        } else if (w == "brdrdb") {
            // For a paragraph this is a property of the whole frame, for a cell it merely makes
            // the side visible.
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmen |= Textdokument::RahmenDoppelt;
            else if (m_randZiel == RandZiel::Zelle)
                m_zellSeite.sichtbar = true;
        } else if (w == "brdrw") {
            // The width goes to whichever border was named last: paragraph, row or cell side.
            n = qBound(0, n, kRandGrenze);
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmenBreite = n;
            else if (m_randZiel == RandZiel::Zeile)
                m_zeilenRand = n;
            else
                m_zellSeite.breite = n;
        } else if (w == "brsp") {
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmenAbstand = qBound(0, n, kMassGrenze);
        } else {
            return false;
        }
        return true;
    }

    bool tabellenWort(const QByteArray& w, int n)
    {
        // Starts the description of a row from nothing. Our own table group has to follow it,
        // since its text is cleared here as well. A row without \trowd keeps using the description
        // before it.
        if (w == "trowd") {
            m_zeilenDefinition.clear();
            m_zellDefinition = ZellDefinition();
            m_zellSeite = ZellSeite();
            m_zeilenRand = 0;
            m_zeilenPolster = -1;
            m_zeilenEigenes.clear();
        } else if (w == "trgaph") {
            m_zeilenPolster = qBound(0, n, kMassGrenze);
        } else if (w.startsWith("trbrdr")) {
            m_randZiel = RandZiel::Zeile;
        } else if (w.startsWith("clbrdr")) {
            // A new side closes the one before it, so that its width is counted before the values
            // are overwritten.
            zellSeiteSchliessen();
            m_randZiel = RandZiel::Zelle;
            m_zellSeite.offen = true;
        } else if (w == "clmgf") {
            m_zellDefinition.hAnfang = true;
        } else if (w == "clmrg") {
            m_zellDefinition.hWeiter = true;
        } else if (w == "clvmgf") {
            m_zellDefinition.vAnfang = true;
        } else if (w == "clvmrg") {
            m_zellDefinition.vWeiter = true;
        } else if (w == "clcbpat") {
            if (n > 0 && n < m_farben.size())
                m_zellDefinition.hintergrund = m_farben.at(n);
        } else if (w == "cellx") {
            // Ends the description of one cell: all words since the previous \cellx belong to it.
            // The last side is still open at this point and has to be counted first.
            zellSeiteSchliessen();
            m_zellDefinition.rechts = mass(n);
            m_zeilenDefinition.append(m_zellDefinition);
            m_zellDefinition = ZellDefinition();
        } else if (w.startsWith("brdr")) {
            // The line style of the border being read: any style draws, these draw none.
            if (m_randZiel == RandZiel::Zelle && w != "brdrcf")
                m_zellSeite.sichtbar = w != "brdrnone" && w != "brdrnil" && w != "brdrtbl";
        } else {
            return false;
        }
        return true;
    }

    void zellSeiteSchliessen()
    {
        // A cell keeps one width for all sides, the widest visible one: sides of 10 and 15 twips
        // give 15.
        if (m_zellSeite.offen && m_zellSeite.sichtbar)
            m_zellDefinition.rand = qMax(m_zellDefinition.rand, m_zellSeite.breite >= 0 ? m_zellSeite.breite : 10);
        m_zellSeite = ZellSeite();
    }

    bool dokumentWort(const QByteArray& w, int n)
    {
        static const QHash<QByteArray, int Textdokument::Seite::*> seite = {
            {"paperw", &Textdokument::Seite::breite}, {"paperh", &Textdokument::Seite::hoehe},
            {"margl", &Textdokument::Seite::links},   {"margr", &Textdokument::Seite::rechts},
            {"margt", &Textdokument::Seite::oben},    {"margb", &Textdokument::Seite::unten}};
        if (seite.contains(w)) {
            // A page size of zero or less is ignored and the default kept; a negative margin
            // becomes zero.
            if (n > 0 || w.startsWith("marg"))
                m_seite.*seite.value(w) = qBound(0, n, kMassGrenze);
        } else if (w == "headery") {
            m_kopfAbstand = qBound(0, n, kMassGrenze);
        } else if (w == "footery") {
            m_fussAbstand = qBound(0, n, kMassGrenze);
        } else if (w == "titlepg") {
            m_titelSeite = true;
        } else if (w == "deff") {
            m_grundSchrift = n;
        } else {
            return false;
        }
        return true;
    }

    // The list table (lists with their levels) and the override table (which list a
    // paragraph's \ls number means).
    void listenWort(const QByteArray& w, int n)
    {
        Zustand& s = z();
        if (m_gruppeNeu && w == "list") {
            s.listenTeil = Zustand::Liste;
            // Later words fill the last definition. The list's id may come after its levels,
            // because the end of a level's group brings listenTeil back to the list.
            m_listenDefinitionen.append(ListenDefinition());
        } else if (m_gruppeNeu && w == "listlevel") {
            s.listenTeil = Zustand::Stufe;
            if (!m_listenDefinitionen.isEmpty())
                m_listenDefinitionen.last().stufen.append(ListenStufe());
        } else if (m_gruppeNeu && w == "listoverride") {
            s.listenTeil = Zustand::Ersetzung;
            // Both halves start at zero and the pair is stored when both are there, whatever their
            // order.
            m_ersetzung = {0, 0};
        } else if (s.listenTeil == Zustand::Liste && w == "listid") {
            if (!m_listenDefinitionen.isEmpty())
                m_listenDefinitionen.last().id = n;
        } else if (s.listenTeil == Zustand::Stufe && !m_listenDefinitionen.isEmpty() &&
                   !m_listenDefinitionen.last().stufen.isEmpty()) {
            ListenStufe& stufe = m_listenDefinitionen.last().stufen.last();
            if (w == "levelnfc" || w == "levelnfcn")
                stufe.nummern = n;
            else if (w == "li")
                stufe.links = mass(n);
            else if (w == "fi")
                stufe.erste = mass(n);
        } else if (s.listenTeil == Zustand::Ersetzung && (w == "listid" || w == "ls")) {
            (w == "ls" ? m_ersetzung.first : m_ersetzung.second) = n;
            if (m_ersetzung.first && m_ersetzung.second)
                m_lsListen.insert(m_ersetzung.first, m_ersetzung.second);
        }
    }

    // Translates the number codes of the list table; 23 is the bullet, and codes without an entry
    // here count as decimal.
    static QTextListFormat::Style listenStil(int nummern)
    {
        switch (nummern) {
        case 1: return QTextListFormat::ListUpperRoman;
        case 2: return QTextListFormat::ListLowerRoman;
        case 3: return QTextListFormat::ListUpperAlpha;
        case 4: return QTextListFormat::ListLowerAlpha;
        case 23: return QTextListFormat::ListDisc;
        case 255: return QTextListFormat::ListStyleUndefined; // a level without a number
        default: return QTextListFormat::ListDecimal;
        }
    }

    // A paragraph of a list of the list table into our list: the text at its left indent,
    // the number or bullet in front of it where the hanging first line begins.
    void listeAusTabelle(const AbsatzZustand& a, Absatz& abs) const
    {
        const int listenId = m_lsListen.value(a.ls, -1);
        const ListenDefinition* d = nullptr;
        for (const ListenDefinition& l : m_listenDefinitionen)
            if (l.id == listenId)
                d = &l;
        // A reference to an unknown list or level leaves an ordinary paragraph with its own
        // indents.
        if (!d || a.ilvl >= d->stufen.size())
            return;
        const ListenStufe& stufe = d->stufen.at(a.ilvl);
        const QTextListFormat::Style stil = listenStil(stufe.nummern);
        if (stil == QTextListFormat::ListStyleUndefined)
            return;
        // Indents set by the paragraph itself win over those of the level.
        const int links = a.format.hasProperty(QTextFormat::BlockLeftMargin) ? T(a.format.leftMargin()) : stufe.links;
        const int erste = a.format.hasProperty(QTextFormat::TextIndent) ? T(a.format.textIndent()) : stufe.erste;
        abs.format.setLeftMargin(E(links));
        // A hanging first line moves into the position of the number. With \li720 and \fi-360 the
        // text stands at 720 with no first-line indent, and the number begins at 720 - 360 = 360.
        abs.format.setTextIndent(E(qMax(0, erste)));
        abs.listenFormat = QTextListFormat();
        abs.listenFormat.setStyle(stil);
        abs.listenFormat.setProperty(ListenEbene, a.ilvl);
        abs.listenFormat.setProperty(ListenEinzug, qMax(0, links + qMin(0, erste)));
        // The key is made of list number and level, so each level counts for itself.
        abs.listenSchluessel = QStringLiteral("ls:%1:%2").arg(a.ls).arg(a.ilvl);
    }

    void pnWort(const QByteArray& w, int n)
    {
        AbsatzZustand& a = z().absatz;
        // The words that decide the kind of numbering; the other words of the group, except
        // \pnindent, have no effect.
        static const QHash<QByteArray, QTextListFormat::Style> arten = {
            {"pnlvlblt", QTextListFormat::ListDisc},      {"pndec", QTextListFormat::ListDecimal},
            {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcltr", QTextListFormat::ListLowerAlpha},
            {"pnucrm", QTextListFormat::ListUpperRoman},  {"pnlcrm", QTextListFormat::ListLowerRoman}};
        if (arten.contains(w))
            a.pnFormat.setStyle(arten.value(w));
        else if (w == "pnindent")
            m_pnEinzug = mass(n);
    }

    void bildWort(const QByteArray& w, int n)
    {
        if (w == "pngblip" || w == "jpegblip")
            m_bild.bekannt = true;
        else if (w == "picwgoal")
            m_bild.breiteZiel = n;
        else if (w == "pichgoal")
            m_bild.hoeheZiel = n;
        else if (w == "picscalex")
            m_bild.skalaX = n;
        else if (w == "picscaley")
            m_bild.skalaY = n;
        else if (w == "picw")
            m_bild.breitePx = n;
        else if (w == "pich")
            m_bild.hoehePx = n;
    }

    // ---- ends of things ----

    void bildEnde()
    {
        // Raw bytes take precedence; the hex digits serve when there are none.
        const QByteArray daten = m_bild.binaer.isEmpty() ? QByteArray::fromHex(m_bild.hex) : m_bild.binaer;
        const QString name = m_dok.bildAufnehmenDaten(daten, nullptr);
        if (name.isEmpty())
            return; // pictures we cannot show (metafiles) stay out
        const QImage& bild = m_dok.bild(name)->bild;
        // Without a goal size a pixel counts 15 twips, that is 96 pixels per inch: 200 pixels make
        // 3000 twips.
        const qint64 breiteZiel = m_bild.breiteZiel > 0 ? m_bild.breiteZiel : qint64(bild.width()) * 15;
        const qint64 hoeheZiel = m_bild.hoeheZiel > 0 ? m_bild.hoeheZiel : qint64(bild.height()) * 15;
        const qint64 grenze = kMassGrenze;
        // Scaled in 64 bits, since a large goal times a scale of up to 1000 would overflow an int,
        // then held between 1 twip and the largest page. 3000 twips at 50 percent give 1500.
        const int breite = int(qBound(qint64(1), breiteZiel * qBound(1, m_bild.skalaX, 1000) / 100, grenze));
        const int hoehe = int(qBound(qint64(1), hoeheZiel * qBound(1, m_bild.skalaY, 1000) / 100, grenze));
        // Size and position of a fixed picture come from the numbers of its own group, so the name
        // is enough here.
        if (m_festAnfang) {
            m_festName = name;
            return;
        }
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(E(breite));
        f.setHeight(E(hoehe));
        // Id, storage kind and format from our own group in front of the picture. The text is
        // cleared at once, or the next picture would get the same id.
        const QStringList zk = m_naechstesBild.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_naechstesBild.clear();
        // Pictures of other programs have no id and receive a new one.
        const int id = zk.value(0).toInt() > 0 ? zk.value(0).toInt() : m_dok.neueId();
        m_dok.idBeachten(id);
        f.setProperty(BildId, id);
        f.setProperty(BildSpeicherart, zk.value(1).toInt());
        f.setProperty(BildFormat, zk.value(2).toInt());
        teil().laeufe.append({Lauf::Bild, QString(), f});
    }

    void eigenesEnde(const QByteArray& wort)
    {
        // Missing numbers read as 0 throughout, because value() gives an empty string beyond the
        // end of the list.
        const QString text = m_eigenerText.take(wort).trimmed();
        const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (wort == "zkfeld" && !m_felder.isEmpty()) {
            m_felder.last().id = teile.value(0).toInt();
            m_felder.last().typ = teile.value(1).toInt();
            // Everything after the second space belongs to the data, spaces included: "7 3 Max
            // Muster" has id 7, type 3 and the data "Max Muster".
            m_felder.last().daten = text.section(QLatin1Char(' '), 2);
        } else if (wort == "zkbild") {
            m_naechstesBild = text;
        } else if (wort == "zktabelle") {
            m_zeilenEigenes = text;
        } else if (wort == "zkliste") {
            AbsatzZustand& a = z().absatz;
            // The prefix keeps these keys apart from the "ls:" and "pn:" keys of other programs'
            // lists.
            a.liste = QStringLiteral("zk:") + teile.value(0);
            a.listenFormat = QTextListFormat();
            // Qt's list styles are the negative numbers from -1 (disc) to -8 (upper Roman); the
            // file holds them without the sign, so 4 becomes -4, decimal. A missing number ends up
            // as the disc.
            a.listenFormat.setStyle(QTextListFormat::Style(
                qBound(int(QTextListFormat::ListUpperRoman), -teile.value(1).toInt(), int(QTextListFormat::ListDisc))));
            a.listenFormat.setProperty(ListenEbene, qBound(0, teile.value(2).toInt(), 8));
            a.listenFormat.setProperty(ListenEinzug, qBound(0, teile.value(3).toInt(), kMassGrenze));
            // The fifth number is optional; INT_MIN leaves the paragraph's first-line indent
            // alone.
            a.zkErste = teile.size() > 4 ? mass(teile.value(4).toInt()) : INT_MIN;
        } else if (wort == "zkrahmen") {
            AbsatzZustand& a = z().absatz;
            // From now until \pard the plain border words are ignored for this paragraph. They are
            // there for other programs and cannot express all values.
            a.zkRahmen = true;
            a.rahmen = teile.value(0).toInt();
            a.rahmenBreite = qBound(-1, teile.value(1).toInt(), kRandGrenze);
            a.rahmenAbstand = qBound(-1, teile.value(2).toInt(), kMassGrenze);
        } else if (wort == "zkfest") {
            // The picture's group lies inside this one and is already closed, so m_festName is
            // filled if the picture could be taken. Without a name the entry is dropped.
            m_festAnfang = false;
            Textdokument::FestesBild b;
            b.id = teile.value(0).toInt();
            b.seite = qBound(1, teile.value(1).toInt(), 1 << 20);
            b.x = mass(teile.value(2).toInt());
            b.y = mass(teile.value(3).toInt());
            b.breite = qBound(0, teile.value(4).toInt(), kMassGrenze);
            b.hoehe = qBound(0, teile.value(5).toInt(), kMassGrenze);
            for (int i = 0; i < 4; ++i)
                b.abstand[i] = qBound(0, teile.value(6 + i).toInt(), kMassGrenze);
            b.speicherart = teile.value(10).toInt();
            b.format = teile.value(11).toInt();
            b.name = m_festName;
            m_festName.clear();
            if (!b.name.isEmpty())
                m_festeBilder.append(b);
        } else if (wort == "zkhtml") {
            m_dok.setzeHtmlStil(teile.value(0).toInt());
            m_dok.setzeStilDatei(text.section(QLatin1Char(' '), 1));
        } else if (wort == "zkids") {
            m_dok.idBeachten(teile.value(0).toInt());
        }
    }

    void feldEnde()
    {
        if (m_felder.isEmpty())
            return;
        // Removed before anything is written, so that textAnhaengen sees only the fields still
        // open around this one.
        const FeldKontext f = m_felder.takeLast();
        const QString anweisung = f.anweisung.trimmed();
        // The first word of the instruction is the kind, the rest its argument, taken from between
        // the quotes if there are any: MERGEFIELD "Name" gives the argument Name.
        const QString art = anweisung.section(QLatin1Char(' '), 0, 0).toUpper();
        QString argument = anweisung.section(QLatin1Char(' '), 1).trimmed();
        if (argument.startsWith(QLatin1Char('"')))
            argument = argument.mid(1).section(QLatin1Char('"'), 0, 0);
        // The type from our own group comes first; the instruction decides for files of other
        // programs.
        int typ = f.typ;
        if (typ < 0)
            typ = art == QLatin1String("PAGE")         ? Textdokument::FeldSeitenzahl
                  : art == QLatin1String("HYPERLINK")  ? Textdokument::FeldHyperlink
                  : art == QLatin1String("MERGEFIELD") ? Textdokument::FeldNormal
                                                       : -1;
        QTextCharFormat format = f.formatGesetzt ? f.format : z().zeichen;
        if (typ < 0) {
            // A field we do not know: its result stays as text.
            const QTextCharFormat alt = z().zeichen;
            // laufText takes its format from the current state, so the field's format is put there
            // for a moment and the old one restored.
            z().zeichen = format;
            textAnhaengen(f.ergebnis);
            z().zeichen = alt;
            return;
        }
        // A known field becomes a single object character, whose properties hold id, type, shown
        // text and data.
        format.setObjectType(FeldObjekt);
        const int id = f.id > 0 ? f.id : m_dok.neueId();
        m_dok.idBeachten(id);
        format.setProperty(FeldId, id);
        format.setProperty(FeldTyp, typ);
        // A page number differs from page to page, so the result in the file is not kept.
        format.setProperty(FeldText, typ == Textdokument::FeldSeitenzahl ? QString() : f.ergebnis);
        format.setProperty(FeldDaten, f.typ >= 0 ? f.daten : typ == Textdokument::FeldNormal ? argument : QString());
        format.setProperty(FeldZiel, typ == Textdokument::FeldHyperlink ? argument : QString());
        teil().laeufe.append({Lauf::Feld, QString(), format});
    }

    // Forms a paragraph from the part's pending runs and the current state, and empties the runs
    // for the next one. It has to run while the state still holds this paragraph's settings.
    Absatz absatzAus(Teil& t)
    {
        const AbsatzZustand& a = z().absatz;
        Absatz abs;
        abs.format = a.format;
        if (t.umbruchVor) {
            // A page break before a table breaks before the table, not inside its first cell.
            if (!a.inTabelle)
                abs.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            else if (!t.tabelleOffen && t.zeile.isEmpty() && t.zelle.absaetze.isEmpty())
                m_tabelleNachUmbruch = true;
            t.umbruchVor = false;
        }
        if (a.rahmen || a.zkRahmen) {
            abs.format.setProperty(Rahmen, a.rahmen);
            if (a.rahmenBreite >= 0)
                abs.format.setProperty(RahmenBreite, a.rahmenBreite);
            if (a.rahmenAbstand >= 0)
                abs.format.setProperty(RahmenAbstand, a.rahmenAbstand);
        }
        // Order of precedence: our own list group, then the list table, then old-style numbering.
        // A file may contain several of them for the same paragraph.
        if (!a.liste.isEmpty()) {
            abs.listenSchluessel = a.liste;
            abs.listenFormat = a.listenFormat;
            if (a.zkErste != INT_MIN)
                abs.format.setTextIndent(E(a.zkErste));
        } else if (a.ls > 0) {
            listeAusTabelle(a, abs);
        } else if (a.pnListe) {
            abs.listenFormat = a.pnFormat;
            // The number stands before the text by the amount of \pnindent: a left margin of 720
            // and an indent of 360 put it at 360.
            const int einzug = T(a.format.leftMargin()) - m_pnEinzug;
            abs.listenFormat.setProperty(ListenEinzug, qMax(0, einzug));
            abs.listenFormat.setProperty(ListenEbene, 0);
            abs.listenSchluessel = QStringLiteral("pn:%1:%2").arg(int(abs.listenFormat.style())).arg(einzug);
        }
        abs.marke = z().zeichen;
        abs.laeufe = t.laeufe;
        t.laeufe.clear();
        return abs;
    }

    // Ends a paragraph. With amEnde set, a part or section of input is over: pending text still
    // becomes a paragraph, but no empty one is added.
    void absatzEnde(Teil& t, bool amEnde)
    {
        if (amEnde && t.laeufe.isEmpty()) {
            tabelleSchliessen(t);
            return;
        }
        // The state describes the current part. When another part is being closed, as at the end
        // of a header, the table flag of the state does not apply to it.
        const bool inTabelle = &t == &teil() && z().absatz.inTabelle;
        const Absatz a = absatzAus(t);
        if (inTabelle) {
            t.zelle.absaetze.append(a);
            return;
        }
        // The first paragraph outside a table ends the open one, which must reach the elements
        // before the paragraph does.
        tabelleSchliessen(t);
        Element e;
        e.absatz = a;
        t.elemente.append(e);
    }

    // \cell passes true and so gives even an empty cell a paragraph; the clean-up at the end of
    // the file passes false when the paragraphs are already in the cell.
    void zellEnde(Teil& t, bool mitAbsatz)
    {
        if (mitAbsatz)
            t.zelle.absaetze.append(absatzAus(t));
        t.zeile.append(t.zelle);
        t.zelle = Zelle();
    }

    void zeilenEnde(Teil& t)
    {
        // The first row opens the table and decides id, padding, spacing and widths. Our own group
        // is preferred; without it the padding and border of the row serve.
        if (!t.tabelleOffen) {
            t.tabelle = Tabelle();
            t.tabelleOffen = true;
            t.tabelle.umbruchVor = m_tabelleNachUmbruch;
            m_tabelleNachUmbruch = false;
            const QStringList zk = m_zeilenEigenes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!zk.isEmpty()) {
                t.tabelle.id = zk.value(0).toInt();
                t.tabelle.rand = qBound(0, zk.value(1).toInt(), kRandGrenze);
                t.tabelle.polster = qBound(0, zk.value(2).toInt(), kMassGrenze);
                t.tabelle.abstand = qBound(0, zk.value(3).toInt(), kMassGrenze);
                t.tabelle.breiten = zk.value(4);
            } else {
                t.tabelle.polster = m_zeilenPolster;
                t.tabelle.trRand = m_zeilenRand;
            }
        }
        // Cell borders are gathered over all rows, so a line that first appears further down still
        // counts.
        for (const ZellDefinition& d : std::as_const(m_zeilenDefinition))
            t.tabelle.zellRand = qMax(t.tabelle.zellRand, d.rand);
        t.tabelle.zeilen.append(t.zeile);
        t.tabelle.definitionen.append(m_zeilenDefinition);
        t.zeile.clear();
    }

    // Moves the open table into the elements. Rows collect until this is called, so it is the one
    // place where a table ends; without an open table nothing happens.
    void tabelleSchliessen(Teil& t)
    {
        if (!t.tabelleOffen)
            return;
        Element e;
        e.istTabelle = true;
        e.tabelle = t.tabelle;
        t.elemente.append(e);
        t.tabelleOffen = false;
        t.tabelle = Tabelle();
    }

    // ---- into the document ----

    void absatzEinfuegen(QTextCursor& c, const Absatz& a, bool erster, QHash<QString, QTextList*>& listen)
    {
        // A fresh document, a new cell and the place behind a table already contain an empty
        // block. The first paragraph takes it over, since inserting another would leave a blank
        // line.
        if (erster) {
            c.setBlockFormat(a.format);
            c.setBlockCharFormat(a.marke);
        } else {
            c.insertBlock(a.format, a.marke);
        }
        if (!a.listenSchluessel.isEmpty()) {
            QTextList* l = listen.value(a.listenSchluessel);
            // Qt touches every item of a list for each one added: a long list of bullets,
            // which shows no numbers, goes into lists of a few dozen items each.
            const QTextListFormat::Style stil = a.listenFormat.style();
            const bool punkte = stil == QTextListFormat::ListDisc || stil == QTextListFormat::ListCircle ||
                                stil == QTextListFormat::ListSquare;
            if (l && punkte && l->count() >= kPunkteJeListe)
                l = nullptr;
            if (l) {
                l->add(c.block());
            } else {
                // The paragraph's left margin places the text; the list adds no indent.
                QTextListFormat f = a.listenFormat;
                f.setIndent(0);
                // Replaces the entry under this key, so further paragraphs join the newest list.
                listen.insert(a.listenSchluessel, c.createList(f));
            }
        }
        for (const Lauf& l : a.laeufe) {
            if (l.art == Lauf::Text)
                c.insertText(l.text, l.format);
            else if (l.art == Lauf::Feld)
                c.insertText(QString(QChar::ObjectReplacementCharacter), l.format);
            else
                c.insertImage(l.format.toImageFormat());
        }
    }

    void tabelleEinfuegen(QTextCursor& c, const Tabelle& t, QHash<QString, QTextList*>& listen, QSet<int>& ids)
    {
        // Short rows do not matter: the widest row sets the number of columns, with at least one
        // and at most kSpaltenGrenze.
        int spalten = 1;
        for (const auto& z : t.zeilen)
            spalten = qMax(spalten, int(z.size()));
        spalten = qMin(spalten, kSpaltenGrenze);
        const int zeilen = qMax(1, int(t.zeilen.size()));
        QTextTableFormat f;
        f.setCellSpacing(E(t.abstand));
        // 57 twips, about a millimetre, where no padding is given.
        f.setCellPadding(E(t.polster >= 0 ? t.polster : 57));
        // Our own tables say their border; another program's draws it around rows or cells,
        // often thinner than a pixel, which a table with collapsed borders does not draw: it
        // gets at least one pixel (15 twips).
        const int fremd = t.trRand > 0 ? t.trRand : t.zellRand;
        // Cell lines of 10 twips become 15; without any line the border is 0 and the frame is
        // drawn without style.
        const int rand = t.rand >= 0 ? t.rand : fremd > 0 ? qMax(fremd, 15) : 0;
        f.setBorder(E(rand));
        f.setBorderStyle(rand > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        if (rand > 0)
            f.setBorderCollapse(true);
        int id = t.id;
        // Ids have to be unique within a part. A missing or repeated one is replaced by the
        // highest so far plus one: with 1 and 4 in use a second 4 becomes 5.
        if (id <= 0 || ids.contains(id)) {
            id = 1;
            for (int vorhanden : std::as_const(ids))
                id = qMax(id, vorhanden + 1);
        }
        ids.insert(id);
        f.setProperty(TabellenId, id);
        if (t.umbruchVor)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        f.setColumnWidthConstraints(spaltenBreiten(t, spalten));
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* tab = c.insertTable(zeilen, spalten, f);
        for (int z = 0; z < t.zeilen.size(); ++z)
            for (int s = 0; s < t.zeilen.at(z).size(); ++s) {
                // Cells past the last column a table can have go into the last one.
                QTextTableCell zelle = tab->cellAt(z, qMin(s, spalten - 1));
                // value() yields an empty definition where the row describes fewer cells than it
                // has.
                const ZellDefinition d = t.definitionen.value(z).value(s);
                if (d.hintergrund.isValid() && s < spalten) {
                    QTextTableCellFormat zf = zelle.format().toTableCellFormat();
                    zf.setBackground(d.hintergrund);
                    zelle.setFormat(zf);
                }
                // Surplus cells are added behind the text already in the last column, in blocks of
                // their own and without their background.
                QTextCursor zc = s < spalten ? zelle.firstCursorPosition() : zelle.lastCursorPosition();
                bool erster = s < spalten;
                for (const Absatz& a : t.zeilen.at(z).at(s).absaetze) {
                    absatzEinfuegen(zc, a, erster, listen);
                    erster = false;
                }
            }
        // Merged cells after the text is in.
        for (int z = 0; z < t.definitionen.size(); ++z)
            for (int s = 0; s < qMin(spalten, int(t.definitionen.at(z).size())); ++s) {
                const ZellDefinition& d = t.definitionen.at(z).at(s);
                int breite = 1, hoehe = 1;
                // Counts the followers to the right: a start and two continuations give a width of
                // 3. The bounds keep the area inside the table.
                if (d.hAnfang)
                    while (s + breite < qMin(spalten, int(t.definitionen.at(z).size())) &&
                           t.definitionen.at(z).at(s + breite).hWeiter)
                        ++breite;
                // The same downwards in the same column; a shorter row ends the area.
                if (d.vAnfang)
                    while (z + hoehe < qMin(zeilen, int(t.definitionen.size())) &&
                           s < t.definitionen.at(z + hoehe).size() && t.definitionen.at(z + hoehe).at(s).vWeiter)
                        ++hoehe;
                // Until here each row and column pair had its own cell, which the filling loop
                // above relied on.
                if (breite > 1 || hoehe > 1)
                    tab->mergeCells(z, s, hoehe, breite);
            }
        // Places the cursor in the block behind the table, where the next element is to begin.
        c.setPosition(tab->lastPosition() + 1);
    }

    // Our own widths when they fit, else the first row's cell edges, else equal columns.
    static QList<QTextLength> spaltenBreiten(const Tabelle& t, int spalten)
    {
        QList<QTextLength> breiten;
        const QStringList eigene = t.breiten.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (eigene.size() == spalten) {
            // "p" marks percent and "f" a fixed width in twips: "p30;p70" suits a table of two
            // columns. Other entries leave the width to the layout.
            for (const QString& b : eigene)
                breiten << (b.startsWith(QLatin1Char('p'))
                                ? QTextLength(QTextLength::PercentageLength, qBound(0.0, b.mid(1).toDouble(), 100.0))
                            : b.startsWith(QLatin1Char('f'))
                                ? QTextLength(QTextLength::FixedLength,
                                              E(qBound(0.0, b.mid(1).toDouble(), double(kMassGrenze))))
                                : QTextLength());
            return breiten;
        }
        if (!t.definitionen.isEmpty() && t.definitionen.first().size() == spalten) {
            int links = 0;
            QList<int> teile;
            // Right edges turn into widths: edges at 3000 and 9000 give 3000 and 6000, a third and
            // two thirds. An edge that lies left of its predecessor yields a width of 0.
            for (const ZellDefinition& d : t.definitionen.first()) {
                teile << qMax(0, d.rechts - links);
                links = qMax(links, d.rechts);
            }
            const double gesamt = std::accumulate(teile.cbegin(), teile.cend(), 0.0);
            // Without usable edges the sum would be a division by zero; equal columns follow
            // instead.
            if (gesamt > 0) {
                for (int teil : teile)
                    breiten << QTextLength(QTextLength::PercentageLength, teil * 100.0 / gesamt);
                return breiten;
            }
        }
        for (int i = 0; i < spalten; ++i)
            breiten << QTextLength(QTextLength::PercentageLength, 100.0 / spalten);
        return breiten;
    }

    bool aufbauen(QString* meldung, const Rtf::Fortschritt& fortschritt, qint64 schon, qint64 gesamt)
    {
        Textdokument::Seite seite = m_seite;
        m_dok.setzeSeite(seite);
        int menge = m_kopfFussMenge;
        // Headers and footers for the first page apply only with \titlepg; without it their bits
        // go and the loop below skips those parts.
        if (!m_titelSeite)
            menge &= ~(Textdokument::KopfErsteSeite | Textdokument::FussErsteSeite);
        m_dok.setzeKopfFussMenge(menge);
        // A negative value means that the file says nothing, and the document keeps its own
        // distance.
        if (m_kopfAbstand >= 0)
            m_dok.setzeKopfFussAbstand(Textdokument::Kopf, m_kopfAbstand);
        if (m_fussAbstand >= 0)
            m_dok.setzeKopfFussAbstand(Textdokument::Fuss, m_fussAbstand);
        qint64 elemente = 0;
        for (const Teil& t : std::as_const(m_teile))
            elemente += t.elemente.size();
        qint64 getan = 0;
        for (auto it = m_teile.cbegin(); it != m_teile.cend(); ++it) {
            // The body, key 16, is built in any case, headers and footers when their bit is set.
            if (it.key() != 16 && !(menge & it.key()))
                continue;
            // Held by the pointer until the part is complete, so that a stop in the middle frees
            // it.
            std::unique_ptr<QTextDocument> doc(Textdokument::rohesTeil());
            QTextCursor c(doc.get());
            // One edit for the whole part: the document tells its layout once, not per piece.
            c.beginEditBlock();
            QHash<QString, QTextList*> listen;
            QSet<int> tabellenIds;
            bool erster = true;
            for (const Element& e : it.value().elemente) {
                // Asked after every 512 elements. In a file of 1000 bytes half the elements stand
                // at 1000 + 1001 / 2 = 1500 of 2001.
                if (fortschritt && ++getan % 512 == 0 &&
                    !fortschritt(schon + (gesamt - schon) * getan / qMax<qint64>(1, elemente), gesamt))
                    return abgebrochen(meldung);
                if (e.istTabelle) {
                    tabelleEinfuegen(c, e.tabelle, listen, tabellenIds);
                    // The block behind the table is still empty and is to be used by the following
                    // paragraph.
                    erster = true;
                } else {
                    absatzEinfuegen(c, e.absatz, erster, listen);
                    erster = false;
                }
            }
            c.endEditBlock();
            // The finished part changes hands; the reader no longer deletes it.
            m_dok.teilErsetzen(it.key(), doc.release());
        }
        for (const Textdokument::FestesBild& b : m_festeBilder)
            m_dok.festesBildHinzufuegen(b);
        return true;
    }

    // Not a copy: the bytes must stay unchanged until reading is over, because control words point
    // into them.
    const QByteArray& m_d;
    Textdokument& m_dok;
    int m_p = 0;
    QList<Zustand> m_stapel;
    bool m_gruppeNeu = false;
    bool m_sternchen = false;
    int m_ueberspringen = 0;
    QTextCharFormat m_grundZeichen;
    // The body exists from the start, so a file without any text still replaces it with an empty
    // one.
    QMap<int, Teil> m_teile{{16, Teil()}};
    QHash<int, QString> m_schriften;
    int m_schriftNr = 0;
    int m_grundSchrift = 0;
    QList<QColor> m_farben;
    QColor m_farbe{0, 0, 0};
    bool m_farbeGesetzt = false;
    QString m_tabellenText;
    QHash<int, QString> m_stilNamen;
    QList<ListenDefinition> m_listenDefinitionen;
    QHash<int, int> m_lsListen;  // \ls number -> list id
    QPair<int, int> m_ersetzung; // \ls and list id of the override being read
    QList<FeldKontext> m_felder;
    // Stack sizes at which the open fields end, see gruppeEnde.
    QList<int> m_feldGruppen;
    BildKontext m_bild;
    QString m_naechstesBild;
    QHash<QByteArray, QString> m_eigenerText;
    bool m_festAnfang = false;
    QString m_festName;
    QList<Textdokument::FestesBild> m_festeBilder;
    // Cells described since the last \trowd; kept after \row for rows that do not describe
    // themselves.
    QList<ZellDefinition> m_zeilenDefinition;
    ZellDefinition m_zellDefinition;
    ZellSeite m_zellSeite;
    QString m_zeilenEigenes;
    int m_zeilenRand = 0;
    int m_zeilenPolster = -1;
    RandZiel m_randZiel = RandZiel::Absatz;
    // The last \sl value, needed by \slmult.
    int m_zeilenAbstand = 0;
    int m_pnEinzug = 0;
    // Set by a page break before a table and handed to the table by its first finished row.
    bool m_tabelleNachUmbruch = false;
    Textdokument::Seite m_seite;
    int m_kopfAbstand = -1;
    int m_fussAbstand = -1;
    int m_kopfFussMenge = 0;
    bool m_titelSeite = false;
};

} // namespace

namespace Rtf {

bool lesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const Fortschritt& fortschritt)
{
    // A new reader for each call, so nothing remains from an earlier file. An empty callback is
    // allowed; reading then runs through without asking.
    return RtfLeser(daten, ziel).lesen(meldung, fortschritt);
}

} // namespace Rtf
