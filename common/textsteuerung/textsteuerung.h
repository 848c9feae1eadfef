#pragma once
// The text control of the word processor: a QTextEdit on a Textdokument that shows the
// body page by page (sheets with their header and footer bands, page numbers, paragraph
// frames, fixed images) at any zoom, or a header or footer edited in place. Its members and
// those of its parts carry the names the old control's members had, by role (SelStart,
// SelText, PageWidth; schrift().FontName, felder().FieldCurrent, tabellen().TableInsert,
// datei().Load, ...); positions count the characters of the part being edited from 0,
// lengths are twips, colours 0x00BBGGRR.
//
// The ruler, format bar and status bar of a program follow the active control through the
// signals below; the control's own dialogs (font, paragraph, tabs, styles, list attributes,
// table settings) are supplied by the program through setzeDialog(). Its character and
// paragraph formats, search, tables, fields, pictures and files are objects of their own on
// the control (schrift(), absatz(), suche(), tabellen(), felder(), bilder(), datei()); what
// a screen reader reads of it is TextZugang's.
#include "textsteuerung/textabsatz.h"
#include "textsteuerung/textbilder.h"
#include "textsteuerung/textdatei.h"
#include "textsteuerung/textfelder.h"
#include "textsteuerung/textgeometrie.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textschrift.h"
#include "textsteuerung/textsuche.h"
#include "textsteuerung/texttabellen.h"
#include "textsteuerung/undoarten.h"

#include <QTextEdit>
#include <QTimer>
#include <functional>

class QPrinter;
class Textdokument;

class TextSteuerung : public QTextEdit
{
    Q_OBJECT
public:
    // A control on a document of its own, or on one the caller keeps (which must then
    // outlive the control).
    explicit TextSteuerung(QWidget* eltern = nullptr);
    explicit TextSteuerung(Textdokument* dok, QWidget* eltern = nullptr);
    ~TextSteuerung() override;

    Textdokument& dokument() const { return *m_dok; }
    // The part being edited: the body or a header/footer document.
    QTextDocument* teilDokument() const { return document(); }

    TextSchrift& schrift() { return m_schrift; }
    const TextSchrift& schrift() const { return m_schrift; }
    TextAbsatz& absatz() { return m_absatz; }
    const TextAbsatz& absatz() const { return m_absatz; }
    TextSuche& suche() { return m_suche; }
    TextTabellen& tabellen() { return m_tabellen; }
    const TextTabellen& tabellen() const { return m_tabellen; }
    TextFelder& felder() { return m_felder; }
    const TextFelder& felder() const { return m_felder; }
    TextBilder& bilder() { return m_bilder; }
    const TextBilder& bilder() const { return m_bilder; }
    TextDatei& datei() { return m_datei; }
    const TextDatei& datei() const { return m_datei; }

    // ---- view ----
    int ViewMode() const { return m_ansicht; } // 0 normal, 1 page layout, 2 centred page
    void setViewMode(int art);
    double ZoomFactor() const { return m_zoom; }
    void setZoomFactor(double prozent); // 10 to 400
    bool ControlChars() const { return m_steuerzeichen; }
    void setControlChars(bool an);
    bool TableGridLines() const { return m_raster; }
    void setTableGridLines(bool an);
    int MousePointer() const { return m_mauszeiger; } // 0 normal, 11 hourglass, 12 magnifier
    void setMousePointer(int art);
    // Where the view stands: the body's position at the top of the window, in twips.
    int ScrollPosY() const;
    void setScrollPosY(int twips);
    bool Overwrite() const { return overwriteMode(); }
    void setOverwrite(bool an);
    // For a ruler: the window x of the page's left edge and the pixels per twip.
    qreal seitenLinksImFenster() const;
    qreal pixelProTwip() const;

