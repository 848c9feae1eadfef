#pragma once
// The character format of a text control's selection, or of the text typed next: font,
// size, bold, italic, underline, strike-through, text and background colour (0x00BBGGRR).
// Each change is one formatting undo step.
#include <QString>

class QTextCharFormat;
class TextSteuerung;

class TextSchrift
{
public:
    explicit TextSchrift(TextSteuerung& steuerung) : m_s(steuerung) {}

    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double punkte);
    bool FontBold() const;
    void setFontBold(bool an);
    bool FontItalic() const;
    void setFontItalic(bool an);
    bool FontUnderline() const;
    void setFontUnderline(bool an);
    bool FontStrikethru() const;
    void setFontStrikethru(bool an);
    int ForeColor() const; // -1 when the selection has several colours
    void setForeColor(int farbe);
    int TextBkColor() const;
    void setTextBkColor(int farbe);

private:
    void mischen(const QTextCharFormat& f);
    int farbe(int eigenschaft, int vorgabe) const;

    TextSteuerung& m_s;
};
