#pragma once
// The pictures of a text control's document: inserted as a character of the text or fixed
// on a page, the one selected (a fixed picture clicked, or the inline picture the selection
// is), its distances, how it is kept and its save format, and its deletion.
#include <QString>

class TextSteuerung;

class TextBilder
{
public:
    explicit TextBilder(TextSteuerung& steuerung) : m_s(steuerung) {}

    int ObjectInsertAsChar(const QString& datei, QString* meldung = nullptr);
    // At x, y twips from the left edge and from the top of the body (page after page).
    int ObjectInsertFixed(const QString& datei, int x, int y, QString* meldung = nullptr);
    int ObjectCurrent() const; // the selected image's id, 0 none
    void setObjectCurrent(int id);
    bool ObjectDistancesApply() const;
    int ObjectDistance(int seite) const; // 1 left, 2 top, 3 right, 4 bottom
    void setObjectDistance(int seite, int twips);
    int ObjectStorage() const; // 0 kept in the document, 1 grey box; -1 no image
    void setObjectStorage(int art);
    QString ImageFormats() const;
    int ImageFormatIndex() const;
    void setImageFormatIndex(int index);
    bool ObjectDelete();

    // The fixed picture selected, 0 none.
    int festesBild() const { return m_objekt; }

private:
    TextSteuerung& m_s;
    int m_objekt = 0;
};
