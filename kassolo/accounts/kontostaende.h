#pragma once
// The balances of the account window, in the middle of the form: the account's balance
// ("Kontostand - Saldo"), the sum of all accounts and the running balance of the chosen
// row ("Saldo aktuelle Zeile"), each green, or red below 0. It keeps the balance stored
// for the whole account, which the balance file and the sum of all accounts are made of.
#include "grundwerte/geld.h"

#include <QObject>

class Datenbank;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordSet;

namespace kassolo {

class Kontostaende : public QObject
{
    Q_OBJECT
public:
    // Builds the three values, their captions and the button of the row's balance on the
    // window; standText is the hidden field that holds the balance as a plain number.
    Kontostaende(QWidget* fenster, QLineEdit* standText);

    QLabel* stand = nullptr;       // "txtKtoStand"
    QLabel* summeKonten = nullptr; // "lblSummeKonten"
    QLabel* zeile = nullptr;       // "txtSz"
    QPushButton* zeileKnopf = nullptr;

    // The stored balance of the whole account.
    Geld gespeichert() const { return m_gesamt; }
    void setGespeichert(Geld g) { m_gesamt = g; }

    // The balance shown (under a filter that of the rows shown).
    void anzeigen(Geld gezeigt);
    // The whole account's balance computed again (from the file while a filter is on) and
    // stored unless the file is read only; the rows' sum shown under a filter.
    void berechnen(Datenbank& konto, const RecordSet& buchungen, bool filterAktiv, bool nurLesen);
    // The running balance up to the row at position (none: 0), and its text as given.
    void zeileBerechnen(const RecordSet& buchungen, int position);
    void zeileZeigen(const QString& text, Geld g);
    // The stored balance into the account's balance file; a failure is reported.
    void dateiSchreiben(const QString& kontoPfad);
    // The sum of every account of the folder, this one with its stored balance.
    void summeBerechnen(const QString& ordner, const QString& kontoDatei);

signals:
    void zeileGewuenscht();

private:
    static void farbe(QLabel* l, Geld g);

    QWidget* m_fenster;
    QLineEdit* m_standText;
    Geld m_gesamt;
};

} // namespace kassolo
