#pragma once
// A word-processing document: the main text and up to four header and footer parts, each a
// QTextDocument, with the page they are printed on. Everything outside is measured in twips
// (1440 per inch); inside, the QTextDocuments use layout units, the pixels of the default
// resolution (normally 96 dpi, so 15 twips each), converted only here. The body is laid out
// page by page (QTextDocument moves lines and table rows that cross a page edge to the next
// page), so page n of the layout is page n on screen, in the preview and on paper.
//
// Every part is laid out as wide as the text between the left and right margin; layout x 0
// is the left margin. The body's root frame carries the top and bottom margin (they start
// and end the text of every page) and the whole page as properties, so that undoing a page
// change undoes all of it; the header and footer parts have no margins of their own.
//
// What QTextDocument has no notion of lives as properties of its formats (fields, paragraph
// frames, table ids, style names, list attributes) or beside it here (fixed images, named
// styles, the image store, page and header/footer settings), so that copying, undo and the
// file formats carry it along.
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTextFormat>

class QTextDocument;
class QTextCursor;
class QTextTable;
class QTextObjectInterface;

namespace TextEigenschaft {
enum : int {
    // Fields: one object character whose format carries the field.
    FeldId = QTextFormat::UserProperty + 1,
    FeldText,
    FeldDaten,
    FeldTyp,
    FeldZiel,
    // Images (inline ones in their QTextImageFormat).
    BildId,
    BildSpeicherart,
    BildFormat,
    // Paragraphs.
    StilName,
    Rahmen,
    RahmenBreite,
    RahmenAbstand,
    // Tables and lists.
    TabellenId,
    ListenEbene,
    ListenEinzug,
    // The page, in twips, kept in the body's root frame so that undo takes it along.
    SeiteBreite,
    SeiteHoehe,
    SeiteLinks,
    SeiteOben,
    SeiteRechts,
    SeiteUnten,
};
// The object type of a field character.
constexpr int FeldObjekt = QTextFormat::UserObject + 1;
} // namespace TextEigenschaft

class Textdokument : public QObject
{
    Q_OBJECT
public:
    // The header and footer parts; a set of them is their sum. 16 names the main text.
    enum Teil { Kopf = 1, KopfErsteSeite = 2, Fuss = 4, FussErsteSeite = 8, Haupttext = 16 };
    enum FeldArt { FeldNormal = 0, FeldHyperlink = 1, FeldSeitenzahl = 3 };
    // Bits of a paragraph frame as it is read.
    enum RahmenBit {
        RahmenLinks = 1,
        RahmenRechts = 2,
        RahmenOben = 4,
        RahmenUnten = 8,
        RahmenTabs = 16,
        RahmenDoppelt = 64,
        RahmenVerbunden = 128
    };

    struct Seite {
        int breite = 11906; // A4 portrait
        int hoehe = 16837;
        int links = 1134;
        int oben = 1134;
        int rechts = 1134;
        int unten = 1134;
        bool operator==(const Seite& o) const
        {
            return breite == o.breite && hoehe == o.hoehe && links == o.links && oben == o.oben && rechts == o.rechts &&
                   unten == o.unten;
        }
        bool operator!=(const Seite& o) const { return !(*this == o); }
    };

    // An image placed at a fixed spot of a page, drawn over the text.
    struct FestesBild {
        int id = 0;
        QString name; // key of the image store
        int seite = 1;
        int x = 0; // twips from the page's left and top edge
        int y = 0;
        int breite = 0; // twips
        int hoehe = 0;
        int abstand[4] = {0, 0, 0, 0}; // distance to the text: left, top, right, bottom
        int speicherart = 0;           // 0 kept in the document, 1 shown as a grey box
        int format = 0;                // 1-based index into bildFormate(), 0 none
    };

    // A named style: what it sets of the characters and of the paragraph.
    struct Stil {
        QString name;
        QTextCharFormat zeichen;
        QTextBlockFormat absatz;
    };

    struct Bild {
        QByteArray daten; // the file's bytes as they came (PNG, JPEG, BMP, GIF)
        QImage bild;
    };

