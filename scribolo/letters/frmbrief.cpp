/*
 * Builds the letter dialog, fills its fields from an address database and gathers them into
 * m_brief when the user asks for the letter. The constructor sets up the frames, Enter chain and
 * event filter, then opens the database if its file exists; verbinden ties the fields to three
 * record sets through three binders. Creating the letter, closing and changing the database first
 * pass gehenDarf, which can hold the form on its present state. Creating and closing both end in
 * abschliessen, which stores the font choice once, and m_erstellt tells the two outcomes apart.
 * The form also works without a database, so the address record set is checked for null before its
 * rows are read.
 */
#include "letters/frmbrief.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "letters/briefbau.h"
#include "letters/briefvorgaben.h"
#include "letters/feldbinder.h"
#include "letters/formteile.h"
#include "letters/frmbausteine.h"
#include "letters/hilfebilder.h"
#include "letters/textbaustein.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace scribolo {

namespace {
using Formteile::feld;
using Formteile::haken;

// A label and its field in one row of a grid.
void zeile(QGridLayout* g, int r, QWidget* eltern, const QString& name, const QString& text, QWidget* f, int spalte = 0)
{
    // The label takes column spalte and the field the one to its right, so spalte 2 puts a second
    // pair into columns 2 and 3 of the same row.
    g->addWidget(Formbau::etikett(eltern, name, text, {}, f), r, spalte);
    g->addWidget(f, r, spalte + 1);
}

// The conversion to int cuts off a fraction: 12.7 counts as 12.
int zahlAus(const QString& text) { return int(Zahl::fuehrend(text)); }
} // namespace

