/*
 * Fills in missing accessible names for a window and its child widgets, and lists the controls
 * that still lack one. Names already set are kept, so a form can set its own beforehand. The
 * sources are tried in order: a label's text goes to its buddy first, and what is still unnamed
 * then takes its own caption or tool tip. A final search, which changes nothing, supplies the
 * count of controls left over.
 */
#include "barrierefrei.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

QString Barrierefrei::ohneKuerzel(const QString& text)
{
    QString t = text;
    // A doubled "&" stands for a real one, so it is parked under a control character while the
    // single marks are removed: "&Ein && Aus" becomes "Ein & Aus".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // Line breaks and runs of blanks in a caption shrink to one blank.
    return t.simplified();
}

namespace {
// Decides what counts as missing in ohneNamen. Labels and plain containers are left out: they may
// go without a name.
bool istBedienelement(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QGroupBox*>(w);
}

bool gehoertZuEinemAnderen(QWidget* w)
{
    // Parts of composite controls (the line edit inside a combo box, the viewport and
    // scroll bars of a list) are named by the control they belong to.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}
} // namespace

QString Barrierefrei::gezeigterName(const QWidget* w)
{
    QString name;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        name = b->text().isEmpty() ? b->toolTip() : b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        name = g->title();
    else if (qobject_cast<const QLabel*>(w))
        return QString(); // a label is read out by its text, which may change
    // Also catches a group box without a title, which then goes by its tool tip.
    return name.isEmpty() ? w->toolTip() : name;
}

int Barrierefrei::namenSetzen(QWidget* fenster)
{
    if (!fenster)
        return 0;
    if (fenster->accessibleName().isEmpty() && !fenster->windowTitle().trimmed().isEmpty())
        fenster->setAccessibleName(fenster->windowTitle().trimmed());
    // Labels name the fields they are the buddy of.
    const auto labels = fenster->findChildren<QLabel*>();
    // Runs before the loop over all widgets; otherwise a field's tool tip would take the place of
    // its label's text. When two labels share a buddy, the first one with text wins.
    for (QLabel* l : labels)
        if (l->buddy() && l->buddy()->accessibleName().isEmpty())
            l->buddy()->setAccessibleName(ohneKuerzel(l->text()));
    // The search is recursive, so controls nested in group boxes and tab pages are included.
    const auto alle = fenster->findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (!w->accessibleName().isEmpty() || gehoertZuEinemAnderen(w))
            continue;
        const QString name = gezeigterName(w);
        if (!name.isEmpty())
            w->setAccessibleName(ohneKuerzel(name));
    }
    return int(ohneNamen(fenster).size());
}

// fenster must not be null here; namenSetzen has already returned in that case.
QList<QWidget*> Barrierefrei::ohneNamen(QWidget* fenster)
{
    QList<QWidget*> fehlend;
    const auto alle = fenster->findChildren<QWidget*>();
    // Names beginning with "qt_" belong to helper widgets that Qt creates itself, which no form
    // can be expected to name.
    for (QWidget* w : alle)
        if (istBedienelement(w) && !gehoertZuEinemAnderen(w) && w->accessibleName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            fehlend << w;
    return fehlend;
}
