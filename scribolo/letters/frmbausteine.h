#pragma once
// The text-block editor " Textbausteine anlegen": the user writes a text in one font and
// colour, saves it under a title into one of the ten slots, or deletes a slot. Modal; a
// caller may choose the slot it opens on. What it changes lies in the block files only.
#include "letters/textbaustein.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace scribolo {

class frmBausteine : public QDialog
{
    Q_OBJECT
public:
    // datenPfad: the letter folder with "/"; slot: 1 to 10, or 0 for none chosen.
    frmBausteine(const QString& datenPfad, int slot, QWidget* eltern = nullptr);

    // The prompt that stands in an empty editor until the user clicks or types.
    static inline const QString Aufforderung = QStringLiteral("Geben Sie hier Ihren Text ein");

    // The buttons' and options' work, also for tests.
    void slotWaehlen(int n);
    // Whether the block went into its slot's file.
    bool speichern();
    void loeschen();
    void schliessenKlick();
    int slot() const { return m_slot; }
    bool geaendert() const { return m_geaendert; }

    QPlainTextEdit* txtText = nullptr;
    QList<QRadioButton*> Option1;
    QComboBox *Combo1 = nullptr, *lstFonts = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Esc closes as the close button does, with its question.
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aktivieren();
    // The ten captions from the files; whether slot n holds a block with a title.
    bool beschriften(int n);
    void bausteinLesen();
    void schriftAusDatei();
    void anzeigen(const Textbaustein& b);
    void eingabeBeginnt();

    QString m_datenPfad;
    int m_slot = 0;
    QString m_titel;
    bool m_geaendert = false;
    bool m_blinkAn = false;
    bool m_schliesst = false;
    qint64 m_farbe = Textbaustein::Fensterschrift;
};

} // namespace scribolo
