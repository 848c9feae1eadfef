/*
 * Lets the user edit page measures as text and writes them to the text control on confirmation.
 * Each constructor fills its fields from the control, first without most signals connected, and
 * the OK handler reads the fields again and calls the setters before it closes the dialog. The
 * page dialog shows twips as centimetres and keeps its OK button in step with a validity check on
 * every change of a measure. The header dialog works in whole millimetres and bounds its values
 * instead of refusing them.
 */
#include "mainwindow/seitendialoge.h"

#include "oberflaeche/barrierefrei.h"
#include "dokument/masse.h"
#include "oberflaeche/formbau.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace scribolo {

using Formbau::etikett;
using Formbau::neu;

namespace {
// The counterpart of frmPageDlg::twips(). Both must use the same unit, or a value would change
// just by being shown and read back.
QString text(int twips) { return Masse::Twips2DlgString(twips, Masse::Zentimeter); }
} // namespace

frmPageDlg::frmPageDlg(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    setFixedSize(Twips::px(5400), Twips::px(6000));
    const QString einheit = QStringLiteral("cm");

    auto* papier = neu<QGroupBox>(this, "fraPaper", {120, 120, 5160, 1500}, QStringLiteral("&Papier Format"));
    cboPaperSize = neu<QComboBox>(papier, "cboPaperSize", {120, 300, 1800, 315});
    cboPaperSize->setAccessibleName(QStringLiteral("Papier Format"));
    // The position in the list doubles as the index into Masse::Papiere, so the order must stay
    // the same and the extra entry must land at index BenutzerDefiniert.
    for (const Masse::Papier& p : Masse::Papiere)
        cboPaperSize->addItem(QLatin1String(p.name));
    cboPaperSize->addItem(QStringLiteral("Benutzer definiert"));
    // Places one measure as label, field and unit in a row. With links = 2040 the label starts at
    // 2040, the field runs from 2940 to 3940 and the unit starts at 3990. nr only keeps the object
    // names of the unit labels distinct.
    const auto laenge = [&](QWidget* rahmen, const char* name, const char* lname, const QString& beschriftung,
                            int links, int oben, int nr) {
        auto* f = neu<QLineEdit>(rahmen, name, {links + 900, oben, 1000, 315});
        etikett(rahmen, lname, beschriftung, {links, oben + 30, 880, 285}, f);
        neu<QLabel>(rahmen, QStringLiteral("lblMeasurement%1").arg(nr), {links + 1950, oben + 30, 500, 285}, einheit);
        return f;
    };
    txtPaperWidth = laenge(papier, "txtPaperWidth", "lblBreite", QStringLiteral("&Breite:"), 2040, 300, 0);
    txtPaperHeight = laenge(papier, "txtPaperHeight", "lblHoehe", QStringLiteral("&Höhe:"), 2040, 800, 1);

    // The margins are shown in the unit of the labels beside them, so the frame names it.
    auto* raender = neu<QGroupBox>(this, "fraMargins", {120, 1740, 5160, 1300}, QStringLiteral("Ränder (cm)"));
    txtLeftMargin = laenge(raender, "txtLeftMargin", "lblLinks", QStringLiteral("&Links:"), 120, 300, 2);
    txtTopMargin = laenge(raender, "txtTopMargin", "lblOben", QStringLiteral("&Oben:"), 120, 800, 3);
    txtRightMargin = laenge(raender, "txtRightMargin", "lblRechts", QStringLiteral("&Rechts:"), 2640, 300, 4);
    txtBottomMargin = laenge(raender, "txtBottomMargin", "lblUnten", QStringLiteral("&Unten:"), 2640, 800, 5);

    auto* stil = neu<QGroupBox>(this, "fraStylesheet", {120, 3160, 5160, 2100},
                                QStringLiteral("Optionen zum Speichern von HTML"));
    const QString optionen[] = {QStringLiteral("Ohne Seiten Style"), QStringLiteral("Inline Style"),
                                QStringLiteral("Speichern aber nicht überschreiben "),
                                QStringLiteral("Style speichern in extra Datei")};
    // The button id equals the array index and is also the number stored in the document, so the
    // order of the four options must not change.
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optStylesheetOptions[i] = neu<QRadioButton>(stil, QStringLiteral("optStylesheetOptions%1").arg(i),
                                                    {120, 280 + i * 320, 4900, 300}, optionen[i]);
        gruppe->addButton(optStylesheetOptions[i], i);
    }
    txtStylesheetFile = neu<QLineEdit>(stil, "txtStylesheetFile", {1300, 1620, 3700, 315});
    lblStylesheetFile =
        etikett(stil, "lblStylesheetFile", QStringLiteral("Style Datei:"), {120, 1650, 1150, 285}, txtStylesheetFile);
    btnOK = neu<QPushButton>(this, "btnOK", {2640, 5420, 1200, 375}, QStringLiteral("Ok"));
    btnOK->setDefault(true);
    btnCancel = neu<QPushButton>(this, "btnCancel", {3960, 5420, 1200, 375}, QStringLiteral("Abbrechen"));

    txtLeftMargin->setText(text(tx.PageMarginL()));
    txtTopMargin->setText(text(tx.PageMarginT()));
    txtRightMargin->setText(text(tx.PageMarginR()));
    txtBottomMargin->setText(text(tx.PageMarginB()));
    txtPaperWidth->setText(text(tx.PageWidth()));
    txtPaperHeight->setText(text(tx.PageHeight()));
    // activated() reports a choice by the user, not setCurrentIndex(), so SelectPaperSize() can
    // move the selection without coming back here. Choosing the user-defined entry leaves the
    // fields as they are.
    connect(cboPaperSize, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i < Masse::BenutzerDefiniert) {
            txtPaperWidth->setText(text(Masse::Papiere[i].breite));
            txtPaperHeight->setText(text(Masse::Papiere[i].hoehe));
        }
    });
    SelectPaperSize();
    // The stored number is forced into 0 to 3 because it indexes the button array: 7 becomes 3,
    // and a value that is no number becomes 0.
    const int option = qBound(0, tx.datei().LoadSaveAttribute(9).toInt(), 3);
    optStylesheetOptions[option]->setChecked(true);
    // setChecked() does not emit idClicked, so the file name field has to be brought into its
    // starting state by hand.
    stilOption(option);
    txtStylesheetFile->setText(tx.datei().LoadSaveAttribute(8).toString());
    connect(gruppe, &QButtonGroup::idClicked, this, &frmPageDlg::stilOption);
    // textChanged also fires for setText(), so sizes filled in from the paper list are checked
    // just like typed ones.
    for (QLineEdit* f : {txtPaperWidth, txtPaperHeight, txtLeftMargin, txtTopMargin, txtRightMargin, txtBottomMargin})
        connect(f, &QLineEdit::textChanged, this, [this] { btnOK->setEnabled(CheckValues()); });
    // The paper is looked up only when a field is left or Enter is pressed. Doing it on every
    // keystroke could replace a half-typed number with a standard size.
    for (QLineEdit* f : {txtPaperWidth, txtPaperHeight})
        connect(f, &QLineEdit::editingFinished, this, &frmPageDlg::SelectPaperSize);
    // The fields were filled before textChanged was connected, so the first check needs its own
    // call.
    btnOK->setEnabled(CheckValues());
    connect(btnOK, &QPushButton::clicked, this, &frmPageDlg::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Barrierefrei::namenSetzen(this);
}

