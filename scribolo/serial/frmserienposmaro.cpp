/*
 * Builds and runs the modeless window in which a common text is written and addresses are picked
 * for serial letters. The constructor lays out the widgets, loads fonts and groups and binds the
 * database rows; aktivieren() then applies the font defaults and may offer the clipboard's text.
 * The text control shares its place with the preview and the lower area, and gemeinsamZeigen() and
 * gemeinsamUebernehmen() switch between them. Briefvorgaben supplies the font, spacing and text
 * block controls, Adresswahl the address lists. Closing first has to get the bound rows stored,
 * and is refused while m_laeuft is set.
 */
#include "serial/frmserienposmaro.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "letters/briefvorgaben.h"
#include "letters/feldbinder.h"
#include "letters/formteile.h"
#include "mainwindow/rahmenansicht.h"
#include "serial/frmhilfeserienbrief.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace scribolo {

namespace {
using Formteile::grosserBildKnopf;
using Formteile::haken;
const QColor Hellgruen(192, 255, 192);

// A line edit named for a screen reader.
QLineEdit* feld(QWidget* eltern, const QString& name, int laenge, const QString& wofuer)
{
    return Formteile::feld(eltern, name, laenge, QString(), wofuer);
}
} // namespace

// The order matters: m_vorgaben must exist before the baue functions ask it for controls, the
// widgets before binden() ties them to fields, and the bound texts before the window size is
// fixed.
frmSerienPosmaro::frmSerienPosmaro(const Ordner& ordner, Rahmenansicht* rahmen, QWidget* eltern)
    : QDialog(eltern), m_ordner(ordner), m_rahmen(rahmen)
{
    setObjectName(QStringLiteral("frmSerienPosmaro"));
    setWindowTitle(QStringLiteral(" Serienbriefe erstellen aus Posmaro"));
    // CustomizeWindowHint turns off the default title bar buttons, so the window gets just the
    // ones named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // Closing deletes the window, so a caller that keeps it needs a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    m_vorgaben = new Briefvorgaben(Briefvorgaben::Art::Serie, this);
    auto* haupt = new QVBoxLayout(this);
    auto* knoepfe = new QHBoxLayout;
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {},
                                         QStringLiteral("Text für Serienbriefe erstellen"));
    Command3 = Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {},
                                         QStringLiteral("Text für Serienbriefe ausblenden"));
    Command4 = Formbau::neu<QPushButton>(this, QStringLiteral("Command4"), {},
                                         QStringLiteral("Schrift für markierten Text formatieren"));
    Command4->setToolTip(QStringLiteral("Schrift für Brief auswählen"));
    // Lets the button paint its own background, which command3Farbe() colours.
    Command3->setAutoFillBackground(true);
    for (QPushButton* k : {Command2, Command3, Command4}) {
        // In a dialog, push buttons are auto-default; without this, Enter in a line edit could
        // press one of them.
        k->setAutoDefault(false);
        k->setMinimumWidth(0);
        // The long captions no longer set a minimum width; the three buttons share whatever width
        // the window has.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        knoepfe->addWidget(k);
    }
    // At the start the common text is hidden, so it can be opened but neither taken over nor
    // formatted.
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    haupt->addLayout(knoepfe);

    txtSerienbrief = new TextSteuerung(this);
    Formbau::einrichten(txtSerienbrief, QStringLiteral("txtSerienbrief"), {});
    txtSerienbrief->setAccessibleName(QStringLiteral("Text für Serienbriefe"));
    txtSerienbrief->setContextMenuPolicy(Qt::CustomContextMenu);
    txtSerienbrief->installEventFilter(this);
    // The viewport needs the filter too: key presses go to the control, mouse presses to its
    // viewport.
    txtSerienbrief->viewport()->installEventFilter(this);
    txtSerienbrief->hide();
    // The text control and m_unten both have stretch 1 but take turns being visible, so the one
    // shown gets the spare height.
    haupt->addWidget(txtSerienbrief, 1);

    m_vorschau = baueVorschau();
    haupt->addWidget(m_vorschau);
    m_unten = new QWidget(this);
    auto* unten = new QHBoxLayout(m_unten);
    unten->setContentsMargins(0, 0, 0, 0);
    // The address frame writes the bound fields into their rows before it moves.
    const auto schreiben = [this] { return zeilenSchreiben(); };
    // The callback reads the binders when it is called. At this point they do not exist yet;
    // binden() makes them.
    Frame7 = new Adresswahl(Adresswahl::Art::Serie, schreiben, this);
    unten->addWidget(Frame7, 4);
    unten->addWidget(baueTexte(), 3);
    unten->addWidget(baueEinstellungen(), 3);
    haupt->addWidget(m_unten, 1);
    haupt->addWidget(baueAktionen());

    connect(Command2, &QPushButton::clicked, this, &frmSerienPosmaro::gemeinsamZeigen);
    connect(Command3, &QPushButton::clicked, this, &frmSerienPosmaro::gemeinsamUebernehmen);
    connect(Command4, &QPushButton::clicked, this, &frmSerienPosmaro::schriftFormatieren);
    connect(txtSerienbrief, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menue(this);
        menue.setObjectName(QStringLiteral("mnuSBearbeiten"));
        // Clip takes a number for the action: 1 cuts, 2 copies, 3 pastes.
        menue.addAction(QStringLiteral("Kopieren"), this, [this] { txtSerienbrief->Clip(2); });
        menue.addAction(QStringLiteral("Ausschneiden"), this, [this] { txtSerienbrief->Clip(1); });
        menue.addAction(QStringLiteral("Einfügen"), this, [this] { txtSerienbrief->Clip(3); });
        menue.exec(txtSerienbrief->mapToGlobal(p));
    });

    // Load: the font lists, the groups, then the three record sets.
    m_vorgaben->schriftenLaden();
    Frame7->gruppenLesen(m_ordner.datenPfad);
    binden();

    const QSize soll(Twips::px(11745), Twips::px(8325));
    // Takes the larger value in each direction: a wish of 783 by 555 and a hint of 800 by 500 give
    // 800 by 555. It follows binden() because a long letterhead line widens its field, and the
    // fixed size must have room for it.
    setFixedSize(soll.expandedTo(sizeHint()));
    // aktivieren() is handed over and not called here, since it can open a message box and sets
    // the focus.
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Eltern);
    // Comes after the widgets have been built, so that it finds them.
    Barrierefrei::namenSetzen(this);
}

