#pragma once
// The read-only face of a table result: a row count, a cursor that moves like a data
// connection's, and the fields of the current row by name (case ignored). RecordSet has
// it, and so has the result of reading a table of an older database (AltDatenbank), so
// that code which only reads rows does not care where they come from.
//
// The readers apply the storage rules: a NULL text reads as "", a NULL amount as 0, a
// flag is any non-zero value, a NULL date is an invalid QDate. istNull() tells a
// missing value from an empty one.
#include "grundwerte/geld.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Satzquelle
{
public:
    virtual ~Satzquelle() = default;

    virtual int recordCount() const = 0;
    // 0-based position of the current row; -1 at BOF or EOF.
    virtual int absolutePosition() const = 0;
    virtual bool setAbsolutePosition(int pos) = 0;
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;

    virtual QStringList feldNamen() const = 0;
    virtual int feldIndex(const QString& name) const = 0; // case-insensitive; -1 when unknown

    // The value of the current row (an invalid QVariant at BOF/EOF or for an unknown field).
    virtual QVariant value(const QString& feld) const = 0;
    virtual QString text(const QString& feld) const = 0;
    virtual Geld geld(const QString& feld) const = 0;
    virtual bool flag(const QString& feld) const = 0;
    virtual QDate datum(const QString& feld) const = 0;
    virtual double zahl(const QString& feld) const = 0;

    bool hatFeld(const QString& feld) const { return feldIndex(feld) >= 0; }
    bool istNull(const QString& feld) const { return value(feld).isNull(); }
};

class RecordSet;

// The face of a RecordSet: its rows and cursor, read through Satzquelle.
class RecordSetQuelle : public Satzquelle
{
public:
    explicit RecordSetQuelle(RecordSet& rs) : m_rs(rs) {}
    int recordCount() const override;
    int absolutePosition() const override;
    bool setAbsolutePosition(int pos) override;
    bool bof() const override;
    bool eof() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    QStringList feldNamen() const override;
    int feldIndex(const QString& name) const override;
    QVariant value(const QString& feld) const override;
    QString text(const QString& feld) const override;
    Geld geld(const QString& feld) const override;
    bool flag(const QString& feld) const override;
    QDate datum(const QString& feld) const override;
    double zahl(const QString& feld) const override;

private:
    RecordSet& m_rs;
};
