/*
 * Runs the options dialog of the open book: row and header colours, table design, grid font and
 * sounds. The constructor builds the three pages, connects the signals, and then Form_Load and
 * Form_Activate fill the controls from the first grid and the book's Darstellung. Choices gather
 * in the swatches and in the sample font m_beispiel; the two apply buttons store them and then
 * pass them on to the three grids. The sound box stores its change as soon as it is toggled.
 * Stores to the book's options go through optionenSchreiben, while the header colours and the
 * design go to a text file.
 */
#include "mainwindow/frmoptions.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const QString kGruen = QStringLiteral("background: #C0FFC0;");
}

// The swatch button itself carries its colour, as an OLE number in a dynamic property. A swatch
// that setzeFarbe has not yet filled gives 0, which is black.
int frmOptions::farbeVon(const QPushButton* swatch) { return swatch->property("farbe").toInt(); }

// Property and style sheet are set together, so the colour seen is the one farbeVon later stores.
// OLE numbers hold red in the lowest byte: 0xC0FFFF is red FF, green FF, blue C0, a light yellow.
void frmOptions::setzeFarbe(QPushButton* swatch, int farbe)
{
    swatch->setProperty("farbe", farbe);
    swatch->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid #404040; }").arg(Farben::ausOle(farbe).name()));
}

// Enables an apply button and turns it green as a sign that there is something to apply. Nothing
// in this dialog disables it again, so it stays green after applying.
void frmOptions::freigeben(QPushButton* knopf)
{
    knopf->setEnabled(true);
    knopf->setStyleSheet(kGruen);
}

