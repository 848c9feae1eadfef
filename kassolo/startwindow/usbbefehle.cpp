#include "startwindow/startbefehle.h"

#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "startwindow/frmauswahlusb.h"
#include "startwindow/frmsplash.h"
#include "startwindow/programmangaben.h"
#include "startwindow/usbkopie.h"

#include "scribolo/dokument/briefordner.h"
#include "verbrauch/jahr/verbrauchsordnerregel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>

namespace kassolo {

namespace {

using Plattform::ohneSchraegstrich;

// The hourglass while something is copied; the normal pointer for every question.
class Sanduhr
{
public:
    ~Sanduhr() { aus(); }
    void an()
    {
        if (!m_an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_an = true;
    }
    void aus()
    {
        if (m_an)
            QApplication::restoreOverrideCursor();
        m_an = false;
    }

private:
    bool m_an = false;
};

class Gesperrt
{
public:
    explicit Gesperrt(frmSplash* f) : m_f(f)
    {
        m_f->centralWidget()->setEnabled(false);
        m_f->menuBar()->setEnabled(false);
    }
    ~Gesperrt()
    {
        m_f->centralWidget()->setEnabled(true);
        m_f->menuBar()->setEnabled(true);
    }

private:
    frmSplash* m_f;
};

// One run of the command: where it copies to and what went wrong on the way.
struct Lauf {
    frmSplash* fenster = nullptr;
    QString wurzel; // the stick's root, with "/"
    QString ziel;   // the program's folder on the stick
    QStringList fehler;
    QStringList ausgelassen;    // entries of the letter folder left out, by their paths
    QStringList gleichnamig;    // those left out beside one of another case, with the reason
    QStringList verknuepfungen; // links of the data folders left out, with the reason
    Sanduhr sanduhr;
};

void fortschritt(int, int)
{
    // Keeps the start window drawn while the files go over.
    QCoreApplication::processEvents();
}

// Asks before a copy that needs more than the stick has free. True: go on.
bool platzPruefen(Lauf& lauf, qint64 bedarf, const QString& was)
{
    const qint64 frei = UsbKopie::freierSpeicher(lauf.wurzel);
    if (frei < 0 || bedarf <= frei)
        return true;
    lauf.sanduhr.aus();
    const auto antwort = Dialoge::meldung(
        lauf.fenster,
        QStringLiteral("Auf dem USB-Stick  %1  sind nur %2 MByte frei,\r\nfür %3 werden aber %4 MByte benötigt.\r\n\r\n"
                       "Soll trotzdem kopiert werden?")
            .arg(lauf.wurzel, UsbKopie::megabyteText(frei), was, UsbKopie::megabyteText(bedarf)),
        Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Ausruf, QStringLiteral("Zu wenig Speicherplatz"));
    lauf.sanduhr.an();
    return antwort == Dialoge::Antwort::Ja;
}

// The program folder with everything below it to the stick. False when nothing of it
// can be there (the run then has nothing to add data or a start file to).
bool ProgrammKopieren(Lauf& lauf)
{
    const QString quelle = ohneSchraegstrich(Global::gProgPfad);
    const UsbKopie::Plan plan = UsbKopie::programmPlan(Global::gProgPfad, lauf.wurzel);
    qint64 bedarf = plan.bedarf();
    if (Global::FileExists(Global::gProgPfad + UsbKopie::StartDatei))
        bedarf += QFileInfo(Global::gProgPfad + UsbKopie::StartDatei).size();
    if (!platzPruefen(lauf, bedarf, QStringLiteral("die Kassolodateien"))) {
        lauf.fehler << QStringLiteral("Die Kassolodateien wurden nicht kopiert (zu wenig Speicherplatz).");
        return false;
    }
    const UsbKopie::Ergebnis e = UsbKopie::ausfuehren(plan, fortschritt);
    if (!e.ok()) {
        lauf.sanduhr.aus();
        Dialoge::meldung(lauf.fenster,
                         QStringLiteral("Verzeichnis  ") + quelle + QStringLiteral("  konnte nicht kopiert werden"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim kopieren"));
        lauf.fehler += e.fehler;
        if (e.abgebrochen)
            lauf.fehler << QStringLiteral("Das Kopieren wurde abgebrochen.");
    }
    lauf.sanduhr.aus();
    // A link there was refused: the data and the start file have no place.
    return UsbKopie::echterOrdner(lauf.ziel) && !e.abgebrochen;
}

// The books, the password file and the data folders that go with them.
void DatenKopieren(Lauf& lauf)
{
    lauf.sanduhr.an();
    const QString daten = UsbKopie::stickOrte(Global::gProgPfad, lauf.wurzel).daten;
    // Copying into the data folder itself (or the data folder into the stick's copy of
    // itself) would overwrite the books with themselves.
    if (UsbKopie::ueberlappt(lauf.ziel, Global::gDatenPfad) || UsbKopie::ueberlappt(Global::gDatenPfad, lauf.ziel)) {
        lauf.sanduhr.aus();
        Dialoge::meldung(
            lauf.fenster,
            QStringLiteral("Sie können die Sicherung nicht im Programmverzeichnis anlegen, da die Datei dort "
                           "bereits existiert. Wählen Sie ein anderes Laufwerk oder Verzeichnis."));
        lauf.fehler << QStringLiteral("Die Daten wurden nicht kopiert.");
        return;
    }
    QStringList buecher;
    for (int i = 0; i < lauf.fenster->filFiles->count(); ++i)
        buecher << lauf.fenster->filFiles->item(i)->text();
    // Riduruzid's and Scribolo's data as those programs, installed here, find them.
    const QString home = Plattform::homeOrdner();
    const QString brief = Programm::standardOrdner(scribolo::Briefordner::regeln(), Global::gProgPfad, home, false);
    const QString verbrauch =
        Programm::datenordnerEinrichten(verbrauch::Verbrauchsordner::regeln(),
                                        verbrauch::Verbrauchsordner::programmOrdner(Global::gProgPfad), home, false)
            .datenPfad;
    const UsbKopie::Plan plan =
        UsbKopie::datenPlan(Global::gDatenPfad, buecher, brief, verbrauch, Global::gProgPfad, lauf.wurzel);
    if (!platzPruefen(lauf, plan.bedarf(), QStringLiteral("die Daten"))) {
        lauf.fehler << QStringLiteral("Die Daten wurden nicht kopiert (zu wenig Speicherplatz).");
        lauf.sanduhr.aus();
        return;
    }
    const UsbKopie::Ergebnis e = UsbKopie::ausfuehren(plan, fortschritt);
    lauf.sanduhr.aus();
    lauf.ausgelassen += e.ausgelassen;
    lauf.gleichnamig += e.gleichnamig;
    lauf.verknuepfungen += e.verknuepfungen;
    if (!e.ok()) {
        lauf.fehler += e.fehler;
        if (e.abgebrochen)
            lauf.fehler << QStringLiteral("Das Kopieren wurde abgebrochen.");
        return;
    }
    // "All data" would not be true; the closing message names what was left out.
    if (!e.ausgelassen.isEmpty() || !e.gleichnamig.isEmpty() || !e.verknuepfungen.isEmpty())
        return;
    const QString quelle = buecher.isEmpty() ? Global::gDatenPfad : Global::gDatenPfad + buecher.last();
    const QString ziel = buecher.isEmpty() ? lauf.ziel : daten + buecher.last();
    Dialoge::meldung(lauf.fenster,
                     QStringLiteral("Alle Daten wurden von \r\n") + quelle + QStringLiteral("\r\n nach \r\n") + ziel +
                         QStringLiteral("\r\n kopiert."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Copy Daten"));
}

// The start program at the stick's root (when the suite has one) and "Autorun.inf".
void StartdateiErstellen(Lauf& lauf)
{
    if (Global::FileExists(Global::gProgPfad + UsbKopie::StartDatei)) {
        Dialoge::meldung(lauf.fenster, QStringLiteral("Startdatei  [Start]  wird kopiert"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, QStringLiteral("Startdatei erstellen"));
        QString grund;
        if (!UsbKopie::dateiKopieren(lauf.ziel + UsbKopie::StartDatei, lauf.wurzel + UsbKopie::StartDatei, &grund))
            lauf.fehler << QStringLiteral("Die Startdatei %1 konnte nicht angelegt werden (%2).")
                               .arg(lauf.wurzel + UsbKopie::StartDatei, grund);
    }
    Dialoge::meldung(lauf.fenster, QStringLiteral("Autorun.inf wird auf USB-Stick kopiert"), Dialoge::Knoepfe::OK,
                     Dialoge::Symbol::Information, QStringLiteral("Autorun.inf  erzeugen"));
    QString grund;
    if (!UsbKopie::autorunSchreiben(lauf.wurzel, &grund))
        lauf.fehler << QStringLiteral("%1 konnte nicht geschrieben werden (%2).")
                           .arg(lauf.wurzel + UsbKopie::AutorunDatei, grund);
}

// One line each, the first twelve.
QString zeilen(const QStringList& liste)
{
    constexpr int kHoechstens = 12;
    QString t;
    for (int i = 0; i < liste.size() && i < kHoechstens; ++i)
        t += liste.at(i) + QStringLiteral("\r\n");
    if (liste.size() > kHoechstens)
        t += QStringLiteral("... und %1 weitere.\r\n").arg(liste.size() - kHoechstens);
    return t;
}

// What of the data stayed behind, and why, as paragraphs of their own: what of the letter
// folder would have replaced the copy's own files, then what the stick cannot hold beside an
// entry of another case (each line with its reason), then the links of the data folders
// (each with what it points to). Empty when nothing did.
QString ausgelassenText(const Lauf& lauf)
{
    const QStringList& ausgelassen = lauf.ausgelassen;
    const QStringList& gleichnamig = lauf.gleichnamig;
    QString t;
    if (!ausgelassen.isEmpty())
        t += QStringLiteral("\r\nAus dem Briefordner wurde nicht kopiert, was auf dem USB-Stick Dateien oder Ordner "
                            "des Kassolo gleichen Namens ersetzt hätte:\r\n\r\n") +
             zeilen(ausgelassen);
    if (!gleichnamig.isEmpty())
        t += (ausgelassen.isEmpty() ? QStringLiteral("\r\nAus dem Briefordner wurde nicht kopiert, was")
                                    : QStringLiteral("\r\nEbenso wenig wurde kopiert, was")) +
             QStringLiteral(
                 " der USB-Stick nicht neben einem anderen Eintrag im selben Ordner aufnehmen kann:\r\n\r\n") +
             zeilen(gleichnamig);
    if (!t.isEmpty())
        t += QStringLiteral("\r\nBenennen Sie diese Einträge im Briefordner um, wenn sie mit auf den USB-Stick "
                            "sollen.\r\n");
    if (!lauf.verknuepfungen.isEmpty())
        t += QStringLiteral("\r\nVerknüpfungen in den Daten wurden nicht kopiert; was sie zeigen, bleibt auf diesem "
                            "Computer:\r\n\r\n") +
             zeilen(lauf.verknuepfungen);
    return t;
}

QString fehlerText(const Lauf& lauf)
{
    return QStringLiteral("Nicht alle Dateien vom Kassolo konnten nach  ") + lauf.wurzel +
           QStringLiteral("  kopiert werden:\r\n\r\n") + zeilen(lauf.fehler) + ausgelassenText(lauf) +
           QStringLiteral("\r\nPrüfen Sie den USB-Stick und kopieren Sie das Kassolo erneut.");
}

void mnuCopyToUsb_Click(frmSplash* fenster)
{
    using namespace Global;
    Dialoge::meldung(fenster,
                     QStringLiteral("Alle benötigten Dateien werden auf einen USB-STICK kopiert.\r\n"
                                    "Wenn Sie das Kassolo vom USB-STICK starten,\r\n"
                                    "werden alle Daten, statt auf der Festplatte, auf dem USB-Stick gespeichert.\r\n"
                                    "Das Kassolo darf zur Funktion auf dem USB-STICK nicht vom Rechner deinstalliert "
                                    "werden.\r\n"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis!"));
    QString usbZiel;
    {
        frmAuswahlUSB auswahl(fenster);
        auswahl.exec();
        usbZiel = auswahl.ziel();
    }
    if (usbZiel.isEmpty()) {
        Dialoge::meldung(fenster, QStringLiteral("Es wurde kein USB-Stick ausgewählt!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, QStringLiteral("USB-Stick auswählen"));
        return;
    }
    Lauf lauf;
    lauf.fenster = fenster;
    lauf.wurzel = frmAuswahlUSB::wurzelVon(usbZiel);
    lauf.ziel = UsbKopie::zielOrdner(lauf.wurzel, gProgPfad);
    // A stick folder inside the program folder would copy into itself without end.
    if (UsbKopie::ueberlappt(gProgPfad, lauf.ziel)) {
        Dialoge::meldung(fenster,
                         QStringLiteral("Das Kassolo kann nicht nach  ") + lauf.ziel +
                             QStringLiteral("  kopiert werden, da dieser Ordner im Programmverzeichnis  ") +
                             ohneSchraegstrich(gProgPfad) +
                             QStringLiteral("  liegt.\r\nWählen Sie einen anderen USB-Stick."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim kopieren"));
        return;
    }

    // The window stays drawn while files go over, but takes no clicks: opening, deleting
    // or renaming a book in the middle of the copy would copy half of something.
    Gesperrt gesperrt(fenster);
    lauf.sanduhr.an();
    fenster->lblMeldung->setText(
        QStringLiteral("Bitte einige Sekunden Geduld, die Kassolodateien werden jetzt kopiert!"));
    fenster->lblMeldung->setVisible(true);
    fenster->repaint();
    QCoreApplication::processEvents();

    if (ProgrammKopieren(lauf)) {
        const auto antwort = Dialoge::meldung(
            fenster,
            QStringLiteral("Sollen die vorhandenen DATEN des Kassoloes ebenfalls kopiert werden?\r\n\r\n"
                           "ACHTUNG, wenn Sie bereits Daten im Kassolo auf dem USB-Stick erstellt haben, werden diese "
                           "überschrieben!\r\n\r\n"
                           "Sie können die Daten auch später von Hand kopieren oder importieren\r\n"
                           "Siehe Kassolo auf USB-Stick:  Menü [Kassolo - Sicherungskopie wiederherstellen]"),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Kritisch, QStringLiteral("Kassolo - Daten kopieren"));
        if (antwort == Dialoge::Antwort::Ja)
            DatenKopieren(lauf);
        StartdateiErstellen(lauf);
    }
    lauf.sanduhr.aus();

    // The success message only when it is true; otherwise what failed, by name. What of
    // the letters stayed behind is named either way.
    if (lauf.fehler.isEmpty()) {
        const QString ausgelassen = ausgelassenText(lauf);
        Dialoge::meldung(
            fenster,
            QStringLiteral("Alle Dateien vom Kassolo wurden nach  ") + usbZiel + QStringLiteral("  kopiert! \r\n") +
                ausgelassen + (ausgelassen.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                QStringLiteral("Starten Sie jetzt das Kassolo vom USB-STICK. \r\n"
                               "Sie finden nach dem Start vom USB-Stick im ersten Fenster ein "
                               "zusätzliches Menü 'Verknüpfung auf dem Desktop erstellen'."),
            Dialoge::Knoepfe::OK, ausgelassen.isEmpty() ? Dialoge::Symbol::Information : Dialoge::Symbol::Ausruf,
            QStringLiteral("Kassolo kopieren"));
    } else {
        Dialoge::meldung(fenster, fehlerText(lauf), Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Kassolo kopieren"));
    }
    fenster->lblMeldung->setVisible(false);
}

// The picture of the shortcut: the program's own, kept beside it so the desktop can show
// it. Empty when it cannot be written there (the shortcut then has none).
QString symbolDatei()
{
    const QString pfad = Global::gProgPfad + QStringLiteral("Kassolo.png");
    if (Global::FileExists(pfad))
        return pfad;
    const QPixmap bild = Symbole::symbol(QStringLiteral("muenze")).pixmap(128, 128);
    // Written whole: a picture cut short would be taken as it is at the next call.
    GanzeDatei datei(pfad);
    return !bild.isNull() && datei.ok() && bild.save(datei.geraet(), "PNG") && datei.abschliessen() ? pfad : QString();
}

void mnuVerkn_Click(frmSplash* fenster)
{
    QString grund;
    if (!Verknuepfung::schreiben(Programmangaben::verknuepfung(), Global::gProgPfad, Verknuepfung::desktopOrdner(),
                                 symbolDatei(), &grund))
        Dialoge::meldung(
            fenster, QStringLiteral("Die Verknüpfung auf dem Desktop konnte nicht angelegt werden.\r\n") + grund,
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Verknüpfung auf dem Desktop anlegen"));
}

} // namespace

void UsbBefehleVerbinden(frmSplash* fenster)
{
    QObject::connect(fenster->mnuCopyToUsb, &QAction::triggered, fenster, [fenster] { mnuCopyToUsb_Click(fenster); });
    QObject::connect(fenster->mnuVerkn, &QAction::triggered, fenster, [fenster] { mnuVerkn_Click(fenster); });
}

} // namespace kassolo
