/*
 * Opens each window of a table, records how it came up and turns every departure from the table
 * into a line of text. pruefen compares the names on both sides, then runs each entry through
 * beobachten and hands the result to vergleichen. beobachten remembers the visible windows and
 * lets a timer look for a new one while the opening command runs, since that command may block in
 * a modal loop. The message handler in g_vorher is shared state that holds only while pruefen
 * runs.
 */
#include "fensterrundgang.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace Fensterrundgang {

namespace {
// A window of its own: no menu, tool tip or other popup.
bool eigenesFenster(QWidget* w)
{
    if (!w->isWindow() || !w->isVisible() || qobject_cast<QMenu*>(w))
        return false;
    const Qt::WindowType typ = w->windowType();
    return typ != Qt::Popup && typ != Qt::ToolTip && typ != Qt::Desktop;
}

QWidget* neuesFenster(const QSet<QWidget*>& vorher)
{
    // If two new windows show between two looks, the one that comes first in Qt's list is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!vorher.contains(w) && eigenesFenster(w))
            return w;
    return nullptr;
}

void schliessen(QWidget* w)
{
    // reject() also ends the loop of a dialog run with exec(). A window set to delete itself on
    // closing goes only later, through the event loop, so w can still be asked below.
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
    // A window that refuses its close box is still taken away, so the walk goes on.
    if (w->isVisible())
        w->hide();
}

// The offscreen platform says for every fixed-size window that it cannot pass its size
// hints on; the walk opens dozens of them.
QtMessageHandler g_vorher = nullptr;
void ohneGroessenHinweis(QtMsgType typ, const QMessageLogContext& ort, const QString& text)
{
    // Only this exact text is dropped. pruefen sets g_vorher before the walk, and Qt hands back
    // its default handler when no other was installed, so the call has a target.
    if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
        g_vorher(typ, ort, text);
}

QString beschreibung(const Gesehen& g)
{
    return QStringLiteral("\"%1\" (%2), %3 x %4 Pixel%5")
        .arg(g.titel, g.name)
        .arg(g.groesse.width())
        .arg(g.groesse.height())
        .arg(g.freigelegt ? QString() : QStringLiteral(", nie auf dem Bildschirm"));
}

// The faults of one opening of an entry; `wie` names the way it was opened.
QStringList vergleichen(const Fenster& f, const Gesehen& g, const QString& wie)
{
    const QString kopf = f.name + QStringLiteral(" (") + wie + QStringLiteral("): ");
    // This asks whether a title is given, not whether it is empty: an entry with an empty title
    // still expects a window.
    if (!f.titel)
        return g.da ? QStringList{kopf + QStringLiteral("öffnet unerwartet ein Fenster ") + beschreibung(g)}
                    : QStringList();
    if (!g.da)
        return {kopf + QStringLiteral("kein Fenster erschienen")};
    QStringList fehler;
    if (!g.freigelegt || g.groesse.width() < 200 || g.groesse.height() < 100)
        fehler << kopf + QStringLiteral("nicht richtig sichtbar: ") + beschreibung(g);
    if (g.titel != *f.titel)
        fehler << kopf + QStringLiteral("Titel \"%1\" statt \"%2\"").arg(g.titel, *f.titel);
    return fehler;
}
} // namespace

