#pragma once
// The about box: Kassolo's version, the maker's support contacts (web page and e-mail,
// both settings of the per-user store) and the maker's further programs.
#include <QDialog>

class BildKnopf;
class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // "Version 8.9.112" of a version text, the numbers without leading zeros.
    static QString versionsText(const QString& version);
    // The maker's web address and support e-mail address (settings, with defaults).
    static QString webAdresse();
    static QString emailAdresse();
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
};
