/*
 * Runs the envelope dialog on two record sets over one address database: one steps through the
 * recipients, the other holds the letterhead with the sender. A Feldbinder ties each set to its
 * input fields, so list clicks, arrow buttons and searches just move or replace the recipient set.
 * Building the envelope takes the texts from the fields and hands them to Kuvert::bauen. Closing
 * by any button goes through done(), which writes the sender back.
 */
#include "labels/frmbriefkuvert.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include "labels/kuvert.h"
#include "letters/adressdatenbank.h"
#include "letters/feldbinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace scribolo {

namespace {
// Colours cmdAlle while a search has narrowed the list; alleAnzeigen takes it away again.
const QColor Hellgruen(192, 255, 192);

QToolButton* bildKnopf(QWidget* eltern, const QString& name, const Formbau::Platz& platz, QStyle::StandardPixmap bild,
                       const QString& tipp)
{
    auto* k = new QToolButton(eltern);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    Formbau::einrichten(k, name, platz);
    return k;
}

// A recipient field is for display only. It has no label beside it, so the placeholder names it
// while it is empty, and the accessible name does so for a screen reader.
QLineEdit* empfaengerFeld(QWidget* eltern, const QString& name, const Formbau::Platz& platz, int laenge,
                          const QString& bezeichnung)
{
    auto* f = Formbau::neu<QLineEdit>(eltern, name, platz);
    f->setReadOnly(true);
    f->setMaxLength(laenge);
    f->setStyleSheet(QStringLiteral("color: #0000c0;"));
    f->setAccessibleName(bezeichnung);
    f->setPlaceholderText(bezeichnung);
    return f;
}
} // namespace