Gesehen beobachten(const std::function<void()>& oeffnen, int warteMs, const std::function<void(QWidget*)>& ansehen)
{
    // Only visible windows are remembered, so one that was created earlier and is shown again by
    // the command counts as new.
    QSet<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            vorher.insert(w);

    Gesehen gesehen;
    QPointer<QWidget> fenster;
    QElapsedTimer seitDemZeigen;
    bool fertig = false;
    // Looks at the new window from whatever event loop runs: the window's own one while
    // it is modal, the loop below otherwise.
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (fertig)
            return;
        if (!fenster) {
            fenster = neuesFenster(vorher);
            if (!fenster)
                return;
            seitDemZeigen.start();
        }
        // There is no window handle until the native window exists. Until the window is exposed
        // each tick just returns; after warteMs it goes on and records freigelegt as false.
        QWindow* griff = fenster->windowHandle();
        const bool frei = griff && griff->isExposed();
        if (!frei && seitDemZeigen.elapsed() < warteMs)
            return;
        // Set before ansehen and schliessen run, because either may spin an event loop in which
        // another tick would handle the window twice.
        fertig = true;
        takt.stop();
        gesehen.da = true;
        gesehen.freigelegt = frei;
        gesehen.titel = fenster->windowTitle();
        gesehen.name = fenster->objectName();
        gesehen.groesse = fenster->size();
        if (ansehen)
            ansehen(fenster);
        schliessen(fenster);
    });
    takt.start();
    oeffnen();
    // A window shown without a loop of its own is still open here; a command that showed
    // nothing is done.
    if (!fertig && !fenster)
        fenster = neuesFenster(vorher);
    // Also the way out for a modal window destroyed before the command returned: the QPointer is
    // null by then, but the timer has already filled gesehen.
    if (!fenster)
        return gesehen;
    // The timer has not started this clock if the window was found only just now.
    if (!seitDemZeigen.isValid())
        seitDemZeigen.start();
    QElapsedTimer gesamt;
    gesamt.start();
    // Processing events keeps the timer firing. It gives up after warteMs by itself, so twice that
    // (6000 ms by default) is only an upper bound.
    while (!fertig && gesamt.elapsed() < 2 * warteMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!fertig && fenster)
        schliessen(fenster);
    return gesehen;
}

QStringList pruefen(const Fensterliste& liste, const QList<Fenster>& fenster)
{
    // The filter stays in place until the handler is put back at the end; a return in between
    // would leave it installed.
    g_vorher = qInstallMessageHandler(ohneGroessenHinweis);
    QStringList fehler;
    QStringList bekannt;
    for (const Fenster& f : fenster)
        bekannt << f.name;
    for (const QString& name : liste.namen())
        if (!bekannt.contains(name))
            fehler << name + QStringLiteral(": angemeldet, aber im Rundgang nicht aufgeführt");
    for (const Fenster& f : fenster) {
        if (!liste.angemeldet(f.name)) {
            fehler << f.name + QStringLiteral(": nicht angemeldet");
            continue;
        }
        if (f.vorher)
            f.vorher();
        fehler << vergleichen(f, beobachten([&] { liste.zeigen(f.name); }), QStringLiteral("Anmeldung"));
        if (!f.weg)
            continue;
        // Runs again because the first opening may have changed what the window needs.
        if (f.vorher)
            f.vorher();
        fehler << vergleichen(f, beobachten(f.weg), QStringLiteral("Weg des Benutzers"));
    }
    qInstallMessageHandler(g_vorher);
    return fehler;
}

bool ohneFehler(const QStringList& fehler)
{
    for (const QString& f : fehler)
        qWarning().noquote() << f;
    return fehler.isEmpty();
}

QStringList titelleistenKnoepfe(const QWidget* fenster)
{
    const Qt::WindowFlags f = fenster->windowFlags();
    QStringList knoepfe;
    // Qt::Popup is made of several bits that Qt::Tool contains too, so testFlag would match tool
    // windows; comparing the window type does not.
    if (f.testFlag(Qt::FramelessWindowHint) || fenster->windowType() == Qt::Popup)
        return knoepfe;
    if (!f.testFlag(Qt::CustomizeWindowHint))
        knoepfe << QStringLiteral("Knöpfe des Systems");
    const std::pair<Qt::WindowType, const char*> arten[] = {{Qt::WindowMinimizeButtonHint, "Minimieren"},
                                                            {Qt::WindowMaximizeButtonHint, "Maximieren"},
                                                            {Qt::WindowCloseButtonHint, "Schließen"},
                                                            {Qt::WindowContextHelpButtonHint, "Hilfe"}};
    for (const auto& [flagge, name] : arten)
        if (f.testFlag(flagge))
            knoepfe << QString::fromUtf8(name);
    return knoepfe;
}

} // namespace Fensterrundgang
