/*
 * Forecasts a full year's electricity cost from the consumption between two dates. The constructor
 * lays out the form and presets the dates and the consumption. Command12_Click checks the dates,
 * stops with a warning at the first problem, and otherwise passes days, consumption, price, VAT
 * rate and base fee to Hochrechnung::rechnen and shows the result. Independently of any
 * calculation, leaving the start date field stores a valid date in the year, by way of eventFilter
 * and startDatumVerlassen. Printing renders the window itself, so Command1_Click changes its look
 * for that time and then restores it.
 */
#include "tariffs/frmhochrechnung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "grundwerte/datum.h"
#include "oberflaeche/dialoge.h"
#include "drucken/druckziel.h"
#include "oberflaeche/formbau.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "tabellen/tabellendruck.h"
#include "tariffs/hochrechnung.h"
#include "grundwerte/twips.h"
#include "oberflaeche/zahlfeld.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace verbrauch {

namespace {
const QString TitelDatum = QStringLiteral("Eingabe Datum");
// Begins with a line break because datumWarnen appends it to a first line that says which entry is
// wrong.
const QString Beispiel = QStringLiteral("\nBitte geben Sie ein gültiges Datum ein.\nBeispiel:  01.01.2009");
} // namespace

// A right-aligned caption in the frame that names its field.
QLabel* frmHochrechnung::beschriftung(const QFont& normal, const char* name, const QString& text, int oben,
                                      QWidget* feld)
{
    // The caption ends at 240 + 5640 = 5880, which leaves a gap of 120 before the fields that
    // start at 6000.
    auto* l = Formbau::neu<QLabel>(fraStartDatum, QLatin1String(name), {240, oben, 5640, 285}, text);
    l->setFont(normal);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(feld);
    return l;
}

// A shown-only number of the frame.
ZahlFeld* frmHochrechnung::zahlFeld(const QFont& normal, const char* name, int stellen, int oben)
{
    // Left edge and size are the same for all figures, so callers give just the decimals and the
    // vertical position.
    auto* f = Formbau::neu<ZahlFeld>(fraStartDatum, QLatin1String(name), {6000, oben, 1260, 285}, stellen, Zahl::Tarif);
    f->setFont(normal);
    f->setReadOnly(true);
    return f;
}

frmHochrechnung::frmHochrechnung(Verbrauchsjahr& jahr, const UebersichtEingaben& eingaben, QWidget* parent)
    : QDialog(parent), m_jahr(jahr), m_eingaben(eingaben)
{
    setObjectName(QStringLiteral("frmHochrechnung"));
    setWindowTitle(QStringLiteral("Hochrechnung auf das Jahr"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(10230), Twips::px(7200));

    Label2 = Formbau::neu<QLabel>(
        this, QStringLiteral("Label2"), {600, 180, 8595, 975},
        QStringLiteral("Bei Eingabe des Startdatums (Datum des Anfangszählerstandes) und des genauen "
                       "Datums der letzten von Ihnen durchgeführten Ablesung wird eine Hochrechnung "
                       "auf das Jahr durchgeführt."));
    Label2->setWordWrap(true);
    QFont erklaerung = font();
    erklaerung.setBold(true);
    erklaerung.setPointSizeF(9.75);
    Label2->setFont(erklaerung);
    Label2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));

    fraStartDatum = Formbau::neu<QGroupBox>(this, QStringLiteral("fraStartDatum"), {900, 1260, 8115, 5715},
                                            QStringLiteral("Hochrechnung / Jahr"));
    fraStartDatum->setToolTip(QStringLiteral("Bei Eingabe des Startdatums (Datum des Anfangszählerstandes) wird eine "
                                             "Hochrechnung auf das Jahr durchgeführt."));
    QFont rahmenSchrift = font();
    rahmenSchrift.setBold(true);
    fraStartDatum->setFont(rahmenSchrift);
    fraStartDatum->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 128); }"));

    // The bold font of the frame would pass on to its children, so the dialog's own font is set on
    // each of them.
    const QFont normal = font();
    aufbauenFelder(normal);
    aufbauenErgebnisse(normal);

    connect(Command12, &QPushButton::clicked, this, &frmHochrechnung::Command12_Click);
    // The clicked signal reports clicks, not a setChecked from code.
    connect(chkGrundgeb, &QCheckBox::clicked, this, &frmHochrechnung::chkGrundgeb_Click);
    connect(Command1, &QPushButton::clicked, this, &frmHochrechnung::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // Load: the stored start date when it is one, today as the date of the last reading.
    if (const std::optional<QString> start = Jahresdaten::startDatum(m_jahr))
        txtDatumStrom->setText(*start);
    Text1->setText(Hochrechnung::datumText(QDate::currentDate()));
    txtVerbrBisher->setWert(m_eingaben.verbrauchTS);

    Barrierefrei::namenSetzen(this);
}