// The controls are built first because the binders take pointers to them. The record source of the
// recipients is set here, but the move to the first address is left to Form_Activate.
frmBriefkuvert::frmBriefkuvert(const QString& adressDatenbank, TextSteuerung* ziel, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ziel(ziel)
{
    setObjectName(QStringLiteral("frmBriefkuvert"));
    setWindowTitle(QStringLiteral("Adressenauswahl   Briefkuvert"));
    setFixedSize(Twips::px(8640), Twips::px(4335));
    baueAbsender();
    baueEmpfaenger();

    // Load: both record sets on the address database. One that cannot be opened leaves the
    // lists empty, and the envelope gets empty lines.
    m_db = Adressdatenbank::oeffnen(adressDatenbank);
    // Both record sets are created even when the database could not be opened, so the other
    // methods use m_adressen without testing the pointer; m_db is what tells whether there is
    // data.
    m_adressen = std::make_unique<RecordSet>(m_db);
    m_kopf = std::make_unique<RecordSet>(m_db);
    // Both binders are children of the dialog, so Qt deletes them with it.
    m_adressBinder = new Feldbinder(*m_adressen, this);
    m_kopfBinder = new Feldbinder(*m_kopf, this);
    const std::pair<QWidget*, const char*> empfaenger[] = {
        {Text1_0, "Anrede"},      {Text1_1, "Vorname"},      {Text1_2, "Nachname"},
        {Text1_7, "AnredezHd"},   {Text1_3, "NamezHd"},      {Text1_4, "Adresse"},
        {txtLkennz, "LaenderKZ"}, {Text1_5, "Postleitzahl"}, {Text1_6, "Ort"}};
    for (const auto& [w, f] : empfaenger)
        m_adressBinder->binden(w, QString::fromUtf8(f));
    const std::pair<QWidget*, const char*> kopf[] = {
        {txtName1, "BriefKName"}, {txtStrasse1, "BriefKStraße"}, {txtOrt1, "BriefKOrt"}, {txtPostfach, "Postfach"}};
    for (const auto& [w, f] : kopf)
        m_kopfBinder->binden(w, QString::fromUtf8(f));
    // The contact person differs from address to address, so every move within the record set
    // decides anew whether the two contact fields show.
    connect(m_adressen.get(), &RecordSet::positionGeaendert, this, [this] { zHdZeigen(); });
    if (m_db) {
        (void)m_adressen->setRecordSource(Adressdatenbank::alleNachNameVorname());
        (void)m_kopf->setRecordSource(Adressdatenbank::briefkopf());
        // The letterhead is one record that the user does not page through, so it is loaded once
        // here.
        m_kopf->moveFirst();
        m_kopfBinder->laden();
    }
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

// Defined here because the header only declares RecordSet, and unique_ptr needs the complete type
// to delete it.
frmBriefkuvert::~frmBriefkuvert() = default;

void frmBriefkuvert::baueAbsender()
{
    auto* f =
        Formbau::neu<QGroupBox>(this, QStringLiteral("fraAbsender"), {60, 0, 2640, 1650}, QStringLiteral("Absender"));
    QFont klein = font();
    klein.setPointSizeF(6.75);
    // The pointers to the members let the loop create each line edit and store it in its member.
    // The rows start at 270 and step by 330, so the fourth lies at 1260 and ends at 1545, inside
    // the frame's height of 1650.
    const struct {
        QLineEdit** feld;
        const char* name;
        const char* text;
    } felder[] = {{&txtName1, "txtName1", "Name"},
                  {&txtStrasse1, "txtStraße1", "Straße"},
                  {&txtOrt1, "txtOrt1", "PLZ/Ort"},
                  {&txtPostfach, "txtPostfach", "Postfach"}};
    int oben = 270;
    for (const auto& fe : felder) {
        *fe.feld = Formbau::neu<QLineEdit>(f, QString::fromUtf8(fe.name), {880, oben, 1680, 285});
        (*fe.feld)->setMaxLength(50);
        (*fe.feld)->setFont(klein);
        // Dropping the first three letters and putting "lbl" in front gives the label's name:
        // txtName1 becomes lblName1.
        Formbau::etikett(f, QStringLiteral("lbl") + QString::fromUtf8(fe.name).mid(3), QString::fromUtf8(fe.text),
                         {80, oben + 15, 790, 255}, *fe.feld);
        oben += 330;
    }
    txtPostfach->setToolTip(QStringLiteral("Dieses Feld erscheint nur im Briefkopf wenn Sie eine Eingabe machen"));

    List2 = Formbau::neu<QListWidget>(this, QStringLiteral("List2"), {60, 1980, 2640, 900});
    Formbau::etikett(this, QStringLiteral("lblFormat"), QStringLiteral("&Format auswählen"), {60, 1710, 2640, 255},
                     List2);
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::Monospace);
    List2->setFont(fest);
    // The entries keep the order of Kuvert::Formate, and the list is not sorted, because the
    // current row is later passed to Kuvert::bauen as the format number.
    for (const Kuvert::Format& k : Kuvert::Formate)
        List2->addItem(k.eintrag);
    chkFett = Formbau::neu<QCheckBox>(this, QStringLiteral("chkFett"), {60, 3000, 2640, 285},
                                      QStringLiteral("Schrift &Fett"));
}

void frmBriefkuvert::baueEmpfaenger()
{
    List1 = Formbau::neu<QListWidget>(this, QStringLiteral("List1"), {2790, 60, 2010, 4200});
    List1->setAccessibleName(QStringLiteral("Adressen"));
    List1->setSortingEnabled(true);
    List1->setUniformItemSizes(true);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { list1Klick(List1->row(i)); });

    Text1_0 = empfaengerFeld(this, QStringLiteral("Text1_0"), {4890, 60, 1800, 300}, 30, QStringLiteral("Anrede"));
    Text1_1 = empfaengerFeld(this, QStringLiteral("Text1_1"), {4890, 390, 1800, 300}, 30, QStringLiteral("Vorname"));
    Text1_2 = empfaengerFeld(this, QStringLiteral("Text1_2"), {6750, 390, 1800, 300}, 30, QStringLiteral("Nachname"));
    Text1_7 =
        empfaengerFeld(this, QStringLiteral("Text1_7"), {4890, 720, 1000, 300}, 30, QStringLiteral("Anrede zu Händen"));
    Text1_3 =
        empfaengerFeld(this, QStringLiteral("Text1_3"), {5950, 720, 2600, 300}, 30, QStringLiteral("Name zu Händen"));
    Text1_4 = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("Text1_4"), {4890, 1050, 3660, 540});
    Text1_4->setReadOnly(true);
    Text1_4->setStyleSheet(QStringLiteral("color: #0000c0;"));
    Text1_4->setAccessibleName(QStringLiteral("Straße / Postfach"));
    txtLkennz = empfaengerFeld(this, QStringLiteral("txtLkennz"), {4890, 1650, 500, 300}, 10,
                               QStringLiteral("Länderkennzeichen"));
    Text1_5 = empfaengerFeld(this, QStringLiteral("Text1_5"), {5450, 1650, 900, 300}, 10, QStringLiteral("PLZ"));
    Text1_6 = empfaengerFeld(this, QStringLiteral("Text1_6"), {6410, 1650, 2140, 300}, 40, QStringLiteral("Ort"));

    Data1 = Formbau::neu<QWidget>(this, QStringLiteral("Data1"), {4890, 2010, 3660, 330});
    Data1->setAccessibleName(QStringLiteral("Data1"));
    const struct {
        const char* name;
        QStyle::StandardPixmap bild;
        const char* tipp;
        int links;
    } knoepfe[] = {{"cmdErster", QStyle::SP_MediaSkipBackward, "Erste Adresse", 0},
                   {"cmdVoriger", QStyle::SP_MediaSeekBackward, "Vorige Adresse", 400},
                   {"cmdNaechster", QStyle::SP_MediaSeekForward, "Nächste Adresse", 2860},
                   {"cmdLetzter", QStyle::SP_MediaSkipForward, "Letzte Adresse", 3260}};
    // The button index i also selects the target position in the click handler, so the order of
    // this table and of ziel must stay the same: first, previous, next, last.
    for (int i = 0; i < 4; ++i) {
        QToolButton* k = bildKnopf(Data1, QString::fromUtf8(knoepfe[i].name), {knoepfe[i].links, 0, 400, 330},
                                   knoepfe[i].bild, QString::fromUtf8(knoepfe[i].tipp));
        connect(k, &QToolButton::clicked, this, [this, i] {
            RecordSet& rs = *m_adressen;
            // With no records the last position would be -1, so the click does nothing.
            if (rs.recordCount() == 0)
                return;
            // A negative position, meaning no current record, counts as 0. The targets stop at
            // both ends: with 5 records, position 0 gives 0, 0, 1, 4 and position 4 gives 0, 3, 4,
            // 4.
            const int pos = qMax(0, rs.absolutePosition());
            const int ziel[] = {0, qMax(0, pos - 1), qMin(rs.recordCount() - 1, pos + 1), rs.recordCount() - 1};
            rs.setAbsolutePosition(ziel[i]);
        });
    }
    auto* titel = Formbau::neu<QLabel>(Data1, QStringLiteral("lblData1"), {800, 0, 2060, 330}, QStringLiteral("Data1"));
    titel->setAlignment(Qt::AlignCenter);
    titel->setFrameShape(QFrame::Panel);
    titel->setFrameShadow(QFrame::Sunken);

    cmdAlle = Formbau::neu<QPushButton>(this, QStringLiteral("cmdAlle"), {4890, 2430, 1500, 360},
                                        QStringLiteral("Alle anzeigen"));
    // There is nothing to widen until a search has found something; suchen enables the button.
    cmdAlle->setEnabled(false);
    // Push buttons in a QDialog are auto-default and would react to Enter; here Enter in txtFind
    // is meant for the search. Command1 is set the same way.
    cmdAlle->setAutoDefault(false);
    connect(cmdAlle, &QPushButton::clicked, this, &frmBriefkuvert::alleAnzeigen);
    txtFind = Formbau::neu<QLineEdit>(this, QStringLiteral("txtFind"), {6400, 2880, 1750, 315});
    Formbau::etikett(this, QStringLiteral("lblFind"), QStringLiteral("Adresse &suchen:"), {4890, 2910, 1500, 255},
                     txtFind);
    txtFind->installEventFilter(this);
    cmdFind = bildKnopf(this, QStringLiteral("cmdFind"), {8190, 2880, 360, 315}, QStyle::SP_FileDialogContentsView,
                        QStringLiteral("Adresse suchen"));
    connect(cmdFind, &QToolButton::clicked, this, &frmBriefkuvert::suchen);
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {4890, 3480, 3660, 600},
                                         QStringLiteral("Briefkuvert  erstellen"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmBriefkuvert::Command1_Click);
}

