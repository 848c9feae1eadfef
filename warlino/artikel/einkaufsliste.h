#pragma once
// The open shopping list without any window: its database, the rows of the one register
// view the grid shows (all articles, the ticked ones or one market's, by hand or by name),
// and every change of articles and options. Both editions share it; the window owns one
// for as long as the list is open and binds its grid to artikel().
//
// Writes of several rows run in one Transaktion; after a failure the view is read again
// from the file and the call says what failed. Every write of articles ends with the
// register's stored sum (TabSum<n>) brought up to date and the signal geaendert().
#include "artikel/artikelrechnung.h"
#include "grundwerte/belegung.h"
#include "datenbank/datenbank.h"
#include "grundwerte/geld.h"
#include "datenbank/recordset.h"

#include <QObject>
#include <memory>

namespace warlino {

class Einkaufsliste : public QObject
{
    Q_OBJECT
public:
    enum class Filter {
        Alle,             // every article of the register
        Ausgewaehlt,      // the ticked ones
        Markt,            // those whose market begins with the given text (case ignored, taken literally)
        MarktAusgewaehlt, // the ticked ones among them
        Suche             // those whose name matches "*<suchwort>*" (Textmuster: wildcards, case ignored)
    };
    struct Ansicht {
        int registerNr = 1;
        Filter filter = Filter::Alle;
        QString markt;
        QString suchwort;
        bool alphabetisch = false; // by name (German order) instead of by hand order Nr
    };
    enum class Eingabeergebnis { Uebernommen, KeineZahl, Fehler };

    explicit Einkaufsliste(QObject* parent = nullptr);
    ~Einkaufsliste() override;

    // Opens the list after the opening check (see Artikeldatenbank::oeffnen) and shows all
    // articles of register 1 by hand order. False with a German message naming the file.
    [[nodiscard]] bool oeffnen(const QString& pfad, QString* meldung);
    // Lets the file go (before another program writes into it); the view is empty.
    void schliessen();
    bool offen() const { return bool(m_db); }
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }

    // The rows of the current view, in its order; the grid binds to it.
    RecordSet* artikel() const { return m_artikel; }
    const Ansicht& ansicht() const { return m_ansicht; }
    // Reads the register's rows for another view; a register outside 1 to 8 is refused.
    [[nodiscard]] bool ansichtSetzen(const Ansicht& ansicht, QString* meldung);
    [[nodiscard]] bool neuLesen(QString* meldung);
    // Rows are moved by hand only where all articles of a register stand in hand order.
    bool ziehenErlaubt() const;

    // The key of a row of the view (0 when there is none) and the row of a key (-1).
    qint64 schluessel(int zeile) const;
    int zeileVon(qint64 schluessel) const;

    // The market list of the rows on show, in their order (Artikelrechnung::marktliste).
    QStringList marktliste() const;
    // The sum of the ticked rows on show (same rule); what the sum label shows.
    Geld ansichtsSumme() const;
    // The sum of all ticked articles of a register whatever the view shows (the rule of
    // Artikelrechnung::zaehltZurSumme).
    Geld registerSumme(int registerNr) const;

    // A new, ticked, empty article ("Stck" 1, prices 0, no market) at the end of the view's
    // register: its Nr is the register's highest + 1. *neu is its key.
    [[nodiscard]] bool artikelHinzufuegen(qint64* neu, QString* meldung);
    // Deletes the article; the only row of a view is emptied instead (name, quantity, unit
    // and prices; tick and market stay). The register is numbered 1, 2, 3 ... again.
    [[nodiscard]] bool artikelLoeschen(qint64 schluessel, QString* meldung);
    // Deletes every row of the view but its last, which is emptied; numbered again as above.
    [[nodiscard]] bool alleLoeschen(QString* meldung);
    [[nodiscard]] bool auswaehlen(qint64 schluessel, bool an, QString* meldung);
    // Unticks every row of the view.
    [[nodiscard]] bool auswahlZuruecksetzen(QString* meldung);
    // A typed quantity or unit price of the row with this key (the row that was edited,
    // wherever the cursor went since): checked by Artikelrechnung::eingabePruefen and
    // written with the new total. KeineZahl: the row was reset and *meldung holds
    // Artikelrechnung::FalschesZahlenformat; Fehler: nothing could be written.
    [[nodiscard]] Eingabeergebnis eingabeUebernehmen(qint64 schluessel, Artikelrechnung::Eingabefeld feld,
                                                     const QString& text, QString* meldung);
    // The dragged article takes the place of the target (both of the view's register);
    // refused where ziehenErlaubt() is false. The register is numbered 1, 2, 3 ... anew.
    [[nodiscard]] bool verschieben(qint64 gezogen, qint64 ziel, QString* meldung);
    // Numbers the articles of all eight registers 1, 2, 3 ... in their hand order. All eight
    // are read at once; when they are numbered so already, nothing is written and the view
    // is not read again.
    [[nodiscard]] bool alleNeuNummerieren(QString* meldung);

    // The option row. A list without it reads as captions empty, sums 0, no icons, hand
    // order; a write of an option makes the row.
    QString registerName(int tab) const;
    QByteArray registerIcon(int tab) const; // the stored picture file, empty when none
    Geld gespeicherteSumme(int registerNr) const;
    // Caption and, when one is given, picture of tab 1 to 9 in one write (the picture as a
    // picture file, PNG).
    [[nodiscard]] bool registerAnpassen(int tab, const QString& name, const QByteArray& icon, QString* meldung);
    bool alphabetischGespeichert() const;
    [[nodiscard]] bool alphabetischSpeichern(bool an, QString* meldung);
    // Stores the register's sum (registerSumme) where it differs from the stored one.
    [[nodiscard]] bool registerSummeSpeichern(int registerNr, QString* meldung);

signals:
    // Articles were written; the view has been read again or changed in place.
    void geaendert();

private:
    QString bedingung(const Ansicht& a, QVariantList* werte) const;
    QList<qint64> ansichtsSchluessel() const;
    // The keys of a register in hand order (Nr, then the order the rows were made) and
    // whether their numbers run 1, 2, 3 ... already.
    bool handordnung(int registerNr, QList<qint64>* schluessel, bool* lueckenlos);
    bool nummernSchreiben(const QList<qint64>& reihenfolge);
    bool nummerieren(int registerNr);
    bool scheitern(const QString& grund); // false, with the reason for schreiben()
    QString letzterGrund() const;
    bool summeLesen(int registerNr, Geld* summe) const;
    bool summeAbgleichen(int registerNr);
    bool optionSchreiben(const QString& feld, const QVariant& wert);
    QVariant optionLesen(const QString& feld) const;
    bool zeileLeeren(qint64 schluessel);
    // Runs a write of several steps in one Transaktion and reads the view again; false
    // with the database's reason when a step or the commit fails (the view then shows the
    // file as it stands: it is read again, unless *unberuehrt says that the rows held took
    // none of the steps).
    template <class Arbeit>
    bool schreiben(Arbeit arbeit, QString* meldung, bool neuLesen = true, const bool* unberuehrt = nullptr);
    bool fehler(QString* meldung, const QString& text) const;

    // The file is in use while the list is open; declared first, so it goes after m_db.
    std::unique_ptr<Belegung> m_belegung;
    std::shared_ptr<Datenbank> m_db;
    RecordSet* m_artikel;
    Ansicht m_ansicht;
    QString m_grund;
};

} // namespace warlino
