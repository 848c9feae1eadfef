#include "import/frmimport.h"

#include "buch/buch.h"
#include "buch/global.h"
#include "buch/startlogik.h"
#include "import/buchimport.h"
#include "mainwindow/hauptansicht.h"

#include "datenbank/altdatenbank.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/wartefenster.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace kassolo {

namespace {
const QString kTitelVersion = QStringLiteral(" Importieren Kassolo Versionen ab 5.0");
const QString kTitelFertig = QStringLiteral(" Kassolo import alte Version");

QFont fett(QWidget* w)
{
    QFont f = w->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// A wait cursor for the work between the choice of the file and the last message, and
// over the window the notice (modal, so that no input starts a second import meanwhile)
// while an old Jet file is read.
struct Sanduhr {
    explicit Sanduhr(QWidget* fenster)
        : lesen([fenster](const QString& datei) { return Wartefenster::dateiLesen(fenster, datei); })
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Sanduhr() { aus(); }
    void aus()
    {
        if (m_an)
            QApplication::restoreOverrideCursor();
        m_an = false;
    }
    bool m_an = true;
    const AltDatenbank::Wartehinweis lesen;
};
} // namespace

frmImport::frmImport(Buchwechsel& wechsel, QWidget* parent) : QDialog(parent), m_haupt(wechsel)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral(" Import aller Daten des Kassoloes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The outer size of the old window less its title bar; the buttons sit a little higher
    // than laid out, so that their two lines fit inside.
    setFixedSize(Twips::px(10740), Twips::px(3795) - 22);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    Text1 = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("Text1"), {});
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setFont(fett(Text1));
    Text1->setStyleSheet(QStringLiteral("color: #000080; background: white;"));
    // Placed once it has no frame, so that its scroll bars are laid out without one.
    Text1->setGeometry(Twips::rechteck(60, 120, 9855, 2355));
    Text1->setAccessibleName(QStringLiteral("Anleitung"));
    // The example paths name folders of this system.
    Text1->setPlainText(
        QStringLiteral("1. Drücken Sie eine der beiden  Schaltflächen um Daten zu importieren.  \n"
                       "\n"
                       "2. Wählen Sie in der sich öffnenden Dialogbox die Datenbank Ihrer alten bzw. neuen Version\n"
                       "    z.B.: \"/home/benutzer/Tolvaro/2007 Kassolo.mdb\"\n"
                       "   oder   \"/home/benutzer/Tolvaro/2007 Kassolo.ksl\"\n"
                       "\n"
                       "3. Klicken Sie auf öffnen\n"));

    const QString text1 =
        QStringLiteral("Daten aus Version ab 8.0 in bestehende Datenbank  importieren (ohne Einzelnachweise)");
    // 32 pixels (the close button 28) above the row of the design, the text buttons 10
    // pixels taller.
    Command1 = Formbau::neu<QPushButton>(
        this, QStringLiteral("Command1"), {60, 3120 - 480, 5475, 555 + 150},
        QStringLiteral("Daten aus Version ab 8.0 in bestehende\nDatenbank  importieren (ohne Einzelnachweise)"));
    Command1->setFont(fett(Command1));
    Command1->setToolTip(QStringLiteral(
        "Hierbei werden alle Daten einer bestehenden Datenbank in die aktuell geöffnete Datenbank übernommen."));
    Command1->setAccessibleName(text1);

    Command3 = Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {5880, 3120 - 480, 4035, 555 + 150},
                                         QStringLiteral("&Versionen ab 5.0 in eine neue\nDatenbank importieren"));
    Command3->setFont(fett(Command3));
    Command3->setToolTip(QStringLiteral(
        "Hierbei wird einen neue Datenbank für Version 8.0 angelegt, die den Namen der importierten Datei erhält."));
    Command3->setAccessibleName(QStringLiteral("Versionen ab 5.0 in eine neue Datenbank importieren"));

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {10080, 3120 - 420, 555, 555},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());

    connect(Command1, &QPushButton::clicked, this, &frmImport::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmImport::Command3_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);
    Barrierefrei::namenSetzen(this);

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmImport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The request is looked at once the window stands on the screen.
    QTimer::singleShot(0, this, &frmImport::Form_Activate);
}

void frmImport::Form_Activate()
{
    if (Tag != QLatin1String("DatenHolenh"))
        return;
    Command3->hide();
    Text1->hide();
    Tag.clear();
    Command1_Click();
}

bool frmImport::hauptfensterLaden(const QString& datei, QString* meldung, bool neuNummerieren)
{
    if (!m_haupt.laden(datei, meldung))
        return false;
    if (neuNummerieren)
        m_haupt.neuNummerieren();
    m_haupt.zeigen(Buchwechsel::Anlass::Import);
    return true;
}

void frmImport::fehlschlag(const QString& vorherigesBuch, int nummer, const QString& beschreibung)
{
    using namespace Global;
    QString meldung;
    // The book that was open is only read again, so that it stays as it was.
    if (!vorherigesBuch.isEmpty() && !hauptfensterLaden(vorherigesBuch, &meldung, false))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    Dialoge::fehlerMelden(this, nummer, QStringLiteral("Kassolo"), beschreibung);
}

