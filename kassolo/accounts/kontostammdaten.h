#pragma once
// The master data of the account window, at the top left of the form: bank, account
// number, holder and bank code as typed fields, each reported the moment it is left, and
// the account's name, which the account dialogs give. The window stores what is reported
// in the account file's one master-data row.
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class QLabel;
class QLineEdit;
class RecordSet;

namespace kassolo {

class Kontostammdaten : public QObject
{
    Q_OBJECT
public:
    // Builds the fields and their captions on the window, whose event filter sees the
    // fields' keys and focus.
    explicit Kontostammdaten(QWidget* fenster);

    QLineEdit* bank = nullptr;    // "txtBank"
    QLineEdit* kontoNr = nullptr; // "txtKontNR"
    QLineEdit* inhaber = nullptr; // "txtInhaber"
    QLineEdit* blz = nullptr;     // "txtBLZ"
    QLabel* name = nullptr;       // "txtKtoName"

    // The four typed fields, each with the master-data column it shows, in the form's order.
    QList<std::pair<QLineEdit*, QString>> felder() const;
    // Shows the values of the master-data row (its balance is the balances' part).
    void anzeigen(const RecordSet& stamm);
    // The bookings' title: the bank and the account number.
    QString titel() const;

signals:
    // A typed field was left; spalte is its master-data column.
    void feldVerlassen(const QString& spalte, const QString& text);
};

} // namespace kassolo
