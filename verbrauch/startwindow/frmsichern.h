#pragma once
// The backup window: copies every consumption database and every ".dat" file of the data
// folder into a folder the user opens in the folder list.
#include <QDialog>

class BildKnopf;
class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace verbrauch {

class frmSichern : public QDialog
{
    Q_OBJECT
public:
    explicit frmSichern(const QString& datenPfad, QWidget* parent = nullptr);

    // The folder list's open folder with a trailing "/".
    QString zielOrdner() const;
    // Opens a folder in the folder list as the user does (tests).
    bool ordnerOeffnen(const QString& ordner);

    void Dir1_Click();
    void Command1_Click();

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* FileVerbrauch = nullptr;
    QListWidget* FilesWechsel = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    BildKnopf* Command2 = nullptr;

private:
    void dateienZeigen();
    QString m_datenPfad;
    LaufwerkOrdnerWahl* m_ordner = nullptr;
};

} // namespace verbrauch
