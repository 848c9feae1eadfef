#pragma once
// The about box of a program of the suite: its version, the maker's support contacts (web
// page and e-mail, both settings of the program's per-user store) and, where the program
// names them, the maker's further programs.
#include <QDialog>
#include <QString>

class BildKnopf;
class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // What the box says of the program it belongs to.
    struct Angaben {
        QString name;             // the program's title; also names its settings store
        QString unterzeile;       // the line below the name in the picture
        QString version;          // "8.9.112"
        QString webVorgabe;       // the web address while the settings name none
        QString emailVorgabe;     // the support e-mail address while the settings name none
        QString weitereProgramme; // lines about the maker's other programs; may be empty
    };

    explicit frmAbout(const Angaben& angaben, QWidget* parent = nullptr);

    // "Version 8.9.112" of a version text, the numbers without leading zeros.
    static QString versionsText(const QString& version);
    // The maker's web address and support e-mail address (settings, with defaults).
    static QString webAdresse(const Angaben& angaben);
    static QString emailAdresse(const Angaben& angaben);
    // The FAQ page of the maker's web site.
    static QString faqAdresse(const QString& web);

    QLabel* lblVersion = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label14 = nullptr;
    BildKnopf* cmdClose = nullptr;
    QPushButton* lblAbbrechen = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;

private slots:
    void Label5_Click();
    void Label1_Click();

private:
    Angaben m_angaben;
};
