#pragma once
// The notice while the program waits for work whose progress it cannot show, such as a
// file read by a child process: "Die Datei „…“ wird gelesen …" in a small window without
// buttons. It is modal for the whole program, so no input reaches another window while it
// stands (a second click on the command that started the work goes nowhere), and it goes
// only when the work ends and deletes it: Escape and the close box do nothing.
#include <QDialog>
#include <memory>

class QLabel;

class Wartefenster : public QDialog
{
    Q_OBJECT
public:
    // Shown at once over the window ueber (or the active window).
    Wartefenster(QWidget* ueber, const QString& text);

    // The notice that the file of this name is being read.
    static std::unique_ptr<Wartefenster> dateiLesen(QWidget* ueber, const QString& dateiname);

    QLabel* Text = nullptr;

public slots:
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override;
};
