// The toolbar of the main window: one click to the commands used most, the month steps
// around the month list, and the done-marks selection.
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hauptbefehle.h"
#include "mainwindow/hauptstarts.h"
#include "grundwerte/monate.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace kassolo {

namespace {
// The two faces of "Auswahl": an empty box while released, a ticked one while pressed.
QIcon auswahlBild(bool gedrueckt)
{
    // Drawn at 32 pixels, above the toolbar's icon size of 24, since QIcon scales a pixmap down
    // but not up.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(0, 0, 128), 2));
    m.setBrush(Qt::white);
    m.drawRect(6, 6, 20, 20);
    if (gedrueckt) {
        m.setPen(QPen(QColor(0, 128, 0), 4));
        m.drawPolyline(QPolygon({QPoint(9, 16), QPoint(14, 22), QPoint(24, 9)}));
    }
    return QIcon(p);
}

QIcon pfeil(bool vor)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(0, 90, 170));
    // The backward arrow is the forward one mirrored about x = 16: 9 becomes 23 and 25 becomes 7.
    m.drawPolygon(vor ? QPolygon({QPoint(9, 6), QPoint(25, 16), QPoint(9, 26)})
                      : QPolygon({QPoint(23, 6), QPoint(7, 16), QPoint(23, 26)}));
    return QIcon(p);
}
} // namespace