// Defined in this source file because deleting the unique pointers' record sets needs their
// complete type.
frmSerienPosmaro::~frmSerienPosmaro() = default;

void frmSerienPosmaro::binden()
{
    if (!QFileInfo::exists(m_ordner.adressDatenbank))
        return;
    // Without the database the lists stay empty and the window stays usable.
    const std::shared_ptr<Datenbank> db = Adressdatenbank::oeffnen(m_ordner.adressDatenbank);
    if (!db)
        return;
    // Comes before the binders: the address binder is given the record set that belongs to Frame7,
    // and adressen() is dereferenced for it without a check.
    Frame7->verbinden(db);
    m_kopf = std::make_unique<RecordSet>(db);
    m_optionen = std::make_unique<RecordSet>(db);
    m_adressBinder = new Feldbinder(*Frame7->adressen(), this);
    m_kopfBinder = new Feldbinder(*m_kopf, this);
    m_optionBinder = new Feldbinder(*m_optionen, this);
    // Position ties these names to Text1: Text1_3 gets NamezHd and Text1_7 gets AnredezHd. The
    // order must stay that of the table in baueVorschau().
    const char* const adresse[] = {"Anrede",       "Vorname", "Nachname",  "NamezHd",    "Adresse",
                                   "Postleitzahl", "Ort",     "AnredezHd", "MitgliedsNr"};
    for (int i = 0; i < Text1.size(); ++i)
        m_adressBinder->binden(Text1.at(i), QLatin1String(adresse[i]));
    m_adressBinder->binden(txtLkennz, QStringLiteral("LaenderKZ"));
    Formteile::kopfBinden(*m_kopfBinder, *m_optionBinder, kopffelder());
    (void)m_kopf->setRecordSource(Adressdatenbank::briefkopf());
    (void)m_optionen->setRecordSource(Adressdatenbank::optionen());
    m_kopf->moveFirst();
    m_optionen->moveFirst();
    m_vorgaben->abstandFelderZeigen();
    // Loading comes last, because Frame7 writes the bound fields through the three binders before
    // it moves.
    Frame7->laden(false);
}

