#pragma once
// The restore window: copies one consumption database and its side files from a folder
// the user opens back into the data folder.
#include <QDialog>

class BildKnopf;
class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace verbrauch {

class frmRuecksichern : public QDialog
{
    Q_OBJECT
public:
    explicit frmRuecksichern(const QString& datenPfad, QWidget* parent = nullptr);

    // The folder list's open folder with a trailing "/".
    QString quellOrdner() const;
    // Opens a folder in the folder list as the user does (tests).
    bool ordnerOeffnen(const QString& ordner);

    void Dir1_Change();
    void File3_Click();
    void Command1_Click();

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* File3 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* FilesWechsel = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblFilename = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;

private:
    void hinweiseBauen(const QFont& rot);
    void knopfZuruecksetzen();
    QString m_datenPfad;
    LaufwerkOrdnerWahl* m_ordner = nullptr;
};

} // namespace verbrauch
