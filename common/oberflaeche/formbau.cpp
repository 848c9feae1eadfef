/*
 * Makes, names and places controls, fills menus and tool bars from tables, and ties one-time work
 * to a window's first showing or painting. etikett() builds on neu(), which ends in einrichten();
 * both zeile() overloads build on etikett() and leave the placing to the layout. The two
 * first-time helpers are event filters owned by their window, and they remove themselves once they
 * have acted.
 */
#include "oberflaeche/formbau.h"

#include "oberflaeche/barrierefrei.h"
#include "grundwerte/twips.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

void Formbau::einrichten(QWidget* w, const QString& name, const Platz& platz)
{
    w->setObjectName(name);
    if (!platz.leer())
        w->setGeometry(platz.gerundet ? Twips::rechteckGerundet(platz.links, platz.oben, platz.breite, platz.hoehe)
                                      : Twips::rechteck(platz.links, platz.oben, platz.breite, platz.hoehe));
    // A control whose caption names it is named by Qt from that caption, also after the
    // caption changes; only one without a text of its own gets a name here.
    if (!Barrierefrei::benannt(w)) {
        const QString gezeigt = Barrierefrei::gezeigterName(w);
        if (!gezeigt.isEmpty())
            w->setAccessibleName(Barrierefrei::ohneKuerzel(gezeigt));
    }
}

QLabel* Formbau::etikett(QWidget* eltern, const QString& name, const QString& text, const Platz& platz, QWidget* feld)
{
    auto* l = neu<QLabel>(eltern, name, platz, text);
    l->setBuddy(feld);
    Barrierefrei::etikettFuer(l, feld);
    return l;
}

QLabel* Formbau::zeile(QBoxLayout* reihe, const QString& text, QWidget* feld)
{
    QLabel* l = etikett(feld->parentWidget(), QString(), text, {}, feld);
    reihe->addWidget(l);
    reihe->addWidget(feld);
    return l;
}

QLabel* Formbau::zeile(QGridLayout* gitter, const QString& text, QWidget* feld)
{
    // Qt counts one row even in an empty grid, so the first pair lands in row 1 and the next in
    // row 2.
    const int reihe = gitter->rowCount();
    QLabel* l = etikett(feld->parentWidget(), QString(), text, {}, feld);
    gitter->addWidget(l, reihe, 0);
    gitter->addWidget(feld, reihe, 1);
    return l;
}

void Formbau::leisteFuellen(QToolBar* leiste, const std::vector<Werkzeug>& knoepfe)
{
    for (const Werkzeug& k : knoepfe) {
        QAction* a = leiste->addAction(k.bild, Barrierefrei::ohneKuerzel(k.tipp));
        a->setObjectName(QString::fromUtf8(k.name));
        a->setToolTip(k.tipp);
        // The handler keeps its own copy of the command, so the table may be a temporary; the
        // connection is tied to the action and ends with it.
        if (k.befehl)
            QObject::connect(a, &QAction::triggered, a, [befehl = k.befehl] { befehl(); });
    }
}

void Formbau::menueFuellen(QMenu* menue, const std::vector<Eintrag>& eintraege)
{
    for (const Eintrag& e : eintraege) {
        if (!e.name) {
            menue->addSeparator();
            continue;
        }
        QAction* a = nullptr;
        // An empty unter list makes a plain entry, so a submenu without entries cannot come from
        // the table.
        if (!e.unter.empty()) {
            QMenu* m = menue->addMenu(e.text);
            m->setObjectName(QLatin1String(e.name));
            menueFuellen(m, e.unter);
            a = m->menuAction();
        } else {
            a = menue->addAction(e.text);
        }
        a->setObjectName(QLatin1String(e.name));
        if (!e.kuerzel.isEmpty())
            a->setShortcut(e.kuerzel);
        switch (e.art) {
        case Eintrag::Normal: break;
        case Eintrag::Abhakbar: a->setCheckable(true); break;
        // A hidden entry is disabled as well, so code that shows it later must also enable it.
        case Eintrag::Verborgen: a->setVisible(false); [[fallthrough]];
        case Eintrag::Ausgegraut: a->setEnabled(false); break;
        }
        if (e.befehl)
            QObject::connect(a, &QAction::triggered, a, [befehl = e.befehl] { befehl(); });
    }
}

