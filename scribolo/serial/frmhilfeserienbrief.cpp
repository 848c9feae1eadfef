#include "serial/frmhilfeserienbrief.h"

#include "serial/frmserienposmaro.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>

frmHilfeSerienbrief::frmHilfeSerienbrief(QWidget* parent)
    : HilfeNurEscape(bild(), QStringLiteral("frmHilfeSerienbrief"), QStringLiteral("Hilfe zu den Serienbriefen"),
                     parent)
{
    setWindowTitle(QStringLiteral("  Hilfe Serienbrief"));
}

QPixmap frmHilfeSerienbrief::bild()
{
    const QSize groesse(789, 568);
    const int rand = 64;
    frmSerienPosmaro fenster({}, nullptr);
    for (const char* name : {"Becker Jörg", "Muster Max", "Öztürk Erika"})
        fenster.List1->addItem(QString::fromUtf8(name));
    for (const char* name : {"Muster Max", "Öztürk Erika"})
        fenster.List2->addItem(QString::fromUtf8(name));
    fenster.cboTime->setCurrentText(QStringLiteral("2"));
    QPixmap p = Hilfezeichnung::fenster(fenster, groesse, rand);
    QPainter m(&p);
    const auto hin = [&](const QRect& r, const QString& t, const char* name) {
        Hilfezeichnung::hinweis(m, r, t, Hilfezeichnung::stelle(fenster, QLatin1String(name), groesse, rand));
    };
    hin(QRect(4, 4, 250, 46),
        QStringLiteral("Hier den gemeinsamen Text erstellen (Text kann auch aus der Zwischenablage kommen)"),
        "Command2");
    hin(QRect(270, 4, 250, 46), QStringLiteral("Schriftart und -größe für markierten Serienbrieftext"), "Command4");
    hin(QRect(535, 4, 250, 46),
        QStringLiteral("Eigenes Briefpapier: Vorlage unter \"Briefkopf.txm\" im Ordner der Textverarbeitung "
                       "speichern"),
        "chkEigeneVorl");
    hin(QRect(2, 200, 60, 150), QStringLiteral("Ein Klick auf den Pfeil übernimmt die links markierte Adresse"),
        "Command8");
    hin(QRect(4, 520, 190, 46), QStringLiteral("Die ausgewählten Adressen"), "List2");
    hin(QRect(200, 520, 190, 46), QStringLiteral("Textbausteine vorher über das Menü Extras anlegen"), "fraText");
    hin(QRect(396, 520, 190, 46),
        QStringLiteral("Adressfenster rechts oder links, der Briefkopf auf der anderen Seite"), "chkAdrRechts");
    hin(QRect(727, 120, 60, 180),
        QStringLiteral("Wartezeit in Sekunden zwischen den Druckaufträgen, empfohlen bei vielen Briefen"), "cboTime");
    hin(QRect(592, 520, 195, 46),
        QStringLiteral("Jeden Serienbrief als eigenes Dokument öffnen (für wenige Briefe), dann über Datei drucken"),
        "Command1");
    return p;
}
