#include "readings/frmeingabeverbrauch.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "readings/ablesung.h"
#include "readings/hilfebilder.h"
#include "grundwerte/twips.h"
#include "oberflaeche/zahlfeld.h"

#include <QButtonGroup>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace verbrauch {

namespace {

// What the field holds right now, also while it is still being edited; empty or no
// number counts 0.
double feldWert(const ZahlFeld* f) { return Zahl::lesen(f->text(), f->regeln()).value_or(0); }

// What the five windows show differently.
struct Art {
    const char* form;
    const char* titel;
    const char* rahmen;
    int leer; // blanks between the first part of the frame caption and "Zählerwechsel"
    const char* uebernehmen;
    const char* einheit;
};

const Art& art(Zaehler z)
{
    static const Art arten[] = {
        {"frmEingabeVerbrauchS", "Eingabe Zählerstand Strom", "Eingabe Zählerstand Strom in kWs", 20,
         "&Eingaben übernehmen", "Bitte nur volle kWh eingeben!"},
        {"frmEingabeVerbrauchNS", "Eingabe Zählerstand Nacht - Strom", "Eingabe Zählerstand Nachtstrom in kWs", 11,
         "&Eingaben übernehmen", "Bitte nur volle kWh eingeben!"},
        {"frmEingabeVerbrauchW", "Eingabe Zählerstand Wasser", "Eingabe Zählerstand Wasser in m³", 20,
         "&Eingaben übernehmen", "Bitte nur volle m³ eingeben!"},
        {"frmEingabeVerbrauchAbW", "Eingabe Zählerstand Abwasser", "Eingabe Zählerstand Abwasser in m³", 20,
         "&Eingaben übernehmen", "Bitte nur volle m³ eingeben!"},
        {"frmEingabeVerbrauch", "Eingabe Zählerstand Gas", "Eingabe Zählerstand Gas in m³", 20,
         "&Eingaben / Änderungen übernehmen", "Bitte nur volle m³ eingeben!"},
    };
    return arten[int(z)];
}

constexpr int kZeileOben = 1500;
constexpr int kZeileAbstand = 360;
constexpr int kLesespalte = 1740;
constexpr int kWechselspalte = 4500;
const QColor kDunkelblau(0x00, 0x00, 0x80);

QFont fett(double punkte)
{
    QFont f;
    f.setPointSizeF(punkte);
    f.setBold(true);
    return f;
}

// The captions of the window: bold, the names of what is typed dark blue.
QLabel* fettGefaerbt(QLabel* l, const QColor& farbe = QColor())
{
    l->setFont(fett(8.25));
    if (farbe.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
    }
    return l;
}

// A numeric field of the reading windows: no thousands separators, and a stored
// fraction is shown as it is.
ZahlFeld* ganzGezeigt(ZahlFeld* f)
{
    f->setFormat(ZahlFeld::AlleStellen, false);
    return f;
}

void verschieben(QWidget* w, int linksTwips) { w->move(Twips::px(linksTwips), w->y()); }

} // namespace

void WechselOption::mouseReleaseEvent(QMouseEvent* e)
{
    QRadioButton::mouseReleaseEvent(e);
    emit losgelassen();
}

frmEingabeVerbrauch::frmEingabeVerbrauch(Zaehler zaehler, QWidget* parent) : QDialog(parent), m_zaehler(zaehler)
{
    aufbauen();
}

frmEingabeVerbrauch::frmEingabeVerbrauch(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent)
    : frmEingabeVerbrauch(zaehler, parent)
{
    m_jahr = &jahr;
    Form_Load();
}

QString frmEingabeVerbrauch::formName(Zaehler z) { return QLatin1String(art(z).form); }

