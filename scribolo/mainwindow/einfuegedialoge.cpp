/*
 * Dialogs that insert or format things in a text control, together with a statistics window and a
 * font preview. Most constructors lay out the controls in twips and fill them from the control's
 * current state; the OK handlers check or limit the input, write it back and then close the
 * dialog. Cancelling rejects the dialog without writing. The inserting and formatting dialogs keep
 * a reference to the text control, so it has to outlive them, whereas the font preview works on a
 * control of its own and watches its target through a guarded pointer.
 */
#include "mainwindow/einfuegedialoge.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "dokument/masse.h"
#include "oberflaeche/formbau.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace scribolo {

using Formbau::etikett;
using Formbau::neu;

namespace {
// OK and its cancel partner at the bottom right of a dialog.
void knoepfe(QDialog* d, QPushButton*& ok, QPushButton*& abbruch, const QString& okText, const QString& abbruchText,
             int oben, int rechts)
{
    // Both buttons are placed from the right edge. With rechts = 3850, OK runs from 1330 to 2530
    // and cancel from 2650 to 3850, leaving 120 twips between them. The pointers come back through
    // the reference parameters, so the caller's members are set here.
    ok = neu<QPushButton>(d, "btnOK", {rechts - 2520, oben, 1200, 375}, okText);
    // The default button, so Enter confirms the dialog.
    ok->setDefault(true);
    abbruch = neu<QPushButton>(d, "btnCancel", {rechts - 1200, oben, 1200, 375}, abbruchText);
    // Cancel is wired here for the callers. OK is left to them, because what it writes differs
    // from dialog to dialog.
    QObject::connect(abbruch, &QPushButton::clicked, d, &QDialog::reject);
}

void meldung(QWidget* w, const QString& text)
{
    Dialoge::meldung(w, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

// Colours every hyperlink field of the document blue and underlined; the caret stays.
void linksFaerben(TextSteuerung& tx)
{
    // The loop moves the selection from field to field, so the caret position is remembered first.
    // A former selection is not brought back, only the position.
    const int caret = tx.SelStart();
    // FieldNext starts at 0 and takes the last id found to get the next one; 0 as a result ends
    // the loop. A document without hyperlinks is left as it is.
    for (int id = tx.felder().FieldNext(0, Textdokument::FeldHyperlink); id != 0;
         id = tx.felder().FieldNext(id, Textdokument::FeldHyperlink)) {
        tx.felder().setFieldCurrent(id);
        // A field is one character; formatting it formats the text it shows.
        tx.setSelStart(TextInhalt::feldPosition(tx.teilDokument(), id));
        tx.setSelLength(1);
        tx.schrift().setForeColor(0xFF0000); // blue as 0x00BBGGRR
        tx.schrift().setFontUnderline(true);
    }
    // The selection is dropped before the caret goes back, so that the last link does not stay
    // marked.
    tx.setSelLength(0);
    tx.setSelStart(caret);
}
} // namespace

// ---- table ----

frmTableDlg::frmTableDlg(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmTableDlg"));
    setWindowTitle(QStringLiteral("Tabelle einfügen"));
    setFixedSize(Twips::px(4000), Twips::px(1900));
    cboRows = neu<QComboBox>(this, "cboRows", {1300, 150, 1200, 315});
    etikett(this, "lblRows", QStringLiteral("&Zeilen:"), {150, 180, 1100, 285}, cboRows);
    cboColumns = neu<QComboBox>(this, "cboColumns", {1300, 600, 1200, 315});
    etikett(this, "lblColumns", QStringLiteral("&Spalten:"), {150, 630, 1100, 285}, cboColumns);
    // The boxes accept typed text as well as the listed numbers, so btnOK_Click cannot rely on a
    // value from the list.
    for (QComboBox* c : {cboRows, cboColumns})
        c->setEditable(true);
    for (int i = 1; i <= 100; ++i)
        cboRows->addItem(QString::number(i));
    for (int i = 1; i <= 12; ++i)
        cboColumns->addItem(QString::number(i));
    // Index 1 is the second item in both lists, so the dialog opens with 2 rows and 2 columns.
    cboRows->setCurrentIndex(1);
    cboColumns->setCurrentIndex(1);
    knoepfe(this, btnOK, btnCancel, QStringLiteral("Ok"), QStringLiteral("Abbrechen"), 1200, 3850);
    connect(btnOK, &QPushButton::clicked, this, &frmTableDlg::btnOK_Click);
    Barrierefrei::namenSetzen(this);
}

// Limits both numbers, tells the user if they differ from the input, and inserts the table in
// either case. The notice comes before the insertion and names the size that will be used.
void frmTableDlg::btnOK_Click()
{
    const int zeilen = Masse::punkteBegrenzt(cboRows->currentText(), 1, 100);
    const int spalten = Masse::punkteBegrenzt(cboColumns->currentText(), 1, 12);
    // Comparing as text catches whatever was not taken over literally, without knowing how the
    // input was read. If "150" is limited to 100, "100" and "150" differ and the message appears;
    // spaces around a number do not count.
    if (QString::number(zeilen) != cboRows->currentText().trimmed() ||
        QString::number(spalten) != cboColumns->currentText().trimmed())
        meldung(this, QStringLiteral("Eine Tabelle hat 1 bis 100 Zeilen und 1 bis 12 Spalten. Eingefügt wird eine "
                                     "Tabelle mit %1 Zeilen und %2 Spalten.")
                          .arg(zeilen)
                          .arg(spalten));
    m_tx.tabellen().TableInsert(zeilen, spalten, -1);
    accept();
}

// ---- paragraph frames ----

frmFramesDlg::frmFramesDlg(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmFramesDlg"));
    setWindowTitle(QStringLiteral("  Absatzrahmen"));
    setFixedSize(Twips::px(5200), Twips::px(3700));
    auto* teile = neu<QGroupBox>(this, "fraParts", {120, 120, 2400, 2000}, QStringLiteral("Teile:"));
    chkLeft = neu<QCheckBox>(teile, "chkLeft", {120, 300, 2100, 300}, QStringLiteral("&Links"));
    chkRight = neu<QCheckBox>(teile, "chkRight", {120, 630, 2100, 300}, QStringLiteral("&Rechts"));
    chkTop = neu<QCheckBox>(teile, "chkTop", {120, 960, 2100, 300}, QStringLiteral("&Oben"));
    chkBottom = neu<QCheckBox>(teile, "chkBottom", {120, 1290, 2100, 300}, QStringLiteral("&Unten"));
    chkTabLines = neu<QCheckBox>(teile, "chkTabLines", {120, 1620, 2100, 300}, QStringLiteral("T&ab Linien"));
    auto* stile = neu<QGroupBox>(this, "fraStyles", {2640, 120, 2400, 1100}, QStringLiteral("Stile:"));
    chkConnectedFrames =
        neu<QCheckBox>(stile, "chkConnectedFrames", {120, 300, 2200, 300}, QStringLiteral("&Verbundene Rahmen"));
    chkDoubleLines = neu<QCheckBox>(stile, "chkDoubleLines", {120, 660, 2200, 300}, QStringLiteral("&Doppelte Linien"));
    cboLineWidth = neu<QComboBox>(this, "cboLineWidth", {2640, 1600, 2400, 315});
    etikett(this, "lblLineWidth", QStringLiteral("&Linienbreite:"), {2640, 1320, 2400, 285}, cboLineWidth);
    cboTextDistance = neu<QComboBox>(this, "cboTextDistance", {2640, 2300, 2400, 315});
    etikett(this, "lblTextDistance", QStringLiteral("A&bstand zum Text:"), {2640, 2020, 2400, 285}, cboTextDistance);
    knoepfe(this, cmdOK, cmdCancel, QStringLiteral("OK"), QStringLiteral("Abbrechen"), 3000, 5050);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // The frame style is a set of bits, read once to fill the check boxes.
    const int stil = tx.absatz().FrameStyle();
    // One bit for each box. The list is repeated in cmdOK_Click and the two must agree, or a box
    // would show one property and set another. Bit 32 has no box here.
    const QList<QPair<QCheckBox*, int>> kaesten = {{chkLeft, 1},
                                                   {chkRight, 2},
                                                   {chkTop, 4},
                                                   {chkBottom, 8},
                                                   {chkTabLines, 16},
                                                   {chkDoubleLines, 64},
                                                   {chkConnectedFrames, 128}};
    for (const auto& [kasten, bit] : kaesten) {
        kasten->setChecked(stil & bit);
        // clicked is emitted for the user's clicks and not for setChecked, so m_maske gathers just
        // the boxes the user has touched. A box clicked twice is back at its old state but still
        // counts as touched. The copy bit = bit is needed because C++17 lambdas cannot capture a
        // structured binding directly.
        connect(kasten, &QCheckBox::clicked, this, [this, bit = bit] { m_maske |= bit; });
    }
    // No box counts as touched when the dialog opens.
    m_maske = 0;
    for (QComboBox* c : {cboLineWidth, cboTextDistance})
        c->setEditable(true);
    for (int i = 1; i <= 12; ++i)
        cboLineWidth->addItem(QStringLiteral("%1 pt").arg(i));
    for (int i = 0; i <= 12; ++i)
        cboTextDistance->addItem(QStringLiteral("%1 pt").arg(i));
    // Shows the present values in points; they replace the first item that the box selected by
    // itself when it was filled.
    cboLineWidth->setCurrentText(Masse::punkteText(tx.absatz().FrameLineWidth()));
    cboTextDistance->setCurrentText(Masse::punkteText(tx.absatz().FrameDistance()));
    connect(cmdOK, &QPushButton::clicked, this, &frmFramesDlg::cmdOK_Click);
    Barrierefrei::namenSetzen(this);
}

// Writes the frame style first and then the two measures, each measure only if its box is not
// empty.
void frmFramesDlg::cmdOK_Click()
{
    int an = 0;
    for (const auto& [kasten, bit] : QList<QPair<QCheckBox*, int>>{{chkLeft, 1},
                                                                   {chkRight, 2},
                                                                   {chkTop, 4},
                                                                   {chkBottom, 8},
                                                                   {chkTabLines, 16},
                                                                   {chkDoubleLines, 64},
                                                                   {chkConnectedFrames, 128}})
        if (kasten->isChecked())
            an |= bit;
    // The style call gets both the touched bits and the ticked bits. If the left line was already
    // on and the user ticks the top one, m_maske is 4 and an is 1 + 4 = 5, so a changed box can be
    // told from one that merely shows its state.
    m_tx.absatz().setFrameStyle(Masse::rahmenStil(m_maske, an));
    // An empty box leaves the line width as it is. Otherwise points become twips at 20 to the
    // point: 3 pt is stored as 60. The width starts at 1 pt, while the text distance below may be
    // 0.
    if (!cboLineWidth->currentText().trimmed().isEmpty())
        m_tx.absatz().setFrameLineWidth(Masse::punkteBegrenzt(cboLineWidth->currentText(), 1, 12) * 20);
    if (!cboTextDistance->currentText().trimmed().isEmpty())
        m_tx.absatz().setFrameDistance(Masse::punkteBegrenzt(cboTextDistance->currentText(), 0, 12) * 20);
    accept();
}

// ---- image options ----

frmImageDlg::frmImageDlg(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmImageDlg"));
    setWindowTitle(QStringLiteral("  Grafik Optionen"));
    setFixedSize(Twips::px(5600), Twips::px(4000));
    auto* optionen = neu<QGroupBox>(this, "fraOptions", {120, 120, 5360, 1500}, QStringLiteral("Optionen"));
    optSaveToFile = neu<QRadioButton>(optionen, "optSaveToFile", {120, 280, 5000, 300},
                                      QStringLiteral("&Grafik im Dokument speichern"));
    optEmbed =
        neu<QRadioButton>(optionen, "optEmbed", {120, 600, 5000, 300}, QStringLiteral("&Anzeige als graues Rechteck"));
    cboFileFormats = neu<QComboBox>(optionen, "cboFileFormats", {2200, 1000, 3000, 315});
    etikett(optionen, "lblFileFormats", QStringLiteral("Bild speichern unter:"), {120, 1030, 2050, 285},
            cboFileFormats);
    fraBorders = neu<QGroupBox>(this, "fraBorders", {120, 1740, 5360, 1450}, QStringLiteral("Bildränder"));
    const QString einheit = QStringLiteral("cm");
    // Builds one margin row of label, field and unit from a left and top position. With links =
    // 120 the field runs from 1020 to 2120 and the unit starts at 2170; two such columns fit side
    // by side in the group.
    const auto feld = [&](const char* name, const char* lname, const QString& text, int links, int oben) {
        auto* f = neu<QLineEdit>(fraBorders, name, {links + 900, oben, 1100, 315});
        etikett(fraBorders, lname, text, {links, oben + 30, 880, 285}, f);
        neu<QLabel>(fraBorders, QStringLiteral("%1Einheit").arg(QLatin1String(name)),
                    {links + 2050, oben + 30, 500, 285}, einheit);
        return f;
    };
    txtLeftBorder = feld("txtLeftBorder", "lblLeft", QStringLiteral("&Links:"), 120, 300);
    txtTopBorder = feld("txtTopBorder", "lblTop", QStringLiteral("&Oben:"), 120, 800);
    txtRightBorder = feld("txtRightBorder", "lblRight", QStringLiteral("&Rechts:"), 2700, 300);
    txtBottomBorder = feld("txtBottomBorder", "lblBottom", QStringLiteral("&Unten:"), 2700, 800);
    knoepfe(this, btnOK, btnCancel, QStringLiteral("Ok"), QStringLiteral("Abbruch"), 3400, 5480);

    // Margins do not apply to every object. If they do not, the group is disabled and its fields
    // stay empty; btnOK_Click asks the same question again, so these empty fields are not written.
    const bool abstaende = tx.bilder().ObjectDistancesApply();
    fraBorders->setEnabled(abstaende);
    if (abstaende) {
        // The order of the array is the numbering of the sides: 1 left, 2 top, 3 right, 4 bottom.
        // btnOK_Click uses the same order, and a change in one place alone would swap margins.
        const QLineEdit* felder[] = {txtLeftBorder, txtTopBorder, txtRightBorder, txtBottomBorder};
        for (int seite = 1; seite <= 4; ++seite)
            const_cast<QLineEdit*>(felder[seite - 1])
                ->setText(Masse::Twips2DlgString(tx.bilder().ObjectDistance(seite), Masse::Zentimeter));
    }
    // A negative value means the object has no storage choice: both buttons are disabled and
    // neither is ticked. 0 ticks the first button and 1 the second.
    const int speicher = tx.bilder().ObjectStorage();
    optSaveToFile->setEnabled(speicher >= 0);
    optEmbed->setEnabled(speicher >= 0);
    optSaveToFile->setChecked(speicher == 0);
    optEmbed->setChecked(speicher == 1);
    cboFileFormats->addItems(Masse::bildFormatEintraege(tx.bilder().ImageFormats()));
    // The control counts formats from 1, the box from 0, so format 3 selects row 2. An index of 0
    // selects nothing here.
    if (tx.bilder().ImageFormatIndex() > 0)
        cboFileFormats->setCurrentIndex(tx.bilder().ImageFormatIndex() - 1);
    connect(btnOK, &QPushButton::clicked, this, &frmImageDlg::btnOK_Click);
    Barrierefrei::namenSetzen(this);
}

// Writes margins, storage and format back, in each case under the condition the constructor used
// for showing them.
void frmImageDlg::btnOK_Click()
{
    if (m_tx.bilder().ObjectDistancesApply()) {
        const QLineEdit* felder[] = {txtLeftBorder, txtTopBorder, txtRightBorder, txtBottomBorder};
        bool begrenzt = false;
        for (int seite = 1; seite <= 4; ++seite) {
            const int twips = Masse::DlgString2Twips(felder[seite - 1]->text(), Masse::Zentimeter);
            // Remembers whether any of the four sides was out of range, so that one message after
            // the loop covers them all. An input of 60 cm is about 34016 twips; it is stored as
            // 32767 and sets the flag.
            begrenzt = begrenzt || twips < 0 || twips > 32767;
            m_tx.bilder().setObjectDistance(seite, qBound(0, twips, 32767));
        }
        if (begrenzt)
            meldung(this, QStringLiteral("Ein Bildrand liegt zwischen 0 und 57,79 cm; "
                                         "größere oder negative Werte wurden angepasst."));
    }
    // Skipped for objects without a storage choice, where neither button is ticked and the
    // expression would yield 1.
    if (m_tx.bilder().ObjectStorage() >= 0)
        m_tx.bilder().setObjectStorage(optSaveToFile->isChecked() ? 0 : 1);
    // Back to counting from 1. An empty box has the index -1 and so gives 0.
    m_tx.bilder().setImageFormatIndex(cboFileFormats->currentIndex() + 1);
    accept();
}

// ---- hyperlink ----

frmHyperlink::frmHyperlink(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmHyperlink"));
    setWindowTitle(QStringLiteral("Hyperlink einfügen"));
    setFixedSize(Twips::px(5600), Twips::px(2000));
    txtLinkedText = neu<QLineEdit>(this, "txtLinkedText", {1900, 150, 3500, 315});
    etikett(this, "lblLinkedText", QStringLiteral("Angezeigter Text:"), {120, 180, 1750, 285}, txtLinkedText);
    txtLinkTarget = neu<QLineEdit>(this, "txtLinkTarget", {1900, 600, 3500, 315});
    etikett(this, "lblLinkTarget", QStringLiteral("Internetadresse:"), {120, 630, 1750, 285}, txtLinkTarget);
    knoepfe(this, cmdOK, cmdCancel, QStringLiteral("OK"), QStringLiteral("Abbrechen"), 1300, 5400);
    // With the caret in a field the dialog edits that field; otherwise it prepares a new link and
    // offers the selected text as its caption. cmdOK_Click decides the same way again when the
    // input is written.
    if (tx.felder().FieldAtInputPos()) {
        txtLinkedText->setText(tx.felder().FieldText());
        txtLinkTarget->setText(tx.felder().FieldLinkTarget(tx.felder().FieldCurrent()));
    } else {
        txtLinkedText->setText(tx.SelText());
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmHyperlink::cmdOK_Click);
    Barrierefrei::namenSetzen(this);
}

// Turns the input into a full address, or into an empty string if it is empty or names a scheme
// that is not permitted. The caller takes an empty result as a refusal.
QString frmHyperlink::adresse(const QString& eingabe)
{
    const QString a = eingabe.trimmed();
    const int doppelpunkt = int(a.indexOf(QLatin1Char(':')));
    const QString vorne = doppelpunkt > 0 ? a.left(doppelpunkt) : QString();
    const QString hinten = doppelpunkt > 0 ? a.mid(doppelpunkt + 1) : QString();
    // "www.beispiel.de" or "beispiel.de:8080" name no scheme; "javascript:..." does.
    const bool hatSchema =
        !vorne.isEmpty() && !vorne.contains(QLatin1Char('.')) && !(hinten.isEmpty() || hinten.front().isDigit());
    // Input without a scheme is taken for a web address. Its scheme is then known to be http, so
    // erlaubt need not be asked.
    if (!hatSchema)
        return a.isEmpty() ? QString() : QStringLiteral("http://") + a;
    return erlaubt(a) ? a : QString();
}

// Accepts three schemes and refuses the rest, including text without any scheme, for which QUrl
// returns an empty one. Upper and lower case make no difference.
bool frmHyperlink::erlaubt(const QString& ziel)
{
    const QString schema = QUrl(ziel.trimmed()).scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto");
}

// Checks the input completely before touching the document. Each failed check shows a message and
// returns without accept(), so the dialog stays open with what was typed.
void frmHyperlink::cmdOK_Click()
{
    if (txtLinkedText->text().isEmpty()) {
        meldung(this, QStringLiteral("Bitte geben Sie einen Text der das Feld kennzeichnet ein."));
        return;
    }
    if (txtLinkTarget->text().trimmed().isEmpty()) {
        meldung(this, QStringLiteral("Bitte geben Sie eine Internetadresse ein."));
        return;
    }
    const QString ziel = adresse(txtLinkTarget->text());
    if (ziel.isEmpty()) {
        meldung(this, QStringLiteral("Als Internetadresse sind nur Adressen mit http://, https:// oder mailto: "
                                     "erlaubt."));
        return;
    }
    // An existing field keeps its place and formatting calls are left out; its text, type and
    // target are replaced.
    if (m_tx.felder().FieldAtInputPos()) {
        const int id = m_tx.felder().FieldCurrent();
        m_tx.felder().setFieldText(txtLinkedText->text());
        m_tx.felder().setFieldType(id, Textdokument::FeldHyperlink);
        m_tx.felder().setFieldLinkTarget(id, ziel);
    } else if (m_tx.felder().FieldInsert(txtLinkedText->text())) {
        // The id is read after the insertion, when the new field is the current one.
        const int id = m_tx.felder().FieldCurrent();
        // The type has to be set before linksFaerben runs, because that function finds links by
        // their type and would pass over the new field. It goes through the hyperlinks of the
        // whole document, not just this one.
        m_tx.felder().setFieldType(id, Textdokument::FeldHyperlink);
        m_tx.felder().setFieldLinkTarget(id, ziel);
        linksFaerben(m_tx);
    }
    accept();
}

// ---- statistics ----

frmWordCount::frmWordCount(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmWordCount"));
    setWindowTitle(QStringLiteral("Statistik Dokument"));
    setFixedSize(Twips::px(4400), Twips::px(3300));
    neu<QLabel>(this, "lblStatistik", {120, 120, 3000, 285}, QStringLiteral("Statistik:"));
    // Creates a right-aligned value label together with its caption and returns the value label,
    // which is filled further down. The rows follow each other at intervals of 320 twips.
    const auto zeile = [this](const char* name, const char* lname, const QString& text, int oben) {
        auto* wert = neu<QLabel>(this, name, {2900, oben, 1300, 285});
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etikett(this, lname, text, {240, oben, 2600, 285}, wert);
        return wert;
    };
    lblPageCnt = zeile("lblPageCnt", "lblSeiten", QStringLiteral("Seiten:"), 480);
    lblWordCnt = zeile("lblWordCnt", "lblWoerter", QStringLiteral("Wörter:"), 800);
    lblCharNoSpCnt = zeile("lblCharNoSpCnt", "lblZeichenOhne", QStringLiteral("Zeichen (ohne Leerzeichen):"), 1120);
    lblCharCnt = zeile("lblCharCnt", "lblZeichen", QStringLiteral("Zeichen (mit Leerzeichen):"), 1440);
    lblParaCnt = zeile("lblParaCnt", "lblAbsaetze", QStringLiteral("Absätze:"), 1760);
    lblLineCnt = zeile("lblLineCnt", "lblZeilen", QStringLiteral("Zeilen:"), 2080);
    Command1 = neu<QPushButton>(this, "Command1", {3000, 2600, 1200, 375}, QStringLiteral("&Schließen"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Words, characters and paragraphs are counted in the plain text, while pages and lines are
    // asked from the control, since they depend on the layout. The figures are taken once, and the
    // control is not kept, so later edits do not show in an open window.
    const Masse::Zaehlung z = Masse::zaehlen(tx.teilDokument()->toPlainText());
    // Fixed to German, whatever the system setting, so 12345 appears as 12.345.
    const QLocale de(QLocale::German);
    lblPageCnt->setText(de.toString(tx.CurrentPages()));
    lblWordCnt->setText(de.toString(z.woerter));
    lblCharNoSpCnt->setText(de.toString(z.zeichen - z.leerzeichen));
    lblCharCnt->setText(de.toString(z.zeichen));
    lblParaCnt->setText(de.toString(z.absaetze));
    lblLineCnt->setText(de.toString(tx.ZeilenAnzahl()));
    Barrierefrei::namenSetzen(this);
}

// ---- font preview ----

frmFonts::frmFonts(TextSteuerung* ziel, QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmFonts"));
    // Closing merely hides the window and keeps the object, along with the chosen font and size.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Twips::px(9000), Twips::px(6000));
    lstFonts = neu<QListWidget>(this, "lstFonts", {120, 120, 3000, 5200});
    lstFonts->setAccessibleName(QStringLiteral("Schriftarten"));
    lstFonts->addItems(QFontDatabase::families());
    lstFonts->sortItems();
    setWindowTitle(QStringLiteral("Anzahl der Druckerschriftarten:  %1").arg(lstFonts->count()));
    Combo1 = neu<QComboBox>(this, "Combo1", {3240, 120, 1000, 315});
    Combo1->setEditable(true);
    Combo1->setAccessibleName(QStringLiteral("Schriftgröße"));
    for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24})
        Combo1->addItem(QString::number(g));
    // Set before the handler is connected further down, so it does not trigger a change of the
    // preview.
    Combo1->setCurrentText(QStringLiteral("10"));
    TXTextControl1 = neu<TextSteuerung>(this, "TXTextControl1", {3240, 540, 5640, 4300});
    TXTextControl1->setAccessibleName(QStringLiteral("Vorschau"));
    TXTextControl1->setViewMode(0);
    TXTextControl1->setPageWidth(11906);
    TXTextControl1->setPageHeight(16837);
    Command1 = neu<QPushButton>(this, "Command1", {3240, 5000, 3400, 375},
                                QStringLiteral("Schrift in Textverarbeitung übernehmen"));
    Command1->setToolTip(QStringLiteral("vorher in Textverarbeitung markieren"));
    Command2 =
        neu<QPushButton>(this, "Command2", {6760, 5000, 2120, 375}, QStringLiteral("Zurück zur &Textverarbeitung"));
    // The buttons take the width their captions need in today's font; the preview above
    // them and the window grow with them.
    Command1->resize(qMax(Command1->width(), Command1->sizeHint().width()), Command1->height());
    // right() of a QRect is the last pixel inside it, hence the + 1 to get the edge. The second
    // button can be moved only after the first has its final width, and the preview and the window
    // are then fitted to the second.
    Command2->move(Command1->geometry().right() + 1 + Twips::px(120), Command2->y());
    Command2->resize(qMax(Command2->width(), Command2->sizeHint().width()), Command2->height());
    TXTextControl1->resize(Command2->geometry().right() + 1 - TXTextControl1->x(), TXTextControl1->height());
    resize(qMax(width(), Command2->geometry().right() + 1 + Twips::px(120)), height());
    beispiel();
    // Character formatting applies to the selection, so the sample text is selected for the change
    // and the selection is removed afterwards, which keeps the preview free of highlighting.
    connect(lstFonts, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        TXTextControl1->setSelStart(0);
        TXTextControl1->setSelLength(-1);
        TXTextControl1->schrift().setFontName(name);
        TXTextControl1->setSelLength(0);
    });
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const double g = Masse::punkteLesen(t);
        // The signal comes with each keystroke, so half-typed values arrive too. Sizes outside 1
        // to 400 are ignored and the preview keeps its last size: typing 500 shows 5, then 50, and
        // stays there.
        if (g < 1 || g > 400)
            return;
        TXTextControl1->setSelStart(0);
        TXTextControl1->setSelLength(-1);
        TXTextControl1->schrift().setFontSize(g);
        TXTextControl1->setSelLength(0);
    });
    connect(TXTextControl1, &TextSteuerung::mausGedrueckt, this,
            [this](Qt::MouseButton k, Qt::KeyboardModifiers, int, int) {
                if (k == Qt::RightButton)
                    TXTextControl1->Clip(3);
            });
    // The target may be closed while this window is open. QPointer then becomes null and the click
    // does nothing. The window stays open after the transfer, so several fonts can be tried one
    // after another.
    connect(Command1, &QPushButton::clicked, this, [this, ziel = QPointer<TextSteuerung>(ziel)] {
        if (ziel) {
            // Size and name are read from the preview and not from the boxes, so an ignored input
            // cannot reach the document. The size is rounded to whole points: 10.5 becomes 11.
            ziel->schrift().setFontSize(qRound(TXTextControl1->schrift().FontSize()));
            ziel->schrift().setFontName(TXTextControl1->schrift().FontName());
        }
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    Barrierefrei::namenSetzen(this);
}

void frmFonts::beispiel()
{
    TXTextControl1->setText(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrsßtuvwxyz1234567890!§$%&/()=?;:_'*+#~"
                       "-., Dies ist ein Beispieltext !"));
}

} // namespace scribolo
