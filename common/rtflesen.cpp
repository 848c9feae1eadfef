#include "rtf.h"

#include "satzdatei.h"
#include "textdokument.h"
#include "textinhalt.h"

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
qreal E(double twips) { return Textdokument::einheiten(twips); }

struct Lauf {
    enum Art { Text, Feld, Bild } art = Text;
    QString text;
    QTextCharFormat format;
};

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

struct ZellDefinition {
    int rechts = 0;
    bool hAnfang = false, hWeiter = false, vAnfang = false, vWeiter = false;
    QColor hintergrund;
};

struct Tabelle {
    QList<QList<Zelle>> zeilen;
    QList<QList<ZellDefinition>> definitionen;
    int id = 0;
    int rand = -1;
    int polster = -1;
    int abstand = 0;
    QString breiten;
    int trRand = 0;
    bool umbruchVor = false;
};

struct Element {
    bool istTabelle = false;
    Absatz absatz;
    Tabelle tabelle;
};

struct Teil {
    QList<Element> elemente;
    bool tabelleOffen = false;
    Tabelle tabelle;
    QList<Zelle> zeile;
    Zelle zelle;
    QList<Lauf> laeufe;
    bool umbruchVor = false;
};

enum class Ziel { Text, Ignorieren, Schriften, Farben, Stile, FeldInst, FeldErgebnis, Bild, Eigenes, Pn };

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
    int stil = -1;
};

struct Zustand {
    Ziel ziel = Ziel::Text;
    int teil = 16;
    QTextCharFormat zeichen;
    AbsatzZustand absatz;
    int uc = 1;
    QByteArray eigenesWort; // which own group collects its text
};

struct FeldKontext {
    QString anweisung;
    QString ergebnis;
    QTextCharFormat format;
    bool formatGesetzt = false;
    int id = 0;
    int typ = -1;
    QString daten;
};

struct BildKontext {
    QByteArray hex;
    QByteArray binaer;
    int breiteZiel = 0, hoeheZiel = 0, skalaX = 100, skalaY = 100, breitePx = 0, hoehePx = 0;
    bool bekannt = false;
};

enum class RandZiel { Absatz, Zeile, Zelle };

class RtfLeser
{
public:
    RtfLeser(const QByteArray& daten, Textdokument& dok) : m_d(daten), m_dok(dok) {}

