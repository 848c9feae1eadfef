#pragma once
// " Textbaustein einfügen": the user picks one of the ten text blocks, sees it in a
// preview and inserts it, in its own font and colour, at the caret of the document he
// came from. A slot without a block offers the text-block editor.
#include <QDialog>
#include <QList>
#include <QPointer>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TextSteuerung;

namespace scribolo {

class frmBstEinfuegen : public QDialog
{
    Q_OBJECT
public:
    // ziel: the document's text control the block goes into (may be null: OK then
    // reports that there is no document).
    frmBstEinfuegen(const QString& datenPfad, TextSteuerung* ziel, QWidget* eltern = nullptr);

    void slotWaehlen(int n);
    void okKlick();

    QPlainTextEdit* txtText = nullptr;
    QList<QRadioButton*> Option1;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aktivieren();

    QString m_datenPfad;
    QPointer<TextSteuerung> m_ziel;
    int m_slot = 0;
};

} // namespace scribolo
