#pragma once
// "Adressenauswahl   Briefkuvert": the recipient from the address list or a search, the
// sender from the letterhead record (edited here and kept there), the format C6, DL or E5;
// "Briefkuvert  erstellen" builds the envelope into the document given and closes.
// Shown modally over a new empty document.
#include <QDialog>
#include <QPointer>
#include <memory>

class Datenbank;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RecordSet;
class TextSteuerung;

namespace scribolo {

class Feldbinder;

class frmBriefkuvert : public QDialog
{
    Q_OBJECT
public:
    frmBriefkuvert(const QString& adressDatenbank, TextSteuerung* ziel, QWidget* eltern = nullptr);
    ~frmBriefkuvert() override;

    // The window's work, also for tests.
    void Form_Activate();
    void list1Klick(int zeile);
    void suchen();
    void alleAnzeigen();
    void Command1_Click();
    RecordSet* adressen() const { return m_adressen.get(); }

    QLineEdit *txtName1, *txtStrasse1, *txtOrt1, *txtPostfach;
    QListWidget *List1, *List2;
    QCheckBox* chkFett;
    QLineEdit *Text1_0, *Text1_1, *Text1_2, *Text1_7, *Text1_3, *txtLkennz, *Text1_5, *Text1_6;
    QPlainTextEdit* Text1_4;
    QWidget* Data1;
    QPushButton* cmdAlle;
    QLineEdit* txtFind;
    QToolButton* cmdFind;
    QPushButton* Command1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void baueAbsender();
    void baueEmpfaenger();
    void listeFuellen();
    void zHdZeigen();

    QPointer<TextSteuerung> m_ziel;
    std::shared_ptr<Datenbank> m_db;
    std::unique_ptr<RecordSet> m_adressen, m_kopf;
    Feldbinder *m_adressBinder = nullptr, *m_kopfBinder = nullptr;
};

} // namespace scribolo
