#pragma once
// The choice of a base folder for Kassolo's data. The choice is stored as the setting
// "PfadDatenbank.txt" and takes effect at the next start, so a confirmed choice ends the
// program.
#include <QDialog>

class BildKnopf;
class QLabel;
class QPushButton;

namespace kassolo {

class frmPfadDatenbank : public QDialog
{
    Q_OBJECT
public:
    // portabel: the program runs from a removable drive (the setting then lives beside it).
    explicit frmPfadDatenbank(bool portabel, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblFileName = nullptr;
    QPushButton* cmdOK = nullptr;
    BildKnopf* Command1 = nullptr;

private slots:
    void Command2_Click();
    void cmdOK_Click();

private:
    bool m_portabel = false;
    QString m_ordner;
};

class frmSplash;
// "Einstellungen für Datenbankpfad löschen": removes the setting and ends the program;
// without a setting nothing happens. A failed removal is reported and the program goes on.
void PfadEinstellungLoeschen(frmSplash* fenster);

} // namespace kassolo