    explicit Textdokument(QObject* eltern = nullptr);
    ~Textdokument() override;

    // ---- units ----
    static double twipsProEinheit();
    static qreal einheiten(double twips) { return qreal(twips / twipsProEinheit()); }
    // Rounded into an int only inside its range (no number gives 0), whatever a file put
    // into a format.
    static int twips(qreal einheiten)
    {
        const double t = double(einheiten) * twipsProEinheit();
        return t == t ? qRound(qBound(-2.0e9, t, 2.0e9)) : 0;
    }

    // ---- parts ----
    QTextDocument* koerper() const { return m_koerper; }
    // The document of a part: 16 (or 0) the body, 1/2/4/8 a header or footer, nullptr when
    // the set does not hold it.
    QTextDocument* teil(int code) const;
    // The code of one of our documents; 0 for a foreign one.
    int teilCode(const QTextDocument* doc) const;
    int kopfFussMenge() const { return m_kopfFussMenge; }
    // Makes the parts of the set exist; parts taken out of the set keep their text until
    // the document is saved, so switching "first page different" off and on loses nothing.
    void setzeKopfFussMenge(int menge);
    // Distance of the header (code 1 or 2) from the top edge and of the footer (4 or 8) from
    // the bottom edge, in twips.
    int kopfFussAbstand(int code) const;
    void setzeKopfFussAbstand(int code, int twips);
    // The header (kopf true) or footer printed on page n (1-based), or nullptr.
    QTextDocument* kopfFussFuerSeite(bool kopf, int seite) const;

    // ---- page ----
    Seite seite() const;
    // An undoable step of the body; the text keeps at least TextBreiteMindestens of width
    // and TextHoeheMindestens of height. Every value is bounded, whoever passes it: a side
    // of the page and each margin to MassHoechstens, margins not below 0; margins that leave
    // less text widen or heighten the page, up to the bound, and past it give way themselves.
    void setzeSeite(const Seite& s);
    // The largest page side, margin or indent in twips (22 inches), as the RTF reader takes
    // them.
    static constexpr int MassHoechstens = 31680;
    // The least text of a page in twips, across (a tenth of an inch) and down (two inches,
    // far below any letter, envelope or card: on a page only a few lines high Qt lays a
    // table out again at every page break, and a received page of nested tables took
    // seconds, at one inch still several).
    static constexpr int TextBreiteMindestens = 144;
    static constexpr int TextHoeheMindestens = 2880;
    // How the page style goes into saved HTML (0 none, 1 inline, 2 own file kept when
    // present, 3 own file) and the style file's name.
    int htmlStil() const { return m_htmlStil; }
    void setzeHtmlStil(int art) { m_htmlStil = qBound(0, art, 3); }
    QString stilDatei() const { return m_stilDatei; }
    void setzeStilDatei(const QString& name) { m_stilDatei = name; }

    // Pages of the body (lays the body out to its end).
    int seitenZahl() const;
    // The longest paragraph a part may hold. Qt lays a paragraph out whole, in one go that
    // cannot be interrupted, and again after every keystroke in it: this many characters take
    // well under a second (bench_oeffnen), hundreds of times what a letter holds in one
    // paragraph; tens of MB would keep the window still for minutes.
    static constexpr int AbsatzHoechstens = 1000000;
    // Whether no paragraph of any part is longer; else false with a German *meldung.
    bool auslegbar(QString* meldung) const;
    int laengsterAbsatz() const; // of all parts
    // Whether a paragraph of that length, made by pasting into the text, may stand; else false
    // with a German *meldung.
    static bool einfuegbar(qsizetype laenge, QString* meldung);
    // The page (1-based) that a layout position of the body lies on.
    int seiteVonY(qreal y) const;

