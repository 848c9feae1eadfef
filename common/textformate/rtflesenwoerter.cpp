/*
 * Turns RTF control words into reader state and document content. wortAus() takes a word with its
 * number and hands it down a fixed sequence: raw binary data, ignored and list groups, a new
 * destination, destinations with a word set of their own, then formatting, table and document
 * words, and last the words that stand for characters or end paragraphs, cells and rows.
 * Formatting words change the state z() returns, while borders, row definitions and line spacing
 * are built up in members over several words, so the order of words matters. List tables are
 * collected first and looked up later by listeAusTabelle().
 */
#include "textformate/rtfleser.h"

#include <QTextBlock>
#include <QTextList>

#include <cstring>

// The reader's control words: characters, paragraphs, tables, the document, the list
// table, old-style numbering and pictures.

using namespace TextEigenschaft;

namespace RtfLesen {

// The order of the tests is the logic here: an early return keeps a word from the handlers below
// it. A word that none of them knows is dropped without effect.
void RtfLeser::wortAus(const QByteArray& w, bool hatZahl, int n)
{
    // A half of a pair ends at any word but those that spell characters (some writers
    // switch the fallback's count between the two halves).
    if (m_hochSurrogat && w != "u" && w != "uc")
        surrogatAbschliessen();
    // The star belongs to the one word after it, so it is taken over and cleared before the first
    // return.
    const bool stern = m_sternchen;
    m_sternchen = false;
    Zustand& s = z();
    // Handled before the test for ignored groups, because the raw bytes must be stepped over there
    // too. Otherwise braces and backslashes among them would be read as RTF.
    if (w == "bin") {
        // The count can claim more than the file holds: only what is there is taken.
        const int anzahl = int(qBound(qint64(0), qint64(n), qint64(m_d.size()) - m_p));
        // With 120 bytes left, a count of 500 gives 120 and a negative one gives 0. The bytes are
        // kept for a picture and dropped elsewhere.
        if (s.ziel == Ziel::Bild)
            m_bild.binaer.append(m_d.constData() + m_p, anzahl);
        m_p += anzahl;
        return;
    }
    if (s.ziel == Ziel::Ignorieren)
        return;
    // Comes before ziel(), so words inside the list tables cannot open a destination of the
    // document. A starred group in there is skipped as a whole.
    if (s.ziel == Ziel::Listen) {
        if (stern && m_gruppeNeu)
            s.ziel = Ziel::Ignorieren;
        else
            listenWort(w, n);
        return;
    }
    // A destination word counts as one while m_gruppeNeu is set; later in a group the same word
    // falls through to the tests below.
    if (m_gruppeNeu && ziel(w, stern, n))
        return;
    if (stern && m_gruppeNeu) {
        s.ziel = Ziel::Ignorieren;
        return;
    }
    if (s.ziel == Ziel::Form)
        return; // a shape's words place and draw it
    // bildWort() and pnWort() pass over words they do not know, and the return keeps those from
    // changing the paragraph or the document.
    if (s.ziel == Ziel::Bild) {
        bildWort(w, n);
        return;
    }
    if (s.ziel == Ziel::Pn) {
        pnWort(w, n);
        return;
    }
    // Characters by number, in the font and style tables too (our writer spells a font's
    // name so when it is not Latin).
    if (w == "u") {
        // RTF writes UTF-16 units as signed 16-bit numbers: 8364 stays as it is, -10179 becomes
        // 55357 (0xD83D), the first half of a surrogate pair.
        if (n >= -32768 && n <= 65535)
            unicodeZeichen(char16_t(n < 0 ? n + 65536 : n));
        // Set for a number out of range too, since its fallback characters follow in the text all
        // the same.
        m_ueberspringen = s.uc;
        return;
    }
    if (w == "uc") {
        // Held to 0 to 16, so a broken count cannot swallow a long stretch of text as fallback.
        s.uc = qBound(0, n, 16);
        return;
    }
    if (s.ziel == Ziel::Farben) {
        if (w == "red" || w == "green" || w == "blue") {
            n = qBound(0, n, 255);
            if (w == "red")
                m_farbe.setRed(n);
            else if (w == "green")
                m_farbe.setGreen(n);
            else
                m_farbe.setBlue(n);
            // Set for a component of 0 as well, so black written as 0, 0, 0 counts as a given
            // colour.
            m_farbeGesetzt = true;
        }
        return;
    }
    if (s.ziel == Ziel::Schriften) {
        // Remembers which entry the following name belongs to; schriftTabellenWort() still gets
        // the word afterwards.
        if (w == "f")
            m_schriftNr = n;
        // A tab in a font's name, as the writers write it: the name keeps it, as it keeps
        // a tab written as it is.
        if (w == "tab")
            zeichenRoh(QLatin1Char('\t'));
        schriftTabellenWort(w, n);
        return;
    }
    if (s.innereZeile && (w.startsWith("tr") || w.startsWith("cl") || w == "cellx" || w.startsWith("brdr")))
        return; // a nested row's cells and borders are not the outer row's
    // The first handler that returns true ends the search. absatzWort() has to come before
    // tabellenWort(): it takes brdrw, brdrdb and the four side words, which the general "brdr"
    // prefix test there would otherwise catch.
    if (zeichenWort(w, hatZahl, n) || absatzWort(w, hatZahl, n) || tabellenWort(w, n) || dokumentWort(w, n))
        return;
    if (w == "par")
        absatzMarke();
    else if (w == "sect") {
        absatzMarke();
        // Cleared after the first section's last paragraph is closed. From here on dokumentWort()
        // passes over section margins and the distances of header and footer.
        m_ersterAbschnitt = false;
    } else if (w == "page") {
        // Text already collected becomes a paragraph of its own before the break is noted, so the
        // break applies to what follows. Without collected text there is nothing to close, and no
        // empty paragraph arises.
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
    else if (w == "nestcell") // a nested table's cells become paragraphs of their cell
        absatzMarke();
    else if (w == "chftn")
        fussnotenZeichen();
    else if (w == "chpgn" && s.ziel == Ziel::Text && m_felder.isEmpty())
        feldLauf(FeldKontext(), Textdokument::FeldSeitenzahl, QString(), s.zeichen, 0);
}

// A control word that opens a destination; true when it was one.
bool RtfLeser::ziel(const QByteArray& w, bool stern, int n)
{
    Zustand& s = z();
    if (fremdesZiel(s, w))
        return true;
    static const QHash<QByteArray, int> kopfFuss = {{"header", 1}, {"headerl", 1}, {"headerr", 1}, {"headerf", 2},
                                                    {"footer", 4}, {"footerl", 4}, {"footerr", 4}, {"footerf", 8}};
    // The values are bits: 1 header, 2 first-page header, 4 footer, 8 first-page footer. Left and
    // right variants share the bit of the plain one. A document with \header and \footerf ends up
    // with 1 | 8 = 9 in m_kopfFussMenge.
    if (kopfFuss.contains(w)) {
        // Must run before s.teil changes, while teil() still means the part being left.
        absatzEnde(teil(), true);
        s.teil = kopfFuss.value(w);
        s.ziel = Ziel::Text;
        // A header or footer starts from the basic formats and does not inherit those of the body
        // text around its group.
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
        if (m_felder.size() >= kFeldTiefe) {
            // A field inside that many others is its result's text where it stands: its
            // text goes into the field around it once, not once per field.
            s.feldZuTief = true;
            return true;
        }
        // m_felder and m_feldGruppen grow together: one holds the field, the other the stack index
        // of the group that opened it. The destination outside is kept along with the field.
        m_felder.append(FeldKontext());
        m_felder.last().aussen = s.ziel;
        m_feldGruppen.append(m_stapel.size() - 1);
        return true;
    }
    if (w == "fldinst") {
        // The instruction of a field nested too deep is dropped, while its result below keeps the
        // current destination and so runs on as ordinary text.
        s.ziel = s.feldZuTief ? Ziel::Ignorieren : Ziel::FeldInst;
        return true;
    }
    if (w == "fldrslt") {
        if (!s.feldZuTief)
            feldErgebnisBeginn();
        return true;
    }
    if (w == "pict") {
        // A fresh context, so that size, scale and data of an earlier picture do not carry over.
        s.ziel = Ziel::Bild;
        m_bild = BildKontext();
        return true;
    }
    // Claimed without a change of destination, so the \pict inside is read. It has to return
    // before the test for starred words at the end, which would skip the group.
    if (w == "shppict")
        return true;
    if (w == "nesttableprops") {
        // A nested row's definition; text some writers put into it belongs to the cell.
        s.innereZeile = true;
        return true;
    }
    if (w == "listtable" || w == "listoverridetable") {
        s.ziel = Ziel::Listen;
        return true;
    }
    if (w == "pn") {
        s.ziel = Ziel::Pn;
        s.absatz.pnFormat = QTextListFormat();
        s.absatz.pnFormat.setStyle(QTextListFormat::ListDecimal);
        return true;
    }
    // Groups with a word of this prefix collect text under that word. Clearing it first means a
    // later group with the same word replaces the earlier one's text.
    if (w.startsWith("zk")) {
        s.ziel = Ziel::Eigenes;
        s.eigenesWort = w;
        m_eigenerText[w].clear();
        if (w == "zkfest")
            m_festAnfang = true;
        return true;
    }
    static const QList<QByteArray> ignoriert = {"info",    "pntext",   "listtext",  "nonshppict",
                                                "fonttbl", "xmlnstbl", "themedata", "nonesttables"};
    // Has to stay last: the starred destinations known above have returned by now, so a star here
    // marks one this reader does not handle. \pntext, \listtext and \nonshppict repeat in plain
    // form what is read from the list words and \shppict, and would double it.
    if (ignoriert.contains(w) || (stern && w != "pn")) {
        s.ziel = Ziel::Ignorieren;
        return true;
    }
    Q_UNUSED(n);
    return false;
}

// Returns true when the word was used up; words it does not know go on to codeseitenWort(), whose
// answer is passed back.
bool RtfLeser::zeichenWort(const QByteArray& w, bool hatZahl, int n)
{
    QTextCharFormat& f = z().zeichen;
    // Toggles are on without a number: \b and \b1 switch bold on, \b0 switches it off.
    const bool an = !hatZahl || n != 0;
    // Back to the basic format, with family and code page of the default font set by \deff.
    if (w == "plain") {
        f = m_grundZeichen;
        if (m_schriften.contains(m_grundSchrift))
            f.setFontFamilies({m_schriften.value(m_grundSchrift)});
        z().codeseite = schriftCodeseite(m_grundSchrift);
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
        // The number counts half points: 24 gives 12 pt. The cap of 3276 allows at most 1638 pt,
        // and zero or less leaves the size as it was.
        if (n > 0)
            f.setFontPointSize(qMin(n, 3276) / 2.0);
    } else if (w == "f") {
        // A number missing from the font table keeps the family in force, but the code page is
        // looked up in either case.
        if (m_schriften.contains(n))
            f.setFontFamilies({m_schriften.value(n)});
        z().codeseite = schriftCodeseite(n);
    } else if (w == "cf") {
        // Number 0, a number past the table and an entry without a valid colour remove the colour
        // instead of setting one, so the text falls back to the default.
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
        return codeseitenWort(w, n);
    return true;
}

// Directs the border words that follow at the paragraph. The sides gather as bits, except where
// zkRahmen is set: then the frame already held is left alone.
void RtfLeser::randSetzen(int bit)
{
    AbsatzZustand& a = z().absatz;
    m_randZiel = RandZiel::Absatz;
    if (!a.zkRahmen)
        a.rahmen |= bit;
}

// Also serves table borders in part: brdrw and brdrdb are shared words, and m_randZiel, set by the
// last word that opened a border, decides where they go.
bool RtfLeser::absatzWort(const QByteArray& w, bool hatZahl, int n)
{
    AbsatzZustand& a = z().absatz;
    QTextBlockFormat& f = a.format;
    if (w == "pard") {
        // Resets more than the block format: list number and level, table membership, frame and
        // pending tab kind go with it.
        a = AbsatzZustand();
    } else if (w == "ql") {
        // AlignAbsolute keeps left as left; without it Qt swaps the sides in right-to-left
        // paragraphs.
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
        // Spacing above and below cannot be negative, so it is cut at 0; the indents above may be.
        f.setTopMargin(E(qBound(0, n, kMassGrenze)));
    } else if (w == "sa") {
        f.setBottomMargin(E(qBound(0, n, kMassGrenze)));
    } else if (w == "ls") {
        a.ls = n;
    } else if (w == "ilvl") {
        a.ilvl = qBound(0, n, 8);
    } else if (w == "sl") {
        // The sign chooses the meaning: -240 is an exact height of 240, 240 a minimum height, 0
        // plain single spacing. The value is kept for a \slmult that follows.
        n = mass(n);
        m_zeilenAbstand = n;
        if (n < 0)
            f.setLineHeight(E(-n), QTextBlockFormat::FixedHeight);
        else if (n > 0)
            f.setLineHeight(E(n), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    } else if (w == "slmult") {
        // Relies on \sl having come first. A single line is 240, so 360 / 2.4 gives 150 percent.
        // An exact (negative) height stays fixed.
        if (hatZahl && n == 1 && m_zeilenAbstand > 0)
            f.setLineHeight(m_zeilenAbstand / 2.4, QTextBlockFormat::ProportionalHeight);
    } else if (w == "pagebb") {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    } else if (w == "intbl") {
        a.inTabelle = true;
    } else if (w == "s") {
        a.stil = n;
        // The number is recorded in the style sheet as well, but the name is attached in running
        // text alone, and not for style 0.
        if (z().ziel == Ziel::Text && m_stilNamen.contains(n) && n > 0)
            f.setProperty(StilName, m_stilNamen.value(n));
    } else if (w == "tqr") {
        a.tabArt = QTextOption::RightTab;
    } else if (w == "tqc") {
        a.tabArt = QTextOption::CenterTab;
    } else if (w == "tqdec") {
        a.tabArt = QTextOption::DelimiterTab;
    } else if (w == "tx") {
        QList<QTextOption::Tab> tabs = f.tabPositions();
        // The kind of a tab comes before its position, so it waits in a.tabArt until \tx and then
        // returns to left. Decimal tabs align on a comma.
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
        // For a cell, a double line has to be marked visible here, since the word does not get as
        // far as the style test in tabellenWort().
        if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
            a.rahmen |= Textdokument::RahmenDoppelt;
        else if (m_randZiel == RandZiel::Zelle)
            m_zellSeite.sichtbar = true;
    } else if (w == "brdrw") {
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

// Cell words describe the cell whose \cellx is still to come; \cellx completes it and adds it to
// the row definition.
bool RtfLeser::tabellenWort(const QByteArray& w, int n)
{
    // A row definition starts empty and takes nothing from the row before. The padding of -1 means
    // none was given, as \trgaph stores 0 or more.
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
        // The next side begins, so the one read so far must be counted first or its width would be
        // lost.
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
        // The last side has no following \clbrdr to close it, so that happens here. The definition
        // is then renewed, which keeps merging, shading and border from spilling into the next
        // cell.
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

void RtfLeser::zellSeiteSchliessen()
{
    // A cell has one border width, that of its widest visible side: sides of 10 and 30 give 30. A
    // visible side without a width counts as 10, an invisible one not at all.
    if (m_zellSeite.offen && m_zellSeite.sichtbar)
        m_zellDefinition.rand = qMax(m_zellDefinition.rand, m_zellSeite.breite >= 0 ? m_zellSeite.breite : 10);
    m_zellSeite = ZellSeite();
}

bool RtfLeser::dokumentWort(const QByteArray& w, int n)
{
    static const QHash<QByteArray, int Textdokument::Seite::*> seite = {
        {"paperw", &Textdokument::Seite::breite}, {"paperh", &Textdokument::Seite::hoehe},
        {"margl", &Textdokument::Seite::links},   {"margr", &Textdokument::Seite::rechts},
        {"margt", &Textdokument::Seite::oben},    {"margb", &Textdokument::Seite::unten}};
    // A paper size of 0 or less is passed over and the earlier value stays, whereas a margin of 0
    // is valid and a negative one becomes 0.
    if (seite.contains(w)) {
        if (n > 0 || w.startsWith("marg"))
            m_seite.*seite.value(w) = qBound(0, n, kMassGrenze);
    } else if (w.size() == 8 && w.startsWith("marg") && w.endsWith("sxn")) {
        // A section's margins (\marglsxn, t, r, b) stand for the document's; the first
        // section's page is taken.
        static const char seiten[] = "ltrb";
        // The fifth letter names the side: \margtsxn has 't', the second in "ltrb", so index 1.
        // strchr() also finds the closing null character, hence the test of *seite.
        const char* seite = std::strchr(seiten, w.at(4));
        if (seite && *seite && m_ersterAbschnitt)
            m_abschnittRaender[seite - seiten] = qBound(0, n, kMassGrenze);
    } else if (w == "headery") {
        if (m_ersterAbschnitt)
            m_kopfAbstand = qBound(0, n, kMassGrenze);
    } else if (w == "footery") {
        if (m_ersterAbschnitt)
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
void RtfLeser::listenWort(const QByteArray& w, int n)
{
    // listenTeil tells which kind of entry is being read, because the same words mean different
    // things in them: \listid names a list in one and refers to it in an override.
    Zustand& s = z();
    if (m_gruppeNeu && w == "list") {
        s.listenTeil = Zustand::Liste;
        m_listenDefinitionen.append(ListenDefinition());
    } else if (m_gruppeNeu && w == "listlevel") {
        s.listenTeil = Zustand::Stufe;
        // Levels are appended in file order, so their index is the \ilvl that listeAusTabelle()
        // looks up.
        if (!m_listenDefinitionen.isEmpty())
            m_listenDefinitionen.last().stufen.append(ListenStufe());
    } else if (m_gruppeNeu && w == "listoverride") {
        s.listenTeil = Zustand::Ersetzung;
        // Cleared so that a number from the previous override cannot pair up with one from this
        // entry.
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
        // The two numbers may come in either order. \listid77 gives {0, 77} and stores nothing
        // yet; \ls3 completes {3, 77} and maps 3 to list 77.
        if (m_ersetzung.first && m_ersetzung.second)
            m_lsListen.insert(m_ersetzung.first, m_ersetzung.second);
    }
}

// Numbering kinds without a counterpart here are shown as decimal.
QTextListFormat::Style RtfLeser::listenStil(int nummern)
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
void RtfLeser::listeAusTabelle(const AbsatzZustand& a, Absatz& abs) const
{
    // Two steps: \ls gives the list's id, the id gives its definition. Should an id occur twice,
    // the later definition counts. Without a definition or the level asked for, the paragraph
    // stays as it is.
    const int listenId = m_lsListen.value(a.ls, -1);
    const ListenDefinition* d = nullptr;
    for (const ListenDefinition& l : m_listenDefinitionen)
        if (l.id == listenId)
            d = &l;
    if (!d || a.ilvl >= d->stufen.size())
        return;
    const ListenStufe& stufe = d->stufen.at(a.ilvl);
    const QTextListFormat::Style stil = listenStil(stufe.nummern);
    // A level without a number makes no list item, so the paragraph keeps its own format.
    if (stil == QTextListFormat::ListStyleUndefined)
        return;
    // The paragraph's own indents go before those of the level. hasProperty() is asked rather than
    // the value, so that an explicit \li0 counts as given.
    const int links = a.format.hasProperty(QTextFormat::BlockLeftMargin) ? T(a.format.leftMargin()) : stufe.links;
    const int erste = a.format.hasProperty(QTextFormat::TextIndent) ? T(a.format.textIndent()) : stufe.erste;
    abs.format.setLeftMargin(E(links));
    // With a left indent of 720 and a first line of -360, the text stands at 720, the first-line
    // indent becomes 0 and the number goes to 720 - 360 = 360. A positive first line stays an
    // indent and leaves the number at 720.
    abs.format.setTextIndent(E(qMax(0, erste)));
    abs.listenFormat = QTextListFormat();
    abs.listenFormat.setStyle(stil);
    abs.listenFormat.setProperty(ListenEbene, a.ilvl);
    abs.listenFormat.setProperty(ListenEinzug, qMax(0, links + qMin(0, erste)));
    // Paragraphs with the same \ls and level get the same key, for example "ls:3:0", by which they
    // can be recognised as one list.
    abs.listenSchluessel = QStringLiteral("ls:%1:%2").arg(a.ls).arg(a.ilvl);
}

// Refines the decimal list format that ziel() put into the paragraph when the \pn group opened; a
// numbering word not in the table leaves that in place.
void RtfLeser::pnWort(const QByteArray& w, int n)
{
    AbsatzZustand& a = z().absatz;
    static const QHash<QByteArray, QTextListFormat::Style> arten = {
        {"pnlvlblt", QTextListFormat::ListDisc},      {"pndec", QTextListFormat::ListDecimal},
        {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcltr", QTextListFormat::ListLowerAlpha},
        {"pnucrm", QTextListFormat::ListUpperRoman},  {"pnlcrm", QTextListFormat::ListLowerRoman}};
    if (arten.contains(w))
        a.pnFormat.setStyle(arten.value(w));
    else if (w == "pnindent")
        m_pnEinzug = mass(n);
}

void RtfLeser::bildWort(const QByteArray& w, int n)
{
    if (w == "pngblip" || w == "jpegblip") {
        // A PNG or JPEG gets a format name beside its reason for omission; the two metafile kinds
        // get the reason alone.
        m_bild.auslassung = BildBeschaedigt;
        m_bild.format = w == "pngblip" ? "PNG" : "JPEG";
    } else if (w == "wmetafile")
        m_bild.auslassung = BildWmf;
    else if (w == "emfblip")
        m_bild.auslassung = BildEmf;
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

} // namespace RtfLesen