// Form_Activate runs on every activation, not just the first. Coming back from another window
// therefore refills the list, returns to the first address and selects DL again.
bool frmBriefkuvert::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

// Both the main Enter key and the one on the keypad start the search. Returning true consumes the
// key, so it reaches neither the line edit nor the dialog; everything else passes through.
bool frmBriefkuvert::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtFind && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            suchen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmBriefkuvert::listeFuellen()
{
    // The list sorts its texts; each entry keeps the key of its address, so a click finds
    // the address it shows whatever the order of the record set.
    const RecordSet& rs = *m_adressen;
    const int vor = rs.feldIndex(QStringLiteral("Vorname"));
    const int nach = rs.feldIndex(QStringLiteral("Nachname"));
    const int nr = rs.feldIndex(QStringLiteral("Nr"));
    List1->setUpdatesEnabled(false);
    // With sorting on, each new entry would be put into its sorted place at once. It is off while
    // the loop appends and comes back on for one sort at the end.
    List1->setSortingEnabled(false);
    List1->clear();
    for (int i = 0; i < rs.recordCount(); ++i) {
        auto* item = new QListWidgetItem(rs.wert(i, nach).toString() + QLatin1Char(' ') + rs.wert(i, vor).toString());
        item->setData(Qt::UserRole, rs.wert(i, nr));
        List1->addItem(item);
    }
    List1->setSortingEnabled(true);
    List1->sortItems();
    List1->setUpdatesEnabled(true);
}

