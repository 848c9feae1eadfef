#pragma once
// Reading the databases of older program versions: Access/Jet files (".mdb", ".accdb")
// through mdbtools' libmdb, and the suite's own SQLite files through Datenbank. Such a
// file is only read: it is opened read-only, never locked, never written. Every table is
// read whole into a Satzliste, a result in memory that has the Satzquelle face.
//
// libmdb trusts the file: a damaged or cut-off Jet file can make it read in circles, take
// memory without end or crash. So a Jet file is first checked against its pages (a whole
// number of them), then read whole by a child process of the program itself (the same
// executable, started with HAUSHALT_JET_LESEN naming the file, answers before main and
// writes the tables to its output; see jetleser.h). The system holds the child to fixed
// bounds of memory and computing time, the parent to a time of waiting and to what it
// takes from the output. A file is refused with a German message, and nothing of it is
// read, when the child is stopped, when libmdb complains, and when the child finds the file
// damaged or incomplete: the catalog or a table with fewer rows than it counts, a table's
// definition beyond the file's end or shared with another table.
//
// Values as the rest of the suite expects them: texts as QString (older Jet files are
// converted from the Windows code page), currency exactly as Geld, yes/no as bool, dates
// as QDate (QDateTime when the value carries a time of day), whole numbers as qlonglong,
// other numbers as double, a missing value as a null QVariant.
#include "datenbank/datenbank.h"
#include "datenbank/satzquelle.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

// All rows of one table, held in memory, with a cursor.
class Satzliste : public Satzquelle
{
public:
    Satzliste(const QStringList& felder, QList<QVariantList> zeilen);

    // Orders the rows by one field: texts ignoring case, numbers by value, missing values
    // first; rows that compare equal keep their order. False for an unknown field.
    bool sortieren(const QString& feld);

    int recordCount() const override { return int(m_zeilen.size()); }
    int absolutePosition() const override { return (bof() || eof()) ? -1 : m_pos; }
    bool setAbsolutePosition(int pos) override;
    bool bof() const override { return m_pos < 0 || m_zeilen.isEmpty(); }
    bool eof() const override { return m_pos >= m_zeilen.size() || m_zeilen.isEmpty(); }
    void moveFirst() override { m_pos = m_zeilen.isEmpty() ? -1 : 0; }
    void moveLast() override { m_pos = int(m_zeilen.size()) - 1; }
    void moveNext() override;
    void movePrevious() override;

    QStringList feldNamen() const override { return m_felder; }
    int feldIndex(const QString& name) const override;
    QVariant value(const QString& feld) const override;
    QString text(const QString& feld) const override;
    Geld geld(const QString& feld) const override;
    bool flag(const QString& feld) const override;
    QDate datum(const QString& feld) const override;
    double zahl(const QString& feld) const override;

    // By row and column index, for loops over many rows.
    QVariant wert(int zeile, int spalte) const
    {
        return zeile >= 0 && zeile < m_zeilen.size() && spalte >= 0 && spalte < m_felder.size()
                   ? m_zeilen.at(zeile).at(spalte)
                   : QVariant();
    }

    // The readers' rules applied to one value.
    static QString alsText(const QVariant& v);
    static Geld alsGeld(const QVariant& v);
    static bool alsFlag(const QVariant& v);
    static QDate alsDatum(const QVariant& v);
    // A value as the suite's files store it (Datenbank::alsSpeicherwert: money REAL,
    // dates ISO text, a text stays as it is). jaNein: a yes/no field, stored 0 or 1
    // whatever an older file wrote (Jet's true, -1, any non-zero number); a missing value
    // stays missing either way.
    static QVariant alsSpeicherwert(const QVariant& v, bool jaNein);

private:
    QStringList m_felder;
    QHash<QString, int> m_index; // lower-case name -> column
    QList<QVariantList> m_zeilen;
    int m_pos = -1;
};

class AltDatenbank
{
public:
    // Opens a Jet file (recognised by Datenbank::istJetDatei) or a SQLite file of the
    // suite, read-only. nullptr and a German message when the file cannot be read.
    static std::unique_ptr<AltDatenbank> oeffnen(const QString& pfad, QString* meldung = nullptr);
    ~AltDatenbank();
    AltDatenbank(const AltDatenbank&) = delete;
    AltDatenbank& operator=(const AltDatenbank&) = delete;

    QString pfad() const { return m_pfad; }
    bool istJet() const { return m_jet != nullptr; }

    // How long (seconds of computing; three times that of waiting) and with how much memory
    // beyond what the program maps at its start a Jet file may be read before it counts as
    // damaged: fixed bounds, the same for every file. Tests and fuzzing may lower them; 0
    // for either gives back the fixed one.
    static void setzeGrenzen(int sekunden, qint64 bytes);

    // While a Jet file is read the caller's event loop runs on. A window installs its
    // display of the wait for as long as a Wartehinweis lives: the display is made with the
    // file's name when a reading starts and deleted when it ends, and it is to keep the
    // user's input from the windows meanwhile (a modal dialog), for input reaches them
    // only while one is installed. The one installed before comes back at the end.
    class Wartehinweis
    {
    public:
        using Anzeige = std::function<std::unique_ptr<QObject>(const QString& dateiname)>;
        explicit Wartehinweis(Anzeige anzeige);
        ~Wartehinweis();
        Wartehinweis(const Wartehinweis&) = delete;
        Wartehinweis& operator=(const Wartehinweis&) = delete;

    private:
        Anzeige m_vorige;
    };

    // The user tables with their exact names; lookups ignore case.
    QStringList tabellen() const { return m_tabellen; }
    QString tabellenName(const QString& name) const; // exact name, or empty when unknown
    QStringList felder(const QString& tabelle) const;

    // Every row of a table, ordered by sortierFeld (see Satzliste::sortieren; empty keeps
    // the file's order). nullptr and a German message for an unknown table, an unknown
    // sort field or a table that cannot be read.
    std::unique_ptr<Satzliste> lesen(const QString& tabelle, const QString& sortierFeld = QString(),
                                     QString* meldung = nullptr) const;

private:
    AltDatenbank() = default;
    struct Jet;
    std::unique_ptr<Jet> m_jet;
    std::shared_ptr<Datenbank> m_sqlite;
    QString m_pfad;
    QStringList m_tabellen;
};
