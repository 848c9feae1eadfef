#pragma once
// The fields of the part a text control edits: the current field (the one at the caret or
// the one last clicked), its text, data, type and link target, and fields inserted, found
// and deleted. Ids are the document's; 0 is none.
#include <QString>

class TextSteuerung;

class TextFelder
{
public:
    explicit TextFelder(TextSteuerung& steuerung) : m_s(steuerung) {}

    int FieldCurrent() const;
    void setFieldCurrent(int id);
    QString FieldText() const;
    void setFieldText(const QString& text);
    QString FieldData(int id) const;
    void setFieldData(int id, const QString& daten);
    void setFieldType(int id, int typ);
    QString FieldLinkTarget(int id) const;
    void setFieldLinkTarget(int id, const QString& ziel);
    int FieldNext(int id, int typ) const;
    bool FieldInsert(const QString& text);
    bool FieldDelete(bool mitText);
    bool FieldAtInputPos() const;
    // The field whose data is the name (of several, the later one); 0 for none.
    int FieldByName(const QString& name) const;

    // The field the control found at the caret or under a click.
    void merken(int id) { m_feld = id; }

private:
    TextSteuerung& m_s;
    int m_feld = 0;
};
