#include "mainwindow/form1.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace cdmenue {

Form1::Form1(const QString& programmOrdner, QWidget* eltern) : QDialog(eltern), m_programmOrdner(programmOrdner)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Installation und Info") + QString(32, QLatin1Char(' ')));
    setWindowIcon(Symbole::symbol(QStringLiteral("muenze")));
    // Only a close button: without CustomizeWindowHint the platform may add buttons of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(10485), Twips::px(5100));

    URL = Formbau::neu<QPushButton>(this, QStringLiteral("URL"), {180, 60, 10230, 1860});
    URL->setFlat(true);
    URL->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    URL->setCursor(Qt::PointingHandCursor);
    URL->setToolTip(Startmenue::bandTipp());
    URL->setAccessibleName(QStringLiteral("Website öffnen"));
    connect(URL, &QPushButton::clicked, this, [] { Plattform::oeffnen(Startmenue::webAdresse()); });

    Label4 = Formbau::neu<QLabel>(this, QStringLiteral("Label4"), {1980, 2040, 6615, 375}, Startmenue::suchHinweis());
    Label4->setStyleSheet(QStringLiteral("color: #808080; background: transparent; font-size: 12pt; "
                                         "font-weight: bold;"));
    List2 = Formbau::neu<QListWidget>(this, QStringLiteral("List2"), {7200, 2580, 3075, 840});
    List2->setAccessibleName(QStringLiteral("Gefundene Programme"));

    const int oben[] = {3600, 4080, 4560};
    for (Startmenue::Programm p : Startmenue::Programme) {
        auto* k = Formbau::neu<QPushButton>(this, Startmenue::knopfName(p), {7200, oben[p], 3090, 375},
                                            Startmenue::knopfText(p));
        k->setStyleSheet(QStringLiteral("QPushButton { background: #E0E0E0; font-size: 8.25pt; font-weight: bold; "
                                        "border: 1px solid #808080; }"));
        k->setAutoDefault(false);
        k->hide();
        connect(k, &QPushButton::clicked, this, [this, p] { starten(p); });
    }
    cmdKassolo = startKnopf(Startmenue::Kassolo);
    cmdAdressen = startKnopf(Startmenue::Vernado);
    cmdTermine = startKnopf(Startmenue::Dativo);
    cmdKassolo->setToolTip(QStringLiteral("Klicken startet die Installation Kassolo"));

    connect(&m_finder, &cFindFile::SucheBeendet, this, [this](bool ok) { beendet(ok); });
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
}

QPushButton* Form1::startKnopf(Startmenue::Programm p) const
{
    return findChild<QPushButton*>(Startmenue::knopfName(p));
}

void Form1::suchen()
{
    if (!isVisible()) // closed before its first turn
        return;
    const auto laufwerke = Plattform::laufwerke();
    const QString wurzel = Startmenue::suchWurzel(m_programmOrdner, laufwerke);
    if (wurzel.isEmpty()) {
        beendet(true);
        return;
    }
    Startmenue::einrichten(m_finder, wurzel, Startmenue::andereLaufwerke(wurzel, laufwerke), m_fund);
    connect(&m_finder, &cFindFile::MatchFound, this, &Form1::gefunden);
    setCursor(Qt::BusyCursor);
    m_finder.schrittweiseSuchen();
}

void Form1::gefunden()
{
    // A program can be started as soon as it is found; a later copy of the same name
    // takes the button over.
    for (Startmenue::Programm p : Startmenue::Programme)
        startKnopf(p)->setVisible(m_fund.gefunden(p));
}

void Form1::beendet(bool ok)
{
    m_gesucht = true;
    unsetCursor();
    List2->addItems(m_fund.listenEintraege());
    gefunden();
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    Label4->setText(m_fund.beschriftung());
    clicks();
    // What was found before the walk broke off is offered all the same.
    if (!ok)
        Dialoge::meldung(this, Startmenue::suchFehler(), Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

void Form1::clicks()
{
    const QString ton = Startmenue::klickTon(m_fund.kassoloOrdner(), m_programmOrdner);
    if (!ton.isEmpty())
        Plattform::WavAbspielen(ton);
}

void Form1::starten(Startmenue::Programm p)
{
    clicks();
    QString meldung;
    if (Startmenue::starten(m_fund.pfad(p), &meldung)) {
        close();
        return;
    }
    // The program has gone since the search: the user may start another one.
    Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

void Form1::hideEvent(QHideEvent* e)
{
    // Closed (not minimised): nobody waits for the programs any more.
    if (!e->spontaneous())
        m_finder.anhalten();
    QDialog::hideEvent(e);
}

void Form1::paintEvent(QPaintEvent*)
{
    // The walk begins once the window is on the screen, so that it never delays it.
    if (!m_begonnen) {
        m_begonnen = true;
        QTimer::singleShot(0, this, &Form1::suchen);
    }
    // The window's picture: white, the band with the program's name at the top.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    Symbole::titelbandMalen(p, width(), Twips::px(60) + 16, QStringLiteral("Kassolo"),
                            QStringLiteral("Installation und Info – hier oben klicken für die Website"));
}

} // namespace cdmenue