namespace {
// The page of the grid colours and the design of the header and footer lines.
QWidget* farbenSeite(frmOptions& f, QButtonGroup* designGruppe, QWidget* eltern)
{
    auto* seite = new QWidget(eltern);
    auto* fraSample1 = new QGroupBox(QStringLiteral("Farben Tabellle einstellen"), seite);
    auto* g1 = new QGridLayout(fraSample1);
    f.Label1 = new QPushButton(fraSample1);
    f.Label2 = new QPushButton(fraSample1);
    for (QPushButton* b : {f.Label1, f.Label2})
        b->setFixedSize(90, 22);
    auto* hinweis = new QPlainTextEdit(
        QStringLiteral("Um die Farben zu ändern,\nklicken Sie auf einen der \nFarbbalken"), fraSample1);
    hinweis->setReadOnly(true);
    hinweis->setMaximumHeight(60);
    hinweis->setAccessibleName(QStringLiteral("Hinweis"));
    g1->addWidget(f.Label1, 0, 0);
    g1->addWidget(Formbau::etikett(fraSample1, QString(), QStringLiteral("Zellhintergrund"), {}, f.Label1), 0, 1);
    g1->addWidget(f.Label2, 1, 0);
    g1->addWidget(Formbau::etikett(fraSample1, QString(), QStringLiteral("alternativer Zellhintergrund"), {}, f.Label2),
                  1, 1);
    g1->addWidget(hinweis, 2, 0, 1, 2);

    auto* frame1 = new QGroupBox(QStringLiteral("Kopf und Fußzeilen"), seite);
    auto* g2 = new QGridLayout(frame1);
    const char* designs[4] = {"Tabelle Flat - Design ", "Tabelle 3 D - Design ", "Tabelle Track 3D - Design ",
                              "Tabelle XP - Design "};
    for (int i = 0; i < 4; ++i) {
        f.Option2[i] = new QRadioButton(QString::fromUtf8(designs[i]), frame1);
        // The button's id in the group is the design number, so idClicked hands designGewaehlt the
        // value that is stored.
        designGruppe->addButton(f.Option2[i], i);
        g2->addWidget(f.Option2[i], i, 0, 1, 2);
    }
    f.cmdHeadFont = new QPushButton(frame1);
    f.cmdHeadFont->setToolTip(QStringLiteral("Schriftfarbe Kopf- und Fußzeile"));
    f.cmdHeadBack = new QPushButton(frame1);
    f.cmdHeadBack->setToolTip(QStringLiteral("Hintergrundfarbe Kopfzeile"));
    for (QPushButton* b : {f.cmdHeadFont, f.cmdHeadBack})
        b->setFixedSize(90, 22);
    f.Label6 = Formbau::etikett(frame1, QString(), QStringLiteral("Hintergrund Kopfzeile"), {}, f.cmdHeadBack);
    g2->addWidget(f.cmdHeadFont, 4, 0);
    g2->addWidget(Formbau::etikett(frame1, QString(), QStringLiteral("Schrift Kopfzeile"), {}, f.cmdHeadFont), 4, 1);
    g2->addWidget(f.cmdHeadBack, 5, 0);
    g2->addWidget(f.Label6, 5, 1);
    // Hidden from the start, which is the state for design 3; Form_Activate relies on this and
    // does not call designGewaehlt for that design.
    f.cmdHeadBack->hide();
    f.Label6->hide();

    f.Command2 = new QPushButton(QStringLiteral("Auf &Standardfarben zurücksetzen"), seite);
    f.cmdFarben = new QPushButton(QStringLiteral("&Einstellungen übernehmen"), seite);
    f.cmdFarben->setEnabled(false);
    auto* fl = new QHBoxLayout(seite);
    auto* fk = new QVBoxLayout;
    fk->addWidget(fraSample1);
    fk->addWidget(f.Command2);
    auto* fk2 = new QVBoxLayout;
    fk2->addWidget(frame1);
    fk2->addWidget(f.cmdFarben);
    fl->addLayout(fk);
    fl->addLayout(fk2);
    return seite;
}

// The page of the grids' font.
QWidget* schriftSeite(frmOptions& f, QWidget* eltern)
{
    auto* seite = new QWidget(eltern);
    auto* fraSample2 = new QGroupBox(QStringLiteral("Schrift einstellen"), seite);
    auto* g3 = new QGridLayout(fraSample2);
    f.List1 = new QListWidget(fraSample2);
    f.List1->setSortingEnabled(true);
    f.List1->setAccessibleName(QStringLiteral("Schriftart"));
    f.List2 = new QListWidget(fraSample2);
    f.List2->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")});
    f.List2->setAccessibleName(QStringLiteral("Schriftgröße"));
    f.List2->setMaximumWidth(60);
    f.Option1[0] = new QRadioButton(QStringLiteral("Schrift   &Normal"), fraSample2);
    f.Option1[1] = new QRadioButton(QStringLiteral("Schrift   &Fett"), fraSample2);
    f.lblText = new QLabel(fraSample2);
    f.lblText->setMinimumHeight(40);
    f.cmdFontReset = new QPushButton(QStringLiteral("Auf Standard &zurücksetzen"), seite);
    f.cmdSchrift = new QPushButton(QStringLiteral("&Einstellungen Schriftart übernehmen"), seite);
    f.cmdSchrift->setEnabled(false);
    g3->addWidget(f.List1, 0, 0, 3, 1);
    g3->addWidget(f.List2, 0, 1, 3, 1);
    g3->addWidget(f.Option1[0], 0, 2);
    g3->addWidget(f.Option1[1], 1, 2);
    g3->addWidget(f.lblText, 3, 0, 1, 3);
    auto* sl = new QVBoxLayout(seite);
    sl->addWidget(fraSample2);
    auto* sk = new QHBoxLayout;
    sk->addWidget(f.cmdFontReset);
    sk->addWidget(f.cmdSchrift);
    sl->addLayout(sk);
    return seite;
}

// The page of the sounds.
QWidget* toeneSeite(frmOptions& f, QWidget* eltern)
{
    auto* seite = new QWidget(eltern);
    auto* fraSample3 = new QGroupBox(QStringLiteral("Geräusche  Ein-  oder  Ausschalten"), seite);
    auto* g4 = new QVBoxLayout(fraSample3);
    f.chkMusik = new QCheckBox(QStringLiteral("Geräusche ausschalten"), fraSample3);
    // Set before the constructor connects toggled, so nothing is stored here; Form_Load puts in
    // the book's value.
    f.chkMusik->setChecked(true);
    g4->addWidget(f.chkMusik);
    auto* tl = new QVBoxLayout(seite);
    tl->addWidget(fraSample3);
    tl->addStretch();
    return seite;
}
} // namespace