FrmBrief::FrmBrief(const Ordner& ordner, QWidget* eltern) : QDialog(eltern), m_ordner(ordner)
{
    setObjectName(QStringLiteral("frmBrief"));
    setWindowTitle(QStringLiteral(" Brief erstellen"));
    // A fixed border with a close box only: no minimise, no maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // The object survives its closing, so m_brief can still be read after done() has ended the
    // dialog.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Needed before the two columns: it builds one frame for the left and two for the right, and
    // it owns fields that kopffelder() hands out later.
    m_vorgaben = new Briefvorgaben(Briefvorgaben::Art::Brief, this);
    auto* links = new QVBoxLayout;
    links->addWidget(baueBriefkopf());
    links->addWidget(baueAbsender());
    links->addWidget(baueAnschrift());
    links->addWidget(baueGeschaeft());
    links->addWidget(m_vorgaben->baueBausteine(this));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_vorgaben->baueSchrift(this));
    rechts->addWidget(m_vorgaben->baueEinstellungen(this));
    // The address frame writes the bound fields into their rows before it moves.
    const auto schreiben = [this] { return zeilenSchreiben(); };
    Frame7 = new Adresswahl(Adresswahl::Art::Brief, schreiben, this);
    rechts->addWidget(Frame7, 1);
    rechts->addWidget(baueGruss());
    auto* knoepfe = new QHBoxLayout;
    Command10 =
        Formbau::neu<QPushButton>(this, QStringLiteral("Command10"), {}, QStringLiteral("Textbaustein anlegen"));
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {}, QStringLiteral("Brief &erstellen"));
    Command1->setToolTip(QStringLiteral("Brief aus Vorgaben erstellen"));
    Command6 = Formbau::neu<QPushButton>(this, QStringLiteral("Command6"), {}, QStringLiteral("&Schließen"));
    for (QPushButton* k : {Command10, Command1, Command6}) {
        // Push buttons in a QDialog are auto-default otherwise, and Enter in a field outside the
        // Enter chain, such as txtFax, would press one of them.
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
    }
    rechts->addLayout(knoepfe);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addLayout(rechts, 1);

    connect(Command1, &QPushButton::clicked, this, &FrmBrief::briefErstellen);
    connect(Command10, &QPushButton::clicked, this, &FrmBrief::bausteinAnlegen);
    connect(Command6, &QPushButton::clicked, this, &FrmBrief::schliessenKlick);
    connect(Frame7->imgOpen, &QToolButton::clicked, this, &FrmBrief::datenbankOeffnen);
    connect(Frame7->Image1, &QToolButton::clicked, this, &FrmBrief::hilfeZeigen);
    connect(Frame7, &Adresswahl::angelegt, Text1_4, [this] { Text1_4->setFocus(); });
    // Has to follow the building of all frames: it copies the field pointers into the chain and
    // searches the form's children for the widgets to watch.
    tastenKetten();

    // Load: the font lists, then the address database when there is one.
    m_vorgaben->schriftenLaden();
    // A missing file is passed over in silence, and one that does not open brings a message. In
    // both cases the form goes on unbound, and the user can pick a database later with imgOpen.
    if (QFileInfo(m_ordner.adressDatenbank).isFile()) {
        QString meldung;
        auto db = Adressdatenbank::oeffnen(m_ordner.adressDatenbank, &meldung);
        if (db) {
            verbinden(db, true);
        } else {
            Dialoge::meldung(this,
                             QStringLiteral("Datenbank konnte nicht geöffnet werden\r\n") + meldung +
                                 QStringLiteral("\r\nBenutzen Sie den Button [Datenbank öffnen]"),
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Fehler"));
        }
    }

    // Close rows, so that the form keeps near its designed size on a small screen.
    for (QGroupBox* rahmen : findChildren<QGroupBox*>()) {
        // layout() is dereferenced unchecked, so each group box below the form must have its
        // layout by now; a new frame without one would crash here.
        rahmen->layout()->setContentsMargins(6, 2, 6, 4);
        rahmen->layout()->setSpacing(3);
    }
    haupt->setSpacing(6);
    links->setSpacing(2);
    rechts->setSpacing(2);
    // The margins and spacings above come first because they enter into sizeHint(). The larger
    // value wins in each direction: at 15 twips to the pixel the design is 783 by 556, and a hint
    // of 800 by 540 gives 800 by 556, so larger fonts do not cut off the contents.
    const QSize soll(Twips::px(11745), Twips::px(8340));
    setFixedSize(soll.expandedTo(sizeHint()));
    Formbau::erstesZeigen(
        this, [this] { aktivieren(true); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

FrmBrief::~FrmBrief() = default;

QGroupBox* FrmBrief::baueBriefkopf()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame3"), {},
                                      QStringLiteral("Briefkopf   geben Sie hier Ihre Anschrift ein. Ihre Eingaben "
                                                     "werden gespeichert"));
    auto* g = new QGridLayout(f);
    const QString tipp = QStringLiteral("Dieses Feld erscheint nur im Briefkopf wenn Sie eine Eingabe machen");
    txtName1 = feld(f, QStringLiteral("txtName1"), 50);
    txtName1->setText(QStringLiteral("Vorname Nachname"));
    txtStrasse1 = feld(f, QStringLiteral("txtStraße1"), 50);
    txtOrt1 = feld(f, QStringLiteral("txtOrt1"), 50);
    txtTelefon1 = feld(f, QStringLiteral("txtTelefon1"), 30);
    txtFax = feld(f, QStringLiteral("txtFax"), 50, tipp);
    txtMail = feld(f, QStringLiteral("txtMail"), 50, tipp);
    txtInternet = feld(f, QStringLiteral("txtInternet"), 50, tipp);
    txtPostfach = feld(f, QStringLiteral("txtPostfach"), 50, tipp);
    zeile(g, 0, f, QStringLiteral("lblName1"), QStringLiteral("Name"), txtName1);
    zeile(g, 1, f, QStringLiteral("lblStrasse1"), QStringLiteral("Straße"), txtStrasse1);
    zeile(g, 2, f, QStringLiteral("lblOrt1"), QStringLiteral("PLZ / Ort"), txtOrt1);
    zeile(g, 0, f, QStringLiteral("lblTelefon1"), QStringLiteral("Telefon"), txtTelefon1, 2);
    zeile(g, 1, f, QStringLiteral("lblFax"), QStringLiteral("Fax"), txtFax, 2);
    zeile(g, 2, f, QStringLiteral("lblMail"), QStringLiteral("eMail"), txtMail, 2);
    zeile(g, 3, f, QStringLiteral("lblInternet"), QStringLiteral("Internet"), txtInternet);
    zeile(g, 3, f, QStringLiteral("lblPostfach"), QStringLiteral("Postfach"), txtPostfach, 2);
    return f;
}

QGroupBox* FrmBrief::baueAbsender()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame4"), {}, QStringLiteral("Absenderfenster"));
    auto* g = new QHBoxLayout(f);
    txtAbs = feld(f, QStringLiteral("txtAbs"), 150);
    txtAbs->setAccessibleName(QStringLiteral("Absenderfenster"));
    g->addWidget(txtAbs);
    return f;
}

