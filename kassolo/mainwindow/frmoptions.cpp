#include "mainwindow/frmoptions.h"

#include "barrierefrei.h"
#include "buch/global.h"
#include "datengrid.h"
#include "dialoge.h"
#include "farben.h"
#include "recordset.h"
#include "satzdatei.h"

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

namespace {
const QString kGruen = QStringLiteral("background: #C0FFC0;");
}

int frmOptions::farbeVon(const QPushButton* swatch) { return swatch->property("farbe").toInt(); }

void frmOptions::setzeFarbe(QPushButton* swatch, int farbe)
{
    swatch->setProperty("farbe", farbe);
    swatch->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid #404040; }").arg(Farben::ausOle(farbe).name()));
}

void frmOptions::freigeben(QPushButton* knopf)
{
    knopf->setEnabled(true);
    knopf->setStyleSheet(kGruen);
}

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

    // Colours
    auto* farben = new QWidget(m_seiten);
    auto* fl = new QHBoxLayout(farben);
    auto* fraSample1 = new QGroupBox(QStringLiteral("Farben Tabellle einstellen"), farben);
    auto* g1 = new QGridLayout(fraSample1);
    Label1 = new QPushButton(fraSample1);
    Label2 = new QPushButton(fraSample1);
    for (QPushButton* b : {Label1, Label2})
        b->setFixedSize(90, 22);
    auto* t1 = new QLabel(QStringLiteral("Zellhintergrund"), fraSample1);
    auto* t2 = new QLabel(QStringLiteral("alternativer Zellhintergrund"), fraSample1);
    t1->setBuddy(Label1);
    t2->setBuddy(Label2);
    Label1->setAccessibleName(QStringLiteral("Zellhintergrund"));
    Label2->setAccessibleName(QStringLiteral("alternativer Zellhintergrund"));
    auto* hinweis = new QPlainTextEdit(
        QStringLiteral("Um die Farben zu ändern,\nklicken Sie auf einen der \nFarbbalken"), fraSample1);
    hinweis->setReadOnly(true);
    hinweis->setMaximumHeight(60);
    hinweis->setAccessibleName(QStringLiteral("Hinweis"));
    g1->addWidget(Label1, 0, 0);
    g1->addWidget(t1, 0, 1);
    g1->addWidget(Label2, 1, 0);
    g1->addWidget(t2, 1, 1);
    g1->addWidget(hinweis, 2, 0, 1, 2);
    auto* frame1 = new QGroupBox(QStringLiteral("Kopf und Fußzeilen"), farben);
    auto* g2 = new QGridLayout(frame1);
    const char* designs[4] = {"Tabelle Flat - Design ", "Tabelle 3 D - Design ", "Tabelle Track 3D - Design ",
                              "Tabelle XP - Design "};
    auto* designGruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option2[i] = new QRadioButton(QString::fromUtf8(designs[i]), frame1);
        designGruppe->addButton(Option2[i], i);
        g2->addWidget(Option2[i], i, 0, 1, 2);
    }
    cmdHeadFont = new QPushButton(frame1);
    cmdHeadFont->setToolTip(QStringLiteral("Schriftfarbe Kopf- und Fußzeile"));
    cmdHeadBack = new QPushButton(frame1);
    cmdHeadBack->setToolTip(QStringLiteral("Hintergrundfarbe Kopfzeile"));
    for (QPushButton* b : {cmdHeadFont, cmdHeadBack})
        b->setFixedSize(90, 22);
    auto* schriftKopf = new QLabel(QStringLiteral("Schrift Kopfzeile"), frame1);
    schriftKopf->setBuddy(cmdHeadFont);
    Label6 = new QLabel(QStringLiteral("Hintergrund Kopfzeile"), frame1);
    Label6->setBuddy(cmdHeadBack);
    g2->addWidget(cmdHeadFont, 4, 0);
    g2->addWidget(schriftKopf, 4, 1);
    g2->addWidget(cmdHeadBack, 5, 0);
    g2->addWidget(Label6, 5, 1);
    cmdHeadBack->hide();
    Label6->hide();
    Command2 = new QPushButton(QStringLiteral("Auf &Standardfarben zurücksetzen"), farben);
    cmdFarben = new QPushButton(QStringLiteral("&Einstellungen übernehmen"), farben);
    cmdFarben->setEnabled(false);
    auto* fk = new QVBoxLayout;
    fk->addWidget(fraSample1);
    fk->addWidget(Command2);
    auto* fk2 = new QVBoxLayout;
    fk2->addWidget(frame1);
    fk2->addWidget(cmdFarben);
    fl->addLayout(fk);
    fl->addLayout(fk2);
    m_seiten->addWidget(farben);

    // Font
    auto* schrift = new QWidget(m_seiten);
    auto* sl = new QVBoxLayout(schrift);
    auto* fraSample2 = new QGroupBox(QStringLiteral("Schrift einstellen"), schrift);
    auto* g3 = new QGridLayout(fraSample2);
    List1 = new QListWidget(fraSample2);
    List1->setSortingEnabled(true);
    List1->setAccessibleName(QStringLiteral("Schriftart"));
    List2 = new QListWidget(fraSample2);
    List2->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")});
    List2->setAccessibleName(QStringLiteral("Schriftgröße"));
    List2->setMaximumWidth(60);
    Option1[0] = new QRadioButton(QStringLiteral("Schrift   &Normal"), fraSample2);
    Option1[1] = new QRadioButton(QStringLiteral("Schrift   &Fett"), fraSample2);
    lblText = new QLabel(fraSample2);
    lblText->setMinimumHeight(40);
    cmdFontReset = new QPushButton(QStringLiteral("Auf Standard &zurücksetzen"), schrift);
    cmdSchrift = new QPushButton(QStringLiteral("&Einstellungen Schriftart übernehmen"), schrift);
    cmdSchrift->setEnabled(false);
    g3->addWidget(List1, 0, 0, 3, 1);
    g3->addWidget(List2, 0, 1, 3, 1);
    g3->addWidget(Option1[0], 0, 2);
    g3->addWidget(Option1[1], 1, 2);
    g3->addWidget(lblText, 3, 0, 1, 3);
    sl->addWidget(fraSample2);
    auto* sk = new QHBoxLayout;
    sk->addWidget(cmdFontReset);
    sk->addWidget(cmdSchrift);
    sl->addLayout(sk);
    m_seiten->addWidget(schrift);

    // Sounds
    auto* toene = new QWidget(m_seiten);
    auto* tl = new QVBoxLayout(toene);
    auto* fraSample3 = new QGroupBox(QStringLiteral("Geräusche  Ein-  oder  Ausschalten"), toene);
    auto* g4 = new QVBoxLayout(fraSample3);
    chkMusik = new QCheckBox(QStringLiteral("Geräusche ausschalten"), fraSample3);
    chkMusik->setChecked(true);
    g4->addWidget(chkMusik);
    tl->addWidget(fraSample3);
    tl->addStretch();
    m_seiten->addWidget(toene);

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
    connect(Command2, &QPushButton::clicked, this, [this] {
        setzeFarbe(Label1, 0xC0FFFF);
        setzeFarbe(Label2, 0xFFFFFF);
        Option2[3]->setChecked(true);
        designGewaehlt(3);
        setzeFarbe(cmdHeadFont, 0x800000);
        setzeFarbe(cmdHeadBack, 0xFFFFFF);
        freigeben(cmdFarben);
    });
    connect(cmdFarben, &QPushButton::clicked, this, &frmOptions::cmdFarben_Click);
    connect(List1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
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
            if (!an)
                return;
            m_beispiel.setBold(i == 1);
            lblText->setFont(m_beispiel);
            freigeben(cmdSchrift);
        });
    connect(cmdSchrift, &QPushButton::clicked, this, &frmOptions::cmdSchrift_Click);
    connect(cmdFontReset, &QPushButton::clicked, this, &frmOptions::cmdFontReset_Click);
    connect(chkMusik, &QCheckBox::toggled, this, &frmOptions::chkMusik_Click);

    Form_Load();
    Barrierefrei::namenSetzen(this);
}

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
    if (!treffer.isEmpty())
        List1->setCurrentItem(treffer.first());
    const QString groesse = QString::number(m_beispiel.pointSizeF());
    for (int n : {2, 1}) {
        const auto t = List2->findItems(groesse.left(n), Qt::MatchExactly);
        if (!t.isEmpty() && (n == 1 || groesse.size() >= 2)) {
            List2->setCurrentItem(t.first());
            break;
        }
    }
    chkMusik->blockSignals(true);
    chkMusik->setChecked(Global::gMusik);
    chkMusik->setText(Global::gMusik ? QStringLiteral("Geräusche ausschalten")
                                     : QStringLiteral("Geräusche einschalten"));
    chkMusik->blockSignals(false);
}

