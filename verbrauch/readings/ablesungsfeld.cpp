#include "ablesungsfeld.h"

#include "ablesung.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

AblesungsFeld::AblesungsFeld(Art art, QWidget* parent) : QLineEdit(parent), m_art(art)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A stored reading with a fraction stays editable; a whole-number field drops a typed
    // decimal separator instead (keyPressEvent).
    const QString muster = QStringLiteral("\\d{0,12}([,.]\\d{0,6})?");
    setValidator(new QRegularExpressionValidator(QRegularExpression(muster), this));
}

double AblesungsFeld::wert() const { return Ablesung::zahlLesen(text()).value_or(0); }

void AblesungsFeld::setzeWert(double wert) { setText(Ablesung::verbrauchText(wert)); }

void AblesungsFeld::keyPressEvent(QKeyEvent* e)
{
    const bool eingabe = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString t = e->text();
    if (eingabe) {
        emit taste(13);
        e->accept(); // Enter moves on; it never presses the window's default button
        return;
    }
    if (!t.isEmpty())
        emit taste(t.at(0).unicode());
    if (m_art == Art::Ganzzahl && (t == QLatin1String(",") || t == QLatin1String("."))) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
