/*
 * Keeps one kind for each undo step of a document: aenderung() notes the kind of a change, and
 * abgleichen() then compares the step count with the last one seen and appends, moves or trims
 * kinds until the list is as long as the stack.
 */
#include "textsteuerung/undoarten.h"

#include <QTextDocument>

void UndoArten::neuerTeil(int undoSchritte)
{
    m_zahl = undoSchritte;
    m_undo = QList<int>(undoSchritte, 1);
    m_redo.clear();
}

void UndoArten::aenderung(int weg, int dazu)
{
    // A kind set by alsArt() wins. Otherwise 0 removed and 1 added is typing, 4 and 0 deletion, 5
    // and 5 formatting.
    m_letzte = m_naechste ? m_naechste : dazu > 0 && weg != dazu ? 1 : weg > 0 && dazu == 0 ? 2 : 3;
}

// (Qt's count of redo steps lags one behind, so only the undo count is followed.)
void UndoArten::abgleichen(const QTextDocument* d)
{
    const int u = d->availableUndoSteps();
    if (m_vorgang == 1 && u < m_zahl) {
        for (int i = 0; i < m_zahl - u && !m_undo.isEmpty(); ++i)
            m_redo.append(m_undo.takeLast());
    } else if (m_vorgang == 2 && u > m_zahl) {
        for (int i = 0; i < u - m_zahl && !m_redo.isEmpty(); ++i)
            m_undo.append(m_redo.takeLast());
    } else if (m_vorgang == 0 && u > m_zahl) {
        while (m_undo.size() < u)
            m_undo.append(m_letzte);
    }
    if (!d->isRedoAvailable())
        m_redo.clear();
    while (m_undo.size() > u)
        m_undo.removeFirst();
    while (m_undo.size() < u)
        m_undo.prepend(m_letzte);
    m_zahl = u;
}