bool frmSerienPosmaro::zeilenSchreiben()
{
    // Frame7 gets this as its callback, so letterhead and options are stored along with the
    // address when the user moves to another one.
    return Feldbinder::alleSchreiben(this, {m_adressBinder, m_kopfBinder, m_optionBinder});
}

// Builds the white sheet that previews the letter's head. Grid columns 0 to 2 hold the sender line
// and the address, column 4 the letterhead.
QWidget* frmSerienPosmaro::baueVorschau()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame2"), {});
    f->setFlat(true);
    f->setAutoFillBackground(true);
    // The white reaches the screen only with the background fill switched on above; a group box
    // does not paint its window colour otherwise.
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(0);
    const QFont klein(QStringLiteral("Small Fonts"), 7);
    // A line of the letterhead takes the width its text needs, at least the given one: the
    // preview shows each line whole (the window takes its size once the letterhead is read).
    const auto ganzZeigen = [](QLineEdit* e, int mindestens) {
        e->setMinimumWidth(mindestens);
        // The field itself is the receiver, so the connection ends with it. The values are
        // captured by copy because the slot outlives this function.
        QObject::connect(e, &QLineEdit::textChanged, e, [e, mindestens](const QString& text) {
            // The field's inner margins and the caret's place beside the text.
            const QMargins m = e->textMargins();
            // With no inner margins, a text 180 pixels wide needs 186. Against a minimum of 161
            // the field grows to 186; a text of 100 needs 106 and leaves it at 161. A shorter text
            // lets the field shrink again.
            const int ganz = e->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 6;
            e->setMinimumWidth(qMax(mindestens, ganz));
        });
    };
    txtAbs = feld(f, QStringLiteral("txtAbs"), 150, QStringLiteral("Absenderfenster"));
    ganzZeigen(txtAbs, 0);
    // The rows are appended to Text1 in this order, so the number in each name is also its index,
    // which binden() and the grid below rely on.
    const std::tuple<const char*, int, const char*> adresse[] = {
        {"Text1_0", 30, "Anrede"},       {"Text1_1", 30, "Vorname"},
        {"Text1_2", 30, "Nachname"},     {"Text1_3", 30, "Name zu Händen"},
        {"Text1_4", 100, "Straße"},      {"Text1_5", 10, "Postleitzahl"},
        {"Text1_6", 40, "Ort"},          {"Text1_7", 30, "Anrede zu Händen"},
        {"Text1_8", 30, "Mitglieds-Nr."}};
    for (const auto& [name, laenge, wofuer] : adresse) {
        // The street can take several lines and gets a plain text edit. Code that goes through
        // Text1 therefore must not treat its entries as line edits without a check.
        if (QLatin1String(name) == QLatin1String("Text1_4")) {
            auto* t = Formbau::neu<QPlainTextEdit>(f, QString::fromLatin1(name), {});
            t->setAccessibleName(QString::fromUtf8(wofuer));
            // Tab moves on to the next field here and does not go into the address as a character.
            t->setTabChangesFocus(true);
            t->setFixedHeight(Twips::px(540));
            t->document()->setDocumentMargin(1);
            t->setFrameShape(QFrame::NoFrame);
            Text1 << t;
        } else {
            Text1 << feld(f, QString::fromLatin1(name), laenge, QString::fromUtf8(wofuer));
        }
    }
    // Not placed in the grid and not shown, yet still bound, so the field follows the current
    // address.
    Text1.at(8)->hide();
    txtLkennz = feld(f, QStringLiteral("txtLkennz"), 10, QStringLiteral("Länderkennzeichen"));
    txtLkennz->setStyleSheet(QStringLiteral("color: blue"));
    txtLkennz->setMaximumWidth(Twips::px(400));
    g->addWidget(txtAbs, 0, 0, 1, 3);
    g->addWidget(Text1.at(0), 1, 0, 1, 3);
    g->addWidget(Text1.at(1), 2, 0);
    g->addWidget(Text1.at(2), 2, 1, 1, 2);
    // Field 7 stands to the left of field 3: the place in the grid does not follow the index.
    g->addWidget(Text1.at(7), 3, 0);
    g->addWidget(Text1.at(3), 3, 1, 1, 2);
    g->addWidget(Text1.at(4), 4, 0, 1, 3);
    g->addWidget(txtLkennz, 5, 0);
    g->addWidget(Text1.at(5), 5, 1);
    g->addWidget(Text1.at(6), 5, 2);
    // Column 3 holds nothing and takes the spare width, which pushes the letterhead to the right
    // edge.
    g->setColumnStretch(3, 1);
    f->setFixedHeight(Twips::px(2700));
    const QString tipp = QStringLiteral("Dieses Feld erscheint nur im Briefkopf wenn Sie eine Eingabe machen");
    const std::tuple<QLineEdit**, const char*, int, const char*> kopf[] = {
        {&txtName1, "txtName1", 50, "Name"},
        {&txtStrasse1, "txtStraße1", 50, "Straße"},
        {&txtOrt1, "txtOrt1", 50, "Ort"},
        {&txtPostfach, "txtPostfach", 50, "Postfach"},
        {&txtTelefon1, "txtTelefon1", 30, "Telefon"},
        {&txtFax, "txtFax", 50, "Fax"},
        {&txtMail, "txtMail", 50, "eMail"},
        {&txtInternet, "txtInternet", 50, "Internet"}};
    int zeile = 0;
    // ziel points to the member variable, so one table both creates the fields and fills the
    // members. The fields are read-only here. Their minimum is 11595 - 9060 - 120 = 2415 twips, or
    // 161 pixels at 15 twips to the pixel.
    for (const auto& [ziel, name, laenge, wofuer] : kopf) {
        *ziel = feld(f, QString::fromUtf8(name), laenge, QString::fromUtf8(wofuer));
        (*ziel)->setReadOnly(true);
        // The letterhead's column reaches from its place to the preview's right edge.
        ganzZeigen(*ziel, Twips::px(11595 - 9060 - 120));
        g->addWidget(*ziel, zeile++, 4);
    }
    for (QLineEdit* e : {txtPostfach, txtFax, txtMail, txtInternet})
        e->setToolTip(tipp);
    // Runs once the children exist, and before binden() brings in texts, so that ganzZeigen
    // measures those texts in the small font.
    for (QWidget* w : f->findChildren<QWidget*>()) {
        w->setFont(klein);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setFrame(false);
    }
    return f;
}