QGroupBox* FrmBrief::baueAnschrift()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame2"), {}, QStringLiteral("Anschrift"));
    auto* g = new QGridLayout(f);
    Combo1 = Formbau::neu<QComboBox>(f, QStringLiteral("Combo1"), {});
    // Being editable gives the box an inner line edit, which takes the keys itself. tastenKetten
    // and eventFilter ask for lineEdit(), which would be null without this.
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("Herrn"), QStringLiteral("Frau"), QStringLiteral("Firma"),
                      QStringLiteral("Herr Dr."), QStringLiteral("Frau Dr."), QStringLiteral("Liebe"),
                      QStringLiteral("Lieber"), QStringLiteral("Familie"), QStringLiteral("An die"),
                      QStringLiteral("An das")});
    // A salutation typed by hand goes into the letter but is not added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2 = Formbau::neu<QComboBox>(f, QStringLiteral("Combo2"), {});
    Combo2->addItems(
        {QStringLiteral("Firma"), QStringLiteral("Frau"), QStringLiteral("Frl."), QStringLiteral("Herrn")});
    // Filling an empty box selects its first entry. Without this line a letter with no contact
    // person would carry "Firma" as anredeZHd; with index -1 currentText() is empty.
    Combo2->setCurrentIndex(-1);
    Text1_1 = feld(f, QStringLiteral("Text1_1"), 30);
    Text1_2 = feld(f, QStringLiteral("Text1_2"), 30);
    Text1_3 = feld(f, QStringLiteral("Text1_3"), 30);
    Text1_4 = Formbau::neu<QPlainTextEdit>(f, QStringLiteral("Text1_4"), {});
    // Tab moves on to the next field; otherwise it would write a tab character into the street.
    Text1_4->setTabChangesFocus(true);
    Text1_4->setFixedHeight(Twips::px(700));
    connect(Text1_4, &QPlainTextEdit::textChanged, this, [this] {
        // The street holds at most 100 characters, as the database's field.
        const QString t = Text1_4->toPlainText();
        // setPlainText fires textChanged again, and the second pass ends the recursion because the
        // text then has exactly 100 characters. A pasted text of 103 loses its last three. A line
        // break counts as one character here.
        if (t.size() > 100)
            Text1_4->setPlainText(t.left(100));
    });
    txtLkennz = feld(f, QStringLiteral("txtLkennz"), 10);
    txtLkennz->setText(QStringLiteral("D"));
    Text1_5 = feld(f, QStringLiteral("Text1_5"), 10);
    Text1_6 = feld(f, QStringLiteral("Text1_6"), 40);
    Text1_0 = feld(f, QStringLiteral("Text1_0"), 40, QStringLiteral("Land"));
    zeile(g, 0, f, QStringLiteral("Label1"), QStringLiteral(" &Anrede"), Combo1);
    zeile(g, 1, f, QStringLiteral("Label2"), QStringLiteral("Vorname / Firma"), Text1_1);
    zeile(g, 2, f, QStringLiteral("Label3"), QStringLiteral("Nachname / Firma "), Text1_2);
    zeile(g, 3, f, QStringLiteral("Label4"), QStringLiteral(" zu Händen"), Combo2);
    g->addWidget(Text1_3, 3, 2, 1, 2);
    Text1_3->setAccessibleName(QStringLiteral("Name zu Händen"));
    zeile(g, 4, f, QStringLiteral("Label5"), QStringLiteral(" Straße"), Text1_4);
    // zeile has already put the field into column 1; adding it again moves it to a cell that spans
    // columns 1 to 3. The call to zeile is still needed for the label. The long fields in
    // baueGeschaeft are widened in the same way.
    g->addWidget(Text1_4, 4, 1, 1, 3);
    zeile(g, 5, f, QStringLiteral("Label6"), QStringLiteral(" PLZ / Ort"), txtLkennz);
    txtLkennz->setAccessibleName(QStringLiteral("Länderkennzeichen"));
    txtLkennz->setMaximumWidth(Twips::px(600));
    g->addWidget(Text1_5, 5, 2);
    Text1_5->setAccessibleName(QStringLiteral("Postleitzahl"));
    g->addWidget(Text1_6, 5, 3);
    Text1_6->setAccessibleName(QStringLiteral("Ort"));
    g->addWidget(Text1_0, 6, 1, 1, 3);
    return f;
}