    // ---- selection and text ----
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int laenge); // -1: to the end
    QString SelText() const;
    void setSelText(const QString& text);
    QString Text() const;
    void setText(const QString& text); // replaces the whole part

    // Not QTextEdit's: the paragraph's alignment is absatz().setAlignment(int).
    void setAlignment(Qt::Alignment) = delete;

    // The control's own dialogs, supplied by the program.
    enum class Dialog { Schrift, Absatz, Tabs, Stil, Liste, Tabelle };
    static void setzeDialog(Dialog art, std::function<bool(TextSteuerung&)> zeigen);
    bool FontDialog();
    bool ParagraphDialog();
    bool TabDialog();
    bool StyleDialog();
    bool ListAttributeDialog();
    bool TableAttributeDialog();

    // ---- clipboard and undo ----
    void Clip(int art); // 1 cut, 2 copy, 3 paste, 4 delete
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    // The kind of the next undo step (0 none, 1 typing, 2 deletion, 3 formatting) and of
    // the next redo step (0, 10, 11, 12).
    int UndoKind() const;
    int RedoKind() const;

    // ---- headers and footers ----
    // Makes a part the editing target: 1, 2, 4, 8 a header/footer, 16 the main text. A
    // first-page part the document lacks falls back to the normal one.
    bool HeaderFooterActivate(int code);
    int HeaderFooterActive() const { return m_teil == 16 ? 0 : m_teil; }
    int HeaderFooter() const;
    void setHeaderFooter(int menge);
    int HeaderFooterPosition(int code) const;
    void setHeaderFooterPosition(int code, int twips);

    // ---- pages and printing ----
    int PageWidth() const;
    void setPageWidth(int twips);
    int PageHeight() const;
    void setPageHeight(int twips);
    int PageMarginL() const;
    void setPageMarginL(int twips);
    int PageMarginT() const;
    void setPageMarginT(int twips);
    int PageMarginR() const;
    void setPageMarginR(int twips);
    int PageMarginB() const;
    void setPageMarginB(int twips);
    int CurrentPages() const;
    // Prints pages first to last, copies times, on the printer set with
    // setzeStandardDrucker (else the system's default printer).
    bool PrintDoc(const QString& name, int erste, int letzte, int kopien, QString* meldung = nullptr);
    static void setzeStandardDrucker(QPrinter* drucker);

    // ---- caret, points, counts ----
    TextInhalt::Stelle CaretPos() const;
    void setCaretPos(const TextInhalt::Stelle& s);
    // The text position under a point of the control (twips from its top-left corner), -1
    // where there is no text.
    int InputPosFromPoint(int xTwips, int yTwips) const;
    qint64 ZeilenAnzahl() const;

signals:
    void formatGeaendert();                    // font, paragraph or list at the caret
    void caretGeaendert(TextInhalt::Stelle s); // page, line, column
    void seitenZahlGeaendert(int seiten);
    void ansichtGeaendert(); // zoom, view mode, scroll position (rulers)
    void kopfFussAktiviert(int code);
    void kopfFussVerlassen(int code);
    void feldGeklickt(int id);
    void objektGewaehlt(int id);
    void tasteGedrueckt(int taste, Qt::KeyboardModifiers umschalter);
    // Mouse positions in twips from the control's top-left corner.
    void mausGedrueckt(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalter, int x, int y);
    void mausBewegt(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers umschalter, int x, int y);
    void mausLosgelassen(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalter, int x, int y);
    void ueberschreibenGeaendert(bool an);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;

private slots:
    // The inner text control's requests, in the coordinates of the part being edited.
    void steuerGroesse();
    void steuerAktualisieren(const QRectF& teilRechteck);
    void steuerSichtbar(const QRectF& teilRechteck);

private:
    // Objects of their own on the control, which reach its state.
    friend class TextAbsatz;
    friend class TextBilder;
    friend class TextDatei;
    friend class TextFelder;
    friend class TextGeometrie;
    friend class TextSchrift;
    friend class TextSuche;
    friend class TextTabellen;
    friend class TextZugang; // what a screen reader reads of it
    static void zugangAnmelden();
    void aufbauen();
    void teilZeigen(int code);
    void teilNehmen(QTextDocument* d);
    void teileErneuert();
    void bildlaufAnpassen();
    void bildlaufPlanen(); // once, when the events of now are done
    void sichtbarMachen(const QRectF& teilRechteck);
    void bereichAktualisieren(const QRectF& teilRechteck);
    void caretBewegt();
    void blinken();
    // Runs f as a change of the given undo kind (1 typing, 2 deletion, 3 formatting).
    template <class F> void alsArt(int art, F f) { m_undo.alsArt(art, f); }

    Textdokument* m_dok = nullptr;
    QObject* m_steuer = nullptr; // the QWidgetTextControl inside QTextEdit
    int m_teil = 16;
    int m_teilSeite = 1;
    bool m_klickSeite = false; // the part was activated by a click on that page
    int m_ansicht = 2;
    double m_zoom = 100;
    bool m_steuerzeichen = false;
    bool m_raster = true;
    int m_mauszeiger = 0;
    int m_seitenZahl = 0;
    bool m_bildlaufGeplant = false;
    bool m_teilWechsel = false; // a part is being taken: its sizes are not counted yet
    bool m_blinkAn = true;
    QTimer m_blinker;
    bool m_ziehen = false;
    QPointF m_ziehStart;
    QPoint m_ziehBildStart;
    std::function<bool(qint64, qint64)> m_auslegen; // told while a loaded part is laid out
    UndoArten m_undo;
    QList<QMetaObject::Connection> m_teilVerbindungen;
    TextGeometrie m_geo{*this};
    TextSchrift m_schrift{*this};
    TextAbsatz m_absatz{*this};
    TextSuche m_suche{*this};
    TextTabellen m_tabellen{*this};
    TextFelder m_felder{*this};
    TextBilder m_bilder{*this};
    TextDatei m_datei{*this};
};