void frmImport::Command3_Click()
{
    using namespace Global;
    // 1. The choice of the older book; nothing changes when it is cancelled.
    mAltDatei = ComDialog::ShowOpen(this, QStringLiteral("*.mdb (Kassolo)|*.mdb"),
                                    QStringLiteral("Alte Version importieren"), Plattform::homeOrdner());
    if (mAltDatei.isEmpty())
        return;
    const QString altName = QFileInfo(mAltDatei).fileName();

    // 2. The older book is read whole and checked before anything changes.
    Buchimport::AltesBuch altesBuch;
    QString meldung;
    {
        Sanduhr uhr(this);
        const auto ergebnis = Buchimport::altesBuchLesen(mAltDatei, &altesBuch, &meldung);
        uhr.aus();
        if (ergebnis != Buchimport::Ergebnis::Ok) {
            Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, kTitelVersion);
            return;
        }
    }
    QString basis = QFileInfo(mAltDatei).completeBaseName();
    if (basis.isEmpty())
        basis = altName;
    mNeuDatei = gDatenPfad + basis + Jahresbuch::Erweiterung;
    const QString vorlage = gProgPfad + Jahresbuch::Vorlage;
    const QString vorherigesBuch = m_haupt.offenesBuch().datei();

    // 3. The main window lets go of its book.
    m_haupt.entladen();

    // 4. A book of the new name is kept under another name, never overwritten. It gets
    // that name only in the step that gives its own to the new book (step 5), so that a
    // crash at any moment leaves either the book alone or both books.
    QString umbenannt;
    if (QFileInfo::exists(mNeuDatei)) {
        umbenannt = gDatenPfad + Buchimport::umbenennungsName(gDatenPfad, basis, QDateTime::currentDateTime());
        Dialoge::meldung(
            this,
            QStringLiteral("Die Datei ") + QFileInfo(mNeuDatei).fileName() +
                QStringLiteral("  war bereits vorhanden!\r\n") +
                QStringLiteral("Die vorhandene Datei wurde daher nach ") + QFileInfo(umbenannt).fileName() +
                QStringLiteral(" umbenannt. \r\n") +
                QStringLiteral("Bei Bedarf können Sie diese Datei im Startfenster des Kassoloes löschen.") +
                QStringLiteral("Die Daten werden jetzt importiert, dies kann einige Minuten dauern."),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Kassolo importieren"));
    }

    // 5. The new book is made complete under a temporary name and then takes the name.
    // A failure leaves the data folder as it was.
    Sanduhr uhr(this);
    if (!Buchimport::neuesBuchEinsetzen(vorlage, mNeuDatei, altesBuch, QFileInfo(umbenannt).fileName(), &meldung)) {
        uhr.aus();
        fehlschlag(vorherigesBuch, 3051, meldung);
        return;
    }
    // From here a failure puts the old book back under its name.
    auto zuruecknehmen = [&](int nummer, const QString& text) {
        QString grund;
        const int n = umbenannt.isEmpty()
                          ? Dateikopie::loeschen(mNeuDatei, &grund)
                          : Dateikopie::umbenennen(umbenannt, mNeuDatei, Dateikopie::Modus::Ersetzen, &grund);
        if (n != 0)
            Dialoge::meldung(this, grund, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        fehlschlag(vorherigesBuch, nummer, text);
    };

    // 6. The main window comes back on the new book.
    mNeuDatei = QFileInfo(mNeuDatei).fileName();
    if (!hauptfensterLaden(mNeuDatei, &meldung, true)) {
        mNeuDatei = gDatenPfad + mNeuDatei;
        uhr.aus();
        zuruecknehmen(3051, meldung);
        return;
    }
    uhr.aus();
    Dialoge::meldung(this, QStringLiteral("Die Datei  '") + altName + QStringLiteral("' wurde importiert\r"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, kTitelFertig);
    accept();
}

void frmImport::Command1_Click()
{
    using namespace Global;
    mAltDatei = ComDialog::ShowOpen(this, QStringLiteral("*.zkh (Kassolo)|*.zkh"), QStringLiteral("Daten importieren"),
                                    gDatenPfad);
    if (mAltDatei.isEmpty())
        return;
    const QString offen = m_haupt.offenesBuch().datei();
    mNeuDatei = offen;
    const QString ziel = gDatenPfad + offen;
    const QString altName = QFileInfo(mAltDatei).fileName();
    if (Plattform::gleicheDatei(mAltDatei, ziel) &&
        Dialoge::meldung(
            this, QStringLiteral("Das gewählte Buch ist das geöffnete Buch. Seine Konten ein zweites Mal anhängen?"),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, kTitelFertig,
            Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;

    // The chosen book is read whole before the open one is touched.
    Buchimport::FremdesBuch fremd;
    QString meldung;
    {
        Sanduhr uhr(this);
        const bool ok = Buchimport::fremdesBuchLesen(mAltDatei, &fremd, &meldung);
        uhr.aus();
        if (!ok) {
            Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, kTitelFertig);
            return;
        }
    }

    m_haupt.entladen();
    Sanduhr uhr(this);
    {
        auto buch = Jahresbuch::oeffnen(ziel, &meldung);
        if (!buch || !Buchimport::anhaengen(*buch, fremd, &meldung)) {
            buch.reset();
            uhr.aus();
            fehlschlag(offen, 3051, meldung);
            return;
        }
    }
    if (!hauptfensterLaden(offen, &meldung, true)) {
        uhr.aus();
        fehlschlag(offen, 3051, meldung);
        return;
    }
    uhr.aus();
    Dialoge::meldung(this, QStringLiteral("Die Datei  '") + altName + QStringLiteral("' wurde importiert\r"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, kTitelFertig);
    accept();
}

} // namespace kassolo
