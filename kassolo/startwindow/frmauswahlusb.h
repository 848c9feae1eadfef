#pragma once
// The choice of the removable drive that the USB copy writes to: the removable drives
// (the first one on the USB bus preselected, with its device description), its free
// space and size with a bar, and every file below the program folder with the space the
// copy needs. "Kassolo auf ausgewählten USB-Stick kopieren" leaves the drive's root in
// ziel(); closing it any other way leaves ziel() empty.
#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kassolo {

class frmAuswahlUSB : public QDialog
{
    Q_OBJECT
public:
    explicit frmAuswahlUSB(QWidget* parent = nullptr);

    // Lists the program folder and the drives and shows the preselected drive. Runs once
    // the dialog shows; tests call it directly.
    void Form_Activate();
    // Fills List1 with the drives of that kind and selects the first; its text.
    QString GetAllDrives(int Laufwerkstyp);
    // The file's size; -1 when there is no such file.
    static qint64 FileSize(const QString& pfad);
    // Free bytes (was 1) or total bytes (was 2) of the drive; 0 when unknown.
    static qint64 SpeicherAbfragen(const QString& laufwerk, int was);
    void SpeicherLesen();
    void UsbLaufwerkSuchen();
    void UsbBezeichnungZeigen();
    void FreiBalkenZeigen(qint64 freiMb, qint64 groesseMb);
    void BedarfBalkenZeigen(qint64 bedarfMb, qint64 groesseMb);

    // The drive root an entry of List1 stands for (with "/").
    static QString wurzelVon(const QString& eintrag);
    // The drive root taken over by "Kassolo auf ausgewählten USB-Stick kopieren" (with "/").
    const QString& ziel() const { return m_ziel; }

    qint64 freiMb() const { return m_freiMb; }
    qint64 groesseMb() const { return m_groesseMb; }
    qint64 summe() const { return m_summe; }

    QLabel* Label2 = nullptr;
    QLabel* lblGesSpace = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* lblMb = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape4 = nullptr;
    QLabel* lblMeldung = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lstDateien = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    void reject() override;

private slots:
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void laufwerkeAufbauen(QVBoxLayout* haupt);
    void speicherAufbauen(QVBoxLayout* haupt);
    void dateienAufbauen(QVBoxLayout* haupt);
    void speicherZeigen();
    void bedarfMessen(bool mitBalken);
    void freiBalkenAktualisieren();
    static void balkenSetzen(QFrame* rahmen, QFrame* balken, qint64 wert, qint64 gesamt);
    QString gewaehlt() const;

    qint64 m_freiMb = 0;
    qint64 m_groesseMb = 0;
    qint64 m_summe = 0;
    bool m_unterdrueckt = false;
    bool m_aktiviert = false;
    // Set when the dialog closes: a listing still running stops.
    bool m_abbruch = false;
    QString m_ziel;
};

} // namespace kassolo