void frmEingabeVerbrauch::aufbauen()
{
    const Art& a = art(m_zaehler);
    setObjectName(QLatin1String(a.form));
    setWindowTitle(QString::fromUtf8(a.titel));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(10725), Twips::px(7425));

    Frame1 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {180, 120, 10395, 6555},
                                     QString::fromUtf8(a.rahmen) + QString(a.leer, QLatin1Char(' ')) +
                                         QStringLiteral("Zählerwechsel") + QString(29, QLatin1Char(' ')) +
                                         QStringLiteral("Riduruzid"));
    Frame1->setFont(fett(9.75));

    // The frames of the three columns: readings, meter change, consumption.
    for (const Formbau::Platz& r : {Formbau::Platz{120, 480, 3840, 5400}, Formbau::Platz{4140, 480, 3060, 5400},
                                    Formbau::Platz{7320, 480, 2940, 5400}}) {
        auto* s = Formbau::neu<QFrame>(Frame1, QString(), r);
        s->setFrameShape(QFrame::Box);
        s->setFrameShadow(QFrame::Plain);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    txtAnfStand =
        ganzGezeigt(Formbau::neu<ZahlFeld>(Frame1, QStringLiteral("txtAnfStand"), {kLesespalte, 1020, 1995, 315}));
    txtAnfStand->setToolTip(QStringLiteral("Eingabe Anfangszählerstand neuer Zähler"));
    // Shown only: the start reading of the year is kept in the main window.
    txtAnfStand->setReadOnly(true);
    txtAnfStand->setFocusPolicy(Qt::NoFocus);
    lblS = fettGefaerbt(Formbau::etikett(Frame1, QStringLiteral("lblS"), QStringLiteral("Anfangszählerstand"),
                                         {kLesespalte, 600, 1995, 375}, txtAnfStand),
                        kDunkelblau);

    txtWechsel =
        ganzGezeigt(Formbau::neu<ZahlFeld>(Frame1, QStringLiteral("txtWechsel"), {kWechselspalte, 1020, 1995, 315}));
    txtWechsel->setToolTip(QStringLiteral("Eingabe Anfangszählerstand neuer Zähler"));
    txtWechsel->hide();
    Label4 = fettGefaerbt(Formbau::etikett(Frame1, QStringLiteral("Label4"),
                                           QStringLiteral("Anfangszählerstand bei Zählerwechsel"),
                                           {kWechselspalte, 540, 2600, 465}, txtWechsel),
                          kDunkelblau);
    Label4->setWordWrap(true);
    Label4->hide();
    // Any typed key marks the window changed; a meter reading has no minus sign.
    txtWechsel->tastenHaken = [this](QKeyEvent* e) {
        if (!e->text().isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            mGeaendert = true;
        return e->text() == QLatin1String("-");
    };

    aufbauenMonate();

    aufbauenKnoepfe(QString::fromUtf8(a.uebernehmen));
    Barrierefrei::namenSetzen(this);
}

// The twelve month rows: the reading, the option of a meter change in that month, the consumption.
void frmEingabeVerbrauch::aufbauenMonate()
{
    auto* gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    QColor gelb(0xFF, 0xFF, 0xC0);
    for (int i = 0; i < 12; ++i) {
        const int oben = kZeileOben + kZeileAbstand * i;
        const QString monat = Monate::name(i + 1);
        txtVerbrauch[i] = ganzGezeigt(
            Formbau::neu<ZahlFeld>(Frame1, QStringLiteral("txtVerbrauch_%1").arg(i), {kLesespalte, oben, 1995, 315}));
        lblMo[i] = fettGefaerbt(Formbau::etikett(Frame1, QStringLiteral("lblMo_%1").arg(i), monat,
                                                 {240, oben + 30, 1425, 285}, txtVerbrauch[i]),
                                kDunkelblau);
        // The window sees every key with its character code first (13 for Enter, 44 for
        // the comma); Enter moves on through the window, a typed decimal separator or
        // minus sign is dropped: readings are whole numbers.
        txtVerbrauch[i]->tastenHaken = [this, i](QKeyEvent* e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                txtVerbrauch_KeyPress(i, 13);
                return true;
            }
            const QString t = e->text();
            if (!t.isEmpty())
                txtVerbrauch_KeyPress(i, t.at(0).unicode());
            return t == QLatin1String(",") || t == QLatin1String(".") || t == QLatin1String("-");
        };

        optWechsel[i] =
            Formbau::neu<WechselOption>(Frame1, QStringLiteral("optWechsel_%1").arg(i), {4380, oben, 2555, 315},
                                        QStringLiteral("Zählerwechsel im ") + monat);
        optWechsel[i]->setFont(fett(8.25));

        lblVerbrauch[i] = fettGefaerbt(Formbau::neu<QLabel>(Frame1, QStringLiteral("lblVerbrauch_%1").arg(i),
                                                            {9000, oben + 60, 1035, 255}, QStringLiteral("0")));
        // The value is read by its text, the month as its label.
        lblMoV[i] = fettGefaerbt(Formbau::etikett(Frame1, QStringLiteral("lblMoV_%1").arg(i), monat,
                                                  {7500, oben + 60, 1425, 255}, lblVerbrauch[i]),
                                 kDunkelblau);
        lblVerbrauch[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblVerbrauch[i]->setAutoFillBackground(true);
        QPalette p = lblVerbrauch[i]->palette();
        p.setColor(QPalette::Window, gelb);
        lblVerbrauch[i]->setPalette(p);
    }
    // The hidden thirteenth option stands for no meter change.
    optWechsel[12] = Formbau::neu<WechselOption>(Frame1, QStringLiteral("optWechsel_12"), {}, QStringLiteral("opt0"));
    optWechsel[12]->setChecked(true);
    optWechsel[12]->hide();
    for (int i = 0; i <= 12; ++i) {
        gruppe->addButton(optWechsel[i], i);
        connect(optWechsel[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                optWechsel_Click(i);
        });
        // Choosing a month by hand (mouse or keyboard) is a change of the window.
        connect(optWechsel[i], &QRadioButton::clicked, this, [this] { mGeaendert = true; });
        connect(optWechsel[i], &WechselOption::losgelassen, this, [this, i] { optWechsel_MouseUp(i); });
    }
}

// The buttons below the rows and at the foot of the window.
void frmEingabeVerbrauch::aufbauenKnoepfe(const QString& uebernehmen)
{
    Command3 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("Command3"), {1440, 6000, 2595, 375},
                                         QStringLiteral("&Alle Zählerstände löschen"));
    Command3->setFont(fett(8.25));
    Command4 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("Command4"), {4200, 6000, 2715, 375},
                                         QStringLiteral("&Zählerwechsel löschen"));
    Command4->setFont(fett(8.25));
    Command4->hide();

    Command5 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command5"), {180, 6780, 555, 555}, QStringLiteral("hilfe"),
                                       QStringLiteral("Hilfe zum Zählerwechsel"), QString());
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {840, 6780, 9075, 555}, uebernehmen);
    Command1->setFont(fett(8.25));
    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {10020, 6780, 555, 555},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    // Enter belongs to the reading fields: no button is pressed by it.
    for (QPushButton* b : {Command1, Command3, Command4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QAbstractButton::clicked, this, &frmEingabeVerbrauch::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmEingabeVerbrauch::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmEingabeVerbrauch::Command4_Click);
    connect(Command5, &QAbstractButton::clicked, this, &frmEingabeVerbrauch::Command5_Click);
}

