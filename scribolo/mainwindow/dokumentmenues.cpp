// The menus of a document window. Each entry hands over to the frame, the file commands
// or the commands on the active document at once.
#include "oberflaeche/formbau.h"
#include "mainwindow/dateien.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/mimetyp.h"
#include "mainwindow/leisten.h"
#include "oberflaeche/fensterliste.h"
#include "textsteuerung/textsteuerung.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QStatusBar>

namespace scribolo {

using Formbau::Eintrag;
using Formbau::trenner;

namespace {
// Builds one top-level menu from a list of entries. The window is its parent, so the menu and the
// actions in it go away with the window and need no deleting elsewhere.
QMenu* menue(QWidget* fenster, const char* name, const QString& text, const std::vector<Eintrag>& eintraege)
{
    auto* m = new QMenu(text, fenster);
    m->setObjectName(QLatin1String(name));
    // The action that stands for a menu in a bar is an object of its own. It gets the same name as
    // the menu, so that a search for actions by name finds it too.
    m->menuAction()->setObjectName(QLatin1String(name));
    Formbau::menueFuellen(m, eintraege);
    return m;
}
} // namespace

// Appends nine menus to m_menues in a fixed order: File 0, Edit 1, View 2, Insert 3, Format 4,
// Table 5, Extras 6, Window 7, Help 8. The connections at the end and fensterListe pick menus by
// these numbers, so inserting or moving a menu here means changing the numbers there as well. A
// second call would append a second set.
void frmMDIChild::menuesBauen()
{
    // The entries copy this pointer, not the member. The text control must therefore exist before
    // the menus are built, and the entries keep addressing this one even if TXTextControl1 is set
    // to another later.
    TextSteuerung* tx = TXTextControl1;
    // Captured by reference, r stands for the frame itself and not for this local name, so the
    // entries remain usable after the function returns, as long as the frame lives.
    frmMDIParent& r = m_rahmen;
    const auto drucken = [&r, tx] { r.drucken(*tx); };
    // Closing goes to the parent widget that holds this window. The parent is asked for at the
    // click, so the menu may be built before the window has been placed in one, but it must have
    // one by then.
    m_menues << menue(
        this, "mnuFile", QStringLiteral("&Datei"),
        {{"mnuFile_New", QStringLiteral("&Neu"), [&r] { r.NewDocument(); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_N)},
         {"mnuFile_Open", QStringLiteral("&Öffnen..."), [&r] { Dateien::FileOpen(r); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_O)},
         {"mnuFileClose", QStringLiteral("S&chließen"), [this] { parentWidget()->close(); }},
         {"mnuFileSave", QStringLiteral("&Speichern"), [&r] { Dateien::FileSave(r); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_S)},
         {"mnuFile_SaveAs", QStringLiteral("Speichern &unter"), [&r] { Dateien::FileSaveAs(r); }},
         {"mnuFile_Export", QStringLiteral("&Export..."), [&r] { Dateien::FileExport(r); }},
         trenner(),
         {"mnuFile_PageSetup", QStringLiteral("Seite einrichten"), fenster("frmPageDlg")},
         {"mnuFile_PrintPreview", QStringLiteral("Druck&vorschau"), fenster("frmPrintPreview")},
         {"mnuFile_Print", QStringLiteral("&Drucken"), drucken, Eintrag::Normal, QKeySequence(Qt::CTRL | Qt::Key_P)},
         {"mnuPrintAll", QStringLiteral("Drucken alle"), [&r] { r.GetMDIChildCount(); }},
         trenner(),
         {"mnuCommand", QStringLiteral("Dateien [TXM] mit Scribolo verknüpfen"),
          [this] { Dateityp::dokumenteVerknuepfen(this); }},
         trenner(),
         {"mnuFile_Exit", QStringLiteral("&Beenden"), [&r] { r.close(); }}});
    // Undo and redo go straight to the text control, while the clipboard and search commands go
    // through the frame. Find and replace share one call: EditFind(1) searches, EditFind(2)
    // replaces. bearbeitenAuffrischen later finds five of these entries by their names, so a
    // renamed entry has to be renamed there too.
    m_menues << menue(this, "mnuEdit", QStringLiteral("&Bearbeiten"),
                      {{"mnuEdit_Undo", QStringLiteral("&Rückgängig"), [tx] { tx->Undo(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_Z)},
                       {"mnuEdit_Redo", QStringLiteral("&Wiederholen"), [tx] { tx->Redo(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_Y)},
                       trenner(),
                       {"mnuEdit_Cut", QStringLiteral("&Ausschneiden"), [&r] { r.EditCut(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_X)},
                       {"mnuEdit_Copy", QStringLiteral("&Kopieren"), [&r] { r.EditCopy(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_C)},
                       {"mnuEdit_Paste", QStringLiteral("&Einfügen"), [&r] { r.EditPaste(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_V)},
                       {"mnuEdit_Delete", QStringLiteral("&Löschen"), [&r] { r.EditDelete(); }},
                       trenner(),
                       {"mnuEdit_Find", QStringLiteral("&Suchen..."), [&r] { r.EditFind(1); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_F)},
                       {"mnuEdit_Replace", QStringLiteral("&Ersetzen..."), [&r] { r.EditFind(2); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_H)},
                       trenner(),
                       {"mnuEdit_SelectAll", QStringLiteral("Alles &Markieren"), [&r] { r.EditSelectAll(); },
                        Eintrag::Normal, QKeySequence(Qt::CTRL | Qt::Key_A)}});
    // Qt flips the tick of a checkable entry when it is clicked, whatever the command did. The
    // three layout entries are not grouped here, so choosing one does not clear the others;
    // ansichtAuffrischen sets the ticks from the real state before the menu is shown again.
    m_menues << menue(
        this, "mnuView", QStringLiteral("&Ansicht"),
        {{"mnuView_Layout0", QStringLiteral("&Normal"), [tx] { tx->setViewMode(0); }, Eintrag::Abhakbar},
         {"mnuView_Layout1", QStringLiteral("&Layout"), [tx] { tx->setViewMode(1); }, Eintrag::Abhakbar},
         {"mnuView_Layout2", QStringLiteral("&Zentriert "), [tx] { tx->setViewMode(2); }, Eintrag::Abhakbar},
         trenner(),
         {"mnuView_HeadersAndFooters", QStringLiteral("&Kopf und Fußzeilen"),
          [this] { mnuView_HeadersAndFooters_Click(); }, Eintrag::Abhakbar},
         {"mnuNurKopf", QStringLiteral("Nur K&opfzeile"), [this] { mnuNurKopf_Click(); }},
         {"mnuNurfuss", QStringLiteral("Nur F&ußzeile"), [this] { mnuNurfuss_Click(); }},
         trenner(),
         {"mnuView_Toolbar", QStringLiteral("&Symbolleiste"), [&r] { r.ToggleToolbar(); }, Eintrag::Abhakbar},
         {"mnuView_ParagraphBar", QStringLiteral("&Formatierungsleiste"), [&r] { r.ToggleFormatBar(); },
          Eintrag::Abhakbar},
         {"mnuView_Ruler", QStringLiteral("&Lineal"), [this] { ToggleRuler(); }, Eintrag::Abhakbar},
         {"mnuView_StatusBar", QStringLiteral("&Status Zeile"), [&r] { r.ToggleStatusBar(); }, Eintrag::Abhakbar},
         trenner(),
         {"mnuView_ControlChars", QStringLiteral("Steuer&zeichen"), [tx] { tx->setControlChars(!tx->ControlChars()); },
          Eintrag::Abhakbar},
         {"mnuInfoFeld", QStringLiteral("Informationen aktives Feld"), [this] { mnuInfoFeld_Click(); }},
         {"mnuFeldDel", QStringLiteral("Aktives Feld löschen"), [this] { mnuFeldDel_Click(); }},
         trenner(),
         {"mnuView_Zoom", QStringLiteral("&Zoom"), zoomEintraege(tx)}});
    // Both image entries use bildEinfuegen: true fixes the picture at the caret, false inserts it
    // as a movable object. The text block entry depends on a registered window, which is why this
    // menu is connected to extrasAuffrischen below.
    m_menues << menue(
        this, "mnuInsert", QStringLiteral("Ei&nfügen"),
        {{"mnuInsert_Text", QStringLiteral("&Text..."), [&r] { Dateien::FileInsertText(r); }},
         {"mnuInsert_Image", QStringLiteral("&Grafik"),
          std::vector<Eintrag>{{"mnuInsert_ImageAtCaretPosition", QStringLiteral("&An aktueller Position fixieren"),
                                [this] { bildEinfuegen(true); }},
                               {"mnuInsert_ImageAsFixedObject",
                                QStringLiteral("Als  bewegliches &Objekt... (verschieben mit ALT und linke Maus)"),
                                [this] { bildEinfuegen(false); }}}},
         trenner(),
         {"mnuSeitenz", QStringLiteral("Seitenzahlen"), [this] { mnuSeitenz_Click(); }},
         {"mnuInsertField", QStringLiteral("Feld"), [this] { mnuInsertField_Click(); }},
         trenner(),
         {"mnuTextbaustein", QStringLiteral("Textbaustein"), fenster("frmBstEinfuegen")},
         trenner(),
         {"mnuInsert_PageBreak", QStringLiteral("&Seitenende"), [this] { mnuInsert_PageBreak_Click(); }},
         {"mnuHyplink", QStringLiteral("&Hyperlink"), fenster("frmHyperlink")},
         {"mnuDatum", QStringLiteral("&Datum"), [this] { mnuDatum_Click(); }}});
    // The list submenu is put together before the format menu because its numbering entries come
    // from a loop; the finished vector is then passed in as the children of one entry.
    std::vector<Eintrag> listen = {{"mnuFormat_BulletsAndNumbering_Attributes", QStringLiteral("&Attribute..."),
                                    [tx] { tx->ListAttributeDialog(); }},
                                   {"mnuFormat_BulletsAndNumbering_IncreaseLevel", QStringLiteral("Einzug ver&größern"),
                                    [this] { listenStufe(true); }},
                                   {"mnuFormat_BulletsAndNumbering_DecreaseLevel",
                                    QStringLiteral("Einzug ver&kleinern"), [this] { listenStufe(false); }},
                                   trenner()};
    // Captions and names are parallel arrays: position i in one belongs to position i in the
    // other, and both must keep the five places the loop below runs over.
    const char* const symbole[] = {"1, 2, 3", "A, B, C", "a, b, c", "I, II, III, IV", "i, ii, iii, iv"};
    const char* const symbolNamen[] = {
        "mnuFormat_BulletsAndNumbering_Symbols3", "mnuFormat_BulletsAndNumbering_Symbols4",
        "mnuFormat_BulletsAndNumbering_Symbols5", "mnuFormat_BulletsAndNumbering_Symbols6",
        "mnuFormat_BulletsAndNumbering_Symbols7"};
    // The lambda copies i, since the loop variable is gone by the time an entry is clicked.
    for (int i = 0; i < 5; ++i)
        listen.push_back({symbolNamen[i], QString::fromUtf8(symbole[i]), [tx, i] {
                              // The number format is the position plus 3, which equals the digit
                              // at the end of the entry's name. The third entry, i = 2, shows "a,
                              // b, c", is called Symbols5 and passes 5.
                              tx->absatz().setNumberAttribute(1, i + 3);
                              // List type 4 goes with the five numbering entries, type 2 with the
                              // bullets entry below.
                              tx->absatz().setListType(4);
                          }});
    listen.push_back(
        {"mnuFormat_BulletsAndNumbering_Bullets", QStringLiteral("Bullets"), [tx] { tx->absatz().setListType(2); }});
    // FormatColor(1) sets the text colour and FormatColor(2) the background. The image entry is
    // switched on and off by formatAuffrischen, depending on whether an object is current.
    m_menues << menue(this, "mnuFormat", QStringLiteral("F&ormat"),
                      {{"mnuFormat_Character", QStringLiteral("&Zeichen..."), [tx] { tx->FontDialog(); }},
                       {"mnuFormat_Paragraph", QStringLiteral("&Absatz..."), [tx] { tx->ParagraphDialog(); }},
                       {"mnuFormat_BulletsAndNumbering", QStringLiteral("Aufzählung und Nummerierung"), listen},
                       {"mnuFormat_Tabs", QStringLiteral("T&abs..."), [tx] { tx->TabDialog(); }},
                       {"mnuFormat_Style", QStringLiteral("&Style..."), [tx] { tx->StyleDialog(); }},
                       trenner(),
                       {"mnuFormat_Frames", QStringLiteral("&Rahmen und Linien (Absatz)"), fenster("frmFramesDlg")},
                       {"mnuFormat_TColor", QStringLiteral("&Text Farbe..."), [&r] { r.FormatColor(1); }},
                       {"mnuFormat_BColor", QStringLiteral("&Hintergrund Farbe..."), [&r] { r.FormatColor(2); }},
                       {"mnuFormat_Image", QStringLiteral("&Grafik..."), fenster("frmImageDlg")}});
    // The first argument gives the side: 1 inserts a column to the left or a row above, 2 a column
    // to the right or a row below. Apart from the properties entry, the availability or tick of
    // the commands is set by tabelleAuffrischen when the menu opens.
    m_menues << menue(
        this, "mnuTable", QStringLiteral("&Tabelle"),
        {{"mnuTable_Insert", QStringLiteral("&Einfügen"),
          std::vector<Eintrag>{{"mnuTable_Insert_Table", QStringLiteral("&Tabelle"), fenster("frmTableDlg")},
                               trenner(),
                               {"mnuTable_Insert_Table_ColumnToTheLeft", QStringLiteral("Spalten  &Links"),
                                [tx] { tx->tabellen().TableInsertColumn(1); }},
                               {"mnuTable_Insert_Table_ColumnToTheRight", QStringLiteral("Spalten &Rechts"),
                                [tx] { tx->tabellen().TableInsertColumn(2); }},
                               trenner(),
                               {"mnuTable_Insert_Table_RowAbove", QStringLiteral("Zeilen &oben"),
                                [tx] { tx->tabellen().TableInsertRows(1, 1); }},
                               {"mnuTable_Insert_Table_RowBelow", QStringLiteral("Zeilen &unten"),
                                [tx] { tx->tabellen().TableInsertRows(2, 1); }}}},
         {"mnuTable_Delete", QStringLiteral("&Löschen"),
          std::vector<Eintrag>{
              {"mnuTable_Delete_Table", QStringLiteral("&Tabelle"), [this] { tabelleLoeschen(); }},
              {"mnuTable_Delete_Column", QStringLiteral("&Spalten"), [tx] { tx->tabellen().TableDeleteColumn(); }},
              {"mnuTable_Delete_Rows", QStringLiteral("&Zeilen"), [tx] { tx->tabellen().TableDeleteRows(); }}}},
         {"mnuTable_Select", QStringLiteral("&Markieren"),
          std::vector<Eintrag>{{"mnuTable_Select_Table", QStringLiteral("&Tabelle"), [this] { TabelleMarkieren(); }},
                               {"mnuTable_Select_Row", QStringLiteral("&Zeile"), [this] { ZeileMarkieren(); }},
                               {"mnuTable_Select_Cell", QStringLiteral("&Zelle"), [this] { ZelleMarkieren(); }}}},
         {"mnuTable_GridLines", QStringLiteral("&Tabelle Linien"),
          [tx] { tx->setTableGridLines(!tx->TableGridLines()); }, Eintrag::Abhakbar},
         {"mnuTable_Properties", QStringLiteral("&Einstellungen..."), [tx] { tx->TableAttributeDialog(); }}});
    m_menues << menue(
        this, "mnuExtras", QStringLiteral("&Extras"),
        {{"mnuBrief", QStringLiteral("&Posmaro"), [this] { mnuBrief_Click(); }},
         {"mnuSerPosmaro", QStringLiteral("&Serienbrief erstellen aus Posmaro"), fenster("frmSerienPosmaro")},
         trenner(),
         {"mnuEtiketten", QStringLiteral("Etiketten drucken"), [this] { mnuEtiketten_Click(); }},
         {"mnuUmschlagStandard", QStringLiteral("Briefkuvert drucken"),
          [&r] {
              // The document is created before the envelope window is opened, so the window comes
              // up with the new document already there. extrasAuffrischen disables the entry while
              // frmBriefkuvert is not registered, which keeps a click from creating a document for
              // a window that cannot be shown.
              r.NewDocument();
              r.fensterliste().zeigen(QStringLiteral("frmBriefkuvert"));
          }},
         trenner(),
         {"mnuTextBstEinf", QStringLiteral("Textbausteine &einfügen"), fenster("frmBstEinfuegen")},
         {"mnuTextbst", QStringLiteral("&Textbausteine erstellen/bearbeiten"), fenster("frmBausteine")},
         trenner(),
         {"mnuLupe", QStringLiteral("Lupe"), [this] { mnuLupe_Click(); }},
         {"mnuRechner", QStringLiteral("Taschen&rechner"), [&r] { r.StartCalculator(); }},
         trenner(),
         {"mnuCurPos", QStringLiteral("Aktuelle Cursor - &Position"), [this] { mnuCurPos_Click(); }},
         {"mnuWords", QStringLiteral("Anzahl Wörter ermitteln"), fenster("frmWordCount")}});
    // These four entries are the fixed part of the window menu. fensterListe deletes everything
    // from position 4 on, so a fifth arrangement added here would vanish at the first opening
    // unless that number is raised too.
    m_menues << menue(this, "mnuWindow", QStringLiteral("&Fenster"),
                      {{"mnuWindow_Cascade", QStringLiteral("Über&lappend"), [&r] { r.Arrange(0); }},
                       {"mnuWindow_TileHorizontal", QStringLiteral("&Übereinander"), [&r] { r.Arrange(1); }},
                       {"mnuWindow_TileVertical", QStringLiteral("&Nebeneinander"), [&r] { r.Arrange(2); }},
                       {"mnuWindow_ArrangeIcons", QStringLiteral("&Symbole anordnen"), [&r] { r.Arrange(3); }}});
    m_menues << menue(this, "mnuHelp", QStringLiteral("&Hilfe"),
                      {{"mnuHelpBrief", QStringLiteral("&Hilfe Posmaro"), fenster("hilfe3")},
                       {"mnuHelp2", QStringLiteral("Hilfe &Serienbriefe"), fenster("frmHilfeSerienbrief")},
                       {"mnuHelpEtikett", QStringLiteral("Hilfe &Etiketten"), fenster("frmHilfeEtikett")},
                       {"mnuHelp_About", QStringLiteral("&Info..."), fenster("frmAbout")}});
    // Starting ticks, valid until the view menu is first opened and reads the real state. The
    // entries are looked up by name and used without a null check, so the menus must already be
    // built and the names must match exactly.
    for (const char* name :
         {"mnuView_Toolbar", "mnuView_ParagraphBar", "mnuView_Ruler", "mnuView_StatusBar", "mnuView_Layout2"})
        Formbau::aktion(this, name)->setChecked(true);
    // The refresh methods run just before a menu appears, so the state need not be followed while
    // the menu is closed. The File menu, number 0, has no such state and is not connected.
    connect(m_menues.at(1), &QMenu::aboutToShow, this, &frmMDIChild::bearbeitenAuffrischen);
    connect(m_menues.at(2), &QMenu::aboutToShow, this, &frmMDIChild::ansichtAuffrischen);
    connect(m_menues.at(4), &QMenu::aboutToShow, this, &frmMDIChild::formatAuffrischen);
    connect(m_menues.at(5), &QMenu::aboutToShow, this, &frmMDIChild::tabelleAuffrischen);
    // Extras, Help and Insert share one method, because each of them has entries that open windows
    // which may not be registered yet.
    connect(m_menues.at(6), &QMenu::aboutToShow, this, &frmMDIChild::extrasAuffrischen);
    connect(m_menues.at(8), &QMenu::aboutToShow, this, &frmMDIChild::extrasAuffrischen);
    connect(m_menues.at(3), &QMenu::aboutToShow, this, &frmMDIChild::extrasAuffrischen);
    connect(m_menues.at(7), &QMenu::aboutToShow, this, &frmMDIChild::fensterListe);
}

// Makes the eleven zoom entries; names and levels are matched by position. For i = 5 that gives
// mnuView_ZoomItem6 with the caption "100%" and a call of setZoomFactor(100). A new level needs a
// name and a higher loop limit as well.
std::vector<Formbau::Eintrag> frmMDIChild::zoomEintraege(TextSteuerung* tx)
{
    std::vector<Eintrag> zoom;
    const int stufen[] = {10, 20, 25, 50, 75, 100, 150, 200, 250, 300, 400};
    for (int i = 0; i < 11; ++i) {
        static const char* const namen[] = {"mnuView_ZoomItem1",  "mnuView_ZoomItem2", "mnuView_ZoomItem3",
                                            "mnuView_ZoomItem4",  "mnuView_ZoomItem5", "mnuView_ZoomItem6",
                                            "mnuView_ZoomItem7",  "mnuView_ZoomItem8", "mnuView_ZoomItem9",
                                            "mnuView_ZoomItem10", "mnuView_ZoomItem11"};
        const int z = stufen[i];
        // The caption is also data: ansichtAuffrischen cuts off its last character and reads the
        // rest as a number. Keep it to digits followed by one sign.
        zoom.push_back({namen[i], QStringLiteral("%1%").arg(z), [tx, z] { tx->setZoomFactor(z); }, Eintrag::Abhakbar});
    }
    return zoom;
}

// Returns a command that opens the window registered under this name. The name is copied into a
// QString, and the window list is asked at the click, so a window may register after the menus
// were built.
std::function<void()> frmMDIChild::fenster(const char* name)
{
    const QString n = QLatin1String(name);
    return [this, n] { m_rahmen.fensterliste().zeigen(n); };
}

// Brings captions and availability in the edit menu in line with the control. Kind 0 means there
// is nothing to undo or redo and disables the entry; a kind without a text of its own, such as 4
// for undo, still enables it under the plain caption.
void frmMDIChild::bearbeitenAuffrischen()
{
    TextSteuerung* tx = TXTextControl1;
    QAction* undo = Formbau::aktion(this, "mnuEdit_Undo");
    QAction* redo = Formbau::aktion(this, "mnuEdit_Redo");
    undo->setText(undoText(tx->UndoKind()));
    undo->setEnabled(tx->UndoKind() != 0);
    redo->setText(redoText(tx->RedoKind()));
    redo->setEnabled(tx->RedoKind() != 0);
    // Cutting needs a selection just as copying does, so both follow CanCopy().
    Formbau::aktion(this, "mnuEdit_Cut")->setEnabled(tx->CanCopy());
    Formbau::aktion(this, "mnuEdit_Copy")->setEnabled(tx->CanCopy());
    Formbau::aktion(this, "mnuEdit_Paste")->setEnabled(tx->CanPaste());
}

QString frmMDIChild::undoText(int art)
{
    switch (art) {
    case 1: return QStringLiteral("Rückgängig Eingabe");
    case 2: return QStringLiteral("Rückgängig Löschen");
    case 3: return QStringLiteral("Rückgängig Formatierung");
    default: return QStringLiteral("Rückgängig");
    }
}

// Redo kinds are counted apart from undo kinds: 10, 11 and 12 here match 1, 2 and 3 in undoText.
// An undo kind passed in by mistake would fall through to the plain caption.
QString frmMDIChild::redoText(int art)
{
    switch (art) {
    case 10: return QStringLiteral("Wiederholen Eingabe");
    case 11: return QStringLiteral("Wiederholen Löschen");
    case 12: return QStringLiteral("Wiederholen Formatierung");
    default: return QStringLiteral("Wiederholen");
    }
}

// Reads the view state from three places: the text control, the frame's bars and this window's
// ruler. Nothing is changed but the entries, as setChecked does not emit triggered and so runs no
// command.
void frmMDIChild::ansichtAuffrischen()
{
    TextSteuerung* tx = TXTextControl1;
    // Headers and footers are not offered in view mode 0.
    Formbau::aktion(this, "mnuView_HeadersAndFooters")->setEnabled(tx->ViewMode() != 0);
    Formbau::aktion(this, "mnuView_HeadersAndFooters")->setChecked(tx->HeaderFooterActive() != 0);
    // The view mode number is also the last digit of the entry's name, so exactly the entry of the
    // current mode gets the tick. The temporary Latin-1 bytes live until the end of the statement,
    // long enough for the lookup.
    for (int i = 0; i < 3; ++i)
        Formbau::aktion(this, QStringLiteral("mnuView_Layout%1").arg(i).toLatin1().constData())
            ->setChecked(tx->ViewMode() == i);
    Formbau::aktion(this, "mnuView_ControlChars")->setChecked(tx->ControlChars());
    Formbau::aktion(this, "mnuView_Toolbar")->setChecked(m_rahmen.Toolbar1->isVisible());
    // isHidden() tells whether the bar itself was hidden; unlike isVisible() it does not turn
    // false or true with the windows around it.
    Formbau::aktion(this, "mnuView_ParagraphBar")->setChecked(!m_rahmen.TXButtonBar1->isHidden());
    Formbau::aktion(this, "mnuView_StatusBar")->setChecked(!m_rahmen.TXStatusBar1->isHidden());
    Formbau::aktion(this, "mnuView_Ruler")->setChecked(!TXRuler1->isHidden());
    // The fraction is cut off before comparing. A factor between the levels, for example 110,
    // matches no caption and leaves the whole submenu without a tick.
    const int zoom = int(tx->ZoomFactor());
    for (QAction* a : Formbau::aktion(this, "mnuView_Zoom")->menu()->actions())
        a->setChecked(a->text().chopped(1).toInt() == zoom);
}

void frmMDIChild::formatAuffrischen()
{
    Formbau::aktion(this, "mnuFormat_Image")->setEnabled(TXTextControl1->bilder().ObjectCurrent() != 0);
}

// Asks the control what is possible at the caret and switches the table entries accordingly.
// Deleting the table is tied to the same condition as deleting rows, and selecting a row or cell
// to the caret being in a column.
void frmMDIChild::tabelleAuffrischen()
{
    TextSteuerung* tx = TXTextControl1;
    const auto an = [this](const char* name, bool wert) { Formbau::aktion(this, name)->setEnabled(wert); };
    Formbau::aktion(this, "mnuTable_GridLines")->setChecked(tx->TableGridLines());
    an("mnuTable_Insert_Table", tx->tabellen().TableCanInsert());
    an("mnuTable_Insert_Table_ColumnToTheLeft", tx->tabellen().TableCanInsertColumn());
    an("mnuTable_Insert_Table_ColumnToTheRight", tx->tabellen().TableCanInsertColumn());
    an("mnuTable_Insert_Table_RowAbove", tx->tabellen().TableCanInsertRows());
    an("mnuTable_Insert_Table_RowBelow", tx->tabellen().TableCanInsertRows());
    an("mnuTable_Delete_Table", tx->tabellen().TableCanDeleteRows());
    an("mnuTable_Delete_Rows", tx->tabellen().TableCanDeleteRows());
    an("mnuTable_Delete_Column", tx->tabellen().TableCanDeleteColumn());
    an("mnuTable_Select_Table", tx->tabellen().TableAtInputPos() != 0);
    an("mnuTable_Select_Row", tx->tabellen().TableColAtInputPos() != 0);
    an("mnuTable_Select_Cell", tx->tabellen().TableColAtInputPos() != 0);
}

// Rebuilds the document list at each opening, so titles, order and the active window are current
// without any notice from the other windows.
void frmMDIChild::fensterListe()
{
    // Below the arrangements: every open document, the active one ticked.
    QMenu* m = m_menues.at(7);
    // A copy of the action list, so deleting actions, which removes them from the menu, does not
    // disturb the loop.
    const QList<QAction*> alle = m->actions();
    // Positions 0 to 3 are the arrangements. With two documents the last opening left a separator
    // and two entries at positions 4 to 6, and these are deleted here before the new ones are
    // added.
    for (int i = 4; i < alle.size(); ++i)
        delete alle.at(i);
    m->addSeparator();
    const QList<frmMDIChild*> liste = m_rahmen.dokumente();
    for (int i = 0; i < liste.size(); ++i) {
        frmMDIChild* f = liste.at(i);
        // The title is filled in last, so a percent sign with a digit in a file name is not taken
        // for a placeholder.
        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(f->windowTitle()));
        a->setCheckable(true);
        a->setChecked(f == m_rahmen.ActiveForm());
        // The listed document is the context of the connection: if it is destroyed first, Qt drops
        // the connection and the pointer f is not used again.
        connect(a, &QAction::triggered, f, [this, f] { m_rahmen.aktivieren(f); });
    }
}

// Sets the entries of Extras, Insert and Help in one go, whichever of the three is being opened.
void frmMDIChild::extrasAuffrischen()
{
    // The letters' windows: their entries stay disabled until they register.
    const Fensterliste& l = m_rahmen.fensterliste();
    // Pairs a menu entry with the window it needs. The window name must be the one used when
    // opening it, otherwise the entry stays grey although the window is there.
    const auto an = [this, &l](const char* eintrag, const char* fenster) {
        Formbau::aktion(this, eintrag)->setEnabled(l.angemeldet(QLatin1String(fenster)));
    };
    an("mnuBrief", "frmBrief");
    an("mnuSerPosmaro", "frmSerienPosmaro");
    an("mnuEtiketten", "AdressenAuswaehlen");
    an("mnuUmschlagStandard", "frmBriefkuvert");
    an("mnuTextBstEinf", "frmBstEinfuegen");
    an("mnuTextbst", "frmBausteine");
    an("mnuTextbaustein", "frmBstEinfuegen");
    an("mnuHelpBrief", "hilfe3");
    an("mnuHelp2", "frmHilfeSerienbrief");
    an("mnuHelpEtikett", "frmHilfeEtikett");
}

} // namespace scribolo