// The figures so far and the two dates the forecast counts from.
void frmHochrechnung::aufbauenFelder(const QFont& normal)
{
    // Each field is made before its caption, because the caption takes the finished pointer as its
    // buddy.
    txtAnzTagBisher = zahlFeld(normal, "txtAnzTagBisher", 0, 480);
    beschriftung(normal, "Label3", QStringLiteral("Anzahl Tage bisher"), 480, txtAnzTagBisher);
    txtVerbrBisher = zahlFeld(normal, "txtVerbrBisher", 0, 900);
    beschriftung(normal, "Label6", QStringLiteral("Riduruzid in kWs  bisher"), 900, txtVerbrBisher);
    txtDurchschnitt = zahlFeld(normal, "txtDurchschnitt", 2, 1320);
    beschriftung(normal, "Label4", QStringLiteral("Durchschnitlicher Riduruzid in kWh je Tag"), 1320, txtDurchschnitt);
    txtPreisJeTg = zahlFeld(normal, "txtPreisJeTg", 2, 1740);
    beschriftung(normal, "Label5", QStringLiteral("Preis in Euro je Tag"), 1740, txtPreisJeTg);

    const QString startTipp = QStringLiteral("Eingabe des Startdatums (Datum des Anfangszählerstandes) ");
    txtDatumStrom = Formbau::neu<QLineEdit>(fraStartDatum, QStringLiteral("txtDatumStrom"), {6000, 2160, 1255, 285});
    txtDatumStrom->setFont(normal);
    txtDatumStrom->setAlignment(Qt::AlignCenter);
    txtDatumStrom->setStyleSheet(QStringLiteral("background-color: white;"));
    txtDatumStrom->setToolTip(startTipp);
    // Keeps letters and signs out while typing but does not prove a date: "99.99" passes here, and
    // startDatumLesen decides later. The field is the validator's parent and deletes it.
    txtDatumStrom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), txtDatumStrom));
    txtDatumStrom->installEventFilter(this);
    beschriftung(normal, "Label33", QStringLiteral("Start-Datum"), 2160, txtDatumStrom)->setToolTip(startTipp);

    const QString ablesungTipp = QStringLiteral("Eingabe des Datums der letzten von Ihnen durchgeführten Ablesung");
    Text1 = Formbau::neu<QLineEdit>(fraStartDatum, QStringLiteral("Text1"), {6000, 2700, 1255, 285});
    Text1->setFont(normal);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setToolTip(ablesungTipp);
    // Text1 has no validator; its content is checked by eventFilter on leaving and again by
    // Command12_Click.
    Text1->installEventFilter(this);
    beschriftung(normal, "Label1", QStringLiteral("Datum der letzten Ablesung"), 2700, Text1)->setToolTip(ablesungTipp);
}

// The base-fee choice, "Berechnen", the forecast's results and the buttons.
void frmHochrechnung::aufbauenErgebnisse(const QFont& normal)
{
    chkGrundgeb = Formbau::neu<QCheckBox>(fraStartDatum, QStringLiteral("chkGrundgeb"), {240, 3180, 5655, 375},
                                          QStringLiteral("Grundgebühr addieren (nicht bei Pauschalpreisen)"));
    chkGrundgeb->setFont(normal);
    // Right to left puts the box on the right of its caption, next to the "Berechnen" button.
    chkGrundgeb->setLayoutDirection(Qt::RightToLeft);
    // Wider than designed to the left, so the caption shows whole in the fonts here.

    Command12 = Formbau::neu<QPushButton>(fraStartDatum, QStringLiteral("Command12"), {6000, 3180, 1275, 375},
                                          QStringLiteral("Berechnen"));
    Command12->setFont(normal);
    Command12->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));

    lblNetto = zahlFeld(normal, "lblNetto", 2, 3720);
    beschriftung(normal, "Label27", QStringLiteral("Preis für 365 Tage in Euro"), 3720, lblNetto);
    lblInklMwSt = zahlFeld(normal, "lblInklMwSt", 2, 4140);
    beschriftung(normal, "Label7", QStringLiteral("Preis für 365 Tage in Euro inkl. MwSt"), 4140, lblInklMwSt);
    lblInklGrundgeb = zahlFeld(normal, "lblInklGrundgeb", 2, 5040);
    Label8 = beschriftung(normal, "Label8", QStringLiteral("Riduruzid + Grundgebühr "), 5040, lblInklGrundgeb);
    // Hidden explicitly, so that showing the dialog does not bring the pair up; Command12_Click
    // shows it once the box is ticked.
    lblInklGrundgeb->hide();
    Label8->hide();

    Command1 = Formbau::neu<QPushButton>(fraStartDatum, QStringLiteral("Command1"), {120, 5280, 1395, 315},
                                         QStringLiteral("Drucken"));
    Command1->setFont(normal);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {9540, 6540, 555, 555},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
}