// Builds the middle column: date, reference lines, closing formula and the text blocks, whose box
// comes from m_vorgaben.
QWidget* frmSerienPosmaro::baueTexte()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    frmDatum = Formbau::neu<QGroupBox>(w, QStringLiteral("frmDatum"), {}, QStringLiteral(" Datum"));
    const QString datumTipp = QStringLiteral("Wenn leer wird aktuelles Systemdatum im Brief eingefügt");
    frmDatum->setToolTip(datumTipp);
    txtDatum = feld(frmDatum, QStringLiteral("txtDatum"), 0, QStringLiteral("Datum"));
    txtDatum->setToolTip(datumTipp);
    (new QHBoxLayout(frmDatum))->addWidget(txtDatum);
    auto* f5 = Formbau::neu<QGroupBox>(w, QStringLiteral("Frame5"), {});
    f5->setToolTip(QStringLiteral("max 20 Zeichen"));
    auto* g = new QGridLayout(f5);
    Text2 = feld(f5, QStringLiteral("Text2"), 20, QStringLiteral("Unser Zeichen"));
    Text3 = feld(f5, QStringLiteral("Text3"), 20, QStringLiteral("Ihre Zeichen"));
    Text4 = feld(f5, QStringLiteral("Text4"), 0, QStringLiteral("Betreff"));
    Text5 = feld(f5, QStringLiteral("Text5"), 0, QStringLiteral("Bezug"));
    int r = 0;
    for (const auto& [text, e] :
         {std::pair{QStringLiteral("Unser Zeichen"), Text2}, std::pair{QStringLiteral("Ihre Zeichen"), Text3},
          std::pair{QStringLiteral("Betreff:"), Text4}, std::pair{QStringLiteral("Bezug:"), Text5}}) {
        // r is raised only in the second call, so label and field share a row; the labels are
        // named Label20 to Label23.
        g->addWidget(Formbau::etikett(f5, QStringLiteral("Label%1").arg(20 + r), text, {}, e), r, 0);
        g->addWidget(e, r++, 1);
    }
    auto* f6 = Formbau::neu<QGroupBox>(w, QStringLiteral("Frame6"), {}, QStringLiteral("Grußformel"));
    Combo3 = Formbau::neu<QComboBox>(f6, QStringLiteral("Combo3"), {});
    // The ten formulas are suggestions; the user can type another, so the current text counts and
    // not the index.
    Combo3->setEditable(true);
    Combo3->setAccessibleName(QStringLiteral("Grußformel"));
    Combo3->addItems({QStringLiteral("Mit freundlichen Grüßen"), QStringLiteral("Mit freundlichen Grüssen"),
                      QStringLiteral("Mit herzlichen Grüßen"), QStringLiteral("Mit besten Empfehlungen"),
                      QStringLiteral("Viele Grüße"), QStringLiteral("Liebe Grüße"), QStringLiteral("Gruß"),
                      QStringLiteral("Bis bald"), QStringLiteral("Alles Liebe"), QStringLiteral("Hochachtungsvoll")});
    (new QHBoxLayout(f6))->addWidget(Combo3);
    v->addWidget(frmDatum);
    v->addWidget(f5);
    v->addWidget(f6);
    v->addWidget(m_vorgaben->baueBausteine(w));
    return w;
}

