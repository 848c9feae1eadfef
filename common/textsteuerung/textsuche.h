#pragma once
// Find and replace in the part a text control edits: the searches the program's menu and
// the find window run, and the find window itself (one at a time, beside the text).
#include <QPointer>
#include <QString>

class QDialog;
class TextSteuerung;

class TextSuche
{
public:
    explicit TextSuche(TextSteuerung& steuerung) : m_s(steuerung) {}

    enum Option { GrossKlein = 1, GanzesWort = 2, Rueckwaerts = 4 };
    void FindReplace(int modus); // 1 find, 2 find and replace (dialogs)
    // Searches from start (-1: the caret) and selects what it found; its position or -1.
    int Find(const QString& text, int start = -1, int optionen = 0);
    int ReplaceAll(const QString& text, const QString& neu, int optionen = 0);

private:
    TextSteuerung& m_s;
    QPointer<QDialog> m_fenster;
};
