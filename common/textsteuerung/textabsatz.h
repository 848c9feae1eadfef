#pragma once
// The paragraph format of the paragraphs a text control's selection touches: alignment,
// tab stops (the current one of 14 is chosen first), style, bullets and numbering, the
// paragraph frame, and page breaks. Each change is one formatting undo step.
#include <QString>

class TextSteuerung;

class TextAbsatz
{
public:
    explicit TextAbsatz(TextSteuerung& steuerung) : m_s(steuerung) {}

    int Alignment() const; // 0 left, 1 right, 2 centred, 3 justified
    void setAlignment(int art);
    int TabCurrent() const { return m_tab; }
    void setTabCurrent(int n);
    int TabType() const;
    void setTabType(int typ);
    int TabPos() const;
    void setTabPos(int twips);
    QString StyleName() const;
    bool StyleApply(const QString& name);

    int ListType() const; // 0 none, 2 bullets, 4 numbers
    void setListType(int typ);
    int BulletAttribute(int index) const;
    void setBulletAttribute(int index, int wert);
    int NumberAttribute(int index) const;
    void setNumberAttribute(int index, int wert);
    int FrameStyle() const;
    void setFrameStyle(int wert);
    int FrameLineWidth() const;
    void setFrameLineWidth(int twips);
    int FrameDistance() const;
    void setFrameDistance(int twips);
    void PageBreakInsert();

private:
    TextSteuerung& m_s;
    int m_tab = 1;
    int m_nummernFormat = 3; // for the next numbered list
};
