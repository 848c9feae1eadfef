/*
 * Lets the user create a book, either for a new year or as a further book under a typed name. The
 * constructor builds the widgets, and Form_Activate then fills them according to the mode and the
 * book selected in the start window. Command1_Click checks the input, packs it into an Auftrag and
 * hands that to Buchdateien::anlegen, whose status decides the message and whether the dialog
 * closes. The flag m_pruefeJahr ties the parts together: the year is checked on leaving its box
 * only between Form_Activate and done.
 */
#include "startwindow/frmanlegen.h"

#include "startwindow/jahresfeld.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "buch/buchdateien.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "buch/startlogik.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kassolo {

namespace {
int diesesJahr() { return QDate::currentDate().year(); }

// Typed and pasted text alike: a name never holds one of the characters a file name
// of the suite cannot carry.
QRegularExpression namensMuster()
{
    // Escaping keeps characters such as a backslash or a closing bracket from ending or altering
    // the character class. The pattern needs no anchors, since the validator matches the whole
    // text; its limit of 25 has to agree with the box's maximum length.
    return QRegularExpression(QStringLiteral("[^") + QRegularExpression::escape(Buchdateien::verboteneZeichen) +
                              QStringLiteral("]{0,25}"));
}

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so one
// restore must follow each set, and the destructor ensures that on every way out of the block.
class Sanduhr
{
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmAnlegen::frmAnlegen(Anlegemodus modus, const QString& startAuswahl, QWidget* parent)
    : QDialog(parent), m_modus(modus), m_startAuswahl(startAuswahl)
{
    setObjectName(QStringLiteral("frmAnlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* raster = new QGridLayout(this);

    // The builders create the widgets that are connected further down, so they have to run first.
    // In the grid the book list takes column 0 over rows 0 to 2, the heading and the inputs share
    // column 1, and the buttons lie in row 3.
    quelleAufbauen(raster);
    auto* rechts = new QVBoxLayout;
    uebernahmeAufbauen(rechts);
    eingabenAufbauen(rechts);
    rechts->addStretch();
    raster->addLayout(rechts, 1, 1);
    knoepfeAufbauen(raster);

    setFixedSize(Twips::px(11175), Twips::px(7200));

    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &frmAnlegen::Command1_Click);
    // Enter in the name box moves on to the next field instead of creating the book; this works
    // together with the buttons' switched-off autoDefault.
    connect(txtBenutzer, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(filFiles, &QListWidget::itemEntered, this, [this] {
        filFiles->setToolTip(QStringLiteral("Aus  ") + gewaehltesBuch() + QStringLiteral(" Daten übernehmen"));
    });
    // Both boxes get their text selected on focus through eventFilter; only Text1 is checked there
    // as well.
    Text1->installEventFilter(this);
    txtBenutzer->installEventFilter(this);
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

// The books to take data from, and the message line beside them.
void frmAnlegen::quelleAufbauen(QGridLayout* raster)
{
    Label4 = new QLabel(QStringLiteral("Kassolo für Datenimport auswählen"), this);
    filFiles = new QListWidget(this);
    filFiles->setObjectName(QStringLiteral("filFiles"));
    // Without mouse tracking itemEntered would come only while a mouse button is held down, and
    // the tooltip would not follow plain hovering.
    filFiles->setMouseTracking(true);
    Label4->setBuddy(filFiles);
    filFiles->addItems(Startlogik::buecher(Global::gDatenPfad));
    auto* links = new QVBoxLayout;
    links->addWidget(Label4);
    links->addWidget(filFiles);
    raster->addLayout(links, 0, 0, 3, 1);

    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold; font-size: 14px;"));
    raster->addWidget(Label6, 0, 1);
}

// What is taken over: the choice and the kinds whose names come along.
void frmAnlegen::uebernahmeAufbauen(QVBoxLayout* rechts)
{
    Label2 = new QLabel(QStringLiteral(" Daten zur Übernahme auswählen:"), this);
    rechts->addWidget(Label2);
    Frame2 = new QGroupBox(QStringLiteral("Auswahl Datenübernahme"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* optionen = new QVBoxLayout(Frame2);
    optNurNamen = new QRadioButton(QStringLiteral("Nur Kontonamen übernehmen"), Frame2);
    optLeer = new QRadioButton(QStringLiteral("Keine Daten  übernehmen (Neue leere Datenbank wird angelegt)"), Frame2);
    optOhneEinznw = new QRadioButton(QStringLiteral("Alle Daten ohne die Einzelnachweise übernehmen."), Frame2);
    optNurNamen->setObjectName(QStringLiteral("optNurNamen"));
    optLeer->setObjectName(QStringLiteral("optLeer"));
    optOhneEinznw->setObjectName(QStringLiteral("optOhneEinznw"));
    for (QRadioButton* r : {optNurNamen, optLeer, optOhneEinznw}) {
        optionen->addWidget(r);
        // Changing the option toggles two radio buttons, one off and one on. Reacting only to the
        // one switched on runs optionenSchalten once per change.
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                optionenSchalten();
        });
    }
    rechts->addWidget(Frame2);

    Frame1 = new QGroupBox(QStringLiteral("Nur Kontonamen übernehmen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* kaesten = new QVBoxLayout(Frame1);
    chkEinName = new QCheckBox(QStringLiteral("Kontonamen  Einnahmen"), Frame1);
    chkFixName = new QCheckBox(QStringLiteral("Kontonamen fixe Kosten"), Frame1);
    chkSonstName = new QCheckBox(QStringLiteral("Kontonamen  sonstige Kosten"), Frame1);
    chkEinName->setObjectName(QStringLiteral("chkEinName"));
    chkFixName->setObjectName(QStringLiteral("chkFixName"));
    chkSonstName->setObjectName(QStringLiteral("chkSonstName"));
    for (QCheckBox* k : {chkEinName, chkFixName, chkSonstName}) {
        k->setChecked(true);
        kaesten->addWidget(k);
    }
    rechts->addWidget(Frame1);
    // Ticked last on purpose: it fires toggled at once, and optionenSchalten then accesses the
    // three check boxes, which must exist by now.
    optNurNamen->setChecked(true);
}

// The name and the year of the new book.
void frmAnlegen::eingabenAufbauen(QVBoxLayout* rechts)
{
    auto* eingaben = new QGridLayout;
    Label5 = new QLabel(QStringLiteral("Eingabe Name:"), this);
    txtBenutzer = new QLineEdit(this);
    txtBenutzer->setObjectName(QStringLiteral("txtBenutzer"));
    txtBenutzer->setMaxLength(25);
    txtBenutzer->setToolTip(QStringLiteral("Geben Sie einen Namen für das neue Kassolo ein. (max 25 Zeichen)"));
    txtBenutzer->setValidator(new QRegularExpressionValidator(namensMuster(), txtBenutzer));
    Label5->setBuddy(txtBenutzer);
    Label1 = new QLabel(QStringLiteral("Eingabe Jahr:"), this);
    // This text is only a start value; Form_Activate replaces it in both modes.
    Text1 = new QLineEdit(QStringLiteral("2008"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Lets through up to four digits, so a half-typed "20" is accepted here. Whether the year is
    // valid is decided later by Buchdateien::jahrGueltig.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Text1));
    Label1->setBuddy(Text1);
    Label3 = new QLabel(QStringLiteral("Nur ganze Jahreszahlen eingeben! z.B.: 2006"), this);
    eingaben->addWidget(Label5, 0, 0);
    eingaben->addWidget(txtBenutzer, 0, 1);
    eingaben->addWidget(Label1, 1, 0);
    eingaben->addWidget(Text1, 1, 1);
    eingaben->addWidget(Label3, 2, 1);
    rechts->addLayout(eingaben);
}

// Cancel and create, along the bottom.
void frmAnlegen::knoepfeAufbauen(QGridLayout* raster)
{
    Command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("&Kassolo anlegen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // A click on a button leaves the focus in the year box, so "Abbrechen" closes without
    // a year check; Tab still reaches them.
    for (QPushButton* k : {Command1, Command2}) {
        // A QDialog presses an auto-default button when Enter is hit in a line edit. Switching
        // that off keeps Enter in the name or year box from creating a book.
        k->setAutoDefault(false);
        k->setFocusPolicy(Qt::TabFocus);
    }
    raster->addWidget(Command2, 3, 0, Qt::AlignLeft);
    raster->addWidget(Command1, 3, 1, Qt::AlignRight);
}

// Accepting, cancelling and closing by the title bar all pass through here. The flag is cleared
// before the base class hides the window, because hiding takes the focus from the year box and
// would otherwise bring up the year message on a dialog that is going away.
void frmAnlegen::done(int r)
{
    m_pruefeJahr = false;
    QDialog::done(r);
}

// Sets up the texts, the proposed year and the focus for the mode. It has to run with the dialog
// already on screen, because the focus choice at the end asks isVisible, which is false for a
// child of a hidden window.
void frmAnlegen::Form_Activate()
{
    int jahr = 0;
    if (filFiles->count() > 0) {
        // Selects the book that was selected in the start window. If the list no longer holds it,
        // no row is set here.
        for (int i = 0; i < filFiles->count(); ++i)
            if (filFiles->item(i)->text() == m_startAuswahl)
                filFiles->setCurrentRow(i);
        jahr = Startlogik::jahrAusDateiname(gewaehltesBuch());
    }
    if (neuesJahr()) {
        Label6->setText(QStringLiteral("Kassolo neues Jahr anlegen"));
        setWindowTitle(QStringLiteral(" Kassolo neues Jahr anlegen"));
        Label5->setVisible(false);
        txtBenutzer->setVisible(false);
        // Proposes the current year, or the next one if the selected book already belongs to the
        // current year. In 2008 a selected book of 2008 gives 2009, while one of 2006, or an empty
        // list with jahr still 0, gives 2008.
        Text1->setText(QString::number(jahr == diesesJahr() ? diesesJahr() + 1 : diesesJahr()));
    } else {
        Label6->setText(QStringLiteral("Weiteres Kassolo für dieses Jahr anlegen"));
        setWindowTitle(QStringLiteral(" Weiteres Kassolo für dieses Jahr anlegen"));
        Label5->setVisible(true);
        txtBenutzer->setVisible(true);
        Text1->setText(QString::number(diesesJahr()));
    }
    const bool leer = filFiles->count() == 0;
    Frame1->setEnabled(!leer);
    Command1->setText(leer ? QStringLiteral("Leeres &Kassolo anlegen") : QStringLiteral("&Kassolo anlegen"));
    // Checking starts only now, after the box holds a proposed year.
    m_pruefeJahr = true;
    // The name box is visible only for a further book; for a new year the focus goes straight to
    // the year.
    if (txtBenutzer->isVisible())
        txtBenutzer->setFocus();
    else
        Text1->setFocus();
}

// Watches the two input boxes and passes the events on to the base class, so their normal handling
// still takes place. A FocusIn never leads to the year check; the other branch needs the flag set,
// the dialog visible and an invalid year.
bool frmAnlegen::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Queued, so that the selection is made after the current event is finished. Selecting
        // directly would be undone by the mouse click that brought the focus, as the click places
        // the cursor.
        if (auto* feld = qobject_cast<QLineEdit*>(o))
            QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (o == Text1 && m_pruefeJahr && jahresfeldVerlassen(e) && isVisible() &&
               !Buchdateien::jahrGueltig(Text1->text())) {
        jahrMelden(m_pruefeJahr, [this] { jahrMeldung(); });
    }
    return QDialog::eventFilter(o, e);
}

// Used both on leaving the year box and by Command1_Click. The invalid text is replaced by next
// year, so the box holds a usable value when the focus returns to it.
void frmAnlegen::jahrMeldung()
{
    Dialoge::meldung(this, QStringLiteral("Ungültige Jahreszahl!\rDie Zahl muß 4-stellig sein z.B.: 2006"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral(" Kassolo (Eingabe Jahreszahl)"));
    Text1->setText(QString::number(diesesJahr() + 1));
    Text1->setFocus();
}

// Ties the three name boxes to the option "Nur Kontonamen übernehmen". Coming back to it ticks all
// three again; an earlier selection among them is not kept.
void frmAnlegen::optionenSchalten()
{
    const bool namen = optNurNamen->isChecked();
    for (QCheckBox* k : {chkEinName, chkFixName, chkSonstName}) {
        k->setChecked(namen);
        k->setEnabled(namen);
    }
}

// A list can have a current item that is not selected, so both are tested. The empty string means
// that no book is chosen, and Command1_Click relies on that.
QString frmAnlegen::gewaehltesBuch() const
{
    const QListWidgetItem* e = filFiles->currentItem();
    return e && e->isSelected() ? e->text() : QString();
}

// The checks run from cheap to final: name, year, source book, then an existing target. Each of
// them returns with the dialog still open, so the user can correct the input, and nothing is
// written before Buchdateien::anlegen is called.
void frmAnlegen::Command1_Click()
{
    using namespace Global;
    // The name counts only for a further book; for a new year its box is hidden and may stay
    // empty.
    const bool mitName = !neuesJahr();
    if (mitName && txtBenutzer->text().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie müssen zuerst einen Namen für das Kassolo eingeben!"));
        txtBenutzer->setFocus();
        return;
    }
    if (!Buchdateien::jahrGueltig(Text1->text())) {
        jahrMelden(m_pruefeJahr, [this] { jahrMeldung(); });
        return;
    }
    const QString quelle = gewaehltesBuch();
    // Names can only come from a chosen book. The same holds for the copy without single records
    // below, so past these two checks an empty quelle means that a new empty book was asked for.
    if (optNurNamen->isChecked() && quelle.isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie haben Checkboxen zur Übernahme von Kontonamen aktiviert.\r"
                                              "Um Kontonamen übernehmen zu können, \r"
                                              "müssen Sie zuerst ein Kassolo zum Import der Kontonamen auswählen!\r"
                                              "Im Listenfeld oben links können Sie ein Kassolo auswählen."));
        return;
    }

    if (optOhneEinznw->isChecked() && quelle.isEmpty()) {
        Dialoge::meldung(this,
                         QStringLiteral("Um Daten übernehmen zu können, müssen Sie zuerst ein Kassolo "
                                        "auswählen!\rIm Listenfeld oben links können Sie ein Kassolo auswählen."));
        return;
    }

    Buchdateien::Auftrag a;
    a.vorlage = gProgPfad + Jahresbuch::Vorlage;
    a.ziel = gDatenPfad + Buchdateien::neuerBuchname(Text1->text(), txtBenutzer->text(), mitName);
    // An empty choice stays empty; joined with the folder it would turn into the path of the data
    // folder itself.
    a.quelle = quelle.isEmpty() ? QString() : gDatenPfad + quelle;
    a.art = optLeer->isChecked()         ? Buchdateien::Uebernahme::Leer
            : optOhneEinznw->isChecked() ? Buchdateien::Uebernahme::OhneEinzelnachweise
                                         : Buchdateien::Uebernahme::NurNamen;
    // Under the other two options optionenSchalten has unticked and disabled the boxes, so all
    // three values are false there.
    a.einnahmen = chkEinName->isChecked();
    a.fixeKosten = chkFixName->isChecked();
    a.sonstigeKosten = chkSonstName->isChecked();
    const QString zielName = QFileInfo(a.ziel).fileName();

    // If the chosen book is "2008 Kassolo.zkh" and the target has the same name, replacing it
    // would destroy the source, so this is refused before the question about overwriting. With an
    // empty new book there is no source to protect, and only the question follows.
    if (QFileInfo::exists(a.ziel)) {
        // The chosen book cannot give its data to the book that replaces it.
        if (a.art != Buchdateien::Uebernahme::Leer && Plattform::gleicheDatei(a.quelle, a.ziel)) {
            Dialoge::meldung(this,
                             QStringLiteral("Das Kassolo  ") + zielName +
                                 QStringLiteral("  ist zur Datenübernahme ausgewählt und kann nicht durch das neue "
                                                "Kassolo ersetzt werden.\rWählen Sie ein anderes Kassolo zur "
                                                "Datenübernahme oder einen anderen Namen bzw. ein anderes Jahr."),
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Datei existiert bereits"));
            return;
        }
        const auto antwort =
            Dialoge::meldung(this,
                             QStringLiteral("Die Datei  ") + a.ziel +
                                 QStringLiteral("  existiert bereits!\rSoll die vorhandene überschrieben werden?"),
                             Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                             QStringLiteral("Datei existiert bereits"), Dialoge::Antwort::Nein);
        if (antwort != Dialoge::Antwort::Ja)
            return;
        // Set only after an explicit yes; "Nein" is the preset answer, and anything but yes has
        // left the method by now.
        a.ersetzen = true;
    }

    Buchdateien::Ergebnis e;
    {
        // The inner block ends the wait cursor before one of the messages below opens.
        Sanduhr sanduhr;
        e = Buchdateien::anlegen(a);
    }
    // Success and the two plain failures break and so close the dialog; only the last two states
    // return and leave it open with the input intact.
    switch (e.status) {
    case Buchdateien::Ergebnis::Angelegt:
        if (a.art == Buchdateien::Uebernahme::OhneEinzelnachweise)
            Dialoge::meldung(this, QStringLiteral("Bestehendes Kassolo  wurde kopiert in (") + zielName +
                                       QStringLiteral(")  Die Einzelnachweise wurden gelöscht."));
        else
            Dialoge::meldung(this, QStringLiteral("Neues Kassolo  (") + zielName + QStringLiteral(")  wurde angelegt"));
        break;
    case Buchdateien::Ergebnis::KopieFehlt:
        Dialoge::meldung(this,
                         QStringLiteral("Kopieren Fehlgeschlagen!\r"
                                        "Sie können auch von Hand (im Explorer oder Arbeitsplatz) eine neues Kassolo "
                                        "anlegen.\r"
                                        " Erstellen Sie eine Kopie des aktuellen Kassoloes z.B.   2007 Kassolo.zkh\r"
                                        "Der Dateiname für das neue Kassolo muß (XXXX Kassolo.zkh) lauten\r"
                                        "\r"
                                        "wobwei (XXXX) für eine Jahreszahl steht !"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Neues Jahr anlegen Fehlgeschlagen"));
        // A second message follows the general advice and gives the number and description of the
        // actual error.
        Dialoge::fehlerMelden(this, e.nummer, QStringLiteral("Kassolo"), e.beschreibung);
        break;
    case Buchdateien::Ergebnis::Fehler:
        Dialoge::fehlerMelden(this, e.nummer, QStringLiteral("Kassolo"), e.beschreibung);
        break;
    case Buchdateien::Ergebnis::ZielVorhanden:
    case Buchdateien::Ergebnis::QuelleIstZiel:
        // Another program made the file in the meantime: the user decides again.
        Dialoge::fehlerMelden(this, e.nummer, QStringLiteral("Kassolo"), e.beschreibung);
        return;
    }
    // Goes through done, which switches the year check off before the window disappears.
    accept();
}

} // namespace kassolo
