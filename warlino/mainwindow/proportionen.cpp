/*
 * Two event filters rescale recorded controls when a widget is resized: one watches the window
 * itself, the other watches a frame and refits the page inside it. Both return false, so the
 * watched widget still receives its event.
 */
#include "mainwindow/proportionen.h"

#include <QEvent>
#include <QWidget>

namespace warlino {

Fensterproportion::Fensterproportion(QWidget* fenster) : QObject(fenster), m_fenster(fenster), m_flaeche(fenster)
{
    m_resize.oForm(&m_flaeche);
    m_resize.Initialize();
    fenster->installEventFilter(this);
}

bool Fensterproportion::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_fenster && e->type() == QEvent::Resize && !m_fenster->isMinimized() && m_fenster->width() > 0)
        m_resize.DoResize();
    return false;
}

Seitenproportion::Seitenproportion(QWidget* rahmen, QWidget* seite, const QSize& entwurf)
    : QObject(seite), m_rahmen(rahmen), m_seite(seite), m_flaeche(seite)
{
    // The page needs its design size before Initialize() records it; anpassen() then fits it to
    // the frame at once, without waiting for a resize.
    seite->setGeometry(QRect(QPoint(), entwurf));
    m_resize.oForm(&m_flaeche);
    m_resize.Initialize();
    rahmen->installEventFilter(this);
    anpassen();
}

bool Seitenproportion::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_rahmen && e->type() == QEvent::Resize)
        anpassen();
    return false;
}

void Seitenproportion::anpassen()
{
    m_seite->setGeometry(m_rahmen->rect());
    m_resize.DoResize();
}

} // namespace warlino
