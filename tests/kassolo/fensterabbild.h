#pragma once
// A window's controls as text: every widget with its class, name, place, size, accessible
// name, tool tip and caption, the tab order, and the menus and tool bars with their
// entries. Two builds of the same window give the same text when the user meets the same
// controls, so a reshaping of how a form is built can be checked against the old one.
#include "oberflaeche/barrierefrei.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QToolBar>
#include <QWidget>

namespace Fensterabbild {

inline QString rechteck(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The class as the form names it. Each program's code lives in a namespace of its own,
// which is no part of what the user meets: the listing leaves it out.
inline QString klasse(const QWidget* w)
{
    static const QStringList programme = {"kassolo", "verbrauch", "warlino", "scribolo", "kapselo",
                                          "leistor", "rechner",   "cdmenue", "importer"};
    const QString name = QString::fromLatin1(w->metaObject()->className());
    const int ende = name.indexOf(QLatin1String("::"));
    return ende > 0 && programme.contains(name.left(ende)) ? name.mid(ende + 2) : name;
}

inline QString beschriftung(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

inline void eintraege(QTextStream& aus, const QList<QAction*>& aktionen, int tiefe)
{
    const QString einzug(tiefe * 2, QLatin1Char(' '));
    for (const QAction* a : aktionen) {
        if (a->isSeparator()) {
            aus << einzug << "----\n";
            continue;
        }
        aus << einzug << "* " << a->objectName() << " \"" << a->text() << "\"";
        if (!a->shortcut().isEmpty())
            aus << " [" << a->shortcut().toString() << "]";
        if (a->isCheckable())
            aus << (a->isChecked() ? " (an)" : " (aus)");
        if (!a->isEnabled())
            aus << " (grau)";
        if (!a->isVisible())
            aus << " (verborgen)";
        if (!a->toolTip().isEmpty() && a->toolTip() != Barrierefrei::ohneKuerzel(a->text()))
            aus << " tip=\"" << a->toolTip() << "\"";
        aus << "\n";
        if (a->menu())
            eintraege(aus, a->menu()->actions(), tiefe + 1);
    }
}

inline void widget(QTextStream& aus, const QWidget* w, int tiefe)
{
    if (qobject_cast<const QMenu*>(w))
        return; // a menu is listed with the entry that opens it
    const QString einzug(tiefe * 2, QLatin1Char(' '));
    aus << einzug << klasse(w) << " " << w->objectName() << " " << rechteck(w->geometry());
    if (!w->isVisibleTo(w->window()) && w != w->window())
        aus << " (verborgen)";
    if (!w->isEnabled())
        aus << " (grau)";
    if (!w->accessibleName().isEmpty())
        aus << " acc=\"" << w->accessibleName() << "\"";
    if (!w->toolTip().isEmpty())
        aus << " tip=\"" << w->toolTip() << "\"";
    const QString text = beschriftung(w);
    if (!text.isEmpty())
        aus << " text=\"" << text << "\"";
    aus << "\n";
    if (auto* leiste = qobject_cast<const QMenuBar*>(w))
        eintraege(aus, leiste->actions(), tiefe + 1);
    else if (auto* werkzeuge = qobject_cast<const QToolBar*>(w))
        eintraege(aus, werkzeuge->actions(), tiefe + 1);
    // Sorted, so that the order controls are made in, which the user never sees, does
    // not count; the tab order is listed on its own.
    QStringList kinder;
    for (const QObject* k : w->children())
        if (auto* kind = qobject_cast<const QWidget*>(k); kind && !kind->isWindow()) {
            QString teil;
            QTextStream t(&teil);
            widget(t, kind, tiefe + 1);
            t.flush();
            kinder << teil;
        }
    kinder.sort();
    for (const QString& k : kinder)
        aus << k;
}

// The order the tab key walks the shown controls that take focus by it.
inline QString tabFolge(QWidget* fenster)
{
    QString folge;
    QWidget* w = fenster;
    for (int schritt = 0; schritt < 2000; ++schritt) {
        w = w->nextInFocusChain();
        if (!w || w == fenster)
            break;
        if (w->window() == fenster && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(fenster) && w->isEnabled())
            folge += (w->objectName().isEmpty() ? klasse(w) : w->objectName()) + QLatin1Char(' ');
    }
    return folge;
}

inline QString von(QWidget* fenster)
{
    QString text;
    QTextStream aus(&text);
    aus << "== " << fenster->objectName() << " \"" << fenster->windowTitle() << "\" " << rechteck(fenster->geometry())
        << "\n";
    widget(aus, fenster, 1);
    // Every menu, also the context menus shown only on demand, and the actions held by
    // other controls (shortcuts, button menus).
    QStringList menues;
    for (QMenu* m : fenster->findChildren<QMenu*>()) {
        QString teil;
        QTextStream t(&teil);
        t << "  Menü " << m->objectName() << " \"" << m->title() << "\"\n";
        eintraege(t, m->actions(), 2);
        t.flush();
        menues << teil;
    }
    for (QWidget* w : fenster->findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QToolBar*>(w))
            for (const QAction* a : w->actions())
                menues << QStringLiteral("  Aktion an %1: %2 \"%3\" [%4]\n")
                              .arg(w->objectName(), a->objectName(), a->text(), a->shortcut().toString());
    menues.sort();
    for (const QString& m : menues)
        aus << m;
    aus << "  Tab: " << tabFolge(fenster) << "\n";
    aus.flush();
    return text;
}

} // namespace Fensterabbild
