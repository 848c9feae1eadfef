// The document window's commands on fields, headers and footers, lists, tables, images,
// the magnifier, and the control's notifications.
#include "oberflaeche/dialoge.h"
#include "dokument/global.h"
#include "dokument/masse.h"
#include "grundwerte/plattform.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/leisten.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

namespace scribolo {

using namespace Global;

namespace {
void hinweis(QWidget* w, const QString& text, const QString& titel, Dialoge::Symbol s = Dialoge::Symbol::Keins)
{
    Dialoge::meldung(w, text, Dialoge::Knoepfe::OK, s, titel);
}
} // namespace

// Builds the hidden magnifier and connects the control's notifications to this window. The
// handlers use TXTextControl1 and, for the header buttons, the frame's toolbar, so both must exist
// before a notification arrives.
void frmMDIChild::befehleVerbinden()
{
    TextSteuerung* tx = TXTextControl1;
    // A child of the viewport: it is positioned in viewport coordinates, floats over the text and
    // is deleted with it.
    TXTextControl3 = new TextSteuerung(tx->viewport());
    TXTextControl3->setObjectName(QStringLiteral("TXTextControl3"));
    TXTextControl3->setAccessibleName(QStringLiteral("Lupe"));
    TXTextControl3->setViewMode(0);
    TXTextControl3->setZoomFactor(300);
    TXTextControl3->setReadOnly(true);
    TXTextControl3->setFixedSize(Twips::px(2160) * 2, Twips::px(825) * 2);
    TXTextControl3->hide();
    // Only the bare key toggles overwriting; with Shift or Ctrl, Insert is a clipboard key and
    // must leave the mode alone.
    connect(tx, &TextSteuerung::tasteGedrueckt, this, [tx](int taste, Qt::KeyboardModifiers m) {
        if (taste == Qt::Key_Insert && m == Qt::NoModifier)
            tx->setOverwrite(!tx->Overwrite());
    });
    connect(tx, &TextSteuerung::mausBewegt, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { lupeBewegt(x, y); });
    // On release of the right button a selected object gets the image dialog, and anything else
    // the Edit menu at the pointer.
    connect(tx, &TextSteuerung::mausLosgelassen, this, [this, tx](Qt::MouseButton k, Qt::KeyboardModifiers, int, int) {
        if (k != Qt::RightButton)
            return;
        if (tx->bilder().ObjectCurrent() != 0)
            m_rahmen.fensterliste().zeigen(QStringLiteral("frmImageDlg"));
        else if (QMenu* m = findChild<QMenu*>(QStringLiteral("mnuEdit")))
            m->popup(QCursor::pos());
    });
    connect(tx, &TextSteuerung::feldGeklickt, this, &frmMDIChild::feldGeklickt);
    // The code is one bit: 1 header, 2 first page's header, 4 footer, 8 first page's footer.
    // HeaderFooter() is the sum of those the document has.
    connect(tx, &TextSteuerung::kopfFussAktiviert, this, [this, tx](int code) {
        HeaderFooterActive = code;
        if (QAction* a = findChild<QAction*>(QStringLiteral("mnuView_HeadersAndFooters")))
            a->setChecked(true);
        const auto taste = [this](const char* name, bool an) {
            if (QAction* a = m_rahmen.Toolbar1->findChild<QAction*>(QLatin1String(name)))
                a->setEnabled(an);
        };
        taste("HeaderProperties", true);
        taste("SwitchBetweenHeaderAndFooter", true);
        // 10 is 2 + 8, so the button needs a first-page header or footer to go to. With
        // HeaderFooter() 5 the test gives 0 and it stays off; with 7 it gives 2 and it comes on.
        taste("GoToFirstPage", (code == 1 || code == 4) && (tx->HeaderFooter() & 10));
        taste("GoToDefault", code == 2 || code == 8);
    });
    // Undoes the mark and the buttons only. HeaderFooterActive is not reset here, so a command
    // that leaves the header sets it to 0 itself.
    connect(tx, &TextSteuerung::kopfFussVerlassen, this, [this](int) {
        if (QAction* a = findChild<QAction*>(QStringLiteral("mnuView_HeadersAndFooters")))
            a->setChecked(false);
        for (const char* name : {"HeaderProperties", "SwitchBetweenHeaderAndFooter", "GoToFirstPage", "GoToDefault"})
            if (QAction* a = m_rahmen.Toolbar1->findChild<QAction*>(QLatin1String(name)))
                a->setEnabled(false);
    });
}

void frmMDIChild::mnuBrief_Click() { m_rahmen.mnuBrief_Click(); }

void frmMDIChild::mnuEtiketten_Click() { m_rahmen.mnuEtiketten_Click(); }

void frmMDIChild::ToggleRuler()
{
    // The text control takes the ruler's place through the window's layout.
    TXRuler1->setVisible(TXRuler1->isHidden());
}

void frmMDIChild::mnuView_HeadersAndFooters_Click()
{
    TextSteuerung* tx = TXTextControl1;
    // The entry carries its mark while a header or footer is edited: again goes back.
    if (tx->HeaderFooterActive() != 0) {
        // 16 is none of the header and footer bits: it takes the caret back to the body text.
        tx->HeaderFooterActivate(16);
        HeaderFooterActive = 0;
        return;
    }
    // A document without either gets both, 1 + 4, since there must be something to activate.
    if (tx->HeaderFooter() == 0)
        tx->setHeaderFooter(5);
    // The first page's header goes first where there is one: 7 has bit 2 and activates 2, while 5
    // lacks it and activates 1.
    const int code = (tx->HeaderFooter() & 2) ? 2 : 1;
    tx->HeaderFooterActivate(code);
    HeaderFooterActive = code;
}

void frmMDIChild::mnuNurKopf_Click()
{
    TextSteuerung* tx = TXTextControl1;
    if (tx->HeaderFooter() == 0)
        tx->setHeaderFooter(1);
    tx->HeaderFooterActivate(2);
    // Taken from the control and not from the code asked for, so the field holds what is really
    // being edited.
    HeaderFooterActive = tx->HeaderFooterActive();
}

void frmMDIChild::mnuNurfuss_Click()
{
    TextSteuerung* tx = TXTextControl1;
    if (tx->HeaderFooter() == 0)
        tx->setHeaderFooter(4);
    tx->HeaderFooterActivate(8);
    HeaderFooterActive = tx->HeaderFooterActive();
}

void frmMDIChild::mnuInfoFeld_Click()
{
    TextSteuerung* tx = TXTextControl1;
    const int id = tx->felder().FieldCurrent();
    if (id <= 0)
        return;
    // The number is filled in first, then text and data together in one pass, so a "%3" inside the
    // field's text is shown as it is and not taken for a placeholder.
    hinweis(this,
            QStringLiteral("Feld Nr.: %1   Text ist: %2    Feld-Daten   %3")
                .arg(id)
                .arg(tx->felder().FieldText(), tx->felder().FieldData(id)),
            QStringLiteral("Feldinformationen"), Dialoge::Symbol::Information);
}

void frmMDIChild::mnuFeldDel_Click() { TXTextControl1->felder().FieldDelete(true); }

void frmMDIChild::mnuSeitenz_Click()
{
    TextSteuerung* tx = TXTextControl1;
    // Only the presence of a header or footer is checked, not whether the caret stands in one.
    if (tx->HeaderFooter() == 0) {
        hinweis(this,
                QStringLiteral("Seitenzahlen können nur in Kopf und Fußzeilen eingefügt werden!\r"
                               "Siehe 'Menü - Ansicht - Kopf und Fußzeilen'"),
                QStringLiteral("Seitenzahlen einfügen"));
        return;
    }
    // The field goes in empty and is then given its type. This relies on the new field being the
    // current one right after a successful insertion.
    if (tx->felder().FieldInsert(QString()))
        tx->felder().setFieldType(tx->felder().FieldCurrent(), Textdokument::FeldSeitenzahl);
}

void frmMDIChild::mnuInsertField_Click()
{
    TextSteuerung* tx = TXTextControl1;
    // Asks for one name after another until the name is empty or cancelled, or the user declines
    // another. A failed insertion is passed over and still leads to the question.
    for (;;) {
        const QString name = Dialoge::eingabe(
            this,
            QStringLiteral("Geben Sie einen Feldnamen  ein!\rGültiger Feldname aus der Adressdatenbank "
                           "z.B.: Vorname, Nachname usw..."),
            QStringLiteral("Felder anlegen"));
        if (name.isEmpty())
            return;
        if (tx->felder().FieldInsert(name)) {
            // The name is both the visible text and the field's data. The data is set before the
            // blanks are written, while the new field is still the current one.
            tx->felder().setFieldData(tx->felder().FieldCurrent(), name);
            tx->setSelText(QStringLiteral("  "));
        }
        if (Dialoge::meldung(this, QStringLiteral("Wollen Sie weitere Felder anlegen?"), Dialoge::Knoepfe::JaNein,
                             Dialoge::Symbol::Frage, QStringLiteral("Felder anlegen")) != Dialoge::Antwort::Ja)
            return;
    }
}

void frmMDIChild::mnuDatum_Click()
{
    // The German long form, whatever language the system is set to. It is plain text and does not
    // change on a later day.
    TXTextControl1->setSelText(QLocale(QLocale::German).toString(QDate::currentDate(), QLocale::LongFormat));
}

void frmMDIChild::mnuCurPos_Click()
{
    TextSteuerung* tx = TXTextControl1;
    const TextInhalt::Stelle s = tx->CaretPos();
    hinweis(this, QStringLiteral("Seite %1   Zeile %2   Zeichen %3").arg(s.seite).arg(s.zeile).arg(s.spalte),
            QStringLiteral("Textverarbeitung"));
    // The position read before the message is put back after it, and the focus returns to the text
    // so that typing can go on.
    tx->setCaretPos(s);
    tx->setFocus();
}

void frmMDIChild::mnuLupe_Click()
{
    MagnifierActive = !MagnifierActive;
    if (QAction* a = findChild<QAction*>(QStringLiteral("mnuLupe")))
        a->setText(MagnifierActive ? QStringLiteral("Lupe ausschalten") : QStringLiteral("Lupe einschalten"));
    // Switching off hides the magnifier at once; the mouse pointer is put back by lupeBewegt at
    // the next movement.
    if (!MagnifierActive)
        TXTextControl3->hide();
}

// Runs at every mouse movement, with the magnifier on or off. x and y are in twips, as the
// conversion before the move shows.
void frmMDIChild::lupeBewegt(int x, int y)
{
    TextSteuerung* tx = TXTextControl1;
    if (!MagnifierActive) {
        if (TXTextControl3->isVisible())
            TXTextControl3->hide();
        // Only the magnifier's own pointer, 12, is reset; one set by something else stays.
        if (tx->MousePointer() == 12)
            tx->setMousePointer(0);
        return;
    }
    tx->setMousePointer(12);
    const int pos = tx->InputPosFromPoint(x, y);
    if (pos < 0) {
        TXTextControl3->hide();
        return;
    }
    // The text around the pointer is copied without touching the user's selection.
    QTextCursor c(tx->teilDokument());
    // The count includes the closing paragraph mark, so the last valid cursor position is one
    // less. setPosition refuses a position beyond it.
    const int ende = tx->teilDokument()->characterCount() - 1;
    // Up to 15 characters, 5 before the pointer and 10 after, cut at both ends of the text. With
    // 200 characters, ende is 199: position 2 gives 0 to 12, position 195 gives 190 to 199.
    c.setPosition(qBound(0, pos - 5, ende));
    c.setPosition(qBound(0, pos + 10, ende), QTextCursor::KeepAnchor);
    Textdokument teil;
    Textformate::auswahlKopieren(tx->dokument(), c, teil);
    TXTextControl3->dokument().uebernehmen(teil);
    // Set off to the right and well below the pointer, so that the magnifier does not cover the
    // place it shows.
    TXTextControl3->move(Twips::px(x + 100), Twips::px(y + 1000));
    TXTextControl3->show();
    TXTextControl3->raise();
}

void frmMDIChild::mnuInsert_PageBreak_Click() { TXTextControl1->absatz().PageBreakInsert(); }

void frmMDIChild::bildEinfuegen(bool alsZeichen)
{
    const QString datei =
        ComDialog::ShowOpen(this, QStringLiteral("*.bmp; *.jpg; *.gif; *.png (Bild öffnen)|*.bmp;*.jpg;*.gif;*.png|"),
                            QStringLiteral("Grafik einfügen"), gDatenPfad);
    if (datei.isEmpty())
        return;
    TextSteuerung* tx = TXTextControl1;
    QString meldung;
    // As a character the image goes into the text. Otherwise it gets a fixed place, with the
    // scroll position added so that it lands in the visible part: scrolled to 5000, it is placed
    // at 6000.
    const int id = alsZeichen ? tx->bilder().ObjectInsertAsChar(datei, &meldung)
                              : tx->bilder().ObjectInsertFixed(datei, 1000, 1000 + tx->ScrollPosY(), &meldung);
    if (id <= 0)
        hinweis(this, QStringLiteral("Das Bild %1 kann nicht eingefügt werden. %2").arg(datei, meldung), QString(),
                Dialoge::Symbol::Ausruf);
}

// Moves a list paragraph one level deeper or back. Type 2 is a bulleted list, 4 a numbered one;
// anything else is left alone.
void frmMDIChild::listenStufe(bool tiefer)
{
    TextSteuerung* tx = TXTextControl1;
    const int typ = tx->absatz().ListType();
    if (typ != 2 && typ != 4)
        return;
    const bool punkte = typ == 2;
    // Both list kinds have level, indent and text position, but under different indexes, so each
    // call passes the bullet's index first and the number's second. The level is 2 for bullets and
    // 3 for numbers.
    const auto lesen = [&](int iPunkt, int iZahl) {
        return punkte ? tx->absatz().BulletAttribute(iPunkt) : tx->absatz().NumberAttribute(iZahl);
    };
    const auto setzen = [&](int iPunkt, int iZahl, int wert) {
        if (punkte)
            tx->absatz().setBulletAttribute(iPunkt, wert);
        else
            tx->absatz().setNumberAttribute(iZahl, wert);
    };
    // All three old values are read before the first is written, because the new ones are worked
    // out from them together.
    const Masse::ListenStufe neu = Masse::listenSchritt({lesen(2, 3), lesen(3, 4), lesen(5, 9)}, tiefer);
    setzen(2, 3, neu.ebene);
    setzen(3, 4, neu.einzug);
    setzen(5, 9, neu.textPos);
    tx->absatz().setListType(typ);
}

void frmMDIChild::TabelleMarkieren()
{
    TextSteuerung* tx = TXTextControl1;
    const int t = tx->tabellen().TableAtInputPos();
    if (t == 0)
        return;
    const int zeilen = tx->tabellen().TableRows(t);
    const int spalten = tx->tabellen().TableColumns(t);
    // Cell starts count from 1, the selection from 0. If the first cell starts at 11 and the last
    // at 41 with length 4, the selection starts at 10 and is 41 + 4 - 10 = 35 long, which takes in
    // one position after the last cell's text.
    const int start = tx->tabellen().TableCellStart(t, 1, 1) - 1;
    tx->setSelStart(start);
    tx->setSelLength(tx->tabellen().TableCellStart(t, zeilen, spalten) +
                     tx->tabellen().TableCellLength(t, zeilen, spalten) - start);
}

// Like TabelleMarkieren, but from the first to the last cell of the caret's row; outside a table
// the selection stays.
void frmMDIChild::ZeileMarkieren()
{
    TextSteuerung* tx = TXTextControl1;
    const int t = tx->tabellen().TableAtInputPos();
    const int r = tx->tabellen().TableRowAtInputPos();
    if (t == 0 || r == 0)
        return;
    const int spalten = tx->tabellen().TableColumns(t);
    const int start = tx->tabellen().TableCellStart(t, r, 1) - 1;
    tx->setSelStart(start);
    tx->setSelLength(tx->tabellen().TableCellStart(t, r, spalten) + tx->tabellen().TableCellLength(t, r, spalten) -
                     start);
}

void frmMDIChild::ZelleMarkieren()
{
    TextSteuerung* tx = TXTextControl1;
    const int t = tx->tabellen().TableAtInputPos();
    const int r = tx->tabellen().TableRowAtInputPos();
    const int s = tx->tabellen().TableColAtInputPos();
    if (t == 0 || r == 0 || s == 0)
        return;
    tx->setSelStart(tx->tabellen().TableCellStart(t, r, s) - 1);
    // One more than the cell's length, the same extra position as in the row and table selections:
    // start 21 and length 6 select 7 from 20.
    tx->setSelLength(tx->tabellen().TableCellLength(t, r, s) + 1);
}

// The row deletion works on the selection, so the whole table is selected first and every row
// goes.
void frmMDIChild::tabelleLoeschen()
{
    TabelleMarkieren();
    TXTextControl1->tabellen().TableDeleteRows();
}

void frmMDIChild::feldGeklickt(int id)
{
    TextSteuerung* tx = TXTextControl1;
    // Done for a field without a link too, so that the field commands, which work on the current
    // field, act on the one clicked.
    tx->felder().setFieldCurrent(id);
    const QString ziel = tx->felder().FieldLinkTarget(id).trimmed();
    if (ziel.isEmpty())
        return;
    // Has to stay ahead of the opening: the target is whatever the document holds, and
    // Plattform::oeffnen receives it unchanged apart from the trimmed blanks.
    if (!frmHyperlink::erlaubt(ziel)) {
        hinweis(this,
                QStringLiteral("Das Ziel \"%1\" wird nicht geöffnet: nur Adressen mit http://, https:// oder mailto: "
                               "werden geöffnet.")
                    .arg(ziel),
                QStringLiteral("Hyperlink"), Dialoge::Symbol::Ausruf);
        return;
    }
    Plattform::oeffnen(ziel);
}

} // namespace scribolo