QGroupBox* FrmBrief::baueGeschaeft()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame5"), {}, QStringLiteral("Für Geschäftsbriefe"));
    auto* g = new QGridLayout(f);
    const QString tipp = QStringLiteral("maximal 20 Zeichen");
    Text2 = feld(f, QStringLiteral("Text2"), 20, tipp);
    Text3 = feld(f, QStringLiteral("Text3"), 20, tipp);
    Text4 = feld(f, QStringLiteral("Text4"));
    Text5 = feld(f, QStringLiteral("Text5"));
    txtMitglNr = feld(f, QStringLiteral("txtMitglNr"));
    // The tick decides only whether the number reaches the letter. The number itself is bound to
    // the address row, ticked or not.
    chkMitglNr = haken(f, QStringLiteral("chkMitglNr"), QStringLiteral("Mitglieds-Nr. eintragen"), false);
    txtAnlage = feld(f, QStringLiteral("txtAnlage"));
    zeile(g, 0, f, QStringLiteral("Label11"), QStringLiteral(" Unser Zeichen"), Text2);
    zeile(g, 0, f, QStringLiteral("Label12"), QStringLiteral(" Ihre Zeichen"), Text3, 2);
    zeile(g, 1, f, QStringLiteral("Label13"), QStringLiteral(" Betreff:"), Text4);
    g->addWidget(Text4, 1, 1, 1, 3);
    zeile(g, 2, f, QStringLiteral("Label14"), QStringLiteral(" Bezug:"), Text5);
    g->addWidget(Text5, 2, 1, 1, 3);
    zeile(g, 3, f, QStringLiteral("Label15"), QStringLiteral("Mitglieds-Nr:"), txtMitglNr);
    g->addWidget(chkMitglNr, 3, 2, 1, 2);
    zeile(g, 4, f, QStringLiteral("Label16"), QStringLiteral(" Text Anlage"), txtAnlage);
    g->addWidget(txtAnlage, 4, 1, 1, 3);
    return f;
}

QGroupBox* FrmBrief::baueGruss()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame6"), {}, QStringLiteral("Grußformel"));
    auto* g = new QHBoxLayout(f);
    Combo3 = Formbau::neu<QComboBox>(f, QStringLiteral("Combo3"), {});
    Combo3->setAccessibleName(QStringLiteral("Grußformel"));
    Combo3->addItems({QStringLiteral("Mit freundlichen Grüßen"), QStringLiteral("Mit herzlichen Grüßen"),
                      QStringLiteral("Mit besten Empfehlungen"), QStringLiteral("Viele Grüße"),
                      QStringLiteral("Liebe Grüße"), QStringLiteral("Gruß"), QStringLiteral("Bis bald"),
                      QStringLiteral("Alles Liebe"), QStringLiteral("Hochachtungsvoll")});
    g->addWidget(Combo3);
    return f;
}

