#pragma once
// The label window "Etiketten - Drucken       Adressen Auswählen": the addresses of the
// address database, narrowed by group or search word, the chosen addresses for a sheet,
// the first label position, the font size of the template and "Ohne Anrede"; and the
// fills that load a template into a new document and write the addresses into it.
// Modeless: the user goes on working in the documents while it is open.
#include "labels/etiketten.h"

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Datenbank;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class RecordSet;
class TextSteuerung;

namespace scribolo {

// A push button whose caption wraps within its width, as the window's long captions need.
class UmbruchKnopf : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class AdressenAuswaehlen : public QWidget
{
    Q_OBJECT
public:
    struct Ordner {
        QString adressDatenbank; // full path
        QString datenPfad;       // the letter folder with the templates, with "/"
    };
    // vorlageLaden opens a template in a new document window and gives its text control;
    // null when it could not be loaded (the loader has told the user why).
    AdressenAuswaehlen(const Ordner& ordner, std::function<TextSteuerung*(const QString&)> vorlageLaden,
                       QWidget* eltern = nullptr);
    ~AdressenAuswaehlen() override;

    // The window's work, also for tests.
    void Form_Activate();
    void gruppeWaehlen(const QString& gruppe);
    void suchen();
    void alleAdressen();
    void list3Klick(int zeile);
    void list1Klick(int zeile);
    void einfuegen();
    void loeschen();
    void startpositionWaehlen(int index);
    void StartpositionZeigen();
    void LocalSettings();
    void GruppenLesen();
    void cmdMerge_Click();
    void Command1_Click();
    // cmdUebern from the current address, Command3 from the entry selected in List3.
    void uebernehmen(int ab);
    void hilfe();

    RecordSet* adressen() const { return m_adressen.get(); }
    // The record keys (Nr) of the chosen addresses, in the order of List1.
    QList<qint64> gewaehlt() const;
    int mLandCode = 0;
    int mSchriftWahl = 1;

    // Data1 and the current address
    QWidget* Data1;
    QToolButton *cmdErster, *cmdVoriger, *cmdNaechster, *cmdLetzter;
    QLabel *lblAnrede, *lblVorname, *lblNachname, *lblStrasse, *lblPLZ, *lblOrt, *lblLKZ;
    QLineEdit* txtFind;
    QToolButton* cmdFind;
    QPushButton *cmdUebern, *cmdMerge;
    // the addresses and the groups
    QListWidget* List3;
    QComboBox* cboGruppe;
    QPushButton *Command3, *Command4, *Command1;
    // the chosen addresses
    QToolButton *cmdInsert, *cmdLoeschen;
    QListWidget *List1, *List2;
    // the sheet and the options
    QLabel* lblPosition;
    std::array<QLabel*, Etiketten::Anzahl> lblPos{};
    std::array<QRadioButton*, 4> Option1{};
    QCheckBox* chkAnrede;
    QToolButton* Image1;
    QPushButton* cmdCancel;

signals:
    // A fill has written its sheet (the window may stay open with what did not fit).
    void gefuellt();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueAdresse();
    void baueListen();
    void baueAuswahl();
    void baueBogen();
    void list3Fuellen(bool nummeriert);
    // The template of the chosen size, loaded; null (with the message shown) when there is none.
    TextSteuerung* vorlageLaden();
    QList<Etiketten::Adresse> gewaehlteAdressen();
    // Keeps the start cell and shows it in lblPosition, which is never read back.
    void startpositionSetzen(int position);

    Ordner m_ordner;
    std::function<TextSteuerung*(const QString&)> m_vorlageLaden;
    std::shared_ptr<Datenbank> m_db;
    std::unique_ptr<RecordSet> m_adressen, m_einzeln;
    // The cell of the sheet the next fill starts at, 1 for the top left.
    int m_startposition = 1;
};

} // namespace scribolo
