#pragma once
// A data connection on one table of a database: the rows of a record source
// ("select * from Einnahmen Order by lfdnr"), a current row that moves like a cursor,
// and changes written straight through to the file. It is also a table model, so a
// grid binds to it directly and shows the same rows the code walks through.
//
// After addNew() + update() the new row is current; after deleteCurrent() the row that
// followed the deleted one is current (or EOF).
#include "datenbank/datenbank.h"

#include <QAbstractTableModel>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

class RecordSet : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordSet(QObject* parent = nullptr);
    RecordSet(std::shared_ptr<Datenbank> db, QObject* parent = nullptr);

    void setDatenbank(std::shared_ptr<Datenbank> db);
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }

    // "select <fields> from <table> [where ...] [order by ...]"; the table must exist in
    // the file. '?' in the text takes the values in order. Runs the query at once.
    [[nodiscard]] bool setRecordSource(const QString& sql, const QVariantList& werte = {});
    // The same for "select * from <table> ..." where only the fields named in sofort are
    // read for every row at once (those that sums and checks walk); every other field of a
    // row is read from the file when one of them is first asked for, together with those
    // of the rows around it, so that a large table shows its first rows without reading
    // all of them. The values are the same as setRecordSource() gives, as the file holds
    // them when the row is read (a row removed from the file by then keeps no values for
    // those fields). Any other source is read whole.
    [[nodiscard]] bool setRecordSourceTeilweise(const QString& sql, const QStringList& sofort);
    QString recordSource() const { return m_quelle; }
    QString tabelle() const { return m_tabelle; }
    // Reads the rows again and moves to the first one.
    [[nodiscard]] bool requery();
    // Closes the connection's rows (the window that owned it unloads).
    void schliessen();

    int recordCount() const { return int(m_rowids.size()); }
    // The file's key of a row (its rowid; -1 for a row added to a detached record set).
    qint64 zeilenSchluessel(int zeile) const { return m_rowids.value(zeile, -1); }
    // 0-based position of the current row; -1 at BOF or EOF.
    int absolutePosition() const { return (bof() || eof()) ? -1 : m_pos; }
    bool setAbsolutePosition(int pos);
    bool bof() const { return m_pos < 0 || m_rowids.isEmpty(); }
    bool eof() const { return m_pos >= m_rowids.size() || m_rowids.isEmpty(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Takes over the source, the rows and the database of another record set (filled apart,
    // so that a reading that is refused leaves this one as it was), which is left empty.
    // Bound views see one reset; the current row is the first, as after requery().
    void uebernehmen(RecordSet& quelle);

    QStringList feldNamen() const { return m_felder; }
    int feldIndex(const QString& name) const; // case-insensitive; -1 when unknown

    // Values of the current row (an invalid QVariant at BOF/EOF or for an unknown field).
    QVariant value(const QString& feld) const;
    QVariant value(int zeile, const QString& feld) const;
    // By column index (feldIndex), for loops over many rows.
    const QVariant& wert(int zeile, int spalte) const
    {
        static const QVariant leer;
        return zeile >= 0 && zeile < m_rowids.size() && spalte >= 0 && spalte < m_breite ? zelle(zeile, spalte) : leer;
    }
    // Readers that apply the storage rules: NULL text is "", NULL amounts are 0, a flag
    // is any non-zero value, a date is ISO text.
    QString text(const QString& feld) const;
    Geld geld(const QString& feld) const;
    double zahl(const QString& feld) const;
    qint64 ganzzahl(const QString& feld) const;
    bool flag(const QString& feld) const;
    QDate datum(const QString& feld) const;
    Geld geld(int zeile, const QString& feld) const;
    bool flag(int zeile, const QString& feld) const;
    // The sum of a field over the rows held, each value read as geld() reads it. A field of
    // real numbers (an amount) is summed while the rows are read, any other at the first
    // call; every change made through this record set then keeps the sum current, so that
    // a balance over a long table costs no walk over all rows.
    Geld summe(const QString& feld) const;

    // Changes of the current row: edit() or addNew(), then setValue() per field, then
    // update() writes them; cancelUpdate() drops them.
    [[nodiscard]] bool edit();
    [[nodiscard]] bool addNew();
    [[nodiscard]] bool setValue(const QString& feld, const QVariant& wert);
    [[nodiscard]] bool update();
    void cancelUpdate();
    bool editMode() const { return m_modus != Modus::Keiner; }
    [[nodiscard]] bool deleteCurrent();
    // Writes one field of one row at once (a grid cell edit).
    [[nodiscard]] bool schreibeFeld(int zeile, const QString& feld, const QVariant& wert);
    // Writes several fields of one row in one statement.
    [[nodiscard]] bool schreibeFelder(int zeile, const QList<QPair<QString, QVariant>>& werte);

    QString letzterFehler() const { return m_fehler; }
    // The connection's count of other connections' commits (PRAGMA data_version) taken just
    // before the rows were last read; -1 when unknown. A later value that differs means
    // another program may have changed the rows since.
    qint64 datenstand() const { return m_datenstand; }

    // Detached: every change (edit/addNew + update, deleteCurrent, schreibeFeld(er), a
    // bound grid's cell edits) is kept in the rows held here and nothing is written to
    // the file; requery() or a new record source reads the file's rows again.
    void setLosgeloest(bool an) { m_losgeloest = an; }
    bool losgeloest() const { return m_losgeloest; }

    // Table model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void positionGeaendert(int position);

private:
    enum class Modus { Keiner, Bearbeiten, Neu };
    bool quelleSetzen(const QString& sql, const QVariantList& werte, const QStringList& sofort);
    bool lade();
    bool ladeDirekt(sqlite3* h, const QString& sql);
    // The fields read later, for a source "select * ..." with sofort fields: the full field
    // list from the statement, the SQL of the fields read at once and the statement column
    // of each field (-1: later). False when the whole row is to be read.
    bool teilweiseVorbereiten(sqlite3* h, QString* sql, std::vector<int>* karte);
    qsizetype zeilenDerTabelle(sqlite3* h) const; // 0 when it cannot be counted
    // Reads the later fields of the rows around zeile that lack them.
    void nachladen(qsizetype zeile) const;
    bool imSpeicherUebernehmen(); // update() of a detached record set
    bool zeileNeuLesen(qint64 rowid, QVariantList* werte);
    void setzePos(int pos);

    std::shared_ptr<Datenbank> m_db;
    QString m_quelle;
    QVariantList m_quellWerte;
    QString m_tabelle;
    QString m_spalten; // the field list of the record source
    QString m_rest;    // where / order by
    QStringList m_felder;
    QHash<QString, int> m_index; // lower-case name -> column
    // The rows one after the other in one list (m_breite values each): a large table loads
    // without an allocation per row. m_rowids holds one key per row and gives the count.
    mutable QVariantList m_werte;
    int m_breite = 0;
    // Read in part (setRecordSource with sofort fields): the fields read later, and per row
    // whether it has them (empty: every row is whole).
    QStringList m_sofort;
    std::vector<char> m_spaeter;
    mutable std::vector<char> m_ganz;
    QList<qint64> m_rowids;
    // A row's cells; fields not read yet are read first.
    const QVariant& zelle(qsizetype zeile, int spalte) const
    {
        if (!m_ganz.empty() && !m_ganz[size_t(zeile)] && m_spaeter[size_t(spalte)])
            nachladen(zeile);
        return m_werte.at(zeile * m_breite + spalte);
    }
    QVariant& zelle(qsizetype zeile, int spalte)
    {
        std::as_const(*this).zelle(zeile, spalte);
        return m_werte[zeile * m_breite + spalte];
    }
    void zeileSetzen(qsizetype zeile, const QVariantList& werte);
    // Every change of a held value goes through these, so that the sums asked for stay current.
    void zelleSetzen(qsizetype zeile, int spalte, const QVariant& wert);
    void zeileAnhaengen(const QVariantList& werte, qint64 rowid);
    mutable QHash<int, Geld> m_summen; // column -> sum of its held values, for the columns asked for
    int m_pos = -1;
    Modus m_modus = Modus::Keiner;
    QHash<int, QVariant> m_puffer;
    QString m_fehler;
    qint64 m_datenstand = -1;
    bool m_losgeloest = false;
};
