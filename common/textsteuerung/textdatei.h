#pragma once
// Loading and saving a text control's document (stream types of Textformate), whole or
// into and from the selection, on disk or in memory, and the attributes a load or save
// carries (page size and margins, style file, HTML style option).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class TextSteuerung;

class TextDatei
{
public:
    explicit TextDatei(TextSteuerung& steuerung) : m_s(steuerung) {}

    // fortschritt: see Textformate::Fortschritt (a long reading or conversion can be stopped;
    // the layout of what was read, which follows, is told too, and stopped it leaves the
    // rest of the layout for later). hinweis: what of the file was left out (Textformate::laden).
    bool Load(const QString& pfad, int typ, bool inAuswahl = false, QString* meldung = nullptr,
              const std::function<bool(qint64, qint64)>& fortschritt = {}, QString* hinweis = nullptr);
    bool Save(const QString& pfad, int typ, bool nurAuswahl = false, QString* meldung = nullptr,
              const std::function<bool(qint64, qint64)>& fortschritt = {});
    // 0..5 page width, height, margins left, top, right, bottom (twips); 8 style file; 9 HTML
    // style option. Other indexes are kept and have no effect.
    QVariant LoadSaveAttribute(int index) const;
    void setLoadSaveAttribute(int index, const QVariant& wert);
    QByteArray SaveToMemory(int typ, bool nurAuswahl = false);
    bool LoadFromMemory(const QByteArray& daten, int typ, bool inAuswahl = false, QString* meldung = nullptr);

private:
    TextSteuerung& m_s;
    QHash<int, QVariant> m_attribute;
};