// The book is kept by reference and the grids as plain pointers, so both must outlive the dialog.
// The page builders must run before the connects, because they create the controls that are
// connected.
frmOptions::frmOptions(Buch& buch, const std::array<DatenGrid*, 3>& grids, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_grids(grids)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral(" Optionen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* aussen = new QVBoxLayout(this);
    tbsOptions = new QTabBar(this);
    tbsOptions->addTab(QStringLiteral("Farben Tabelle einstellen"));
    tbsOptions->addTab(QStringLiteral("Schriftart einstellen"));
    tbsOptions->addTab(QStringLiteral("Geräusche"));
    tbsOptions->setAccessibleName(QStringLiteral("Optionen"));
    m_seiten = new QStackedWidget(this);
    aussen->addWidget(tbsOptions);
    aussen->addWidget(m_seiten);
    auto* designGruppe = new QButtonGroup(this);
    // The pages must be added in the order of the tabs, since the tab index is used directly as
    // the page index.
    m_seiten->addWidget(farbenSeite(*this, designGruppe, m_seiten));
    m_seiten->addWidget(schriftSeite(*this, m_seiten));
    m_seiten->addWidget(toeneSeite(*this, m_seiten));
    cmdCancel = new QPushButton(QStringLiteral("&Schließen"), this);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdCancel);
    aussen->addLayout(unten);

    connect(tbsOptions, &QTabBar::currentChanged, m_seiten, &QStackedWidget::setCurrentIndex);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {Label1, Label2, cmdHeadBack, cmdHeadFont})
        connect(b, &QPushButton::clicked, this, [this, b] { farbeWaehlen(b); });
    connect(designGruppe, &QButtonGroup::idClicked, this, &frmOptions::designGewaehlt);
    // Puts the default colours into the swatches only; the grids and the stored values follow when
    // cmdFarben is clicked.
    connect(Command2, &QPushButton::clicked, this, [this] {
        setzeFarbe(Label1, 0xC0FFFF);
        setzeFarbe(Label2, 0xFFFFFF);
        Option2[3]->setChecked(true);
        // Called explicitly because setChecked does not emit idClicked, which comes only from a
        // click.
        designGewaehlt(3);
        setzeFarbe(cmdHeadFont, 0x800000);
        setzeFarbe(cmdHeadBack, 0xFFFFFF);
        freigeben(cmdFarben);
    });
    connect(cmdFarben, &QPushButton::clicked, this, &frmOptions::cmdFarben_Click);
    connect(List1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // The text is empty when the list has no current entry; the sample then keeps its font.
        if (name.isEmpty())
            return;
        m_beispiel.setFamily(name);
        lblText->setFont(m_beispiel);
        lblText->setText(QStringLiteral("Beispieltext  ") + name);
        freigeben(cmdSchrift);
    });
    connect(List2, &QListWidget::currentTextChanged, this, [this](const QString& groesse) {
        if (groesse.isEmpty())
            return;
        m_beispiel.setPointSize(groesse.toInt());
        lblText->setFont(m_beispiel);
    });
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Switching between the two buttons emits toggled twice, once for the button going
            // off; only the one going on counts. Index 1 is bold.
            if (!an)
                return;
            m_beispiel.setBold(i == 1);
            lblText->setFont(m_beispiel);
            freigeben(cmdSchrift);
        });
    connect(cmdSchrift, &QPushButton::clicked, this, &frmOptions::cmdSchrift_Click);
    connect(cmdFontReset, &QPushButton::clicked, this, &frmOptions::cmdFontReset_Click);
    connect(chkMusik, &QCheckBox::toggled, this, &frmOptions::chkMusik_Click);

    // Runs after the connects, so the entries it selects in the lists pass through the handlers
    // above and update the sample text.
    Form_Load();
    Formbau::erstesZeigen(this, [this] { Form_Activate(); });
    Barrierefrei::namenSetzen(this);
}

