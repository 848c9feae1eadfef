#include "rechnung/rechenwerk.h"

#include "grundwerte/zahl.h"

#include <algorithm>
#include <cmath>

namespace rechner {

const QString Rechenwerk::Keine = QStringLiteral("NONE");
const QString Rechenwerk::Ziffern = QStringLiteral("NUMS");
const QString Rechenwerk::Minus = QStringLiteral("NEG");
const QString Rechenwerk::Operator = QStringLiteral("OPS");
const QString Rechenwerk::Eingabeloesch = QStringLiteral("CE");
const QString Rechenwerk::Starttext = QStringLiteral("0,");
const QString Rechenwerk::Titel = QStringLiteral("Rechner");
const QString Rechenwerk::DurchNull = QStringLiteral("Division durch Null ist nicht möglich");
const QString Rechenwerk::ZuGross = QStringLiteral("Das Ergebnis ist zu groß.");

namespace {
const QString Komma = QStringLiteral(",");
const QString MinusZeichen = QStringLiteral("-");
const QString Gleich = QStringLiteral("=");
const QString Prozent = QStringLiteral("%");
} // namespace

QString Rechenwerk::zahlText(double wert)
{
    // Zahl::text never writes "-0" (a product like 0 x -5 is -0 in IEEE arithmetic).
    return Zahl::text(wert, Zahl::Schlicht);
}

double Rechenwerk::Operand::wert() const
{
    if (!istText)
        return zahl;
    // An empty operand and the minus sign alone (a negative entry without digits yet)
    // count as 0.
    return Zahl::lesen(text, Zahl::Taschenrechner).value_or(0);
}

QString Rechenwerk::Operand::anzeige() const { return istText ? text : zahlText(zahl); }

Rechenwerk::Rechenwerk(Streifenhaken* streifen, QObject* parent)
    : QObject(parent), m_streifen(streifen ? streifen : &m_leer)
{
    zuruecksetzen();
}

QString Rechenwerk::anzeigeWert() const
{
    // The minus sign alone is 0.
    return zahlText(Zahl::lesen(m_anzeige, Zahl::Taschenrechner).value_or(0));
}

void Rechenwerk::kopierenSetzen(bool aktiv)
{
    if (m_kopieren == aktiv)
        return;
    m_kopieren = aktiv;
    emit kopierenFreigabe(aktiv);
}

int Rechenwerk::stellenDerEingabe() const
{
    int stellen = 0;
    for (QChar c : m_anzeige)
        stellen += c.isDigit() ? 1 : 0;
    // The zero of "0,5" that the decimal key put there was not typed.
    QString ganz = m_anzeige.section(Komma, 0, 0);
    if (ganz.startsWith(MinusZeichen))
        ganz.remove(0, 1);
    if (ganz == QLatin1String("0"))
        --stellen;
    return stellen;
}

void Rechenwerk::ziffer(int d)
{
    if (d < 0 || d > 9)
        return;
    // More digits than the value conversion keeps would be rounded away unseen, and a
    // pasted number in exponent form takes no digits behind its exponent.
    if (m_letzte == Ziffern &&
        (stellenDerEingabe() >= MaxStellen || m_anzeige.contains(QLatin1Char('E'), Qt::CaseInsensitive)))
        return;
    kopierenSetzen(true);
    m_streifen->ergebnismarkeLoeschen();
    m_streifen->AnzeigeNummer(d);
    if (m_letzte != Ziffern) {
        m_anzeige = Komma;
        m_komma = false;
    }
    const QString z = QString::number(d);
    if (m_komma)
        m_anzeige += z;
    else
        m_anzeige = m_anzeige.section(Komma, 0, 0) + z + Komma;
    if (m_letzte == Minus)
        m_anzeige.prepend(MinusZeichen);
    m_letzte = Ziffern;
}

void Rechenwerk::komma()
{
    m_streifen->kommaEintrag(Komma);
    if (m_letzte == Minus)
        m_anzeige = MinusZeichen + Starttext;
    else if (m_letzte != Ziffern)
        m_anzeige = Starttext;
    m_komma = true;
    m_letzte = Ziffern;
}

void Rechenwerk::operatorTaste(const QString& c)
{
    m_streifen->ergebnismarkeLoeschen();
    // A number typed after the percent key, or the percent key twice, would count a third
    // operand; the count stays at 2 so that the next operator still computes.
    if (m_letzte == Ziffern)
        m_zahl = std::min(m_zahl + 1, 2);
    switch (m_zahl) {
    case 0:
        if (c == MinusZeichen && m_letzte != Minus) {
            m_anzeige.prepend(MinusZeichen);
            m_letzte = Minus;
        }
        break;
    case 1:
        m_op1 = Operand{true, m_anzeige, 0};
        // A "-" right after another operator begins a negative second operand.
        if (c == MinusZeichen && m_letzte != Ziffern && m_operator != Gleich) {
            m_anzeige = MinusZeichen;
            m_letzte = Minus;
        }
        break;
    default:
        m_op2 = Operand{true, m_anzeige, 0};
        rechnen();
        m_anzeige = m_op1.anzeige();
        m_zahl = 1;
        break;
    }
    if (m_letzte != Minus) {
        m_letzte = Operator;
        m_operator = c;
    }
    m_streifen->AnzeigeOperator(c, m_anzeige);
    emit zwischenablage(anzeigeWert());
}

void Rechenwerk::rechnen()
{
    const double b = m_op2.wert();
    if (m_operator == Gleich) { // a new calculation replaces the old result
        m_op1 = Operand{false, {}, b};
        return;
    }
    const QString art = m_operator == Prozent ? m_operatorVorProzent : m_operator;
    const double a = m_op1.wert();
    double r = 0;
    if (art == QLatin1String("+")) {
        r = a + b;
    } else if (art == MinusZeichen) {
        r = a - b;
    } else if (art == QLatin1String("x")) {
        r = a * b;
    } else if (art == QLatin1String("/")) {
        if (b == 0) {
            emit warnung(DurchNull);
            return;
        }
        r = a / b;
    } else {
        return;
    }
    if (!std::isfinite(r)) {
        emit warnung(ZuGross);
        return;
    }
    m_op1 = Operand{false, {}, r};
}

void Rechenwerk::prozent()
{
    const double basis = Zahl::lesen(m_anzeige, Zahl::Taschenrechner).value_or(0);
    const double neu = m_op1.wert() * (basis / 100);
    if (!std::isfinite(neu)) {
        // Nothing of the calculation changes: the user can go on with another key.
        emit warnung(ZuGross);
        return;
    }
    m_streifen->prozentEintrag(m_anzeige);
    m_streifen->ergebnismarkeLoeschen();
    m_anzeige = zahlText(neu);
    m_letzte = Operator;
    // A second percent key applies the percentage to the same pending operation.
    if (m_operator != Prozent)
        m_operatorVorProzent = m_operator;
    m_operator = Prozent;
    m_zahl = std::min(m_zahl + 1, 2);
    m_komma = true;
}

void Rechenwerk::loeschen()
{
    kopierenSetzen(false);
    m_anzeige = Starttext;
    m_op1 = Operand{false, {}, 0};
    m_op2 = Operand{false, {}, 0};
    zuruecksetzen();
}

void Rechenwerk::zuruecksetzen()
{
    m_komma = false;
    m_zahl = 0;
    m_letzte = Keine;
    m_operator = QStringLiteral(" ");
    m_operatorVorProzent.clear();
    m_anzeige = Starttext;
    m_streifen->leeren();
}

void Rechenwerk::EingabeLoeschen()
{
    kopierenSetzen(false);
    m_streifen->eintragEntfernen(m_anzeige);
    m_anzeige = Starttext;
    m_komma = false;
    m_letzte = Eingabeloesch;
}

void Rechenwerk::einfuegen(const QString& speicherText)
{
    if (speicherText.isEmpty())
        return;
    m_streifen->einfuegeEintrag(speicherText);
    m_anzeige = speicherText.contains(Komma) ? speicherText : speicherText + Komma;
    // The minus sign that began a negative entry turns the pasted number's sign; a pasted
    // negative number thus becomes positive instead of an unreadable "--5,".
    if (m_letzte == Minus) {
        if (m_anzeige.startsWith(MinusZeichen))
            m_anzeige.remove(0, 1);
        else
            m_anzeige.prepend(MinusZeichen);
    }
    m_letzte = Ziffern;
}

} // namespace rechner