int Formbau::titelBreite(const QWidget* fenster)
{
    QFont fett = fenster->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // The allowance for icon and buttons is eight line heights and so grows with the font: a title
    // 200 pixels wide at line height 16 gives 328.
    return fm.horizontalAdvance(fenster->windowTitle()) + 8 * fm.height();
}

QMenu* Formbau::menue(QMenuBar* leiste, const char* name, const QString& text, const std::vector<Eintrag>& eintraege)
{
    QMenu* m = leiste->addMenu(text);
    m->setObjectName(QLatin1String(name));
    menueFuellen(m, eintraege);
    return m;
}

QAction* Formbau::aktion(const QWidget* unter, const char* name)
{
    return unter->findChild<QAction*>(QLatin1String(name));
}

namespace {
// Waits for the first showing of its window, then leaves.
class ErstesZeigen : public QObject
{
public:
    ErstesZeigen(QWidget* fenster, std::function<void()> aktivierung, Formbau::Mitte mitte,
                 Formbau::Zeitpunkt zeitpunkt, std::function<bool()> nichtSolange)
        : QObject(fenster),
          m_fenster(fenster),
          m_aktivierung(std::move(aktivierung)),
          m_mitte(mitte),
          m_zeitpunkt(zeitpunkt),
          m_nichtSolange(std::move(nichtSolange))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Spontaneous show events come from the window system, as when a minimised window is
        // restored, and do not count as the first showing.
        if (o != m_fenster || e->type() != QEvent::Show || e->spontaneous())
            return false;
        if (m_nichtSolange && m_nichtSolange())
            return false;
        // Removed before the event is sent again below; otherwise the resent event would come back
        // here without end.
        m_fenster->removeEventFilter(this);
        // The window's own show handling (a dialog places itself over its parent) comes
        // first, so that the centring below has the last word.
        QCoreApplication::sendEvent(m_fenster, e);
        mitteSetzen();
        if (m_aktivierung) {
            // The window is the timer's context: if it is destroyed before the event loop gets
            // there, the activation is dropped.
            if (m_zeitpunkt == Formbau::Zeitpunkt::NachDemZeichnen)
                QTimer::singleShot(0, m_fenster, m_aktivierung);
            else
                m_aktivierung();
        }
        deleteLater();
        // The window has already handled the event through sendEvent; passing it on would handle
        // the showing twice.
        return true;
    }

private:
    // With Bleibt, or without a screen or parent, um stays invalid and the window is not moved. A
    // 400 x 300 window on an area of 1920 x 1040 at 0,0 moves to (959,519) - (199,149) =
    // (760,370).
    void mitteSetzen()
    {
        QRect um;
        if (m_mitte == Formbau::Mitte::Bildschirm) {
            if (QScreen* s = m_fenster->screen())
                um = s->availableGeometry();
        } else if (m_mitte == Formbau::Mitte::Eltern) {
            // The top-level window is taken because a child's geometry is relative to its own
            // parent, not to the screen.
            if (QWidget* eltern = m_fenster->parentWidget())
                um = eltern->window()->geometry();
        }
        if (um.isValid())
            m_fenster->move(um.center() - m_fenster->rect().center());
    }

    QWidget* m_fenster;
    std::function<void()> m_aktivierung;
    Formbau::Mitte m_mitte;
    Formbau::Zeitpunkt m_zeitpunkt;
    std::function<bool()> m_nichtSolange;
};
} // namespace

void Formbau::erstesZeigen(QWidget* fenster, std::function<void()> aktivierung, Mitte mitte, Zeitpunkt zeitpunkt,
                           std::function<bool()> nichtSolange)
{
    new ErstesZeigen(fenster, std::move(aktivierung), mitte, zeitpunkt, std::move(nichtSolange));
}

namespace {
// Waits for the first painting of its window, then leaves.
class ErstesBild : public QObject
{
public:
    ErstesBild(QWidget* fenster, std::function<void()> schritt) : QObject(fenster), m_schritt(std::move(schritt))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            // A second painting before the deletion must not post the step again.
            o->removeEventFilter(this);
            // Posted: the painting reaches the screen before the step runs.
            QTimer::singleShot(0, parent(), m_schritt);
            // The timer holds a copy of the step and has the window as context, so deleting this
            // object does not cancel it.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_schritt;
};
} // namespace

void Formbau::nachDemErstenBild(QWidget* fenster, std::function<void()> schritt)
{
    new ErstesBild(fenster, std::move(schritt));
}
