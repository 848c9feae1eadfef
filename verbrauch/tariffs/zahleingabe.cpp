#include "zahleingabe.h"

#include "geld.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

Zahleingabe::Zahleingabe(int nachkommastellen, QWidget* parent) : QLineEdit(parent), m_stellen(nachkommastellen)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this));
}

void Zahleingabe::setWert(std::optional<double> wert) { setText(wert ? zahlDeutsch(*wert, m_stellen) : QString()); }

std::optional<double> Zahleingabe::lesen(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression deutsch(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?$"));
    static const QRegularExpression punkt(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    if (t.contains(QLatin1Char(','))) {
        if (!deutsch.match(t).hasMatch())
            return std::nullopt;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (!punkt.match(t).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || d < Kleinster || d > Groesster)
        return std::nullopt;
    return d;
}
