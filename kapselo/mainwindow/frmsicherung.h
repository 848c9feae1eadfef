#pragma once
// A page of the main window: ten job buttons with their pictures (new caption, delete
// the job, move its target), the list of the job's files, the progress bar and the
// folders of the job under the pointer. Page 1 (jobs 1 to 10) is the start window and
// ends the program; page 2 (jobs 11 to 20) is shown modally above it.
#include "oberflaeche/fensterliste.h"

#include <QDialog>
#include <QList>

class BildKnopf;
class QFrame;
class QLabel;
class QListWidget;
class QMimeData;
class QMenuBar;
class QPushButton;

namespace kapselo {

class Auftragslauf;
struct Unterbrechung;
struct Zustand;

class frmSicherung : public QDialog
{
    Q_OBJECT
public:
    frmSicherung(Zustand& zustand, int seite, QWidget* parent = nullptr);

    int seite() const { return m_seite; }
    // The job number of the k-th button of the page (k from 0).
    int nummer(int k) const;
    QString beschriftung(int nr) const;
    // The windows this page opens by name (page 2, the restore window, help, info).
    const Fensterliste& fenster() const { return m_fenster; }

    // Index k holds the controls of the page's k-th job (jobs 1..10 or 11..20).
    QList<QPushButton*> Btn;
    QList<BildKnopf*> Image1;
    QList<BildKnopf*> picDelete;
    QList<BildKnopf*> imgPfadAnp;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* lblPfad = nullptr;
    BildKnopf* Image2 = nullptr; // page 1 only
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdEnde = nullptr;
    QMenuBar* menuBar = nullptr;
    Auftragslauf* lauf = nullptr;

    // The hover display of job nr; 0 clears it.
    void anzeigen(int nr);
    // Runs job nr, first defining it through the source and target dialogs when it has no
    // job file yet.
    void Btn_Click(int nr);
    void imgPfadAnp_Click(int nr);
    void picDelete_Click(int nr);
    void Image1_Click(int nr);
    void Image2_Click();
    // Files dropped on the list are shown there (their full paths); other data add nothing.
    void List1_OLEDragDrop(const QMimeData* daten);
    // Tells of a run that was cut short; one whose copies did not arrive is offered again.
    void unterbrechungMelden(const Unterbrechung& u);

signals:
    // Page 2's "Kapselo beenden": page 1 closes as well.
    void programmBeenden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    void knoepfeAufbauen(QWidget* f);
    void menueAufbauen();
    void fensterAnmelden();
    void beschriftungenSchreiben();
    void tooltipsSetzen();
    void sperren(bool ja);
    bool neuerAuftrag(int nr);
    // The restore window of a page; nr: a job it runs once it is shown.
    void wiederherstellenZeigen(int seite, int nr = 0);

    Zustand& m_zustand;
    int m_seite;
    QWidget* m_flaeche = nullptr;
    Fensterliste m_fenster;
};

} // namespace kapselo