// Builds the right column. The font and settings boxes belong to m_vorgaben; the waiting time is
// this window's own.
QWidget* frmSerienPosmaro::baueEinstellungen()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    QGroupBox* f8 = m_vorgaben->baueSchrift(w);
    QGroupBox* f1 = m_vorgaben->baueEinstellungen(w);

    Frame3 = Formbau::neu<QGroupBox>(w, QStringLiteral("Frame3"), {}, QStringLiteral("Zeit je Druck"));
    Frame3->setToolTip(QStringLiteral("Empfohlen bei mehr als 30 Sereienbriefen"));
    cboTime = Formbau::neu<QComboBox>(Frame3, QStringLiteral("cboTime"), {});
    cboTime->setEditable(true);
    // Offers 0 to 10 seconds, ten included. As the box is editable, other text can stand in it
    // too.
    for (int s = 0; s <= 10; ++s)
        cboTime->addItem(QString::number(s));
    cboTime->setAccessibleName(QStringLiteral("Zeit je Druck in Sekunden"));
    (new QHBoxLayout(Frame3))->addWidget(cboTime);
    v->addWidget(f8);
    v->addWidget(f1);
    v->addWidget(Frame3);
    return w;
}

QWidget* frmSerienPosmaro::baueAktionen()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    Command5 = grosserBildKnopf(w, QStringLiteral("Command5"), QStyle::SP_DialogSaveButton,
                                QStringLiteral("Serienbriefe drucken"));
    // Replaces the standard icon given at creation; the same is done for the other three buttons.
    Command5->setIcon(Symbole::symbol(QStringLiteral("drucken")));
    Command1 = grosserBildKnopf(w, QStringLiteral("Command1"), QStyle::SP_FileDialogNewFolder,
                                QStringLiteral("Alle Serienbriefe werden als eigenes Dokument geöffnet. Nur für kleine "
                                               "Anzahl von Briefen geeignet. "));
    Command1->setIcon(Symbole::symbol(QStringLiteral("brief")));
    Command6 =
        grosserBildKnopf(w, QStringLiteral("Command6"), QStyle::SP_DialogCloseButton, QStringLiteral("Schließen"));
    Command6->setIcon(Symbole::symbol(QStringLiteral("schliessen")));
    Image1 = grosserBildKnopf(w, QStringLiteral("Image1"), QStyle::SP_MessageBoxQuestion, QStringLiteral("Hilfe"));
    Image1->setIcon(Symbole::symbol(QStringLiteral("hilfe")));
    h->addWidget(Image1);
    // The stretch keeps the help button at the left and the three actions at the right.
    h->addStretch(1);
    for (QToolButton* k : {Command5, Command1, Command6})
        h->addWidget(k);
    connect(Command5, &QToolButton::clicked, this, &frmSerienPosmaro::drucken);
    connect(Command1, &QToolButton::clicked, this, &frmSerienPosmaro::oeffnen);
    connect(Command6, &QToolButton::clicked, this, &QWidget::close);
    connect(Image1, &QToolButton::clicked, this, [this] {
        // Set before the modal help opens; while it is set, aktivieren() returns at once.
        m_hilfeGezeigt = true;
        frmHilfeSerienbrief hilfe(this);
        hilfe.exec();
    });
    return w;
}

