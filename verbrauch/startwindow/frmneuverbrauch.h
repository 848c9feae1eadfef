#pragma once
// The dialog for a further consumption database: the user names it, and it is made as a
// copy of the template in the data folder.
#include <QDialog>

class BildKnopf;
class QLabel;
class QLineEdit;
class QPushButton;

namespace verbrauch {

class frmNeuVerbrauch : public QDialog
{
    Q_OBJECT
public:
    frmNeuVerbrauch(const QString& datenPfad, const QString& progPfad, QWidget* parent = nullptr);

    // Checks the name, asks, and creates the database; the dialog closes on success.
    void Command1_Click();

    QLabel* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtBenutzer = nullptr;
    QPushButton* Command1 = nullptr; // "&Datenbank anlegen"
    BildKnopf* Command2 = nullptr;   // closes without creating

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QString m_datenPfad;
    QString m_progPfad;
};

} // namespace verbrauch