// Sets up where Enter leads from each field and which widgets the event filter watches. The chain
// has its own order, from name to town to street, and it crosses frames: Text1_6 leads to Text2
// and on to Command1. Text1_4 has no entry, so Enter starts a new line there. Combo1 is entered
// twice because the key may arrive at the box or at its inner line edit.
void FrmBrief::tastenKetten()
{
    const std::pair<QObject*, QWidget*> kette[] = {{txtName1, txtOrt1},
                                                   {txtOrt1, txtStrasse1},
                                                   {txtStrasse1, txtTelefon1},
                                                   {txtTelefon1, txtAbs},
                                                   {txtAbs, Text1_0},
                                                   {Text2, Text3},
                                                   {Text3, Text4},
                                                   {Text4, Text5},
                                                   {Text5, Command1},
                                                   {Combo1, Text1_1},
                                                   {Combo1->lineEdit(), Text1_1},
                                                   {Text1_1, Text1_2},
                                                   {Text1_2, Combo2},
                                                   {Combo2, Text1_3},
                                                   {Text1_3, Text1_4},
                                                   {Text1_5, Text1_6},
                                                   {Text1_6, Text2}};
    for (const auto& [von, nach] : kette)
        m_enterKette.insert(von, nach);
    // The search goes through all levels, so it also finds the fields in the frames m_vorgaben
    // built. The range checks on Text6 and txtAdrRechts in eventFilter depend on that.
    const QList<QWidget*> beobachtet = findChildren<QWidget*>();
    for (QWidget* w : beobachtet)
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || w == Text1_4)
            w->installEventFilter(this);
}

// Sees the events of the watched widgets before the widgets do. Returning true swallows a key, and
// false lets the field handle it as usual.
bool FrmBrief::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && m_enterKette.contains(o)) {
            // The key ends here, so neither the field nor the dialog acts on Enter as well. The
            // Tab reason makes the move count as keyboard focus.
            m_enterKette.value(o)->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Delete is swallowed so that it does not clear the salutation boxes. Combo1's line edit
        // is named separately because it receives the key while the user types.
        if (k->key() == Qt::Key_Delete && (o == Combo1 || o == Combo1->lineEdit() || o == Combo2))
            return true;
        // Called before the key has changed the field, so Text1_2 still holds the old surname at
        // this moment. Delete is tested by its code because it may come without text; Shift alone
        // has none and does not count.
        if (o == Text1_2 && !enter && (k->key() == Qt::Key_Delete || !k->text().isEmpty()))
            Frame7->nachnameGetippt();
        // Typing an enclosure ticks its option. isPrint leaves out Backspace and Tab, which carry
        // a control character as their text. Emptying the field does not take the tick away.
        if (o == txtAnlage && !k->text().isEmpty() && k->text().at(0).isPrint())
            m_vorgaben->chkAnlage->setChecked(true);
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == Text1_4) {
            Text1_4->moveCursor(QTextCursor::End);
        } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
            // Waits until the current event is done, because the mouse click that brought the
            // focus would otherwise clear the selection again. With l as context the call is
            // dropped if the field is gone by then.
            QTimer::singleShot(0, l, &QLineEdit::selectAll);
        }
    } else if (e->type() == QEvent::FocusOut) {
        // The ranges are enforced on leaving the field, not while typing; otherwise the first
        // digit of 100 would already be forced up to 80.
        if (o == m_vorgaben->Text6)
            abstandPruefen(m_vorgaben->Text6, 5, 30);
        else if (o == m_vorgaben->txtAdrRechts)
            abstandPruefen(m_vorgaben->txtAdrRechts, 80, 120);
        else if (o == txtLkennz)
            txtLkennz->setText(txtLkennz->text().toUpper());
    }
    return QDialog::eventFilter(o, e);
}

// Pulls a number outside the range to the nearer limit, both limits included. With 5 and 30, 3
// becomes 5, 45 becomes 30 and 12 stays. A value inside the range keeps its text just as typed.
void FrmBrief::abstandPruefen(QLineEdit* feld, int kleinster, int groesster)
{
    const int wert = zahlAus(feld->text());
    if (wert > groesster)
        feld->setText(QString::number(groesster));
    else if (wert < kleinster)
        feld->setText(QString::number(kleinster));
}