// ---- the common text and the options ----

void frmSerienPosmaro::aktivieren()
{
    // Runs when the window is first shown and again on return from the frame, so the steps below
    // must bear repeating.
    if (m_hilfeGezeigt)
        return;
    // Comes first, since the font name and size are read from these fields right afterwards.
    m_vorgaben->auffrischen(m_ordner.datenPfad);
    txtSerienbrief->setPageWidth(11906);
    txtSerienbrief->setPageHeight(16837);
    txtSerienbrief->setViewMode(2);
    const double punkte = Zahl::fuehrend(m_vorgaben->txtSize2->text());
    // A size that is not positive, or an empty font name, is skipped and leaves the control's
    // present font.
    if (punkte > 0)
        txtSerienbrief->schrift().setFontSize(punkte);
    if (!m_vorgaben->txtFont2->text().isEmpty())
        txtSerienbrief->schrift().setFontName(m_vorgaben->txtFont2->text());
    // The offer comes once per opening: a second Yes would paste the text again.
    const QMimeData* ablage = QApplication::clipboard()->mimeData();
    if (!m_angeboten && ablage &&
        (ablage->hasText() || ablage->hasFormat(QStringLiteral("text/rtf")) ||
         ablage->hasFormat(QStringLiteral("application/rtf")))) {
        // Set before the question appears, so a No counts as an answer too and a later activation
        // does not ask again.
        m_angeboten = true;
        const bool ja = Dialoge::meldung(this,
                                         QStringLiteral("Sie haben Text in der Zwischenablage. \rSoll der Text für den "
                                                        "Serienbrief verwendet werden\r"),
                                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                                         QStringLiteral(" Serienbrief erstellen")) == Dialoge::Antwort::Ja;
        if (ja) {
            // The text goes into the control even while it is hidden; the message tells the user
            // which button shows it.
            txtSerienbrief->Clip(3);
            Dialoge::meldung(this, QStringLiteral("Der Text aus der Zwischenablage wurde in den Serienbrief "
                                                  "übernommen \rSie können diesen über die Schaltfläche  'Text "
                                                  "für Serienbriefe erstellen'  anpassen"));
        }
    }
    m_vorgaben->abstandFelderZeigen();
    // A return from the frame leads back to the preview if the common text was open.
    if (txtSerienbrief->isVisible())
        gemeinsamSichtbar(false);
    Frame7->List1->setFocus();
}

