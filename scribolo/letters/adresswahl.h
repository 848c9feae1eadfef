#pragma once
// The address frame "Frame7" of the letter form and of the serial-letter window: the list
// of the addresses in the database's table Addressen, entry i standing for row i of the
// record set, whose current row the window's bound fields show. The letter form's kind
// works on one address at a time (searched by name, browsed, added, saved and deleted);
// the serial letters' kind chooses the addresses that get a letter each (all or one by
// one, filtered by group, listed by postcode) into a second list.
#include <QGroupBox>
#include <QStyle>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

class Datenbank;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class RecordSet;

namespace scribolo {

class Adresswahl : public QGroupBox
{
    Q_OBJECT
public:
    enum class Art {
        // The letter form: a mouse press on an entry makes its address current; the
        // list shows a name alone when the other one is empty.
        Brief,
        // The serial letters: every change of the list's selection makes its address
        // current; entries carry the postcode while the list is sorted by it.
        Serie,
    };
    // zeilenSchreiben writes the window's edits into their rows (the address, and the
    // letterhead and options bound beside it); it runs before the current address
    // changes and before the rows are read again, and false keeps the place.
    Adresswahl(Art art, std::function<bool()> zeilenSchreiben, QWidget* eltern);
    ~Adresswahl() override;

    // ---- both kinds ----
    // A new record set on the database's addresses, without rows until laden(): the
    // window binds its fields to it in between.
    void verbinden(std::shared_ptr<Datenbank> db);
    // Every address by last and first name, the list in its short form or not, the first
    // row current.
    void laden(bool kurz);
    RecordSet* adressen() const { return m_adressen.get(); }
    // The entry at that row selected and its address current.
    void zeigen(int zeile);

    // ---- the letter form ----
    void suchen(); // the text of the search box, on each released key
    void alleAnzeigen();
    void neueAdresse();
    void adresseSpeichern();
    void adresseLoeschen();
    void blaettern(int richtung); // -2 first, -1 previous, 1 next, 2 last
    // The address with that Nr current and selected; the first row when it is gone.
    void zuNr(qint64 nr);
    // The last name of the current address was typed over: moving to another address
    // sorts the list anew.
    void nachnameGetippt() { m_nachnameGeaendert = true; }

    // ---- the serial letters ----
    void gruppenLesen(const QString& datenPfad); // the groups offered, from the letter folder
    void waehlen();                              // the selected address of the list into the choice
    void zurueck();                              // the selected chosen address back out of it
    void alle();                                 // every listed address
    void sortierenNachPlz(bool an);
    void gruppeWaehlen(const QString& gruppe);
    // The record numbers of the chosen addresses in the order of the address list.
    QList<qint64> gewaehlt() const;

    QListWidget* List1 = nullptr;
    // The letter form's search and record buttons.
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdAlle = nullptr;
    QToolButton *Command5 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr, *Command2 = nullptr,
                *Command3 = nullptr, *Command4 = nullptr, *imgOpen = nullptr, *Image1 = nullptr;
    // The serial letters' group, sort and choice (Command7 and Command8 are its arrows).
    QComboBox* cboGruppe = nullptr;
    QCheckBox* chkSortPlz = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* cmdUebern = nullptr;

signals:
    // A new address was added and is current.
    void angelegt();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void baueBrief();
    void baueSerie();
    QToolButton* bildKnopf(const QString& name, QStyle::StandardPixmap bild, const QString& tipp);
    void listeFuellen(bool kurz);
    // A record source read into the record set and the list, the list's own steps quiet.
    void fuellen(const std::function<bool(RecordSet&)>& laden, bool kurz);
    // The letter form's view of all addresses by last name, the list in its short form.
    void nachNachname();
    void neuSortieren();
    // The serial letters' record source: the choice emptied, the rows read anew, the first
    // one current.
    void serienQuelle(const std::function<bool(RecordSet&)>& laden);
    void auswahlLeeren();
    void list2Einfuegen(const QString& text, qint64 nr);

    Art m_art;
    std::function<bool()> m_zeilenSchreiben;
    std::unique_ptr<RecordSet> m_adressen;
    QSet<qint64> m_auswahl;
    QTimer* m_blinker = nullptr;
    bool m_listeWirdGefuellt = false;
    bool m_nachnameGeaendert = false;
};

} // namespace scribolo