void frmOptions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_aktiviert) {
        m_aktiviert = true;
        Form_Activate();
    }
}

void frmOptions::Form_Activate()
{
    setzeFarbe(cmdHeadFont, Global::gKopfSchrift);
    setzeFarbe(cmdHeadBack, Global::gKopfFarbe);
    if (Global::gDesign >= 0 && Global::gDesign <= 3) {
        Option2[Global::gDesign]->setChecked(true);
        if (Global::gDesign != 3)
            designGewaehlt(Global::gDesign);
    }
}

void frmOptions::farbeWaehlen(QPushButton* swatch)
{
    const int farbe = FarbAuswahl::FarbeWaehlen(this, false);
    if (farbe == -1)
        return;
    setzeFarbe(swatch, farbe);
    freigeben(cmdFarben);
}

void frmOptions::designGewaehlt(int i)
{
    Global::gDesign = i;
    cmdHeadBack->setVisible(i != 3);
    Label6->setVisible(i != 3);
    freigeben(cmdFarben);
}

void frmOptions::cmdFarben_Click()
{
    using namespace Global;
    gKopfFarbe = farbeVon(cmdHeadBack);
    gKopfSchrift = farbeVon(cmdHeadFont);
    for (DatenGrid* g : m_grids) {
        g->setZeilenFarben(Farben::ausOle(farbeVon(Label1)), Farben::ausOle(farbeVon(Label2)));
        g->setDesign(gDesign);
        g->setKopfFarben(Farben::ausOle(gKopfFarbe), Farben::ausOle(gKopfSchrift));
    }
    gFarbe1 = farbeVon(Label1);
    gFarbe2 = farbeVon(Label2);
    RecordSet* o = m_buch.optionen();
    if (o->recordCount() > 0)
        o->schreibeFelder(0, {{QStringLiteral("farbe1"), gFarbe1}, {QStringLiteral("farbe2"), gFarbe2}});
    OptDesignSchreiben();
}

