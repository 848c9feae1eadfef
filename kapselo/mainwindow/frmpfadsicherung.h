#pragma once
// The source of a new job: a whole folder with its subfolders, or chosen files of one
// folder. A drive list, the folder list (a click opens a folder), the folder's files,
// and the system's folder dialog for a folder or a single file. Confirming needs a folder
// or files the user picked; the result is read with auswahl() after exec().
#include <QDialog>
#include <QStringList>

class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kapselo {

struct Zustand;

// What a confirmed source dialog hands to the target dialog.
struct Quellwahl {
    QString quelle; // the source folder with a trailing "/"
    bool komplett = false;
    QStringList namen; // the chosen files (names without folder), in list order
};

class frmPfadSicherung : public QDialog
{
    Q_OBJECT
public:
    explicit frmPfadSicherung(Zustand& zustand, QWidget* parent = nullptr);
    const Quellwahl& auswahl() const { return m_auswahl; }

    QPushButton* Command1 = nullptr;
    QListWidget* dirDirectory = nullptr;
    QPushButton* cmdOK = nullptr;
    QComboBox* drvDrive = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* cmdFolder = nullptr;
    QRadioButton* optAuswahl1 = nullptr; // "komplettes Verzeichnis"
    QRadioButton* optAuswahl2 = nullptr; // "Ausgewählte Datei / Dateien"
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;

    // The open folder of the folder list, with a trailing "/".
    QString ordner() const;
    bool oeffnen(const QString& ordner);

private:
    void dateienZeigen(const QString& ordner);
    void File1_Click();
    void cmdFolder_Click();
    void Command4_Click();
    void cmdOK_Click();
    bool frage(const QString& text);

    Zustand& m_zustand;
    LaufwerkOrdnerWahl* m_wahl = nullptr;
    Quellwahl m_auswahl;
    bool mBeschaeftigt = false;
    bool m_gewaehlt = false; // the user picked a folder or files (or the source of the last job shows)
};

} // namespace kapselo