void frmSerienPosmaro::gemeinsamSichtbar(bool an)
{
    // Swaps the areas and nothing else; button states and the separately hidden controls are the
    // callers' part.
    txtSerienbrief->setVisible(an);
    m_vorschau->setVisible(!an);
    m_unten->setVisible(!an);
}

void frmSerienPosmaro::gemeinsamZeigen()
{
    // The control is made visible first, because a hidden widget cannot hold the keyboard focus.
    gemeinsamSichtbar(true);
    txtSerienbrief->setFocus();
    // Applied again because the user may have picked another font since the last activation.
    if (!m_vorgaben->txtFont2->text().isEmpty())
        txtSerienbrief->schrift().setFontName(m_vorgaben->txtFont2->text());
    const double punkte = Zahl::fuehrend(m_vorgaben->txtSize2->text());
    if (punkte > 0)
        txtSerienbrief->schrift().setFontSize(punkte);
    // The button states are the mirror image of those in gemeinsamUebernehmen(): writing and
    // taking over exclude each other.
    Command4->setEnabled(true);
    Command3->setEnabled(true);
    Command2->setEnabled(false);
    // The same five controls are shown again by gemeinsamUebernehmen(), so both lists must be
    // changed together. The element type is spelled out because the pointers are of different
    // classes and could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{frmDatum, Frame3, m_vorgaben->chkAdrRechts,
                                                      m_vorgaben->chkEigeneVorl, m_vorgaben->chkAnrede})
        w->hide();
}

void frmSerienPosmaro::gemeinsamUebernehmen()
{
    // The user's copy on the clipboard; the letters take the text from the control.
    txtSerienbrief->setSelStart(0);
    // Length -1 from position 0 marks the whole text for the copy; setting the length to 0
    // afterwards removes the mark. The copy replaces what the clipboard held.
    txtSerienbrief->setSelLength(-1);
    txtSerienbrief->setFocus();
    txtSerienbrief->Clip(2);
    txtSerienbrief->setSelLength(0);
    gemeinsamSichtbar(false);
    // The text is now taken over, so the green that typing or clicking gave the button goes away.
    command3Farbe(false);
    Command4->setEnabled(false);
    Command3->setEnabled(false);
    Command2->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frmDatum, Frame3, m_vorgaben->chkAdrRechts,
                                                      m_vorgaben->chkEigeneVorl, m_vorgaben->chkAnrede})
        w->show();
}

void frmSerienPosmaro::schriftFormatieren()
{
    // The font dialog is meant for marked text, so without a selection the user gets a message
    // instead.
    if (txtSerienbrief->SelText().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie müssen zuerst Text markieren"));
        return;
    }
    (void)txtSerienbrief->FontDialog();
}

void frmSerienPosmaro::command3Farbe(bool gruen)
{
    QPalette p = Command3->palette();
    // Changes one colour role in the button's own palette. The normal colour is taken from the
    // application at that moment, so it follows the current theme.
    p.setColor(QPalette::Button, gruen ? Hellgruen : QApplication::palette().color(QPalette::Button));
    Command3->setPalette(p);
}

void frmSerienPosmaro::bausteinWaehlen(int nr) { m_vorgaben->bausteinWaehlen(nr); }

void frmSerienPosmaro::abstandPruefen(QLineEdit* feld, int kleinster, int groesster)
{
    // The fraction is cut off before the limits apply: with limits 5 and 30, 12.7 becomes 12, 3
    // becomes 5 and 45 becomes 30. The field is rewritten even when its value was within range.
    const int wert = int(Zahl::fuehrend(feld->text()));
    feld->setText(QString::number(qBound(kleinster, wert, groesster)));
}

