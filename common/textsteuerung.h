#pragma once
// The text control of the word processor: a QTextEdit on a Textdokument that shows the
// body page by page (sheets with their header and footer bands, page numbers, paragraph
// frames, fixed images) at any zoom, or a header or footer edited in place. Its members
// carry the names the old control's members had, by role (SelStart, SelText, FontName,
// FieldCurrent, TableInsert, PageWidth, Load, Save, ...); positions count the characters
// of the part being edited from 0, lengths are twips, colours 0x00BBGGRR.
//
// The ruler, format bar and status bar of a program follow the active control through the
// signals below; the control's own dialogs (font, paragraph, tabs, styles, list attributes,
// table settings) are supplied by the program through setzeDialog().
#include "textinhalt.h"

#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>
#include <functional>

class QPrinter;
class Textdokument;
class TextSuche;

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

    // ---- formatting of the selection, or of the text typed next ----
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double punkte);
    bool FontBold() const;
    void setFontBold(bool an);
    bool FontItalic() const;
    void setFontItalic(bool an);
    bool FontUnderline() const;
    void setFontUnderline(bool an);
    bool FontStrikethru() const;
    void setFontStrikethru(bool an);
    int ForeColor() const; // -1 when the selection has several colours
    void setForeColor(int farbe);
    int TextBkColor() const;
    void setTextBkColor(int farbe);
    int Alignment() const; // 0 left, 1 right, 2 centred, 3 justified
    void setAlignment(int art);
    void setAlignment(Qt::Alignment) = delete; // not the numbers above: use setAlignment(int)
    int TabCurrent() const { return m_tab; }
    void setTabCurrent(int n) { m_tab = qBound(1, n, 14); }
    int TabType() const;
    void setTabType(int typ);
    int TabPos() const;
    void setTabPos(int twips);
    QString StyleName() const;
    bool StyleApply(const QString& name);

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

    // ---- find and replace ----
    enum Suchoption { GrossKlein = 1, GanzesWort = 2, Rueckwaerts = 4 };
    void FindReplace(int modus); // 1 find, 2 find and replace (dialogs)
    // Searches from start (-1: the caret) and selects what it found; its position or -1.
    int Find(const QString& text, int start = -1, int optionen = 0);
    int ReplaceAll(const QString& text, const QString& neu, int optionen = 0);

    // ---- fields ----
    int FieldCurrent() const;
    void setFieldCurrent(int id);
    QString FieldText() const;
    void setFieldText(const QString& text);
    QString FieldData(int id) const;
    void setFieldData(int id, const QString& daten);
    int FieldType(int id) const;
    void setFieldType(int id, int typ);
    QString FieldLinkTarget(int id) const;
    void setFieldLinkTarget(int id, const QString& ziel);
    int FieldNext(int id, int typ) const;
    bool FieldInsert(const QString& text);
    bool FieldDelete(bool mitText);
    bool FieldAtInputPos() const;
    // The field whose data is the name (of several, the later one); 0 for none.
    int FieldByName(const QString& name) const;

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

    // ---- load and save (stream types of Textformate) ----
    // fortschritt: see Textformate::Fortschritt (a long reading or conversion can be stopped;
    // the layout of what was read, which follows, is told too, and stopped it leaves the
    // rest of the layout for later). hinweis: what of the file was left out (Textformate::laden).
    bool Load(const QString& pfad, int offset, int typ, bool inAuswahl = false, QString* meldung = nullptr,
              const std::function<bool(qint64, qint64)>& fortschritt = {}, QString* hinweis = nullptr);
    bool Save(const QString& pfad, int offset, int typ, bool nurAuswahl = false, QString* meldung = nullptr,
              const std::function<bool(qint64, qint64)>& fortschritt = {});
    // 0..5 page width, height, margins left, top, right, bottom (twips); 8 style file; 9 HTML
    // style option. Other indexes are kept and have no effect.
    QVariant LoadSaveAttribute(int index) const;
    void setLoadSaveAttribute(int index, const QVariant& wert);
    QByteArray SaveToMemory(int typ, bool nurAuswahl = false);
    bool LoadFromMemory(const QByteArray& daten, int typ, bool inAuswahl = false, QString* meldung = nullptr);

    // ---- images ----
    int ObjectInsertAsChar(const QString& datei, QString* meldung = nullptr);
    // At x, y twips from the left edge and from the top of the body (page after page).
    int ObjectInsertFixed(const QString& datei, int x, int y, QString* meldung = nullptr);
    int ObjectCurrent() const; // the selected image's id, 0 none
    void setObjectCurrent(int id);
    bool ObjectDistancesApply() const;
    int ObjectDistance(int seite) const; // 1 left, 2 top, 3 right, 4 bottom
    void setObjectDistance(int seite, int twips);
    int ObjectStorage() const; // 0 kept in the document, 1 grey box; -1 no image
    void setObjectStorage(int art);
    QString ImageFormats() const;
    int ImageFormatIndex() const;
    void setImageFormatIndex(int index);
    bool ObjectDelete();

    // ---- tables ----
    bool TableInsert(int zeilen, int spalten, int pos = -1, int id = 0);
    QString TableCellText(int id, int zeile, int spalte) const;
    bool setTableCellText(int id, int zeile, int spalte, const QString& text);
    int TableAtInputPos() const;
    int TableRowAtInputPos() const;
    int TableColAtInputPos() const;
    int TableRows(int id) const;
    int TableColumns(int id) const;
    int TableCellStart(int id, int zeile, int spalte) const;
    int TableCellLength(int id, int zeile, int spalte) const;
    bool TableCanInsert() const;
    bool TableCanInsertColumn() const;
    bool TableCanInsertRows() const;
    bool TableCanDeleteColumn() const;
    bool TableCanDeleteRows() const;
    bool TableInsertColumn(int pos);           // 1 left of the caret's column, 2 right of it
    bool TableInsertRows(int pos, int anzahl); // 1 above the caret's row, 2 below it
    bool TableDeleteColumn();
    bool TableDeleteRows();

    // ---- lists, paragraph frames, page breaks ----
    int ListType() const; // 0 none, 2 bullets, 4 numbers
    void setListType(int typ);
    int BulletAttribute(int index) const;
    void setBulletAttribute(int index, int wert);
    int NumberAttribute(int index) const;
    void setNumberAttribute(int index, int wert);
    int FrameStyle() const;
    void setFrameStyle(int wert);
    int FrameLineWidth() const;
    void setFrameLineWidth(int twips);
    int FrameDistance() const;
    void setFrameDistance(int twips);
    void PageBreakInsert();

    // ---- caret, points, counts ----
    TextInhalt::Stelle CaretPos() const;
    void setCaretPos(const TextInhalt::Stelle& s);
    // The text position under a point of the control (twips from its top-left corner), -1
    // where there is no text.
    int InputPosFromPoint(int xTwips, int yTwips) const;
    qint64 ZeichenAnzahl() const;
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
    void undoAbgleichen();
    void caretBewegt();
    void blinken();
    // Runs f as a change of the given undo kind (1 typing, 2 deletion, 3 formatting).
    template <class F> void alsArt(int art, F f)
    {
        const int vorher = m_naechsteArt;
        m_naechsteArt = art;
        f();
        m_naechsteArt = vorher;
    }

    // Geometry of the view (window pixels).
    qreal skala() const;
    int textBreite() const;
    int seiten() const;
    qreal seitenRand() const;
    qreal seitenAbstand() const;
    qreal seitenLinks() const;
    qreal seitenOben(int index) const;
    qreal teilOben(int seite) const; // layout y of the edited header/footer on its page
    QPointF zuTeil(const QPointF& fenster, int* seite = nullptr) const;
    QPointF ausTeil(const QPointF& teil, int seite = 0) const;
    QPointF steuerPunkt(const QPointF& fenster) const;
    int seiteUnter(const QPointF& fenster) const;
    int festesBildUnter(const QPointF& fenster) const;
    int objektUnter(const QPointF& fenster) const;
    QRectF caretImFenster() const;
    int bereichUnter(const QPointF& fenster, int* seite) const;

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
    int m_tab = 1;
    int m_seitenZahl = 0;
    bool m_bildlaufGeplant = false;
    bool m_teilWechsel = false; // a part is being taken: its sizes are not counted yet
    bool m_blinkAn = true;
    QTimer m_blinker;
    int m_objekt = 0;
    bool m_ziehen = false;
    QPointF m_ziehStart;
    QPoint m_ziehBildStart;
    int m_feld = 0;
    int m_nummernFormat = 3;                        // for the next numbered list
    std::function<bool(qint64, qint64)> m_auslegen; // told while a loaded part is laid out
    QHash<int, QVariant> m_attribute;
    // The kinds of the undo and redo steps, kept in step with the document's stacks.
    QList<int> m_undoArten;
    QList<int> m_redoArten;
    int m_undoZahl = 0;
    int m_vorgang = 0; // 1 while undoing, 2 while redoing
    int m_naechsteArt = 0;
    int m_letzteArt = 1;
    QPointer<TextSuche> m_suche;
    QList<QMetaObject::Connection> m_teilVerbindungen;
};