// Runs for the first showing and again after the block editor. Only the first run selects the
// handed-over address; repeating that would throw the user back from the address chosen since.
void FrmBrief::aktivieren(bool erstesMal)
{
    if (m_hilfeGezeigt)
        return;
    m_vorgaben->auffrischen(m_ordner.datenPfad);
    if (erstesMal)
        uebergabeAuswaehlen();
    m_vorgaben->abstandFelderZeigen();
}

void FrmBrief::briefErstellen()
{
    // The bound fields reach their rows first, so the country comes from the stored row;
    // rows that cannot be stored keep the form open until the user lets them go.
    if (!gehenDarf(QStringLiteral("den Brief erstellen")))
        return;
    if (m_vorgaben->chkEigeneVorl->isChecked())
        m_eigeneVorlage = true;
    // b is another name for m_brief, emptied first so that nothing of an earlier attempt remains.
    // The entries made by the helpers must therefore come after this reset.
    Briefdaten& b = m_brief;
    b = Briefdaten();
    Formteile::kopfEintragen(b, kopffelder());
    b.anrede = Combo1->currentText();
    b.vorname = Text1_1->text();
    b.nachname = Text1_2->text();
    b.nameZHd = Text1_3->text();
    // The editor separates lines with a bare line feed, while the letter data carry a carriage
    // return before it: "Hof 3\nWeg 2" becomes "Hof 3\r\nWeg 2".
    b.strasse = Text1_4->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    b.plz = Text1_5->text();
    b.ort = Text1_6->text();
    b.laenderKz = txtLkennz->text();
    const RecordSet* adressen = Frame7->adressen();
    // The pointer is null without a database, and at bof or eof there is no current row to read.
    // In these cases the country stays empty, whatever Text1_0 shows.
    const bool zeile = adressen && !adressen->bof() && !adressen->eof();
    b.land = zeile ? adressen->text(QStringLiteral("Land")) : QString();
    m_vorgaben->eintragen(b);
    b.unserZeichen = Text2->text();
    b.ihrZeichen = Text3->text();
    b.betreff = Text4->text();
    b.bezug = Text5->text();
    b.anredeZHd = Combo2->currentText();
    b.mitgliedsNr = chkMitglNr->isChecked() ? txtMitglNr->text() : QString();

    int nr = 0;
    // Stops at the first checked option; nr stays 0 when no slot is chosen. Slots count from 1 and
    // index 0 is not looked at, so the list must reach up to index Anzahl.
    for (int i = 1; i <= Textbaustein::Anzahl && nr == 0; ++i)
        if (m_vorgaben->Option1.at(i)->isChecked())
            nr = i;
    Textbaustein baustein;
    // With no slot chosen no file is touched and the state is Fehlt, which brings no message. Only
    // Unlesbar is reported further down.
    const Textbaustein::Stand stand = nr > 0
                                          ? Textbaustein::lesen(Textbaustein::pfad(m_ordner.datenPfad, nr), &baustein)
                                          : Textbaustein::Stand::Fehlt;
    // A block that was not read leaves its entries empty, whatever the reason.
    Briefbau::bausteinEintragen(b, nr, stand == Textbaustein::Stand::Gelesen ? &baustein : nullptr);
    b.grussformel = Combo3->currentText();
    b.anlagen = txtAnlage->text();
    // The message does not stop the letter: it is still created, with the block's entries empty.
    if (stand == Textbaustein::Stand::Unlesbar)
        Dialoge::meldung(this,
                         QStringLiteral("Der Textbaustein %1 existiert nicht! Sie müssen ihn erst anlegen.").arg(nr));
    // Set before done(), which ends the dialog without passing through reject(), where the flag
    // would be cleared.
    m_erstellt = true;
    abschliessen();
    done(QDialog::Accepted);
}

void FrmBrief::schliessenKlick() { reject(); }