bool frmSerienPosmaro::eventFilter(QObject* o, QEvent* e)
{
    // The filter only watches and passes events on. A key or mouse press in the text control turns
    // Command3 green until the text is taken over; moving the caret counts as well, not just
    // changed text.
    if (o == txtSerienbrief || o == txtSerienbrief->viewport()) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
            command3Farbe(true);
    } else if (o == m_vorgaben->Text6 || o == m_vorgaben->txtAdrRechts) {
        // Both are line edits, so the cast holds. Leaving the field brings it into range: 5 to 30
        // for Text6 and 80 to 120 for txtAdrRechts, so 200 in the latter becomes 120.
        auto* feld = static_cast<QLineEdit*>(o);
        // Selecting waits for the next turn of the event loop; done at once, the mouse press that
        // gave the focus would undo it.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
        else if (e->type() == QEvent::FocusOut)
            abstandPruefen(feld, o == m_vorgaben->Text6 ? 5 : 80, o == m_vorgaben->Text6 ? 30 : 120);
    }
    return QDialog::eventFilter(o, e);
}

bool frmSerienPosmaro::event(QEvent* e)
{
    // Coming back from the frame or a document repeats the activation; coming back from
    // the window's own message boxes and dialogs does not.
    if (e->type() == QEvent::WindowDeactivate) {
        // While the window is being deactivated the next active one is not settled yet, so the
        // check waits one turn. If another application took over, activeWindow() is null and the
        // flag becomes false.
        QTimer::singleShot(0, this, [this] {
            QWidget* jetzt = QApplication::activeWindow();
            m_beimRahmen = jetzt && m_rahmen && jetzt == m_rahmen->fenster();
        });
    } else if (e->type() == QEvent::WindowActivate && m_beimRahmen && !m_laeuft) {
        // Cleared at once so that one return counts once. aktivieren() is put off because it can
        // open a message box, which should not happen in the middle of delivering this event.
        m_beimRahmen = false;
        QTimer::singleShot(0, this, &frmSerienPosmaro::aktivieren);
    }
    return QDialog::event(e);
}

// Leads Esc through closeEvent(), so its checks hold here too. closeEvent() in turn must not call
// QDialog's handler, which calls reject() and would come back to this place.
void frmSerienPosmaro::reject()
{
    // Esc is the close button.
    close();
}

void frmSerienPosmaro::closeEvent(QCloseEvent* e)
{
    // Closing would delete the window while work that uses it is still going on.
    if (m_laeuft) {
        e->ignore();
        return;
    }
    // Rows that cannot be stored keep the window open until the user lets them go.
    if (!Feldbinder::gehenDarf(this, {m_adressBinder, m_kopfBinder, m_optionBinder}, m_ungespeichertGemeldet,
                               QStringLiteral("das Fenster schließen"))) {
        e->ignore();
        return;
    }
    // Reached only when the checks above let the window go, so a refused close stores no font
    // choice. It must run before the window is deleted.
    m_vorgaben->schriftMerken(m_ordner.datenPfad);
    e->accept();
}

// Collects the letterhead fields for kopfBinden(), partly from this window and partly from
// m_vorgaben. The values are matched by position: two line edits swapped here would still compile
// but bind to the wrong columns. It can be called only after the baue functions have set the
// pointers.
Formteile::Kopffelder frmSerienPosmaro::kopffelder() const
{
    const Briefvorgaben& v = *m_vorgaben;
    return {txtName1,    txtStrasse1, txtOrt1,   txtTelefon1, txtFax,         txtMail,        txtInternet,
            txtPostfach, txtAbs,      v.txtFont, v.txtSize,   v.chkAdrRechts, v.txtAdrRechts, v.Text6};
}

} // namespace scribolo