int frmPageDlg::twips(const QLineEdit* feld) const { return Masse::DlgString2Twips(feld->text(), Masse::Zentimeter); }

bool frmPageDlg::CheckValues() const
{
    return Masse::seiteGueltig(twips(txtPaperWidth), twips(txtPaperHeight), twips(txtLeftMargin), twips(txtTopMargin),
                               twips(txtRightMargin), twips(txtBottomMargin));
}

// Matches the typed size to a paper and shows it in the list. The setText() calls emit
// textChanged, which renews the state of OK, but not editingFinished, so this does not call itself
// again.
void frmPageDlg::SelectPaperSize()
{
    const int i = Masse::papierIndex(twips(txtPaperWidth), twips(txtPaperHeight));
    cboPaperSize->setCurrentIndex(i);
    // Choosing a standard size puts its exact values into the fields.
    if (i < Masse::BenutzerDefiniert) {
        txtPaperWidth->setText(text(Masse::Papiere[i].breite));
        txtPaperHeight->setText(text(Masse::Papiere[i].hoehe));
    }
}

void frmPageDlg::stilOption(int index)
{
    // Only options 2 and 3 make use of the file name. Disabling the field keeps its text, and OK
    // stores that text whichever option is chosen.
    txtStylesheetFile->setEnabled(index >= 2);
    lblStylesheetFile->setEnabled(index >= 2);
}

