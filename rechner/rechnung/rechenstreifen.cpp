/*
 * Keeps the tape as one growing string and emits geaendert whenever it changes. The current entry
 * is remembered beside it, so that clearing can cut exactly that piece off the end. Typing 12, +
 * and 5 gives "12", "+" and "5" on three lines, with "5" as the entry.
 */
#include "rechnung/rechenstreifen.h"

#include <utility>

namespace rechner {

const QString Rechenstreifen::Zeilenende = QStringLiteral("\n");
const QString Rechenstreifen::Trennlinie = QString(16, QLatin1Char('-'));

Rechenstreifen::Rechenstreifen(QObject* parent) : QObject(parent) {}

void Rechenstreifen::anhaengen(const QString& text)
{
    m_text += text;
    emit geaendert();
}

void Rechenstreifen::AnzeigeNummer(int ziffer)
{
    const QString z = QString::number(ziffer);
    m_eintrag += z;
    anhaengen(z);
}

void Rechenstreifen::kommaEintrag(const QString& beschriftung)
{
    m_eintrag += beschriftung;
    anhaengen(beschriftung);
}

void Rechenstreifen::AnzeigeOperator(const QString& taste, const QString& anzeige)
{
    m_eintrag.clear();
    if (taste == QLatin1String("=")) {
        anhaengen(Zeilenende + Trennlinie + Zeilenende + QStringLiteral("=  ") + anzeige + Zeilenende + Zeilenende);
        m_ergebnis = true;
    } else {
        anhaengen(Zeilenende + taste + Zeilenende);
    }
}

void Rechenstreifen::prozentEintrag(const QString&)
{
    const QString eintrag = QStringLiteral(" %");
    m_prozentEintrag = m_eintrag + eintrag;
    m_eintrag.clear();
    anhaengen(eintrag);
}

void Rechenstreifen::eintragEntfernen(const QString&)
{
    // The percent entry is used up here even if nothing is removed. After 50 and the percent key
    // it is "50 %", while m_eintrag is empty.
    const QString prozent = std::exchange(m_prozentEintrag, {});
    const QString weg = m_eintrag.isEmpty() ? prozent : m_eintrag;
    m_eintrag.clear();
    if (!m_ergebnis && !weg.isEmpty() && m_text.endsWith(weg)) {
        m_text.chop(weg.size());
        emit geaendert();
    }
    m_ergebnis = false;
}

void Rechenstreifen::einfuegeEintrag(const QString& wert)
{
    // The line break belongs to the entry, so clearing a pasted value removes its line as well.
    m_eintrag = Zeilenende + wert;
    anhaengen(m_eintrag);
}

void Rechenstreifen::leeren()
{
    m_eintrag.clear();
    m_prozentEintrag.clear();
    if (m_text.isEmpty())
        return;
    m_text.clear();
    emit geaendert();
}

} // namespace rechner