// Fills the controls from what is in use now. The first grid stands for all three, as
// cmdFarben_Click and schriftAufGrids give each grid the same colours and font.
void frmOptions::Form_Load()
{
    QStringList namen = QFontDatabase::families();
    namen.removeAll(QStringLiteral("Symbol"));
    List1->addItems(namen);
    DatenGrid* g = m_grids[0];
    setzeFarbe(Label1, Farben::alsOle(g->zeilenFarbe(false)));
    setzeFarbe(Label2, Farben::alsOle(g->zeilenFarbe(true)));
    m_beispiel = g->schrift();
    lblText->setFont(m_beispiel);
    lblText->setText(QStringLiteral("Beispieltext  ") + m_beispiel.family());
    if (m_beispiel.bold())
        Option1[1]->setChecked(true);
    const auto treffer = List1->findItems(m_beispiel.family(), Qt::MatchExactly);
    // A font missing from the list, such as the removed "Symbol" or one not installed, leaves
    // nothing selected; m_beispiel still holds the grid's font.
    if (!treffer.isEmpty())
        List1->setCurrentItem(treffer.first());
    // Finds the list entry for a size that may have a fraction, trying two characters first, then
    // one. "10.5" gives "10" and matches at once; "8.25" gives "8.", which is no entry, then "8".
    // A one-character "9" is taken in the second round. "12" matches neither way and leaves the
    // list without a selection.
    const QString groesse = QString::number(m_beispiel.pointSizeF());
    for (int n : {2, 1}) {
        const auto t = List2->findItems(groesse.left(n), Qt::MatchExactly);
        if (!t.isEmpty() && (n == 1 || groesse.size() >= 2)) {
            List2->setCurrentItem(t.first());
            break;
        }
    }
    // Without the blocker, setChecked could emit toggled and run chkMusik_Click, which would write
    // the option back and might play the sound.
    const QSignalBlocker stumm(chkMusik);
    chkMusik->setChecked(m_buch.darstellung().musik);
    chkMusik->setText(m_buch.darstellung().musik ? QStringLiteral("Geräusche ausschalten")
                                                 : QStringLiteral("Geräusche einschalten"));
}

// Fills the header swatches, which Form_Load leaves alone. It must have run before cmdFarben_Click
// reads them, or farbeVon would return 0 for both.
void frmOptions::Form_Activate()
{
    setzeFarbe(cmdHeadFont, m_buch.darstellung().kopfSchrift);
    setzeFarbe(cmdHeadBack, m_buch.darstellung().kopfFarbe);
    // The range check guards the index into the four design buttons; with any other number no
    // button is checked.
    if (m_buch.darstellung().design >= 0 && m_buch.darstellung().design <= 3) {
        Option2[m_buch.darstellung().design]->setChecked(true);
        if (m_buch.darstellung().design != 3)
            designGewaehlt(m_buch.darstellung().design);
    }
}

void frmOptions::farbeWaehlen(QPushButton* swatch)
{
    const int farbe = FarbAuswahl::FarbeWaehlen(this, false);
    // -1 means that no colour was chosen. It cannot be confused with black, which is 0.
    if (farbe == -1)
        return;
    setzeFarbe(swatch, farbe);
    freigeben(cmdFarben);
}

// The design goes straight into the book's Darstellung, not into a field of the dialog;
// OptDesignSchreiben and cmdFarben_Click read it from there. Design 3 has no choice of header
// background, so that swatch and its label are hidden for it.
void frmOptions::designGewaehlt(int i)
{
    m_buch.darstellung().design = i;
    cmdHeadBack->setVisible(i != 3);
    Label6->setVisible(i != 3);
    freigeben(cmdFarben);
}

// Writes the named fields into the first record of the options. With no record there is nothing to
// write to and the result is still true, so the callers go on and apply the settings to the grids.
// False comes only after the failure has been reported, so callers need no message of their own.
bool frmOptions::optionenSchreiben(const QList<QPair<QString, QVariant>>& werte)
{
    RecordSet* o = m_buch.optionen();
    if (o->recordCount() == 0 || o->schreibeFelder(0, werte))
        return true;
    Dialoge::fehlerMelden(this, 3027, objectName(), o->letzterFehler());
    return false;
}