void frmEingabeVerbrauch::Form_Load()
{
    MonateBeschriften();
    const ZaehlerFelder& f = felder(m_zaehler);
    RecordSet& rs = m_jahr->satz(f.medium);
    for (int i = 0; i < 12 && i < rs.recordCount(); ++i) {
        rs.setAbsolutePosition(i);
        const double stand = rs.value(i, QLatin1String(f.stand)).toDouble();
        if (stand > 0) {
            txtVerbrauch[i]->setWert(stand);
            lblVerbrauch[i]->setText(Ablesung::verbrauchText(rs.value(i, QLatin1String(f.verbrauch)).toDouble()));
        }
    }
    for (int i = 0; i < 12; ++i) {
        if (lblMo[i]->text() == m_jahr->aktMonatName) {
            QPalette p = lblMo[i]->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
            lblMo[i]->setPalette(p);
            mAktZeile = i;
        }
    }
    txtAnfStand->setWert(Ablesung::anfangsStand(*m_jahr, m_zaehler));
    WechselLesen();
}

void frmEingabeVerbrauch::MonateBeschriften()
{
    const QStringList namen = Monate::abrechnungsjahr(m_jahr ? m_jahr->startMonatVon(felder(m_zaehler).medium) : 1);
    if (namen.isEmpty())
        return;
    for (int i = 0; i < 12; ++i) {
        lblMoV[i]->setText(namen.at(i));
        lblMo[i]->setText(namen.at(i));
        optWechsel[i]->setText(namen.at(i));
        optWechsel[i]->setAccessibleName(QStringLiteral("Zählerwechsel im ") + namen.at(i));
    }
}

