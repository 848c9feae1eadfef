#pragma once
// The kind of each step on a text document's undo and redo stacks (1 typing, 2 deletion,
// 3 formatting), which QTextDocument does not keep: a new step takes the kind of the change
// that made it, undo moves the top kind over to redo and redo back.
#include <QList>

class QTextDocument;

class UndoArten
{
public:
    // A part is taken with the undo steps it already has (of unknown kind: typing).
    void neuerTeil(int undoSchritte);
    // A change of the document: its kind, unless the change runs inside alsArt().
    void aenderung(int weg, int dazu);
    // After a change, an undo or a redo: follows the document's stacks.
    void abgleichen(const QTextDocument* d);

    int undoArt() const { return m_undo.isEmpty() ? 0 : m_undo.last(); }
    int redoArt() const { return m_redo.isEmpty() ? 0 : m_redo.last(); }

    // Runs f as a change of the given kind; 0 leaves the kind to the change itself.
    template <class F> void alsArt(int art, F f)
    {
        const int vorher = m_naechste;
        m_naechste = art;
        f();
        m_naechste = vorher;
    }
    // Runs f as an undo (1) or a redo (2), then follows the stacks.
    template <class F> void imVorgang(int vorgang, const QTextDocument* d, F f)
    {
        m_vorgang = vorgang;
        f();
        m_vorgang = 0;
        abgleichen(d);
    }

private:
    QList<int> m_undo;
    QList<int> m_redo;
    int m_zahl = 0;     // the undo steps the document had at the last look
    int m_vorgang = 0;  // 1 while undoing, 2 while redoing
    int m_naechste = 0; // the kind alsArt gives the change now running
    int m_letzte = 1;   // the kind of the last change
};
