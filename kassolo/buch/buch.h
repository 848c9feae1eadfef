#pragma once
// The open household book without any window: its database and the five record sets the
// program reads and writes it through (the three kinds of categories, the month sums and
// the options). The main window owns one and shows it; the dialogs take it in their
// constructors and work on it, never on the main window.
#include "buch/jahresbuch.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace kassolo {

// The display, sound and country options the windows follow: the font, row colours and
// sounds of the book's options row (Buch::optionenLesen), the header colours and design of
// "OptDesign.txt" and the country the decimal key of the amount fields depends on. The
// main window fills it when it loads a book; the windows read it from the book they are
// given, and the options window changes it.
struct Darstellung {
    QString schriftName;
    bool schriftFett = false;
    int schriftGroesse = 0;
    int farbe1 = 0; // the rows' colours (OLE colour numbers)
    int farbe2 = 0;
    int kopfFarbe = 0; // the headers' back and text colours
    int kopfSchrift = 0;
    int design = 0;
    bool musik = false; // the sounds are on
    int landCode = 0;   // 41: the decimal key is the full stop
    // The sound a command named last (whether or not it played).
    QString wavDatei;
    // Names the sound of a command and plays it when the sounds are on.
    void klang(const QString& datei)
    {
        wavDatei = datei;
        if (musik)
            Plattform::WavAbspielen(wavDatei);
    }
};

class Buch : public QObject
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;

    explicit Buch(QObject* parent = nullptr);

    // Opens the book file at pfad and binds the five record sets to it in their orders: the
    // categories of each kind by lfdnr, the month sums by month, the options. False with a
    // German message when the file cannot be opened; the book open until then stays as it
    // was. A record set that cannot be filled does not stop the opening: its fault is a
    // line of *fehler, for the window to report.
    bool oeffnen(const QString& pfad, QString* meldung, QStringList* fehler);

    // The book last opened: its file name without the folder, and its year (the leading
    // digits of the name, 0 without any). Both stay while the book is let go
    // (schliessen), so that what follows a closing still names it; empty and 0 before
    // any book was opened.
    const QString& datei() const { return m_datei; }
    // The display options the windows of the book follow; they stay from one book to the next.
    Darstellung& darstellung() { return m_darstellung; }
    const Darstellung& darstellung() const { return m_darstellung; }
    int jahr() const { return m_jahr; }

    // The options row of the book as the program uses it (table Optionen).
    struct Optionen {
        QString schriftName;           // fName
        bool schriftFett = false;      // fBold
        int schriftGroesse = 0;        // fSize
        int farbe1 = 0;                // farbe1, the rows' colours
        int farbe2 = 0;                // farbe2
        bool sicherungBeenden = false; // Freixtxt = "ja": the backup copy at closing
        bool musik = false;            // Musik
    };
    // The options of the open book; none while its table holds no row.
    std::optional<Optionen> optionenLesen() const;
    // The same of the options table as a record set holds it.
    static std::optional<Optionen> optionenLesen(const RecordSet& optionen);
    // A flag of the options row; false when the row or the field is missing.
    bool optionsFlag(const QString& feld) const;
    // Stores one field of the options row; false with a German message when it cannot.
    [[nodiscard]] bool optionSchreiben(const QString& feld, const QVariant& wert, QString* meldung);

    // Takes over an opened book; the record sets are bound to it but not filled yet.
    void setDatenbank(std::shared_ptr<Datenbank> db);
    // Lets the book go (before it is switched, renamed or copied); the record sets are empty.
    void schliessen();
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }
    bool offen() const { return bool(m_db); }

    RecordSet* einnahmen() const { return m_einnahmen; }
    RecordSet* fixekosten() const { return m_fixekosten; }
    RecordSet* sonstkosten() const { return m_sonstkosten; }
    RecordSet* summen() const { return m_summen; }
    RecordSet* optionen() const { return m_optionen; }
    RecordSet* kategorien(Art art) const;

    // Reads the categories of a kind again after a dialog wrote them, keeping the current
    // row. False with the book's message when the query fails.
    bool kategorienNeuLesen(Art art, QString* fehler);
    // A dialog wrote into the book: the main window recomputes its sums (once, after the
    // dialog has closed).
    void aenderungMelden();
    // A write was reported and no one has recomputed since. Whoever recomputes the sums
    // after a write takes it (aenderungNehmen: true when there was one, and it is gone).
    bool aenderungOffen() const { return m_aenderung; }
    bool aenderungNehmen() { return std::exchange(m_aenderung, false); }

    // What a year-wide clearing of the menu "&Konto" empties.
    enum class Leeren {
        Konten,         // the kind's categories with their itemized entries
        Betraege,       // every month amount of the kind, with the year sums and averages
        Erledigt,       // every done mark of the kind
        Einzelnachweise // the itemized entries of every kind (the kind given does not count)
    };
    // Empties it for the whole year and writes the totals of every month into Summen
    // again, in one transaction: a clearing never leaves the old sums behind. False with
    // a German message of what failed; the book is then as it was. Reports the change
    // (geaendert) when it is stored.
    [[nodiscard]] bool jahrLeeren(Art art, Leeren was, QString* meldung);

signals:
    void geaendert();
    // Before the categories of a kind are read again: a view that edits them hands its
    // pending edit over first.
    void vorNeuLesen(Jahresbuch::Art art);

private:
    std::shared_ptr<Datenbank> m_db;
    RecordSet* m_einnahmen;
    RecordSet* m_fixekosten;
    RecordSet* m_sonstkosten;
    RecordSet* m_summen;
    RecordSet* m_optionen;
    bool m_aenderung = false;
    QString m_datei;
    int m_jahr = 0;
    Darstellung m_darstellung;
};

// Takes the font, row colours and sounds of the book's options over into the display options.
void optionenUebernehmen(Darstellung& d, const Buch::Optionen& o);

} // namespace kassolo
