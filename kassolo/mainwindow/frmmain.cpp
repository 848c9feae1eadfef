#include "frmmain.h"

#include "../startwindow/frmpasswort.h"
#include "../startwindow/global.h"
#include "../startwindow/jahresbuch.h"
#include "barrierefrei.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

frmMain* frmMain::instanz()
{
    static QPointer<frmMain> fenster;
    if (!fenster)
        fenster = new frmMain;
    return fenster;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    adoEinnahmen = new RecordSet(this);
    adoFixekosten = new RecordSet(this);
    adoSonstkosten = new RecordSet(this);
    adoSummen = new RecordSet(this);
    adoOptionen = new RecordSet(this);

    auto* kassolo = menuBar()->addMenu(QStringLiteral("&Kassolo"));
    auto* passwort = kassolo->addAction(QStringLiteral("Passwort einrichten"));
    kassolo->addSeparator();
    auto* beenden = kassolo->addAction(QStringLiteral("&Beenden"));
    connect(passwort, &QAction::triggered, this, [this] {
        frmPasswort dlg(this);
        dlg.exec();
    });
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    m_hinweis = new QLabel(this);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setObjectName(QStringLiteral("lblBuch"));
    setCentralWidget(m_hinweis);
    resize(900, 600);
}

bool frmMain::laden(QString* meldung)
{
    using namespace Global;
    auto buch = Jahresbuch::oeffnen(gDatenPfad + gBuchDatei, meldung);
    if (!buch)
        return false;
    m_buch = buch;
    for (RecordSet* rs : {adoEinnahmen, adoFixekosten, adoSonstkosten, adoSummen, adoOptionen})
        rs->setDatenbank(m_buch);
    adoEinnahmen->setRecordSource(QStringLiteral("select * from Einnahmen Order by lfdnr"));
    adoFixekosten->setRecordSource(QStringLiteral("select * from FixeKosten Order by lfdnr"));
    adoSonstkosten->setRecordSource(QStringLiteral("select * from SonstigeKosten Order by lfdnr"));
    adoSummen->setRecordSource(QStringLiteral("select * from Summen Order by Monat"));
    adoOptionen->setRecordSource(QStringLiteral("select * from Optionen"));
    m_hinweis->setText(QStringLiteral("Das Haushaltsbuch %1 ist geöffnet.\n\n%2 Einnahmen, %3 fixe Kosten, %4 sonstige Kosten")
                           .arg(gBuchDatei)
                           .arg(adoEinnahmen->recordCount())
                           .arg(adoFixekosten->recordCount())
                           .arg(adoSonstkosten->recordCount()));
    m_hinweis->setAccessibleName(m_hinweis->text());
    Barrierefrei::namenSetzen(this);
    return true;
}

void frmMain::entladen()
{
    for (RecordSet* rs : {adoEinnahmen, adoFixekosten, adoSonstkosten, adoSummen, adoOptionen})
        rs->setDatenbank(nullptr);
    m_buch.reset();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    entladen();
    QMainWindow::closeEvent(e);
}