    bool lesen(QString* meldung)
    {
        if (!m_d.trimmed().startsWith("{\\rtf")) {
            if (meldung)
                *meldung = QObject::tr("Die Datei ist keine RTF-Datei.");
            return false;
        }
        m_stapel.append(Zustand());
        m_grundZeichen = grundFormat();
        m_stapel.last().zeichen = m_grundZeichen;
        while (m_p < m_d.size()) {
            const char c = m_d.at(m_p);
            if (c == '{') {
                ++m_p;
                m_stapel.append(m_stapel.last());
                m_stapel.last().eigenesWort.clear();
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
            ++m_p;
            m_gruppeNeu = false;
            if (c == '\r' || c == '\n')
                continue;
            zeichenAus(QChar(uchar(c) < 0x80 ? QChar(uchar(c)) : SatzDatei::ausCp1252(uchar(c))));
        }
        while (m_stapel.size() > 1)
            gruppeEnde();
        for (auto it = m_teile.begin(); it != m_teile.end(); ++it)
            absatzEnde(it.value(), true);
        aufbauen();
        return true;
    }

private:
    QTextCharFormat grundFormat() const
    {
        QTextCharFormat f;
        f.setFontPointSize(12);
        return f;
    }

    Zustand& z() { return m_stapel.last(); }
    Teil& teil() { return m_teile[z().teil]; }

    // ---- tokens ----

    bool steuerung()
    {
        ++m_p; // the backslash
        if (m_p >= m_d.size())
            return false;
        const char c = m_d.at(m_p);
        if (!std::isalpha(uchar(c))) {
            ++m_p;
            symbol(c);
            return c == '*';
        }
        const int start = m_p;
        while (m_p < m_d.size() && std::isalpha(uchar(m_d.at(m_p))))
            ++m_p;
        const QByteArray wort = m_d.mid(start, m_p - start);
        bool hatZahl = false;
        int wert = 0;
        const int zahlStart = m_p;
        if (m_p < m_d.size() && (m_d.at(m_p) == '-' || std::isdigit(uchar(m_d.at(m_p))))) {
            ++m_p;
            while (m_p < m_d.size() && std::isdigit(uchar(m_d.at(m_p))))
                ++m_p;
            wert = m_d.mid(zahlStart, m_p - zahlStart).toInt(&hatZahl);
            hatZahl = true;
        }
        if (m_p < m_d.size() && m_d.at(m_p) == ' ')
            ++m_p;
        wortAus(wort, hatZahl, wert);
        return false;
    }

    void symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': zeichenAus(QChar(c)); break;
        case '~': zeichenAus(QChar(0xA0)); break;
        case '_': zeichenAus(QChar(0x2011)); break;
        case '-': break; // optional hyphen
        case '*': m_sternchen = true; break;
        case '\'': {
            const QByteArray hex = m_d.mid(m_p, 2);
            m_p += 2;
            if (m_ueberspringen > 0) {
                --m_ueberspringen;
                return;
            }
            bool ok = false;
            const uchar b = uchar(hex.toInt(&ok, 16));
            if (ok)
                zeichenRoh(SatzDatei::ausCp1252(b));
            break;
        }
        case '\n':
        case '\r': absatzEnde(teil(), false); break;
        default: break;
        }
    }

    void zeichenAus(QChar c)
    {
        if (m_ueberspringen > 0) {
            --m_ueberspringen;
            return;
        }
        zeichenRoh(c);
    }

    void zeichenRoh(QChar c)
    {
        switch (z().ziel) {
        case Ziel::Text: textAnhaengen(QString(c)); break;
        case Ziel::Schriften:
        case Ziel::Stile:
        case Ziel::Farben:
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
        case Ziel::Eigenes: m_eigenerText[z().eigenesWort] += c; break;
        default: break;
        }
    }

    void textAnhaengen(const QString& t)
    {
        if (!m_felder.isEmpty())
            return; // text of a field outside its result does not belong to the text
        QList<Lauf>& laeufe = teil().laeufe;
        if (!laeufe.isEmpty() && laeufe.last().art == Lauf::Text && laeufe.last().format == z().zeichen)
            laeufe.last().text += t;
        else
            laeufe.append({Lauf::Text, t, z().zeichen});
    }

    // The font, colour and style tables end each entry with ";".
    void tabellenEintrag()
    {
        if (!m_tabellenText.endsWith(QLatin1Char(';')))
            return;
        const QString eintrag = m_tabellenText.chopped(1).trimmed();
        m_tabellenText.clear();
        if (z().ziel == Ziel::Schriften) {
            m_schriften.insert(m_schriftNr, eintrag);
        } else if (z().ziel == Ziel::Farben) {
            m_farben.append(m_farbeGesetzt ? m_farbe : QColor());
            m_farbe = QColor(0, 0, 0);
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

    void gruppeEnde()
    {
        if (m_stapel.size() <= 1) {
            m_stapel.clear();
            m_stapel.append(Zustand());
            return;
        }
        const Zustand alt = m_stapel.takeLast();
        if (alt.ziel == Ziel::Bild && z().ziel != Ziel::Bild)
            bildEnde();
        if (alt.ziel == Ziel::Pn && z().ziel != Ziel::Pn) {
            // The list of an old-style numbered paragraph belongs to the paragraph.
            z().absatz.pnListe = true;
            z().absatz.pnFormat = alt.absatz.pnFormat;
        }
        if (!alt.eigenesWort.isEmpty() && z().eigenesWort != alt.eigenesWort)
            eigenesEnde(alt.eigenesWort);
        if (m_feldGruppen.contains(m_stapel.size())) {
            m_feldGruppen.removeAll(m_stapel.size());
            feldEnde();
        }
        if (alt.teil != z().teil)
            absatzEnde(m_teile[alt.teil], true);
    }

    // ---- control words ----

    void wortAus(const QByteArray& w, bool hatZahl, int n)
    {
        const bool stern = m_sternchen;
        m_sternchen = false;
        Zustand& s = z();
        if (w == "bin") {
            const int anzahl = qMax(0, n);
            if (s.ziel == Ziel::Bild)
                m_bild.binaer += m_d.mid(m_p, anzahl);
            m_p += anzahl;
            return;
        }
        if (s.ziel == Ziel::Ignorieren)
            return;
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
        if (s.ziel == Ziel::Schriften) {
            if (w == "f")
                m_schriftNr = n;
            return;
        }
        if (w == "u") {
            zeichenAus(QChar(char16_t(n < 0 ? n + 65536 : n)));
            m_ueberspringen = s.uc;
            return;
        }
        if (w == "uc") {
            s.uc = qMax(0, n);
            return;
        }
        if (zeichenWort(w, hatZahl, n) || absatzWort(w, hatZahl, n) || tabellenWort(w, n) || dokumentWort(w, n))
            return;
        if (w == "par")
            absatzEnde(teil(), false);
        else if (w == "sect")
            absatzEnde(teil(), false);
        else if (w == "page") {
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
            zellEnde();
        else if (w == "row")
            zeilenEnde();
    }

    // A control word that opens a destination; true when it was one.
    bool ziel(const QByteArray& w, bool stern, int n)
    {
        Zustand& s = z();
        static const QHash<QByteArray, int> kopfFuss = {{"header", 1}, {"headerl", 1}, {"headerr", 1}, {"headerf", 2},
                                                        {"footer", 4}, {"footerl", 4}, {"footerr", 4}, {"footerf", 8}};
        if (kopfFuss.contains(w)) {
            absatzEnde(teil(), true);
            s.teil = kopfFuss.value(w);
            s.ziel = Ziel::Text;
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
            m_feldGruppen.append(m_stapel.size() - 1);
            return true;
        }
        if (w == "fldinst") {
            s.ziel = Ziel::FeldInst;
            return true;
        }
        if (w == "fldrslt") {
            s.ziel = m_felder.isEmpty() ? Ziel::Text : Ziel::FeldErgebnis;
            return true;
        }
        if (w == "pict") {
            s.ziel = Ziel::Bild;
            m_bild = BildKontext();
            return true;
        }
        if (w == "shppict")
            return true;
        if (w == "pn") {
            s.ziel = Ziel::Pn;
            s.absatz.pnFormat = QTextListFormat();
            s.absatz.pnFormat.setStyle(QTextListFormat::ListDecimal);
            return true;
        }
        if (w.startsWith("zk")) {
            s.ziel = Ziel::Eigenes;
            s.eigenesWort = w;
            m_eigenerText[w].clear();
            if (w == "zkfest")
                m_festAnfang = true;
            return true;
        }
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
        const bool an = !hatZahl || n != 0;
        if (w == "plain") {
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
        else if (w == "fs")
            f.setFontPointSize(n / 2.0);
        else if (w == "f") {
            if (m_schriften.contains(n))
                f.setFontFamilies({m_schriften.value(n)});
        } else if (w == "cf") {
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
        if (w == "pard") {
            a = AbsatzZustand();
        } else if (w == "ql") {
            f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        } else if (w == "qr") {
            f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        } else if (w == "qc") {
            f.setAlignment(Qt::AlignHCenter);
        } else if (w == "qj") {
            f.setAlignment(Qt::AlignJustify);
        } else if (w == "li") {
            f.setLeftMargin(E(n));
        } else if (w == "ri") {
            f.setRightMargin(E(n));
        } else if (w == "fi") {
            f.setTextIndent(E(n));
        } else if (w == "sb") {
            f.setTopMargin(E(n));
        } else if (w == "sa") {
            f.setBottomMargin(E(n));
        } else if (w == "sl") {
            m_zeilenAbstand = n;
            if (n < 0)
                f.setLineHeight(E(-n), QTextBlockFormat::FixedHeight);
            else if (n > 0)
                f.setLineHeight(E(n), QTextBlockFormat::MinimumHeight);
            else
                f.setLineHeight(0, QTextBlockFormat::SingleHeight);
        } else if (w == "slmult") {
            if (hatZahl && n == 1 && m_zeilenAbstand > 0)
                f.setLineHeight(m_zeilenAbstand / 2.4, QTextBlockFormat::ProportionalHeight);
        } else if (w == "pagebb") {
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        } else if (w == "intbl") {
            a.inTabelle = true;
        } else if (w == "s") {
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
            QList<QTextOption::Tab> tabs = f.tabPositions();
            QTextOption::Tab t(E(n), a.tabArt, a.tabArt == QTextOption::DelimiterTab ? QChar(',') : QChar());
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
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmen |= Textdokument::RahmenDoppelt;
        } else if (w == "brdrw") {
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmenBreite = n;
            else if (m_randZiel == RandZiel::Zeile)
                m_zeilenRand = n;
        } else if (w == "brsp") {
            if (m_randZiel == RandZiel::Absatz && !a.zkRahmen)
                a.rahmenAbstand = n;
        } else {
            return false;
        }
        return true;
    }

    bool tabellenWort(const QByteArray& w, int n)
    {
        if (w == "trowd") {
            m_zeilenDefinition.clear();
            m_zellDefinition = ZellDefinition();
            m_zeilenRand = 0;
            m_zeilenPolster = -1;
            m_zeilenEigenes.clear();
        } else if (w == "trgaph") {
            m_zeilenPolster = n;
        } else if (w.startsWith("trbrdr")) {
            m_randZiel = RandZiel::Zeile;
        } else if (w.startsWith("clbrdr")) {
            m_randZiel = RandZiel::Zelle;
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
            m_zellDefinition.rechts = n;
            m_zeilenDefinition.append(m_zellDefinition);
            m_zellDefinition = ZellDefinition();
        } else if (w == "brdrs" || w == "brdrth") {
        } else {
            return false;
        }
        return true;
    }

    bool dokumentWort(const QByteArray& w, int n)
    {
        static const QHash<QByteArray, int Textdokument::Seite::*> seite = {
            {"paperw", &Textdokument::Seite::breite}, {"paperh", &Textdokument::Seite::hoehe},
            {"margl", &Textdokument::Seite::links},   {"margr", &Textdokument::Seite::rechts},
            {"margt", &Textdokument::Seite::oben},    {"margb", &Textdokument::Seite::unten}};
        if (seite.contains(w)) {
            if (n > 0 || w.startsWith("marg"))
                m_seite.*seite.value(w) = qMax(0, n);
        } else if (w == "headery") {
            m_kopfAbstand = n;
        } else if (w == "footery") {
            m_fussAbstand = n;
        } else if (w == "titlepg") {
            m_titelSeite = true;
        } else if (w == "deff") {
            m_grundSchrift = n;
        } else {
            return false;
        }
        return true;
    }

    void pnWort(const QByteArray& w, int n)
    {
        AbsatzZustand& a = z().absatz;
        static const QHash<QByteArray, QTextListFormat::Style> arten = {
            {"pnlvlblt", QTextListFormat::ListDisc},      {"pndec", QTextListFormat::ListDecimal},
            {"pnucltr", QTextListFormat::ListUpperAlpha}, {"pnlcltr", QTextListFormat::ListLowerAlpha},
            {"pnucrm", QTextListFormat::ListUpperRoman},  {"pnlcrm", QTextListFormat::ListLowerRoman}};
        if (arten.contains(w))
            a.pnFormat.setStyle(arten.value(w));
        else if (w == "pnindent")
            m_pnEinzug = n;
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
        const QByteArray daten = m_bild.binaer.isEmpty() ? QByteArray::fromHex(m_bild.hex) : m_bild.binaer;
        const QString name = m_dok.bildAufnehmenDaten(daten, nullptr);
        if (name.isEmpty())
            return; // pictures we cannot show (metafiles) stay out
        const QImage& bild = m_dok.bild(name)->bild;
        int breite = m_bild.breiteZiel > 0 ? m_bild.breiteZiel : bild.width() * 15;
        int hoehe = m_bild.hoeheZiel > 0 ? m_bild.hoeheZiel : bild.height() * 15;
        breite = breite * m_bild.skalaX / 100;
        hoehe = hoehe * m_bild.skalaY / 100;
        if (m_festAnfang) {
            m_festName = name;
            return;
        }
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(E(breite));
        f.setHeight(E(hoehe));
        const QStringList zk = m_naechstesBild.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_naechstesBild.clear();
        const int id = zk.value(0).toInt() > 0 ? zk.value(0).toInt() : m_dok.neueId();
        m_dok.idBeachten(id);
        f.setProperty(BildId, id);
        f.setProperty(BildSpeicherart, zk.value(1).toInt());
        f.setProperty(BildFormat, zk.value(2).toInt());
        teil().laeufe.append({Lauf::Bild, QString(), f});
    }

    void eigenesEnde(const QByteArray& wort)
    {
        const QString text = m_eigenerText.take(wort).trimmed();
        const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (wort == "zkfeld" && !m_felder.isEmpty()) {
            m_felder.last().id = teile.value(0).toInt();
            m_felder.last().typ = teile.value(1).toInt();
            m_felder.last().daten = text.section(QLatin1Char(' '), 2);
        } else if (wort == "zkbild") {
            m_naechstesBild = text;
        } else if (wort == "zktabelle") {
            m_zeilenEigenes = text;
        } else if (wort == "zkliste") {
            AbsatzZustand& a = z().absatz;
            a.liste = QStringLiteral("zk:") + teile.value(0);
            a.listenFormat = QTextListFormat();
            a.listenFormat.setStyle(QTextListFormat::Style(-teile.value(1).toInt()));
            a.listenFormat.setProperty(ListenEbene, teile.value(2).toInt());
            a.listenFormat.setProperty(ListenEinzug, teile.value(3).toInt());
        } else if (wort == "zkrahmen") {
            AbsatzZustand& a = z().absatz;
            a.zkRahmen = true;
            a.rahmen = teile.value(0).toInt();
            a.rahmenBreite = teile.value(1).toInt();
            a.rahmenAbstand = teile.value(2).toInt();
        } else if (wort == "zkfest") {
            m_festAnfang = false;
            Textdokument::FestesBild b;
            b.id = teile.value(0).toInt();
            b.seite = qMax(1, teile.value(1).toInt());
            b.x = teile.value(2).toInt();
            b.y = teile.value(3).toInt();
            b.breite = teile.value(4).toInt();
            b.hoehe = teile.value(5).toInt();
            for (int i = 0; i < 4; ++i)
                b.abstand[i] = teile.value(6 + i).toInt();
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
        const FeldKontext f = m_felder.takeLast();
        const QString anweisung = f.anweisung.trimmed();
        const QString art = anweisung.section(QLatin1Char(' '), 0, 0).toUpper();
        QString argument = anweisung.section(QLatin1Char(' '), 1).trimmed();
        if (argument.startsWith(QLatin1Char('"')))
            argument = argument.mid(1).section(QLatin1Char('"'), 0, 0);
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
            z().zeichen = format;
            textAnhaengen(f.ergebnis);
            z().zeichen = alt;
            return;
        }
        format.setObjectType(FeldObjekt);
        const int id = f.id > 0 ? f.id : m_dok.neueId();
        m_dok.idBeachten(id);
        format.setProperty(FeldId, id);
        format.setProperty(FeldTyp, typ);
        format.setProperty(FeldText, typ == Textdokument::FeldSeitenzahl ? QString() : f.ergebnis);
        format.setProperty(FeldDaten, f.typ >= 0 ? f.daten : typ == Textdokument::FeldNormal ? argument : QString());
        format.setProperty(FeldZiel, typ == Textdokument::FeldHyperlink ? argument : QString());
        teil().laeufe.append({Lauf::Feld, QString(), format});
    }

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
        if (!a.liste.isEmpty()) {
            abs.listenSchluessel = a.liste;
            abs.listenFormat = a.listenFormat;
        } else if (a.pnListe) {
            abs.listenFormat = a.pnFormat;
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

    void absatzEnde(Teil& t, bool amEnde)
    {
        if (amEnde && t.laeufe.isEmpty()) {
            tabelleSchliessen(t);
            return;
        }
        const bool inTabelle = &t == &teil() && z().absatz.inTabelle;
        const Absatz a = absatzAus(t);
        if (inTabelle) {
            t.zelle.absaetze.append(a);
            return;
        }
        tabelleSchliessen(t);
        Element e;
        e.absatz = a;
        t.elemente.append(e);
    }

    void zellEnde()
    {
        Teil& t = teil();
        t.zelle.absaetze.append(absatzAus(t));
        t.zeile.append(t.zelle);
        t.zelle = Zelle();
    }

    void zeilenEnde()
    {
        Teil& t = teil();
        if (!t.tabelleOffen) {
            t.tabelle = Tabelle();
            t.tabelleOffen = true;
            t.tabelle.umbruchVor = m_tabelleNachUmbruch;
            m_tabelleNachUmbruch = false;
            const QStringList zk = m_zeilenEigenes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!zk.isEmpty()) {
                t.tabelle.id = zk.value(0).toInt();
                t.tabelle.rand = zk.value(1).toInt();
                t.tabelle.polster = zk.value(2).toInt();
                t.tabelle.abstand = zk.value(3).toInt();
                t.tabelle.breiten = zk.value(4);
            } else {
                t.tabelle.polster = m_zeilenPolster;
                t.tabelle.trRand = m_zeilenRand;
            }
        }
        t.tabelle.zeilen.append(t.zeile);
        t.tabelle.definitionen.append(m_zeilenDefinition);
        t.zeile.clear();
    }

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
        if (erster) {
            c.setBlockFormat(a.format);
            c.setBlockCharFormat(a.marke);
        } else {
            c.insertBlock(a.format, a.marke);
        }
        if (!a.listenSchluessel.isEmpty()) {
            if (QTextList* l = listen.value(a.listenSchluessel))
                l->add(c.block());
            else
                listen.insert(a.listenSchluessel, c.createList(a.listenFormat));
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

    void tabelleEinfuegen(QTextCursor& c, const Tabelle& t, QHash<QString, QTextList*>& listen)
    {
        int spalten = 1;
        for (const auto& z : t.zeilen)
            spalten = qMax(spalten, int(z.size()));
        const int zeilen = qMax(1, int(t.zeilen.size()));
        QTextTableFormat f;
        f.setCellSpacing(E(t.abstand));
        f.setCellPadding(E(t.polster >= 0 ? t.polster : 57));
        const int rand = t.rand >= 0 ? t.rand : t.trRand;
        f.setBorder(E(rand));
        f.setBorderStyle(rand > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        if (rand > 0)
            f.setBorderCollapse(true);
        int id = t.id;
        if (id <= 0 || TextInhalt::tabelle(c.document(), id)) {
            id = 1;
            for (QTextTable* vorhanden : TextInhalt::tabellen(c.document()))
                id = qMax(id, TextInhalt::tabellenId(vorhanden) + 1);
        }
        f.setProperty(TabellenId, id);
        if (t.umbruchVor)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QList<QTextLength> breiten;
        const QStringList eigene = t.breiten.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (eigene.size() == spalten) {
            for (const QString& b : eigene)
                breiten << (b.startsWith(QLatin1Char('p'))
                                ? QTextLength(QTextLength::PercentageLength, b.mid(1).toDouble())
                            : b.startsWith(QLatin1Char('f'))
                                ? QTextLength(QTextLength::FixedLength, E(b.mid(1).toDouble()))
                                : QTextLength());
        } else if (!t.definitionen.isEmpty() && t.definitionen.first().size() == spalten) {
            int links = 0;
            const int gesamt = qMax(1, t.definitionen.first().last().rechts);
            for (const ZellDefinition& d : t.definitionen.first()) {
                breiten << QTextLength(QTextLength::PercentageLength, (d.rechts - links) * 100.0 / gesamt);
                links = d.rechts;
            }
        } else {
            for (int i = 0; i < spalten; ++i)
                breiten << QTextLength(QTextLength::PercentageLength, 100.0 / spalten);
        }
        f.setColumnWidthConstraints(breiten);
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* tab = c.insertTable(zeilen, spalten, f);
        for (int z = 0; z < t.zeilen.size(); ++z)
            for (int s = 0; s < t.zeilen.at(z).size(); ++s) {
                QTextTableCell zelle = tab->cellAt(z, s);
                const ZellDefinition d = t.definitionen.value(z).value(s);
                if (d.hintergrund.isValid()) {
                    QTextTableCellFormat zf = zelle.format().toTableCellFormat();
                    zf.setBackground(d.hintergrund);
                    zelle.setFormat(zf);
                }
                QTextCursor zc = zelle.firstCursorPosition();
                bool erster = true;
                for (const Absatz& a : t.zeilen.at(z).at(s).absaetze) {
                    absatzEinfuegen(zc, a, erster, listen);
                    erster = false;
                }
            }
        // Merged cells after the text is in.
        for (int z = 0; z < t.definitionen.size(); ++z)
            for (int s = 0; s < t.definitionen.at(z).size(); ++s) {
                const ZellDefinition& d = t.definitionen.at(z).at(s);
                int breite = 1, hoehe = 1;
                if (d.hAnfang)
                    while (s + breite < t.definitionen.at(z).size() && t.definitionen.at(z).at(s + breite).hWeiter)
                        ++breite;
                if (d.vAnfang)
                    while (z + hoehe < t.definitionen.size() && s < t.definitionen.at(z + hoehe).size() &&
                           t.definitionen.at(z + hoehe).at(s).vWeiter)
                        ++hoehe;
                if (breite > 1 || hoehe > 1)
                    tab->mergeCells(z, s, hoehe, breite);
            }
        c.setPosition(tab->lastPosition() + 1);
    }

    void aufbauen()
    {
        Textdokument::Seite seite = m_seite;
        m_dok.setzeSeite(seite);
        int menge = m_kopfFussMenge;
        if (!m_titelSeite)
            menge &= ~(Textdokument::KopfErsteSeite | Textdokument::FussErsteSeite);
        m_dok.setzeKopfFussMenge(menge);
        if (m_kopfAbstand >= 0)
            m_dok.setzeKopfFussAbstand(Textdokument::Kopf, m_kopfAbstand);
        if (m_fussAbstand >= 0)
            m_dok.setzeKopfFussAbstand(Textdokument::Fuss, m_fussAbstand);
        for (auto it = m_teile.cbegin(); it != m_teile.cend(); ++it) {
            if (it.key() != 16 && !(menge & it.key()))
                continue;
            QTextDocument* doc = Textdokument::rohesTeil();
            QTextCursor c(doc);
            QHash<QString, QTextList*> listen;
            bool erster = true;
            for (const Element& e : it.value().elemente) {
                if (e.istTabelle) {
                    tabelleEinfuegen(c, e.tabelle, listen);
                    erster = true;
                } else {
                    absatzEinfuegen(c, e.absatz, erster, listen);
                    erster = false;
                }
            }
            m_dok.teilErsetzen(it.key(), doc);
        }
        for (const Textdokument::FestesBild& b : m_festeBilder)
            m_dok.festesBildHinzufuegen(b);
    }

    const QByteArray& m_d;
    Textdokument& m_dok;
    int m_p = 0;
    QList<Zustand> m_stapel;
    bool m_gruppeNeu = false;
    bool m_sternchen = false;
    int m_ueberspringen = 0;
    QTextCharFormat m_grundZeichen;
    QMap<int, Teil> m_teile{{16, Teil()}};
    QHash<int, QString> m_schriften;
    int m_schriftNr = 0;
    int m_grundSchrift = 0;
    QList<QColor> m_farben;
    QColor m_farbe{0, 0, 0};
    bool m_farbeGesetzt = false;
    QString m_tabellenText;
    QHash<int, QString> m_stilNamen;
    QList<FeldKontext> m_felder;
    QList<int> m_feldGruppen;
    BildKontext m_bild;
    QString m_naechstesBild;
    QHash<QByteArray, QString> m_eigenerText;
    bool m_festAnfang = false;
    QString m_festName;
    QList<Textdokument::FestesBild> m_festeBilder;
    QList<ZellDefinition> m_zeilenDefinition;
    ZellDefinition m_zellDefinition;
    QString m_zeilenEigenes;
    int m_zeilenRand = 0;
    int m_zeilenPolster = -1;
    RandZiel m_randZiel = RandZiel::Absatz;
    int m_zeilenAbstand = 0;
    int m_pnEinzug = 0;
    bool m_tabelleNachUmbruch = false;
    Textdokument::Seite m_seite;
    int m_kopfAbstand = -1;
    int m_fussAbstand = -1;
    int m_kopfFussMenge = 0;
    bool m_titelSeite = false;
};

} // namespace

namespace Rtf {

bool lesen(const QByteArray& daten, Textdokument& ziel, QString* meldung)
{
    return RtfLeser(daten, ziel).lesen(meldung);
}

} // namespace Rtf