void frmOptions::OptDesignSchreiben()
{
    SatzDatei::schreiben(Global::gDatenPfad + QStringLiteral("OptDesign.txt"),
                         {{farbeVon(cmdHeadBack), farbeVon(cmdHeadFont), Global::gDesign}});
}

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

void frmOptions::cmdSchrift_Click()
{
    RecordSet* o = m_buch.optionen();
    if (o->recordCount() > 0)
        o->schreibeFelder(0, {{QStringLiteral("fName"), m_beispiel.family()},
                              {QStringLiteral("fBold"), m_beispiel.bold()},
                              {QStringLiteral("fSize"), m_beispiel.pointSizeF()}});
    schriftAufGrids(m_beispiel);
}

void frmOptions::cmdFontReset_Click()
{
    RecordSet* o = m_buch.optionen();
    if (o->recordCount() > 0)
        o->schreibeFelder(0, {{QStringLiteral("fName"), QStringLiteral("MS Sans Serif")},
                              {QStringLiteral("fBold"), false},
                              {QStringLiteral("fSize"), 8.0}});
    m_beispiel.setFamily(QStringLiteral("MS Sans Serif"));
    m_beispiel.setPointSize(8);
    m_beispiel.setBold(false);
    lblText->setFont(m_beispiel);
    lblText->setText(QStringLiteral("Beispieltext  MS Sans Serif"));
    schriftAufGrids(m_beispiel);
}

void frmOptions::chkMusik_Click()
{
    RecordSet* o = m_buch.optionen();
    const bool an = chkMusik->isChecked();
    chkMusik->setText(an ? QStringLiteral("Geräusche ausschalten") : QStringLiteral("Geräusche einschalten"));
    if (o->recordCount() > 0)
        o->schreibeFeld(0, QStringLiteral("Musik"), an);
    if (an) {
        Global::gWavDatei = Global::gProgPfad + QStringLiteral("Kasse.wav");
        Global::WavAbspielen();
    }
    Global::gMusik = an;
}