// The order of the calls is the order on the bar. Toolbar1 has to exist before the first of them,
// because the helpers for buttons, month box and year box all add to it. Each key given to
// werkzeugKnopf comes back as the argument of Toolbar1_ButtonClick, so a new button needs a branch
// there too.
void Hauptbefehle::werkzeugleisteAufbauen()
{
    Toolbar1 = m_haupt.addToolBar(QStringLiteral("Werkzeugleiste"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    // Returns the separator's action, so that a caller can hide it again, as is done for "Bank".
    const auto trenner = [this](const char* schluessel) {
        QAction* a = Toolbar1->addSeparator();
        a->setObjectName(QLatin1String(schluessel));
        return a;
    };

    werkzeugKnopf("OeffneKsl", Symbole::symbol(QStringLiteral("muenze")), QStringLiteral("Kassolo öffnen"));
    druckKnopfAufbauen();
    werkzeugKnopf("previous", pfeil(false), QStringLiteral("ein Monat zurück"));
    monatsfeldAufbauen();
    werkzeugKnopf("next", pfeil(true), QStringLiteral("ein Monat vor"));
    werkzeugKnopf("TabJahr", Symbole::symbol(QStringLiteral("jahr")),
                  QStringLiteral("Jahresübersicht (Einnahmen u. Ausgaben)"));
    // Kept in the bar's order but hidden and disabled; Toolbar1_ButtonClick has no branch for this
    // key, so showing the button takes more than these two calls.
    QAction* kalender = werkzeugKnopf("Kalender", QIcon(), QStringLiteral("Dativo"));
    kalender->setVisible(false);
    kalender->setEnabled(false);
    trenner("Bank")->setVisible(false);
    werkzeugKnopf("Giro", m_haupt.style()->standardIcon(QStyle::SP_DirIcon),
                  QStringLiteral("Fenster Spar- und Girokonten öffnen"));
    trenner("sepGiro");
    werkzeugKnopf("Riduruzid", Symbole::symbol(QStringLiteral("verbrauch")),
                  QStringLiteral("Verbrauchskostenkontrolle Strom , Gas,  Wasser"));
    werkzeugKnopf("Warlino", Symbole::symbol(QStringLiteral("einkauf")), QStringLiteral("Warlino"));
    werkzeugKnopf("Rechner", m_haupt.style()->standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Rechner"));
    werkzeugKnopf("Brief", Symbole::symbol(QStringLiteral("brief")), QStringLiteral("Posmaro"));
    trenner("sepBrief");
    tbAuswahl =
        werkzeugKnopf("Auswahl", auswahlBild(false), QStringLiteral("Saldo nur Auswahl (Checkboxen \"Erledigt\")"));
    // On a click Qt emits toggled before triggered: the new state goes out through
    // nurAuswahlGeaendert first, and only then does Toolbar1_ButtonClick have the month sums
    // updated. A setChecked() from code emits toggled alone and does not reach that update.
    tbAuswahl->setCheckable(true);
    // The face and the frames follow the pressed state, whoever changes it (also the
    // clearing of all done marks, which releases the button).
    connect(tbAuswahl, &QAction::toggled, this, [this](bool an) {
        tbAuswahl->setIcon(auswahlBild(an));
        emit nurAuswahlGeaendert(an);
    });
    werkzeugKnopf("Hilfe", m_haupt.style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Hilfe"));
    werkzeugKnopf("ende", Symbole::symbol(QStringLiteral("schliessen")), QStringLiteral("Programm beenden"));
    trenner("Jahr");
    jahresfeldAufbauen();
}

// The key serves twice, as object name and as the command passed on. The toolbar lies below the
// main window, where the commands look up menu actions by name with findChild, so a key must not
// equal the name of a menu action. The lambda holds its own QString copy of the key.
QAction* Hauptbefehle::werkzeugKnopf(const char* schluessel, const QIcon& bild, const QString& tipp)
{
    QAction* a = Toolbar1->addAction(bild, tipp);
    a->setObjectName(QLatin1String(schluessel));
    a->setToolTip(tipp);
    const QString s = QLatin1String(schluessel);
    connect(a, &QAction::triggered, this, [this, s] { Toolbar1_ButtonClick(s); });
    return a;
}

// The print button: its face prints the month overview, its list the other prints.
void Hauptbefehle::druckKnopfAufbauen()
{
    QAction* drucken = werkzeugKnopf("DruckeHaushalt", Symbole::symbol(QStringLiteral("drucken")),
                                     QStringLiteral("Monatsübersicht drucken"));
    // The main window is made the parent because QAction::setMenu() does not take ownership of the
    // menu.
    m_druckListe = new QMenu(&m_haupt);
    m_druckListe->setObjectName(QStringLiteral("DruckeHaushaltListe"));
    // These names go to Toolbar1_ButtonMenuClick, not to Toolbar1_ButtonClick, and must match the
    // keys compared there.
    const auto eintrag = [this](const char* name, const QString& text) {
        const QString s = QLatin1String(name);
        return Formbau::Eintrag(name, text, [this, s] { Toolbar1_ButtonMenuClick(s); });
    };
    Formbau::menueFuellen(m_druckListe,
                          {eintrag("btnMonDruck", QStringLiteral("Monatsübersicht drucken")),
                           eintrag("btnDruEin", QStringLiteral("Drucke Einnahmen")),
                           eintrag("btnDruFix", QStringLiteral("Drucke fixe Kosten")),
                           eintrag("btnDruSon", QStringLiteral("Drucke sonstige Kosten")),
                           eintrag("btnDruJahr", QStringLiteral("Drucke Jahresübersicht")),
                           eintrag("btnDruJahrSonst", QStringLiteral("Drucke Jahresübersicht sonstige Kosten")),
                           eintrag("btnPrintEinz", QStringLiteral("Drucke Einzelnachweise")),
                           eintrag("btnDruckeAuswahl", QStringLiteral("Drucke nur Auswahl Erledigt"))});
    drucken->setMenu(m_druckListe);
    // Splits the button: the face triggers the action and the arrow opens the list. In Qt's
    // default mode the list would open only after holding the button down.
    if (auto* t = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(drucken)))
        t->setPopupMode(QToolButton::MenuButtonPopup);
}

void Hauptbefehle::monatsfeldAufbauen()
{
    cboMonat = Formbau::neu<QComboBox>(Toolbar1, QStringLiteral("cboMonat"), {});
    cboMonat->addItems(Monate::namen());
    // Room for twelve entries, so a whole year shows without scrolling.
    cboMonat->setMaxVisibleItems(12);
    cboMonat->setMinimumWidth(Twips::px(1715));
    QLabel* monatLabel = Formbau::etikett(Toolbar1, QString(), QStringLiteral(" &Monat: "), {}, cboMonat);
    Toolbar1->addWidget(monatLabel)->setObjectName(QStringLiteral("cboMonatLabel"));
    Toolbar1->addWidget(cboMonat)->setObjectName(QStringLiteral("cboMonatPlatz"));
    // activated comes only from a choice by the user; setting the index from code does not call
    // cboMonat_Click through this connection.
    connect(cboMonat, qOverload<int>(&QComboBox::activated), &m_haupt, &frmMain::cboMonat_Click);
}

void Hauptbefehle::jahresfeldAufbauen()
{
    txtJahr = Formbau::neu<QLineEdit>(Toolbar1, QStringLiteral("txtJahr"), {});
    // Read-only, so the year can be seen here but not typed over.
    txtJahr->setReadOnly(true);
    txtJahr->setFixedSize(Twips::px(1035), Twips::px(285));
    txtJahr->setAlignment(Qt::AlignCenter);
    txtJahr->setStyleSheet(QStringLiteral("QLineEdit { background: #ff0000; color: white; font-weight: bold; }"));
    QLabel* jahrLabel = Formbau::etikett(Toolbar1, QString(), QStringLiteral("  &Jahr: "), {}, txtJahr);
    Toolbar1->addWidget(jahrLabel);
    Toolbar1->addWidget(txtJahr);
}

// Carries out the command for a button's key. Keys are compared exactly, upper and lower case
// included, and an unknown key does nothing. Commands that also stand in the menu are run through
// their menu action, so both ways share one piece of code.
void Hauptbefehle::Toolbar1_ButtonClick(const QString& schluessel)
{
    const auto menue = [this](const char* name) {
        // A name that is not found is passed over silently, and trigger() has no effect on a
        // disabled action, so a command locked in the menu is locked here as well.
        if (auto* a = m_haupt.findChild<QAction*>(QLatin1String(name)))
            a->trigger();
    };
    if (schluessel == QLatin1String("OeffneKsl"))
        menue("mnuFileOpen");
    else if (schluessel == QLatin1String("DruckeHaushalt"))
        m_haupt.fensterliste().zeigen(QStringLiteral("DruckMonEinaus"));
    else if (schluessel == QLatin1String("previous")) {
        // monat() counts from 1 while monatIndexSetzen() takes an index from 0. From January, 1 -
        // 1 = 0 becomes 12 and index 11 is set; the step wraps within the year and leaves the year
        // itself alone.
        int m = m_haupt.monat() - 1;
        if (m <= 0)
            m = 12;
        m_haupt.monatIndexSetzen(m - 1);
    } else if (schluessel == QLatin1String("next")) {
        // The same wrap upwards: from December, 12 + 1 = 13 becomes 1 and index 0 is set.
        int m = m_haupt.monat() + 1;
        if (m >= 13)
            m = 1;
        m_haupt.monatIndexSetzen(m - 1);
    } else if (schluessel == QLatin1String("Giro"))
        m_haupt.fensterliste().zeigen(QStringLiteral("frmBankkNeu"));
    else if (schluessel == QLatin1String("Warlino"))
        Hauptstarts::warlino(&m_haupt);
    else if (schluessel == QLatin1String("ende"))
        m_haupt.close();
    else if (schluessel == QLatin1String("Hilfe"))
        menue("mnuHilfe2");
    else if (schluessel == QLatin1String("Rechner"))
        Hauptstarts::rechner();
    else if (schluessel == QLatin1String("Riduruzid"))
        Hauptstarts::verbrauch();
    else if (schluessel == QLatin1String("Brief"))
        menue("mnuBrief");
    else if (schluessel == QLatin1String("TabJahr"))
        menue("mnuJahrAlles");
    else if (schluessel == QLatin1String("Auswahl"))
        m_haupt.MonatSummenAktualisieren();
}

// Two entries open a window directly; the others are translated by the table into the name of a
// menu action, which is then triggered. btnDruJahr, for example, leads to mnuJahrAlles, the same
// action the button TabJahr uses.
void Hauptbefehle::Toolbar1_ButtonMenuClick(const QString& schluessel)
{
    const struct {
        const char* schluessel;
        const char* ziel;
    } tabelle[] = {{"btnDruEin", "mnuDruEin"},
                   {"btnDruFix", "mnuDruFix"},
                   {"btnDruSon", "mnuDruSon"},
                   {"btnDruJahr", "mnuJahrAlles"},
                   {"btnDruJahrSonst", "mnuJahrSonstAus"},
                   {"btnPrintEinz", "mnuDruckEinz"}};
    // The same window as a click on the button's face, so the list also offers the face's own
    // command.
    if (schluessel == QLatin1String("btnMonDruck")) {
        m_haupt.fensterliste().zeigen(QStringLiteral("DruckMonEinaus"));
        return;
    }
    if (schluessel == QLatin1String("btnDruckeAuswahl")) {
        m_haupt.fensterliste().zeigen(QStringLiteral("frmAnsichtSumErl"));
        return;
    }
    for (const auto& t : tabelle)
        if (schluessel == QLatin1String(t.schluessel)) {
            // Keys in the table are unique, so the search ends at the first match, even when no
            // action of that name is found.
            if (auto* a = m_haupt.findChild<QAction*>(QLatin1String(t.ziel)))
                a->trigger();
            return;
        }
}

} // namespace kassolo