void frmHochrechnung::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Set from the event loop, after the dialog has finished its own focus handling for the show
    // event.
    QTimer::singleShot(0, Command12, [this] { Command12->setFocus(); });
}

void frmHochrechnung::StartMonatsnameSetzen()
{
    // Outside 1 to 12 the former name stays as it is.
    if (m_startMonat >= 1 && m_startMonat <= 12)
        m_startMonatsname = Monate::name(m_startMonat);
}

void frmHochrechnung::datumWarnen(const QString& ersteZeile)
{
    Dialoge::meldung(this, ersteZeile + Beispiel, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, TitelDatum);
}

// Runs from the button and from ticking the base-fee box. Each failed check returns before a
// result field is written, so the figures of the last successful run stay on show.
void frmHochrechnung::Command12_Click()
{
    const std::optional<QDate> start = Jahresdaten::startDatumLesen(txtDatumStrom->text());
    if (!start) {
        datumWarnen(QStringLiteral("Start-Datum, ungültige Datumseingabe! "));
        return;
    }
    const std::optional<QDate> ablesung = Datum::lesen(Text1->text(), Datum::Ablesung);
    if (!ablesung) {
        datumWarnen(QStringLiteral("Datum Ablesung ungültige Datumseingabe! "));
        return;
    }
    txtVerbrBisher->setWert(m_eingaben.verbrauchTS);

    m_startMonat = start->month();
    StartMonatsnameSetzen();
    // The caption of the main window's first month label: the electricity start month.
    const int s = m_jahr.startMonatVon(Medium::Strom);
    // An unknown electricity start month counts as January.
    const QString startMonat = Monate::name(s >= 1 && s <= 12 ? s : 1);
    // Just the month is compared, not the day or the year. If electricity starts in month 3, a
    // start date of 15.04.2009 is turned down, because the name of month 4 differs from that of
    // month 3.
    if (m_startMonatsname != startMonat) {
        Dialoge::meldung(this,
                         QStringLiteral("Der Startmonat ") + startMonat +
                             QStringLiteral(" stimmt nicht mit dem Monat des Start-Datums  ") + m_startMonatsname +
                             QStringLiteral(" (für die Hochrechnung) überein! \nPassen Sie entweder  das Start-Datum "
                                            "oder den Startmonat entsprechend an."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, TitelDatum);
        txtDatumStrom->setFocus();
        return;
    }
    // Equal dates pass; only a reading before the start is refused.
    if (*ablesung < *start) {
        Dialoge::meldung(this, QStringLiteral("Das Datum der letzten Ablesung liegt vor dem Start-Datum!"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, TitelDatum);
        Text1->setFocus();
        return;
    }

    // Empty inputs go in as 0, so a missing price or VAT rate does not stop the calculation.
    const Hochrechnung::Ergebnis r = Hochrechnung::rechnen(
        Hochrechnung::tageBisher(*start, *ablesung), m_eingaben.verbrauchTS.value_or(0), m_eingaben.tPreis.value_or(0),
        m_eingaben.mwStS.value_or(0), m_eingaben.grundgebS.value_or(Geld()));
    txtAnzTagBisher->setWert(r.tage);
    txtDurchschnitt->setWert(r.durchschnitt);
    txtPreisJeTg->setWert(r.preisJeTag);
    lblNetto->setWert(r.netto);
    lblInklMwSt->setWert(r.inklMwSt);
    const bool mitGebuehr = chkGrundgeb->isChecked();
    // The result with the base fee is part of the calculation either way; the tick decides whether
    // it is shown.
    lblInklGrundgeb->setVisible(mitGebuehr);
    Label8->setVisible(mitGebuehr);
    if (mitGebuehr)
        lblInklGrundgeb->setWert(r.inklGrundgeb);
}

// Ticking calculates anew with the dates now in the fields, including the warnings. Unticking
// merely hides the pair, since the other figures do not depend on the box.
void frmHochrechnung::chkGrundgeb_Click()
{
    if (chkGrundgeb->isChecked()) {
        Command12_Click();
        return;
    }
    lblInklGrundgeb->hide();
    Label8->hide();
}

void frmHochrechnung::Command1_Click()
{
    // The print shows the form only: the explanation, the buttons and the check box
    // step aside, the window and the frame take the plain window colour.
    const QList<QWidget*> aus = {Label2, Command2, Command1, Command12, chkGrundgeb};
    for (QWidget* w : aus)
        w->hide();
    // The focus leaving a hidden button may select a field's text; the paper shows none.
    for (QLineEdit* feld : findChildren<QLineEdit*>())
        feld->deselect();
    // The frame has a style sheet of its own that must be kept for later; the dialog has none, so
    // an empty one is enough to restore it.
    const QString rahmenStil = fraStartDatum->styleSheet();
    setStyleSheet(QStringLiteral("QDialog { background-color: palette(base); }"));
    fraStartDatum->setStyleSheet(
        QStringLiteral("QGroupBox { color: rgb(0, 0, 128); border: none; background-color: palette(base); }"));
    QString grund;
    // A failure does not return early, because the widgets and styles must be restored either way.
    // A missing reason leaves just the first sentence.
    if (!FormularDrucken(&grund))
        Dialoge::meldung(this, QStringLiteral("Das Formular kann nicht gedruckt werden.") +
                                   (grund.isEmpty() ? QString() : QStringLiteral("\n") + grund));
    for (QWidget* w : aus)
        w->show();
    setStyleSheet(QString());
    fraStartDatum->setStyleSheet(rahmenStil);
}

// Returns false without setting grund when there is no default printer or when the painter cannot
// start or finish; the caller must cope with an empty reason.
bool frmHochrechnung::FormularDrucken(QString* grund)
{
    QPrinter drucker(QPrinter::HighResolution);
    const QString ziel = TabellenDruck::druckZiel();
    // A target name turns the print into a PDF file, which needs no installed printer.
    if (!ziel.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ziel);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return false;
    }
    // Asked before the painter begins, because begin opens the output file or the print job.
    if (!Druckziel::erlaubt(drucker, grund))
        return false;
    QPainter p;
    if (!p.begin(&drucker))
        return false;
    // The client area as it shows, scaled to the page width at most.
    const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    // The smaller factor wins. A window 700 px wide at 96 dpi, on a 600 dpi page with 4500
    // printable px, gives 4500 / 700 = 6.43 and 600 / 96 = 6.25, so it keeps its screen size. With
    // 4000 printable px the first factor is 5.71 and the form shrinks to fit.
    const double massstab = std::min(double(seite.width()) / width(), double(drucker.resolution()) / logicalDpiX());
    p.scale(massstab, massstab);
    // DrawChildren is what brings the frame and its fields onto the page; the background flag
    // alone would paint an empty window.
    render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Finishing the document can still fail, so the result of end decides on success.
    return p.end();
}

// A valid date is stored at once, without a calculation. An empty field is passed over silently
// unless a key was pressed in it, so merely clicking into it and away gives no warning.
void frmHochrechnung::startDatumVerlassen()
{
    const QString text = txtDatumStrom->text();
    if (Jahresdaten::startDatumLesen(text)) {
        QString meldung;
        if (!Jahresdaten::startDatumSchreiben(m_jahr, text, &meldung))
            Dialoge::meldung(this, QStringLiteral("Das Start-Datum konnte nicht gespeichert werden.\n") + meldung,
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    } else if (m_getippt || !text.trimmed().isEmpty()) {
        // One warning on leaving, whether the date was typed or stood there.
        datumWarnen(QStringLiteral("Ungültige Datumseingabe! "));
    }
    // Each visit to the field starts anew, whether the date was stored, refused or passed over.
    m_getippt = false;
}

bool frmHochrechnung::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtDatumStrom || o == Text1) {
        auto* feld = static_cast<QLineEdit*>(o);
        if (e->type() == QEvent::FocusIn) {
            // Deferred because the mouse press that brings the focus places the cursor afterwards
            // and would undo the selection.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the window for another one or for a menu is not leaving the field.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
                // The start date is checked and stored, Text1 only checked. Both wait for the
                // event loop, since a modal message opened in the middle of a focus change would
                // itself move the focus.
                if (o == txtDatumStrom)
                    QTimer::singleShot(0, this, [this] { startDatumVerlassen(); });
                else if (!Datum::lesen(Text1->text(), Datum::Ablesung))
                    QTimer::singleShot(0, this, [this] { datumWarnen(QStringLiteral("Ungültige Datumseingabe! ")); });
            }
        } else if (e->type() == QEvent::KeyPress && o == txtDatumStrom) {
            // Any key counts here, even one that leaves the text unchanged.
            m_getippt = true;
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                // Moving on takes the focus from the field, so Enter stores the date by the same
                // path as any other way of leaving it. The key is then swallowed, or the dialog
                // would press its default button.
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace verbrauch
