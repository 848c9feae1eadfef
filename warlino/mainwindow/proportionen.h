#pragma once
// The main window keeps its controls and fonts in proportion to its size. Its own controls
// are recorded where they stand when it is made; a page made later (the print page)
// is recorded at the size the pages are designed at and fitted to its frame, which the
// window's keeper sizes, at every change of it.
#include "oberflaeche/formgroesse.h"

#include <QObject>
#include <QSize>

class QWidget;

namespace warlino {

class Fensterproportion : public QObject
{
public:
    // Records the window's controls now: call it while they stand at their designed places,
    // before the window takes its saved size.
    explicit Fensterproportion(QWidget* fenster);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* const m_fenster;
    WidgetFlaeche m_flaeche;
    clsResize m_resize;
};

class Seitenproportion : public QObject
{
public:
    Seitenproportion(QWidget* rahmen, QWidget* seite, const QSize& entwurf);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void anpassen();

    QWidget* const m_rahmen;
    QWidget* const m_seite;
    WidgetFlaeche m_flaeche;
    clsResize m_resize;
};

} // namespace warlino