    // ---- images ----
    // A picture of a document is decoded in no other format than the one its bytes begin
    // with (Rasterbild::bildFormat, bildLesen).
    // Reads an image file into the store; the store's key, or empty with *meldung.
    QString bildAufnehmen(const QString& datei, QString* meldung);
    // Bytes into the store, decoded in the format their source names (as Rasterbild::bildFormat tells
    // from the bytes when it names none).
    QString bildAufnehmenDaten(const QByteArray& daten, QString* meldung, const QString& name = QString(),
                               const char* format = nullptr);
    // Puts bytes into the store under a name as they are; an image that does not decode as
    // the raster format its bytes show is kept for saving all the same and shown as a grey
    // box.
    void bildSetzen(const QString& name, const QByteArray& daten);
    const Bild* bild(const QString& name) const;
    QStringList bildNamen() const { return m_bilder.keys(); }
    // The image formats offered for writing images out: names and patterns, all by "|".
    static QString bildFormate();

    QList<FestesBild>& festeBilder() { return m_festeBilder; }
    const QList<FestesBild>& festeBilder() const { return m_festeBilder; }
    FestesBild* festesBild(int id);
    int festesBildHinzufuegen(FestesBild b);
    bool festesBildEntfernen(int id);
    // A new id for a field, an image or a fixed image.
    int neueId() { return ++m_letzteId; }
    int letzteId() const { return m_letzteId; }
    void idBeachten(int id) { m_letzteId = qMax(m_letzteId, id); }

    // ---- named styles ----
    const QList<Stil>& stile() const { return m_stile; }
    const Stil* stil(const QString& name) const;
    void setzeStil(const Stil& s); // adds or replaces by name

    // ---- page numbers while painting ----
    // The page whose header or footer is being painted; page-number fields show it.
    void setzeMalSeite(int seite);
    int malSeite() const { return m_malSeite; }

    // ---- whole document ----
    // Takes over the whole content of another document (a freshly read one); the other is
    // left empty. Views showing this document get teileErsetzt().
    void uebernehmen(Textdokument& anderes);
    // A new part with the document's defaults but no layout yet, for readers: text goes in
    // fast while nothing is laid out. teilErsetzen() then makes it the part of that code
    // (16 the body) and lays it out on demand; the part it replaces is deleted. Given a
    // fresh part of a reader's own kind, that one is set up instead of a new one.
    static QTextDocument* rohesTeil(QTextDocument* doc = nullptr);
    void teilErsetzen(int code, QTextDocument* doc);
    // Whether any part changed since the last call of setzeUnveraendert().
    bool veraendert() const { return m_veraendert; }
    void setzeUnveraendert() { m_veraendert = false; }

    // Gives a part the width of the text (the body also the page's height, so that it is
    // laid out page by page); a view calls it after QTextEdit took the page size away.
    void seiteEinstellen(QTextDocument* doc) const;
    // The size in twips an image of the store is shown at: its own resolution, at most
    // hoechstensBreit wide.
    QSize bildGroesse(const QString& name, int hoechstensBreit) const;

signals:
    // The parts were replaced (after loading); views attach to the new body.
    void teileErsetzt();
    // Page, margins, header/footer set or distances changed.
    void seiteGeaendert();
    // The content of any part changed.
    void geaendert();

private:
    void seiteAnwenden();
    static void seiteSchreiben(QTextDocument* koerper, const Seite& s);
    QTextDocument* neuesTeil();
    void anschliessen(QTextDocument* doc);
    void zeichnerAnmelden(QTextDocument* doc);

    QTextDocument* m_koerper = nullptr;
    QTextDocument* m_teile[4] = {nullptr, nullptr, nullptr, nullptr}; // codes 1, 2, 4, 8
    int m_kopfFussMenge = 0;
    int m_abstandKopf = 567;
    int m_abstandFuss = 567;
    Seite m_seiteAngewandt; // what the parts were last laid out for
    int m_htmlStil = 0;
    QString m_stilDatei;
    QHash<QString, Bild> m_bilder;
    QList<FestesBild> m_festeBilder;
    QList<Stil> m_stile;
    int m_letzteId = 0;
    int m_malSeite = 1;
    bool m_veraendert = false;
    QObject* m_feldZeichner = nullptr;
    QObject* m_bildZeichner = nullptr;
};
