#pragma once
// Internal to the RTF reader's sources: what it gathers while it reads (runs, paragraphs,
// tables, lists, fields, pictures, the state of each group) and the reader itself.
#include "textformate/rtf.h"
#include "textformate/rtfzeichensatz.h"
#include "dateien/satzdatei.h"
#include "textmodell/textdokument.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextOption>

#include <climits>

class QTextList;

namespace RtfLesen {

inline int T(qreal einheiten) { return Textdokument::twips(einheiten); }
inline qreal E(double twips) { return Textdokument::einheiten(twips); }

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
    int rand = 0; // the widest line of its borders, twips
};

// One side of a cell's border while it is read: \clbrdrb, a style, a width.
struct ZellSeite {
    bool offen = false;
    bool sichtbar = false;
    int breite = -1;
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
    int zellRand = 0;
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

// Form: a shape, whose own text is its properties; what it shows comes from its picture and
// its text box.
enum class Ziel { Text, Ignorieren, Schriften, Farben, Stile, FeldInst, FeldErgebnis, Bild, Eigenes, Pn, Listen, Form };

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

struct Zustand {
    Ziel ziel = Ziel::Text;
    int teil = 16;
    QTextCharFormat zeichen;
    AbsatzZustand absatz;
    int uc = 1;
    // The code page of the current font.
    int codeseite = Zeichensatz::kWestlich;
    QByteArray eigenesWort;   // which own group collects its text
    bool innereZeile = false; // in the definition of a nested table's row
    bool feldZuTief = false;  // in a field nested deeper than fields are read
    enum { KeinListenTeil, Liste, Stufe, Ersetzung } listenTeil = KeinListenTeil;
};

struct FeldKontext {
    QString anweisung;
    QString ergebnis;
    QTextCharFormat format;
    bool formatGesetzt = false;
    int id = 0;
    int typ = -1;
    QString daten;
    Ziel aussen = Ziel::Text; // where the field stands
};

// What the reader leaves out and tells once the file is read.
enum Auslassung { BildWmf, BildEmf, BildAnderes, BildBeschaedigt, Objekt, Zeichnung, Kommentar, Auslassungen };

struct BildKontext {
    QByteArray hex;
    QByteArray binaer;
    int breiteZiel = 0, hoeheZiel = 0, skalaX = 100, skalaY = 100, breitePx = 0, hoehePx = 0;
    int auslassung = BildAnderes; // what it counts as when we cannot show it
    const char* format = nullptr; // the raster format its blip names; nothing else is decoded
};

// A shape or an embedded object being read: whether anything of it was kept, and whether
// what was lost is told already.
struct ObjektKontext {
    int gruppe = 0; // the depth of its group
    bool objekt = false;
    bool behalten = false;
    bool gemeldet = false;
};

enum class RandZiel { Absatz, Zeile, Zelle };

class RtfLeser
{
public:
    RtfLeser(const QByteArray& daten, Textdokument& dok) : m_d(daten), m_dok(dok) {}

    bool lesen(QString* meldung, const Rtf::Fortschritt& fortschritt);
    // What of the file was left out, as Rtf::lesen tells it.
    QString hinweis() const;

private:
    // Groups deeper than any writer nests them (a mail body runs to a few thousand) share
    // the state of the deepest one: the stack of states stays a few megabytes.
    static constexpr int kTiefe = 100000;
    static constexpr int kFeldTiefe = 64; // fields inside fields (writers nest a few)
    static constexpr qint64 kMeldeSchritt = 1 << 18;
    static constexpr int kMassGrenze = 31680; // 22 inches: the largest page and indent in twips
    static constexpr int kSpaltenGrenze = 63; // columns of a table; further cells join the last
    static constexpr int kRandGrenze = 1440;  // border lines, twips
    static constexpr int kPunkteJeListe = 64; // items of a bullet list in one list of the document
    // Parts of their own while they are read (with the depth of their group added): a
    // footnote's text, which goes to the end of the body, and a text box's, which goes
    // where its shape stands. Their bits meet no code of a real part.
    static constexpr int kFussnotenTeil = 1 << 20;
    static constexpr int kKastenTeil = 1 << 21;
    static_assert(kTiefe < kFussnotenTeil, "a part's code holds the depth of its group");

    static bool abgebrochen(QString* meldung);

    static QChar zeichen(uchar b) { return b < 0x80 ? QChar(b) : SatzDatei::ausCp1252(b); }
    // What no writer of the suite keeps in a text: control characters but the tab.
    static bool steuerzeichen(char16_t u) { return u < 0x20 && u != '\t'; }
    static int mass(int n) { return qBound(-kMassGrenze, n, kMassGrenze); }

    QTextCharFormat grundFormat() const;

    Zustand& z() { return m_stapel.last(); }
    Teil& teil() { return m_teile[z().teil]; }

    // ---- tokens ----

    bool steuerung();
    static int hexWert(char c);
    void symbol(char c);
    void textLauf();
    void zeichenAus(QChar c);
    void unicodeZeichen(char16_t u);
    void surrogatAbschliessen();
    void zeichenRoh(QChar c);
    QString& laufText();
    void textAnhaengen(const QString& t, const QTextCharFormat& format);
    void absatzMarke();
    void tabellenEintrag();
    void gruppeEnde();

