#pragma once
// The small settings files of the suite hold records written field by field on one
// line: texts in double quotes, numbers in plain digits with "." as decimal separator,
// flags as #TRUE# / #FALSE#, each record ending with CR LF. Older programs wrote such
// files in the Windows code page; we write UTF-8 and read either. A double quote inside
// a text is written doubled and read back as one.
#include <QList>
#include <QString>
#include <QVariant>

struct SatzFeld {
    QString text;              // without the quotes
    bool inAnfuehrung = false; // written as a quoted text
};

class Satz
{
public:
    Satz() = default;
    explicit Satz(QList<SatzFeld> felder) : m_felder(std::move(felder)) {}

    int anzahl() const { return int(m_felder.size()); }
    const SatzFeld& feld(int i) const { return m_felder.at(i); }

    // Each reader tells through *ok whether the field was present and readable; a caller
    // that cannot read a value keeps what it had.
    QString text(int i, bool* ok = nullptr) const;
    qint64 ganzzahl(int i, bool* ok = nullptr) const;
    double zahl(int i, bool* ok = nullptr) const;
    bool flag(int i, bool* ok = nullptr) const;

private:
    QList<SatzFeld> m_felder;
};

namespace SatzDatei {
// One record as a line (with its CR LF). QString fields are quoted, bool fields become
// #TRUE#/#FALSE#, whole and decimal numbers are written in plain digits.
QByteArray satzZeile(const QVariantList& felder);
QList<Satz> zerlegen(const QString& inhalt);
// Bytes to text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString dekodieren(const QByteArray& bytes);
// One byte of the Windows code page 1252 as a character.
QChar ausCp1252(uchar b);

// Reads every record of the file; false when it cannot be opened.
bool lesen(const QString& pfad, QList<Satz>* saetze);
// Convenience: the first record, empty when the file has none or cannot be read.
Satz ersterSatz(const QString& pfad, bool* ok = nullptr);
// Replaces the file with the given records as a whole (never half written);
// false with *fehler set when that fails.
[[nodiscard]] bool schreiben(const QString& pfad, const QList<QVariantList>& saetze, QString* fehler = nullptr);
} // namespace SatzDatei