int frmEingabeVerbrauch::wechselZeile() const
{
    for (int i = 0; i <= 12; ++i)
        if (optWechsel[i]->isChecked())
            return i;
    return 12;
}

bool frmEingabeVerbrauch::Command1_Click()
{
    Ablesung::Eingaben e;
    for (int i = 0; i < 12; ++i)
        e.staende[std::size_t(i)] = feldWert(txtVerbrauch[i]);
    e.wechselZeile = wechselZeile();
    e.wechselStand = feldWert(txtWechsel);
    // The meter change is stored with the readings.
    const Ablesung::Ergebnis r = Ablesung::uebernehmen(*m_jahr, m_zaehler, e);
    if (!r.ok) {
        // Nothing was written; the typed readings stay in the window.
        Dialoge::fehlerMelden(this, 3021, objectName(), r.fehler);
        return false;
    }
    if (!r.fehler.isEmpty())
        Dialoge::fehlerMelden(this, 75, objectName(), r.fehler);
    for (int i = 0; i < 12; ++i) {
        const auto& v = r.verbrauch[std::size_t(i)];
        lblVerbrauch[i]->setText(v ? Ablesung::verbrauchText(*v) : QString());
    }
    mGeaendert = false;
    return true;
}

void frmEingabeVerbrauch::Command2_Click() { reject(); }

void frmEingabeVerbrauch::reject()
{
    if (mGeaendert && m_jahr) {
        const Dialoge::Antwort a = Dialoge::meldung(
            this, QStringLiteral("Sie haben  Änderungen vorgenommen\rSollen die Änderungen übernommen werden?"),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, QStringLiteral(" Eingabe Zählerstand"),
            Dialoge::Antwort::Nein);
        // A failed apply keeps the window open with what was typed.
        if (a == Dialoge::Antwort::Ja && !Command1_Click())
            return;
    }
    QDialog::reject();
}

void frmEingabeVerbrauch::Command3_Click()
{
    if (Dialoge::meldung(this, QStringLiteral("Sollen alle Zählerstände gelöscht werden?"), Dialoge::Knoepfe::JaNein,
                         Dialoge::Symbol::Frage, QStringLiteral("Alle Zählerstände löschen"),
                         Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;
    // The meter change goes with the readings.
    QString fehler;
    if (!Ablesung::alleLoeschen(*m_jahr, m_zaehler, &fehler)) {
        Dialoge::fehlerMelden(this, 3021, objectName(), fehler);
        return;
    }
    if (!fehler.isEmpty())
        Dialoge::fehlerMelden(this, 75, objectName(), fehler);
    for (int i = 0; i < 12; ++i) {
        txtVerbrauch[i]->setWert(0);
        lblVerbrauch[i]->clear();
    }
    keinWechselZeigen();
}

void frmEingabeVerbrauch::Command4_Click()
{
    keinWechselZeigen();
    WechselSchreiben();
    mGeaendert = true;
}

void frmEingabeVerbrauch::keinWechselZeigen()
{
    txtWechsel->setWert(0);
    Label4->hide();
    Command4->hide();
    txtWechsel->hide();
    optWechsel[12]->setChecked(true);
    for (int i = 0; i < 12; ++i) {
        optWechsel[i]->show();
        verschieben(txtVerbrauch[i], kLesespalte);
    }
}

void frmEingabeVerbrauch::Command5_Click()
{
    frmHilfeZaehlerWechs hilfe(this);
    hilfe.exec();
    aktuelleZeileFokussieren();
}

void frmEingabeVerbrauch::optWechsel_Click(int index)
{
    if (index < 0 || index > 11)
        return;
    Label4->show();
    Command4->show();
    txtWechsel->show();
    for (int i = index + 1; i < 12; ++i)
        verschieben(txtVerbrauch[i], kWechselspalte);
    for (int i = 0; i < 12; ++i)
        optWechsel[i]->setVisible(i == index);
}

void frmEingabeVerbrauch::optWechsel_MouseUp(int index)
{
    Q_UNUSED(index);
    const std::optional<double> stand =
        Zahl::lesen(Dialoge::eingabe(this, QStringLiteral("Eingabe Anfangszählerstand bei Zählerwechsel"),
                                     QStringLiteral("Anfangszählerstand eingeben"), QStringLiteral("0")),
                    Zahl::Ablesung);
    if (!stand || !(*stand > 0))
        return;
    txtWechsel->setWert(*stand);
    mGeaendert = true;
}

void frmEingabeVerbrauch::txtVerbrauch_KeyPress(int index, int zeichen)
{
    mGeaendert = true;
    if (zeichen == 44)
        Dialoge::meldung(this, QString::fromUtf8(art(m_zaehler).einheit), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, QStringLiteral("Eingabe Anfangszählerstand"));
    if (zeichen == 13 && index <= 10)
        txtVerbrauch[index + 1]->setFocus();
}

void frmEingabeVerbrauch::WechselLesen()
{
    const QString pfad = Ablesung::wechselDatei(*m_jahr, m_zaehler);
    Verbrauchsjahr::Wechsel w;
    switch (Ablesung::wechselLesen(pfad, &w)) {
    case Ablesung::WechselLage::Fehlt: WechselSchreiben(); return;
    case Ablesung::WechselLage::Unlesbar:
        keinWechselZeigen();
        WechselSchreiben();
        return;
    case Ablesung::WechselLage::Gelesen: break;
    }
    m_jahr->wechselVon(m_zaehler) = w;
    optWechsel[w.monat]->setChecked(true);
    txtWechsel->setWert(w.stand);
}

void frmEingabeVerbrauch::WechselSchreiben()
{
    Verbrauchsjahr::Wechsel w;
    w.monat = wechselZeile();
    w.stand = feldWert(txtWechsel);
    m_jahr->wechselVon(m_zaehler) = w;
    // The change stays in the window and the shared values even when the file cannot
    // be written; the user is told, and the next store writes it again.
    QString fehler;
    if (!Ablesung::wechselSchreiben(*m_jahr, m_zaehler, w, &fehler))
        Dialoge::fehlerMelden(this, 75, objectName(),
                              QStringLiteral("Der Zählerwechsel konnte nicht gespeichert werden (%1): %2")
                                  .arg(QDir::toNativeSeparators(Ablesung::wechselDatei(*m_jahr, m_zaehler)), fehler));
}

void frmEingabeVerbrauch::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, &frmEingabeVerbrauch::aktuelleZeileFokussieren);
}

