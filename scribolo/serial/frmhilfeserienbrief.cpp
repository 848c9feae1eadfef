/*
 * Makes the help picture for the serial-letter window out of the window itself. bild() builds a
 * temporary window, fills in sample choices, has it drawn to a pixmap and paints nine callouts
 * over the edges. The constructor hands that pixmap to its base class, which shows it.
 */
#include "serial/frmhilfeserienbrief.h"

#include "letters/adresswahl.h"
#include "serial/frmserienposmaro.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>

namespace scribolo {

frmHilfeSerienbrief::frmHilfeSerienbrief(QWidget* parent)
    : HilfeNurEscape(bild(), QStringLiteral("frmHilfeSerienbrief"), QStringLiteral("Hilfe zu den Serienbriefen"),
                     parent)
{
    setWindowTitle(QStringLiteral("  Hilfe Serienbrief"));
}

// Static because the constructor calls it while its base class is still being initialised.
QPixmap frmHilfeSerienbrief::bild()
{
    const QSize groesse(789, 568);
    const int rand = 66;
    frmSerienPosmaro fenster({}, nullptr);
    for (const char* name : {"Becker Jörg", "Muster Max", "Öztürk Erika"})
        fenster.adresswahl().List1->addItem(QString::fromUtf8(name));
    // List2 gets two of the three names, so the picture shows a partial choice.
    for (const char* name : {"Muster Max", "Öztürk Erika"})
        fenster.adresswahl().List2->addItem(QString::fromUtf8(name));
    fenster.cboTime->setCurrentText(QStringLiteral("2"));
    QPixmap p = Hilfezeichnung::fenster(fenster, groesse, rand);
    QPainter m(&p);
    // The target widget is given by its object name as a string; the compiler cannot notice a name
    // that no longer matches the window.
    const auto hin = [&](const QRect& r, const QString& t, const char* name) {
        Hilfezeichnung::hinweis(m, r, t, Hilfezeichnung::stelle(fenster, QLatin1String(name), groesse, rand));
    };
    // Four boxes 190 wide, 6 apart: the last spans 592 to 782 of 789. They end at 62, within the
    // 66 margin.
    const auto oben = [](int i) { return QRect(4 + 196 * i, 4, 190, 58); };
    // Five narrower boxes; the last ends at 783. They start at 506, below 568 - 66 = 502.
    const auto unten = [](int i) { return QRect(4 + 157 * i, 506, 151, 58); };
    hin(oben(0), QStringLiteral("Hier den gemeinsamen Text erstellen (Text kann auch aus der Zwischenablage kommen)"),
        "Command2");
    hin(oben(1), QStringLiteral("Schriftart und -größe für markierten Serienbrieftext"), "Command4");
    hin(oben(2), QStringLiteral("Eigenes Briefpapier: Vorlage unter \"Briefkopf.txm\" im Ordner der Textverarbeitung"),
        "chkEigeneVorl");
    hin(oben(3), QStringLiteral("Wartezeit in Sekunden zwischen den Druckaufträgen, empfohlen bei vielen Briefen"),
        "cboTime");
    hin(unten(0), QStringLiteral("Ein Klick auf den Pfeil übernimmt die links markierte Adresse"), "Command8");
    hin(unten(1), QStringLiteral("Die ausgewählten Adressen"), "List2");
    hin(unten(2), QStringLiteral("Textbausteine vorher über das Menü Extras anlegen"), "fraText");
    hin(unten(3), QStringLiteral("Adressfenster rechts oder links, der Briefkopf auf der anderen Seite"),
        "chkAdrRechts");
    hin(unten(4),
        QStringLiteral("Jeden Brief als eigenes Dokument öffnen (für wenige Briefe), dann über Datei drucken"),
        "Command1");
    return p;
}

} // namespace scribolo