void FrmBrief::bausteinAnlegen()
{
    int nr = 0;
    for (int i = 1; i <= Textbaustein::Anzahl && nr == 0; ++i)
        if (m_vorgaben->Option1.at(i)->isChecked())
            nr = i;
    // The editor is opened on the chosen slot, so without a choice the user is sent back to the
    // options first.
    if (nr == 0) {
        Dialoge::meldung(this, QStringLiteral("Wählen Sie zuerst einen Textbaustein aus!\r Klicken Sie dafür auf "
                                              "einen der Options-Button unten links in diesem Fenster."));
        return;
    }
    {
        // The inner block destroys the editor before aktivieren reads the files again. Its result
        // is not asked for, since its changes lie in the files.
        frmBausteine editor(m_ordner.datenPfad, nr, this);
        editor.exec();
    }
    // Back from the editor: the options are captioned anew and the body font is read
    // again, while the chosen address stays.
    aktivieren(false);
}

void FrmBrief::hilfeZeigen()
{
    m_hilfeGezeigt = true;
    hilfe3 hilfe(this);
    hilfe.exec();
}

// A refusal in gehenDarf returns before QDialog::reject(), so the form stays open with its edits.
// Once m_geschlossen is set, a further call goes through without asking a second time.
void FrmBrief::reject()
{
    // "&Schließen", Esc and the close box alike: no letter.
    if (!m_geschlossen && !gehenDarf(QStringLiteral("das Fenster schließen")))
        return;
    m_erstellt = false;
    abschliessen();
    QDialog::reject();
}

// Asks whether the form may be left with its bound edits; on false the caller must stop and change
// nothing. weg is the German phrase for the step the user wants, such as "den Brief erstellen".
bool FrmBrief::gehenDarf(const QString& weg)
{
    return Feldbinder::gehenDarf(this, {m_adressBinder, m_kopfBinder, m_optionBinder}, m_ungespeichertGemeldet, weg);
}

// Both ways of ending the form come through here, and the flag makes a second call do nothing, so
// the font is stored once. The flag also switches off the question in reject().
void FrmBrief::abschliessen()
{
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    m_vorgaben->schriftMerken(m_ordner.datenPfad);
}

// ---- the address database: its letterhead, options and addresses bound to the form's
// fields, the address the hand-over names, and another database chosen ----

void FrmBrief::verbinden(std::shared_ptr<Datenbank> db, bool kurz)
{
    // Has to come first: the address binder below is made on Frame7's record set, which is
    // dereferenced without a check.
    Frame7->verbinden(db);
    m_kopf = std::make_unique<RecordSet>(db);
    m_optionen = std::make_unique<RecordSet>(db);
    // On the first call the three pointers must be null, which delete accepts. The loop works on
    // copies, so the members keep the old addresses until the next three lines renew them; nothing
    // may use the binders in between.
    for (Feldbinder* b : {m_adressBinder, m_kopfBinder, m_optionBinder})
        delete b;
    m_adressBinder = new Feldbinder(*Frame7->adressen(), this);
    m_kopfBinder = new Feldbinder(*m_kopf, this);
    m_optionBinder = new Feldbinder(*m_optionen, this);
    // Pairs each field with its column in the address row. The numbers in the field names do not
    // follow the form's order: Text1_0 is the country, at the bottom of the frame.
    const std::pair<QWidget*, const char*> adresse[] = {
        {Combo1, "Anrede"},   {Text1_1, "Vorname"},     {Text1_2, "Nachname"},      {Combo2, "AnredezHd"},
        {Text1_3, "NamezHd"}, {Text1_4, "Adresse"},     {Text1_5, "Postleitzahl"},  {Text1_6, "Ort"},
        {Text1_0, "Land"},    {txtLkennz, "LaenderKZ"}, {txtMitglNr, "MitgliedsNr"}};
    for (const auto& [w, f] : adresse)
        m_adressBinder->binden(w, QString::fromUtf8(f));
    // The fields are bound before the two record sources are set, so they are in place when the
    // rows arrive. The letterhead fields are shared out between two binders, one on the letterhead
    // row and one on the options row.
    Formteile::kopfBinden(*m_kopfBinder, *m_optionBinder, kopffelder());
    (void)m_kopf->setRecordSource(Adressdatenbank::briefkopf());
    (void)m_optionen->setRecordSource(Adressdatenbank::optionen());
    m_vorgaben->abstandFelderZeigen();
    Frame7->laden(kurz);
}