void frmOptions::cmdFarben_Click()
{
    Darstellung& d = m_buch.darstellung();
    // Applied only once stored, so that what the grids show is what the book and
    // "OptDesign.txt" hold; what could not be stored stays chosen in the box, to be
    // applied again.
    if (!optionenSchreiben(
            {{QStringLiteral("farbe1"), farbeVon(Label1)}, {QStringLiteral("farbe2"), farbeVon(Label2)}}))
        return;
    d.farbe1 = farbeVon(Label1);
    d.farbe2 = farbeVon(Label2);
    // The second store is separate from the first. If it fails, the row colours are already in the
    // book and are still applied below, while header colours and design are left as they are on
    // the grids.
    const bool kopf = OptDesignSchreiben();
    if (kopf) {
        d.kopfFarbe = farbeVon(cmdHeadBack);
        d.kopfSchrift = farbeVon(cmdHeadFont);
    }
    for (DatenGrid* g : m_grids) {
        g->setZeilenFarben(Farben::ausOle(d.farbe1), Farben::ausOle(d.farbe2));
        if (kopf) {
            g->setDesign(d.design);
            g->setKopfFarben(Farben::ausOle(d.kopfFarbe), Farben::ausOle(d.kopfSchrift));
        }
    }
}

// Writes one record of three fields, in the order header background, header font colour, design;
// whatever reads the file depends on that order. The folder path must end in a separator, because
// the file name is simply appended.
bool frmOptions::OptDesignSchreiben()
{
    const QString pfad = Global::gDatenPfad + QStringLiteral("OptDesign.txt");
    QString grund;
    if (SatzDatei::schreiben(pfad, {{farbeVon(cmdHeadBack), farbeVon(cmdHeadFont), m_buch.darstellung().design}},
                             &grund))
        return true;
    Dialoge::fehlerMelden(this, 75, objectName(),
                          QStringLiteral("Die Farben der Kopf- und Fußzeilen und das Design der Tabellen konnten "
                                         "nicht in der Datei %1 gespeichert werden; sie bleiben, wie sie waren.\r\n%2")
                              .arg(pfad, grund));
    return false;
}

// Starts from each grid's own font and replaces only family, weight and size, so other attributes
// such as italic are kept.
void frmOptions::schriftAufGrids(const QFont& f)
{
    for (DatenGrid* g : m_grids) {
        QFont neu = g->schrift();
        neu.setFamily(f.family());
        neu.setBold(f.bold());
        neu.setPointSizeF(f.pointSizeF());
        g->setSchrift(neu);
    }
}

// When storing fails, the grids keep their font and the choice stays in m_beispiel, so the button
// can be clicked again.
void frmOptions::cmdSchrift_Click()
{
    if (optionenSchreiben({{QStringLiteral("fName"), m_beispiel.family()},
                           {QStringLiteral("fBold"), m_beispiel.bold()},
                           {QStringLiteral("fSize"), m_beispiel.pointSizeF()}}))
        schriftAufGrids(m_beispiel);
}

void frmOptions::cmdFontReset_Click()
{
    if (!optionenSchreiben({{QStringLiteral("fName"), QStringLiteral("MS Sans Serif")},
                            {QStringLiteral("fBold"), false},
                            {QStringLiteral("fSize"), 8.0}}))
        return;
    // Reached only once the defaults are stored. The sample font must be changed before
    // schriftAufGrids, which copies from it.
    m_beispiel.setFamily(QStringLiteral("MS Sans Serif"));
    m_beispiel.setPointSize(8);
    m_beispiel.setBold(false);
    lblText->setFont(m_beispiel);
    lblText->setText(QStringLiteral("Beispieltext  MS Sans Serif"));
    schriftAufGrids(m_beispiel);
}

// A checked box means sounds are on, and its caption names what the next click does: "ausschalten"
// while on, "einschalten" while off.
void frmOptions::chkMusik_Click()
{
    const bool an = chkMusik->isChecked();
    if (!optionenSchreiben({{QStringLiteral("Musik"), an}})) {
        // Puts the box back to the stored state. The blocker keeps this from emitting toggled,
        // which would call this method again and try another write.
        const QSignalBlocker stumm(chkMusik);
        chkMusik->setChecked(!an);
        return;
    }
    chkMusik->setText(an ? QStringLiteral("Geräusche ausschalten") : QStringLiteral("Geräusche einschalten"));
    Darstellung& d = m_buch.darstellung();
    if (an) {
        // The sound file is set when sounds are switched on, and played once so the user hears the
        // effect; switching off leaves the path as it was.
        d.wavDatei = Global::gProgPfad + QStringLiteral("Kasse.wav");
        Plattform::WavAbspielen(d.wavDatei);
    }
    d.musik = an;
}

} // namespace kassolo
