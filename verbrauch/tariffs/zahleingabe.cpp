/*
 * Shows a number as German text and turns typed text back into one. The validator only limits
 * which characters can be typed; whether they form a number is decided in lesen(), which wert()
 * runs anew on each call, so no parsed value is held.
 */
#include "zahleingabe.h"

#include "geld.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

Zahleingabe::Zahleingabe(int nachkommastellen, QWidget* parent, double kleinster)
    : QLineEdit(parent), m_stellen(nachkommastellen), m_kleinster(kleinster)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString zeichen = kleinster < 0 ? QStringLiteral("[-0-9.,]*") : QStringLiteral("[0-9.,]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(zeichen), this));
}

std::optional<double> Zahleingabe::wert() const
{
    const std::optional<double> w = lesen(text());
    return w && *w >= m_kleinster ? w : std::nullopt;
}

void Zahleingabe::setWert(std::optional<double> wert) { setText(wert ? zahlDeutsch(*wert, m_stellen) : QString()); }

std::optional<double> Zahleingabe::lesen(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression deutsch(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?$"));
    static const QRegularExpression punkt(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    // A comma decides the reading: "1.234,5" loses its points and gives 1234.5, while "1.234"
    // without one gives 1.234, not 1234.
    if (t.contains(QLatin1Char(','))) {
        if (!deutsch.match(t).hasMatch())
            return std::nullopt;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (!punkt.match(t).hasMatch()) {
        return std::nullopt;
    }
    // "-" and "," pass the patterns, where digits are optional, and are refused only by this
    // conversion.
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || d < Kleinster || d > Groesster)
        return std::nullopt;
    return d;
}
