#pragma once
// " Icon aquswählen": the user browses folders for icon files, sees a folder's icons in a
// gallery that scrolls sideways, previews one and takes it for the button the
// configuration works on. A file from elsewhere is copied into the picture folder (under
// a dated name when its name is taken); the chosen file itself is never changed.
#include "leiste/zustand.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;

namespace leistor {

class frmIcon : public QDialog
{
    Q_OBJECT
public:
    frmIcon(Leistenzustand& zustand, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QScrollArea* picContainer = nullptr;
    QWidget* imgPicture = nullptr;
    QList<QToolButton*> imgIco;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The open folder, with "/"; moving the lists elsewhere as a double click does.
    QString ordner() const;
    bool setzeOrdner(const QString& ordner);
    // The picture the chooser showed when an icon was taken (for the configuration's preview).
    QPixmap vorschau() const { return m_vorschau; }
    // Takes the chosen icon; false (the chooser stays open) when nothing was assigned.
    bool uebernehmen();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ordnerGewechselt(const QString& ordner);
    void IconsAnzeigen();
    void dateiGewaehlt(int zeile);
    void hilfe();

    Leistenzustand& z;
    LaufwerkOrdnerWahl* m_wahl = nullptr;
    QPixmap m_vorschau;
};

} // namespace leistor
