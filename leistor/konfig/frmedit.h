#pragma once
// " Programm-Bar konfigurieren": the user chooses a bar button and gives it a folder (the
// file manager's button), a web address (the Internet button) or a program (buttons 4 to
// 16), a picture, or deletes its setting; switches the large bar's frames; and makes the
// bar start at login or not. It stands beside the bar, which stays usable.
#include <QWidget>
#include <array>

class LaufwerkOrdnerWahl;
class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace leistor {

class Leistenansicht;
struct Leistenzustand;

class frmEdit : public QWidget
{
    Q_OBJECT
public:
    explicit frmEdit(Leistenansicht& ansicht, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 18> Option1{}; // 1 to 17
    QPushButton* Command9 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdAutostart = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QAbstractButton* Image1 = nullptr;

    // What the controls do, callable as the user would.
    void schalterWaehlen(int n);
    void uebernehmen();
    void loeschen();
    void iconsSuchen();
    void ExeIconSpeichern();
    void rahmenUmschalten();
    void autostartAktivieren();
    void autostartDeaktivieren();
    void hilfe();
    // The open folder of the lists, with "/"; moving them elsewhere as a double click does.
    QString ordner() const;
    bool setzeOrdner(const QString& ordner);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void frameListen();
    void frameSchalter();
    void rechteSeite();
    void laden();
    void ordnerGewechselt(const QString& ordner);
    void dateiGewaehlt(int zeile);
    void einladen(QPushButton* knopf, bool einladend);
    bool schalterGewaehlt();
    void command6Zeigen();
    void fehlerZeigen(const QString& meldung);

    Leistenansicht& m_ansicht;
    Leistenzustand& z;
    LaufwerkOrdnerWahl* m_wahl = nullptr;
    bool mExplorerModus = false;
    bool mIconExtrahiert = false;
    bool mGeloescht = false;
};

} // namespace leistor
