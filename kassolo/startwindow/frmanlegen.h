#pragma once
// The create window: the book of a new year, or a further book of a year under a typed
// name, either empty or with data taken over from a book chosen in its list. The file
// work itself is Buchdateien::anlegen.
#include "startwindow/anlegemodus.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kassolo {

class frmAnlegen : public QDialog
{
    Q_OBJECT
public:
    // startAuswahl: the book selected in the start window; the list here starts on it.
    frmAnlegen(Anlegemodus modus, const QString& startAuswahl, QWidget* parent = nullptr);

    bool neuesJahr() const { return m_modus == Anlegemodus::NeuesJahr; }
    // Sets the texts of the mode and the proposed year; runs once when the window shows.
    void Form_Activate();
    // The create step.
    void Command1_Click();

    QLabel* Label4 = nullptr;
    QListWidget* filFiles = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optNurNamen = nullptr;
    QRadioButton* optLeer = nullptr;
    QRadioButton* optOhneEinznw = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkEinName = nullptr;
    QCheckBox* chkFixName = nullptr;
    QCheckBox* chkSonstName = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtBenutzer = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command2 = nullptr; // "&Abbrechen"
    QPushButton* Command1 = nullptr; // "&Kassolo anlegen"

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void quelleAufbauen(QGridLayout* raster);
    void uebernahmeAufbauen(QVBoxLayout* rechts);
    void eingabenAufbauen(QVBoxLayout* rechts);
    void knoepfeAufbauen(QGridLayout* raster);
    void jahrMeldung();
    void optionenSchalten();
    QString gewaehltesBuch() const;
    const Anlegemodus m_modus;
    const QString m_startAuswahl;
    bool m_pruefeJahr = false;
};

} // namespace kassolo