// Frame7 calls this through the function it was given in the constructor. The binders are looked
// up at the time of the call, so after a change of database the new ones are used without telling
// Frame7 again.
bool FrmBrief::zeilenSchreiben()
{
    return Feldbinder::alleSchreiben(this, {m_adressBinder, m_kopfBinder, m_optionBinder});
}

// Selects the address whose number stands first in Posmaro.txt, looked for in the data folder and
// then in the program folder. A missing file, an unusable number or an address not found leads to
// position 0; with no addresses at all nothing is selected.
void FrmBrief::uebergabeAuswaehlen()
{
    QString datei = m_ordner.datenPfad + QStringLiteral("Posmaro.txt");
    if (!QFileInfo(datei).isFile())
        datei = m_ordner.progPfad + QStringLiteral("Posmaro.txt");
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(datei, &ok);
    const double n = ok ? Zahl::fuehrend(satz.text(0)) : 0;
    const RecordSet* adressen = Frame7->adressen();
    if (!adressen || adressen->recordCount() == 0)
        return;
    // The bounds keep the conversion defined, as qint64 ends a little above 9.2e18. Adding 0.5
    // rounds to the nearest whole number: 17 stays 17 and 17.6 becomes 18. A result of -1 is
    // lifted to 0 below.
    const int pos = n >= 1 && n < 9e18 ? Adressdatenbank::positionVonNr(*adressen, qint64(n + 0.5)) : -1;
    Frame7->zeigen(qMax(0, pos));
}

void FrmBrief::datenbankOeffnen()
{
    QString start = QDir::homePath();
    // The first of the two folders that exists wins; if neither does, the dialog starts in the
    // home folder.
    for (const QString& ordner : {m_ordner.adressProgPfad, m_ordner.datenPfad})
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir()) {
            start = ordner;
            break;
        }
    const QString pfad = ComDialog::ShowOpen(this, QStringLiteral("*.zka; *.adr (Adressendatenbank)|*.zka; *.adr|"),
                                             QStringLiteral("Adressendatenbank öffnen"), start);
    if (pfad.isEmpty())
        return;
    QString meldung;
    // The new database is opened while the old one is still bound, so a file that fails to open
    // costs the user nothing.
    auto db = Adressdatenbank::oeffnen(pfad, &meldung);
    if (!db) {
        Dialoge::meldung(this, meldung + QStringLiteral("\r\nDie bisherige Adressendatenbank bleibt geöffnet."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Adressendatenbank öffnen"));
        return;
    }
    // The edits of the database left go to it first; refused, the form stays on it with
    // them, as it does at every other way out.
    if (!gehenDarf(QStringLiteral("die andere Adressendatenbank öffnen")))
        return;
    // From here on nothing can refuse any more. The path is taken over only now, so a cancelled or
    // failed attempt leaves the old one in m_ordner.
    m_ordner.adressDatenbank = pfad;
    verbinden(db, false);
    Frame7->List1->clearSelection();
    setWindowTitle(pfad);
}

// Names the letterhead fields in one place for both binding and reading, so the two work on the
// same set. The values are matched by position: two fields of the same type swapped here would
// still compile, but each would land in the other's place. m_vorgaben must have built its frames
// before the call.
Formteile::Kopffelder FrmBrief::kopffelder() const
{
    const Briefvorgaben& v = *m_vorgaben;
    return {txtName1,    txtStrasse1, txtOrt1,   txtTelefon1, txtFax,         txtMail,        txtInternet,
            txtPostfach, txtAbs,      v.txtFont, v.txtSize,   v.chkAdrRechts, v.txtAdrRechts, v.Text6};
}

} // namespace scribolo
