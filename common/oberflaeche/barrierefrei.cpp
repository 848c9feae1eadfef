#include "oberflaeche/barrierefrei.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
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
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t.simplified();
}

namespace {
bool istBedienelement(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QGroupBox*>(w);
}

// Qt reads a field's label by itself only for a field of the same parent that is no list.
bool qtFindetEtikett(const QLabel* l, const QWidget* feld)
{
    return l->parentWidget() == feld->parentWidget() && !qobject_cast<const QAbstractItemView*>(feld);
}

// The editable combo box whose line edit w is. That line edit takes the focus when the
// combo box has it, so a screen reader announces it by its own name.
QComboBox* comboVon(const QWidget* w)
{
    auto* c = qobject_cast<QComboBox*>(w->parentWidget());
    return c && c->lineEdit() == w ? c : nullptr;
}

bool gehoertZuEinemAnderen(const QWidget* w)
{
    // Parts of composite controls (the viewport and scroll bars of a list, the editors of
    // a spin box or a grid cell) are named by the control they belong to.
    const QWidget* start = comboVon(w) ? w->parentWidget() : w;
    for (QWidget* p = start->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

QLabel* etikettVon(const QWidget* w)
{
    const QWidget* fenster = w->window();
    const auto labels = fenster->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->buddy() == w)
            return l;
    return nullptr;
}

// What names an editable combo box: a name given to it, its label, its tool tip. Its text
// is its value (on Linux Qt reads that as its name), so it does not count.
QString comboName(const QComboBox* c)
{
    if (!c->accessibleName().isEmpty())
        return c->accessibleName();
    if (const QLabel* l = etikettVon(c))
        return Barrierefrei::ohneKuerzel(l->text());
    return Barrierefrei::ohneKuerzel(c->toolTip());
}
} // namespace

void Barrierefrei::etikettFuer(const QLabel* l, QWidget* feld)
{
    if (feld && !qobject_cast<QLabel*>(feld) && feld->accessibleName().isEmpty() && !qtFindetEtikett(l, feld))
        feld->setAccessibleName(ohneKuerzel(l->text()));
}

QString Barrierefrei::name(const QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return i ? i->text(QAccessible::Name) : QString();
}

bool Barrierefrei::benannt(const QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return true;
    const QString n = name(w);
    if (n.isEmpty())
        return false;
    const auto* rahmen = qobject_cast<const QGroupBox*>(w->parentWidget());
    return !rahmen || etikettVon(w) || gezeigterName(w).isEmpty() || ohneKuerzel(n) != ohneKuerzel(rahmen->title());
}

namespace {
const char* const FensterMerkmal = "barrierefreiFenster";

QAccessibleInterface* fensterSchnittstelle(const QString& klasse, QObject* o)
{
    if (!o || !o->isWidgetType() || !o->property(FensterMerkmal).toBool() ||
        klasse != QLatin1String(o->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(o), QAccessible::Window);
}
} // namespace

void Barrierefrei::alsFenster(QWidget* fenster)
{
    static const bool angemeldet = [] {
        QAccessible::installFactory(fensterSchnittstelle);
        return true;
    }();
    Q_UNUSED(angemeldet);
    fenster->setProperty(FensterMerkmal, true);
}

QString Barrierefrei::beschriftung(const QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (!i)
        return QString();
    const auto etiketten = i->relations(QAccessible::Label);
    return etiketten.isEmpty() || !etiketten.first().first ? QString()
                                                           : etiketten.first().first->text(QAccessible::Name);
}

QString Barrierefrei::gezeigterName(const QWidget* w)
{
    if (qobject_cast<const QLabel*>(w))
        return QString(); // a label is read out by its text, which may change
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        return QString();
    if (auto* g = qobject_cast<const QGroupBox*>(w); g && !g->title().isEmpty())
        return QString();
    return w->toolTip();
}

int Barrierefrei::namenSetzen(QWidget* fenster)
{
    if (!fenster)
        return 0;
    // A field is named by the label whose buddy it is; where Qt does not find that label by
    // itself, the field takes its text.
    const auto labels = fenster->findChildren<QLabel*>();
    for (QLabel* l : labels)
        etikettFuer(l, l->buddy());
    const auto alle = fenster->findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (gehoertZuEinemAnderen(w) || benannt(w))
            continue;
        const QString n = comboVon(w) ? comboName(comboVon(w)) : ohneKuerzel(gezeigterName(w));
        if (!n.isEmpty())
            w->setAccessibleName(n);
    }
    return int(ohneNamen(fenster).size());
}

QList<QWidget*> Barrierefrei::ohneNamen(QWidget* fenster)
{
    QList<QWidget*> fehlend;
    const auto alle = fenster->findChildren<QWidget*>();
    for (QWidget* w : alle)
        if (istBedienelement(w) && !gehoertZuEinemAnderen(w) && !w->objectName().startsWith(QLatin1String("qt_")) &&
            name(w).isEmpty())
            fehlend << w;
    return fehlend;
}