    // ---- code pages ----

    int schriftCodeseite(int schrift) const
    {
        const int seite = m_schriftCodeseiten.value(schrift, 0);
        return seite ? seite : m_dokumentCodeseite;
    }
    bool codeseitenWort(const QByteArray& w, int n);
    void schriftTabellenWort(const QByteArray& w, int n);
    Zeichensatz::Codeseite* codeseite();
    int byteZeichen(uchar b, QChar* aus);
    void byteLesen(uchar b);
    void textDekodieren(QString& ziel, const char* von, const char* bis);
    void leitVerwerfen()
    {
        m_leitImSprung = false;
        if (m_leit >= 0)
            leitOhneFolge();
    }
    void leitOhneFolge();

    // ---- control words ----

    void wortAus(const QByteArray& w, bool hatZahl, int n);
    bool ziel(const QByteArray& w, bool stern, int n);
    bool zeichenWort(const QByteArray& w, bool hatZahl, int n);
    void randSetzen(int bit);
    bool absatzWort(const QByteArray& w, bool hatZahl, int n);
    bool tabellenWort(const QByteArray& w, int n);
    void zellSeiteSchliessen();
    bool dokumentWort(const QByteArray& w, int n);
    void listenWort(const QByteArray& w, int n);
    static QTextListFormat::Style listenStil(int nummern);
    void listeAusTabelle(const AbsatzZustand& a, Absatz& abs) const;
    void pnWort(const QByteArray& w, int n);
    void bildWort(const QByteArray& w, int n);

    // ---- destinations of other programs: shapes, objects, notes, field results ----

    bool fremdesZiel(Zustand& s, const QByteArray& w);
    void eigenerTeilBeginn(int art);
    void teilEnde(const Zustand& alt);
    void kastenEinsetzen(const QList<Element>& elemente);
    void objektEnde();
    void bildAusgelassen();
    void bildBehalten();
    void fussnotenZeichen();
    static int feldTyp(const FeldKontext& f);
    void feldErgebnisBeginn();
    void feldLauf(const FeldKontext& f, int typ, const QString& text, QTextCharFormat format, int id);

    // ---- ends of things ----

    void bildEnde();
    void eigenesEnde(const QByteArray& wort);
    void feldEnde();
    Absatz absatzAus(Teil& t);
    void absatzEnde(Teil& t, bool amEnde);
    void zellEnde(Teil& t, bool mitAbsatz);
    void zeilenEnde(Teil& t);
    void tabelleSchliessen(Teil& t);

    // ---- into the document ----

    void absatzEinfuegen(QTextCursor& c, const Absatz& a, bool erster, QHash<QString, QTextList*>& listen);
    void tabelleEinfuegen(QTextCursor& c, const Tabelle& t, QHash<QString, QTextList*>& listen, QSet<int>& ids);
    struct Platz {
        int spalte = 0; // its first column
        int breite = 1; // and how many it spans
    };
    static QList<int> spaltenKanten(const Tabelle& t);
    static QList<Platz> plaetze(const QList<int>& kanten, const QList<ZellDefinition>& definitionen, int zellen);
    static QList<QTextLength> spaltenBreiten(const Tabelle& t, int spalten, const QList<int>& kanten);
    bool aufbauen(QString* meldung, const Rtf::Fortschritt& fortschritt, qint64 schon, qint64 gesamt);

    const QByteArray& m_d;
    Textdokument& m_dok;
    int m_p = 0;
    QList<Zustand> m_stapel;
    int m_ueberTiefe = 0; // groups open past kTiefe
    bool m_gruppeNeu = false;
    bool m_sternchen = false;
    char16_t m_hochSurrogat = 0; // the first half of a pair from \u, waiting for its second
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
    QList<ListenDefinition> m_listenDefinitionen;
    QHash<int, int> m_lsListen;  // \ls number -> list id
    QPair<int, int> m_ersetzung; // \ls and list id of the override being read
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
    ZellSeite m_zellSeite;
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
    Zeichensatz m_zeichensatz;
    int m_dokumentCodeseite = Zeichensatz::kWestlich;
    QHash<int, int> m_schriftCodeseiten; // font number -> its own code page, 0 for the document's
    int m_codeseitenNummer = Zeichensatz::kWestlich;
    Zeichensatz::Codeseite* m_codeseite = nullptr; // the tables of that code page
    int m_leit = -1;                               // a lead byte waiting for the byte after it
    bool m_leitImSprung = false; // the byte a \u's count skipped last leads a pair: its second goes too
    int m_abschnittRaender[4] = {-1, -1, -1, -1}; // the first section's: left, top, right, bottom
    bool m_ersterAbschnitt = true;
    QList<ObjektKontext> m_objekte;
    QByteArray m_formEigenschaft; // the name of the shape property being read
    QList<Element> m_fussnoten;
    int m_fussnotenZahl = 0;
    int m_ausgelassen[Auslassungen] = {};
};

} // namespace RtfLesen
