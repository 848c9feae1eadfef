#pragma once
// The restore window of a page: one button per job with the page's captions; pointing
// at one shows where the job writes back to and reads from, and a click copies the
// job's backup back into its source at once (the one-click restore), with the page's
// progress bar, Escape and one closing message.
#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace kapselo {

class Auftragslauf;
struct Zustand;

class frmWiederherstellen : public QDialog
{
    Q_OBJECT
public:
    // beschriftungen: the captions the page's job buttons show.
    frmWiederherstellen(Zustand& zustand, int seite, const QStringList& beschriftungen, QWidget* parent = nullptr);

    QList<QPushButton*> Btn;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblPfad = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QPushButton* cmdEnde = nullptr;
    Auftragslauf* lauf = nullptr;

    void anzeigen(int nr);
    void Btn_Click(int nr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void sperren(bool ja);

    Zustand& m_zustand;
    int m_seite;
};

} // namespace kapselo