// The contact name alone decides. A form of address without a name stays hidden too, matching
// Kuvert::empfaengerZeilen, which leaves out the whole "zHd." line when the name is empty.
void frmBriefkuvert::zHdZeigen()
{
    const bool zeigen = !Text1_3->text().isEmpty();
    Text1_3->setVisible(zeigen);
    Text1_7->setVisible(zeigen);
}

// Brings the window to its starting state. A format row is always selected afterwards, which
// Command1_Click requires. The contact fields are checked directly as well, so they do not depend
// on moveFirst reporting a move.
void frmBriefkuvert::Form_Activate()
{
    listeFuellen();
    m_adressen->moveFirst();
    List2->setCurrentRow(Kuvert::DL);
    zHdZeigen();
}

// The row in the sorted list says nothing about the position in the record set, so the way goes
// from the row to the stored key and from there to the position. A row without an entry is
// ignored, and a key that is not found leaves the current address as it is.
void frmBriefkuvert::list1Klick(int zeile)
{
    QListWidgetItem* item = List1->item(zeile);
    if (!item)
        return;
    const int pos = Adressdatenbank::positionVonNr(*m_adressen, item->data(Qt::UserRole).toLongLong());
    if (pos >= 0)
        m_adressen->setAbsolutePosition(pos);
    zHdZeigen();
}

// An empty search word only brings a message, and a missing database or failed search ends
// silently. No hits bring a message and the full list again; hits replace the list and turn on
// cmdAlle, coloured to show that addresses are left out.
void frmBriefkuvert::suchen()
{
    const QString text = txtFind->text();
    if (text.isEmpty()) {
        Dialoge::meldung(
            this, QStringLiteral("Sie müssen im Textfeld 'Suchen nach Adresse' (links) erst ein Suchwort einbgeben!"));
        return;
    }
    if (!m_db || !Adressdatenbank::adresseSuchen(*m_adressen, text))
        return;
    if (m_adressen->recordCount() == 0) {
        Dialoge::meldung(this, QStringLiteral("Unter dem eingegebenen Suchwort   (") + text +
                                   QStringLiteral(")  wurden keine Daten gefunden."));
        // The list shows what the record set now holds.
        if (m_adressen->setRecordSource(Adressdatenbank::alleNachName()))
            listeFuellen();
        m_adressen->moveFirst();
        return;
    }
    listeFuellen();
    m_adressen->moveFirst();
    cmdAlle->setEnabled(true);
    QPalette p = cmdAlle->palette();
    p.setColor(QPalette::Button, Hellgruen);
    cmdAlle->setPalette(p);
}

// Undoes a search: the full record source, the button disabled and back in the application's
// palette, the first address and the DL format.
void frmBriefkuvert::alleAnzeigen()
{
    if (m_db)
        (void)m_adressen->setRecordSource(Adressdatenbank::alleNachNameVorname());
    cmdAlle->setEnabled(false);
    cmdAlle->setPalette(QApplication::palette());
    listeFuellen();
    m_adressen->moveFirst();
    List2->setCurrentRow(Kuvert::DL);
}

void frmBriefkuvert::Command1_Click()
{
    // m_ziel is a QPointer and turns null if the document is deleted while the dialog is open.
    // Then, or without a selected format, no envelope is built, but the dialog still closes.
    if (m_ziel && List2->currentRow() >= 0) {
        const Kuvert::Absender a{txtName1->text(), txtStrasse1->text(), txtOrt1->text(), txtPostfach->text()};
        // The values are matched to the members of Empfaenger by position, so Text1_7 (form of
        // address) comes before Text1_3 (name). The country code in txtLkennz is not passed on.
        // Line breaks in the street field change from "\n" to "\r\n", the form Kuvert::bauen also
        // writes.
        const Kuvert::Empfaenger e{
            Text1_0->text(), Text1_1->text(), Text1_2->text(),
            Text1_7->text(), Text1_3->text(), Text1_4->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
            Text1_5->text(), Text1_6->text()};
        Kuvert::bauen(*m_ziel, List2->currentRow(), chkFett->isChecked(), a, e);
    }
    accept();
}

// accept() and reject() both end here, which makes it the one place to save the sender. A failed
// write is reported but does not keep the dialog open.
void frmBriefkuvert::done(int r)
{
    // The sender as edited goes back into the letterhead record, with or without envelope.
    QString fehler;
    if (m_kopfBinder && !m_kopfBinder->schreiben(&fehler))
        Dialoge::meldung(this, QStringLiteral("Der Absender konnte nicht gespeichert werden:\r") + fehler,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    QDialog::done(r);
}

} // namespace scribolo