void frmEingabeVerbrauch::aktuelleZeileFokussieren()
{
    if (mAktZeile >= 0 && mAktZeile < 12)
        txtVerbrauch[mAktZeile]->setFocus();
}

QPixmap frmEingabeVerbrauch::beispielBild(QRect* anfStand, QRect* option, QRect* altLetzter, QRect* neuErster,
                                          QRect* uebernehmen, QRect* verbrauch)
{
    frmEingabeVerbrauch f(Zaehler::TagStrom, nullptr);
    f.setAttribute(Qt::WA_DontShowOnScreen);
    f.MonateBeschriften();
    // A year with a new meter from July on: June holds the old meter's last reading.
    const double staende[12] = {12250, 12480, 12700, 12950, 13180, 13400, 210, 430, 650, 0, 0, 0};
    double vorher = 12000;
    f.txtAnfStand->setWert(vorher);
    for (int i = 0; i < 12; ++i) {
        if (staende[i] <= 0)
            continue;
        f.txtVerbrauch[i]->setWert(staende[i]);
        f.lblVerbrauch[i]->setText(Ablesung::verbrauchText(staende[i] - (i == 6 ? 0 : vorher)));
        vorher = staende[i];
    }
    f.optWechsel[5]->setChecked(true);
    f.txtWechsel->setWert(0);
    f.show();
    auto ort = [&f](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    if (anfStand)
        *anfStand = ort(f.txtAnfStand);
    if (option)
        *option = ort(f.optWechsel[5]);
    if (altLetzter)
        *altLetzter = ort(f.txtVerbrauch[5]);
    if (neuErster)
        *neuErster = ort(f.txtVerbrauch[6]).united(ort(f.txtVerbrauch[8]));
    if (uebernehmen)
        *uebernehmen = ort(f.Command1);
    if (verbrauch)
        *verbrauch = ort(f.lblVerbrauch[1]).united(ort(f.lblVerbrauch[3]));
    const QPixmap bild = f.grab();
    f.hide();
    return bild;
}

} // namespace verbrauch