void frmPageDlg::btnOK_Click()
{
    // Checked once more before the first setter, so that a set of measures that does not fit
    // together is never written in part.
    if (!CheckValues())
        return;
    m_tx.setPageMarginL(twips(txtLeftMargin));
    m_tx.setPageMarginT(twips(txtTopMargin));
    m_tx.setPageMarginR(twips(txtRightMargin));
    m_tx.setPageMarginB(twips(txtBottomMargin));
    m_tx.setPageWidth(twips(txtPaperWidth));
    m_tx.setPageHeight(twips(txtPaperHeight));
    // The group is exclusive and the constructor checks one button, so exactly one index is
    // stored.
    for (int i = 0; i < 4; ++i)
        if (optStylesheetOptions[i]->isChecked())
            m_tx.datei().setLoadSaveAttribute(9, i);
    m_tx.datei().setLoadSaveAttribute(8, txtStylesheetFile->text());
    accept();
}

frmHeaderProperties::frmHeaderProperties(TextSteuerung& tx, QWidget* eltern) : QDialog(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("frmHeaderProperties"));
    setWindowTitle(QStringLiteral("Einstellung Kopf und Fußzeilen "));
    auto* raster = new QGridLayout(this);
    const auto feld = [this, raster](const char* name, const char* lname, const QString& beschriftung, int reihe) {
        auto* f = neu<QLineEdit>(this, name, {}, QStringLiteral("10"));
        f->setFixedWidth(Twips::px(700));
        // The pattern also accepts an empty field. That matters because QLineEdit holds
        // editingFinished back while its validator rejects the text, and the correction below
        // would then not run.
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f));
        raster->addWidget(etikett(this, lname, beschriftung, {}, f), reihe, 0);
        raster->addWidget(f, reihe, 1);
        raster->addWidget(neu<QLabel>(this, QStringLiteral("%1mm").arg(QLatin1String(name)), {}, QStringLiteral("mm")),
                          reihe, 2);
        // Shows the value that will really be used as soon as the field is left: 250 turns into
        // 100.
        connect(f, &QLineEdit::editingFinished, f, [f] { f->setText(QString::number(millimeter(f->text()))); });
        return f;
    };
    txtHeader = feld("txtHeader", "lblHeader", QStringLiteral("Abstand &Kopfzeile vom Rand:"), 0);
    txtFooter = feld("txtFooter", "lblFooter", QStringLiteral("Abstand &Fußzeile vom Rand:"), 1);
    chkFirstPageDifferent = neu<QCheckBox>(this, "chkFirstPageDifferent", {}, QStringLiteral("Erste Seite anders"));
    raster->addWidget(chkFirstPageDifferent, 2, 0, 1, 3);
    raster->setRowMinimumHeight(3, Twips::px(300));
    cmdOK = neu<QPushButton>(this, "cmdOK", {}, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = neu<QPushButton>(this, "cmdCancel", {}, QStringLiteral("Abbrechen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton* k : {cmdOK, cmdCancel}) {
        k->setMinimumWidth(Twips::px(1200));
        knoepfe->addWidget(k);
    }
    raster->addLayout(knoepfe, 4, 0, 1, 3);
    raster->setColumnStretch(3, 1);
    // A millimetre is about 56.7 twips, and the field holds whole ones: 720 / 56.7 = 12.7 is shown
    // as 13. Positions 1 (header) and 4 (footer) must match those in cmdOK_Click().
    txtHeader->setText(QString::number(qRound(tx.HeaderFooterPosition(1) / 56.7)));
    txtFooter->setText(QString::number(qRound(tx.HeaderFooterPosition(4) / 56.7)));
    // Only the bit of value 2 decides the box. cmdOK_Click() writes 15, which contains it, or 5,
    // which does not.
    chkFirstPageDifferent->setChecked(tx.HeaderFooter() & 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmHeaderProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // As wide as its labels and its whole title need, whatever the font.
    setFixedSize(sizeHint().expandedTo(QSize(Formbau::titelBreite(this), 0)));
    Barrierefrei::namenSetzen(this);
}

// The bounds are applied to the double before the conversion, so a very long number cannot
// overflow int. A fraction is cut off, not rounded: 12.9 gives 12.
int frmHeaderProperties::millimeter(const QString& text) { return int(qBound(0.0, Zahl::fuehrend(text), 100.0)); }

void frmHeaderProperties::cmdOK_Click()
{
    // Goes through millimeter() again, so the limits hold even if the field was not corrected
    // before. 13 mm give 737.1 and are stored as 737 twips, 100 mm as 5670.
    m_tx.setHeaderFooterPosition(1, int(std::lround(millimeter(txtHeader->text()) * 56.7)));
    m_tx.setHeaderFooterPosition(4, int(std::lround(millimeter(txtFooter->text()) * 56.7)));
    m_tx.setHeaderFooter(chkFirstPageDifferent->isChecked() ? 15 : 5);
    accept();
}

} // namespace scribolo
