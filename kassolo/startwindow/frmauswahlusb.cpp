#include "startwindow/frmauswahlusb.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"
#include "startwindow/usbkopie.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
const QString kGruenerBalken = QStringLiteral("background-color: #00C000; border: none;");
constexpr int kBalkenBreite = 420;
constexpr int kBalkenHoehe = 18;

QFrame* balkenRahmen(QWidget* eltern, const char* name, const QString& stil)
{
    auto* f = new QFrame(eltern);
    f->setObjectName(QLatin1String(name));
    f->setFixedSize(kBalkenBreite, kBalkenHoehe);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QLatin1String(name), stil));
    return f;
}

QFrame* balken(QFrame* rahmen, const char* name)
{
    auto* b = new QFrame(rahmen);
    b->setObjectName(QLatin1String(name));
    b->setStyleSheet(kGruenerBalken);
    b->setGeometry(1, 1, 0, kBalkenHoehe - 2);
    return b;
}
} // namespace

frmAuswahlUSB::frmAuswahlUSB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAuswahlUSB"));
    setWindowTitle(QStringLiteral("USB - Laufwerk auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(12030), Twips::px(8265));

    auto* haupt = new QVBoxLayout(this);
    laufwerkeAufbauen(haupt);
    speicherAufbauen(haupt);
    dateienAufbauen(haupt);

    // Enabled once the program folder and the drives are listed.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    connect(List1, &QListWidget::currentRowChanged, this, &frmAuswahlUSB::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAuswahlUSB::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAuswahlUSB::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAuswahlUSB::Command3_Click);

    // After the window has been drawn, so that the user sees the listing advance; not
    // again when the listing has already run.
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bleibt, Formbau::Zeitpunkt::NachDemZeichnen,
        [this] { return m_aktiviert; });
    Barrierefrei::namenSetzen(this);
}

void frmAuswahlUSB::laufwerkeAufbauen(QVBoxLayout* haupt)
{
    List1 = Formbau::neu<QListWidget>(this, QStringLiteral("List1"), {});
    List1->setFixedHeight(96);
    Label1 =
        Formbau::etikett(this, QStringLiteral("Label1"), QStringLiteral(" Wählen Sie den USB-Sick aus"), {}, List1);
    Label1->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {},
                                         QStringLiteral("Liste USB - Laufwerke aktualisieren"));
    Command2->setAutoDefault(false);

    Label4 = Formbau::neu<QLabel>(this, QStringLiteral("Label4"), {}, QStringLiteral("Ausgewähleter USB-Stick:"));
    Bezeichnung2 = Formbau::neu<QLabel>(this, QStringLiteral("Bezeichnung2"), {}, QStringLiteral("USB-Stick:"));
    Bezeichnung2->setStyleSheet(QStringLiteral("font-weight: bold;"));

    haupt->addWidget(Label1);
    auto* laufwerke = new QHBoxLayout;
    laufwerke->addWidget(List1, 1);
    laufwerke->addWidget(Command2, 0, Qt::AlignTop);
    haupt->addLayout(laufwerke);
    auto* bezeichnung = new QHBoxLayout;
    bezeichnung->addWidget(Label4);
    bezeichnung->addWidget(Bezeichnung2, 1);
    haupt->addLayout(bezeichnung);
}

void frmAuswahlUSB::speicherAufbauen(QVBoxLayout* haupt)
{
    Label2 =
        Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {}, QStringLiteral("Freier Speicher auf dem USB-Stick:"));
    lblGesSpace = Formbau::neu<QLabel>(this, QStringLiteral("lblGesSpace"), {}, QStringLiteral("Größe USB-Stick:"));
    lblGesSpace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A black outline around the free-space bar; the required-space bar sits on white.
    Shape1 = balkenRahmen(this, "Shape1", QStringLiteral("border: 1px solid black; background: transparent;"));
    Shape2 = balken(Shape1, "Shape2");
    lblMb = Formbau::neu<QLabel>(this, QStringLiteral("lblMb"), {});
    Shape3 = balkenRahmen(this, "Shape3", QStringLiteral("border: 1px solid black; background: white;"));
    Shape4 = balken(Shape3, "Shape4");

    auto* speicher = new QGridLayout;
    speicher->addWidget(Label2, 0, 0);
    speicher->addWidget(Shape1, 0, 1);
    speicher->addWidget(lblGesSpace, 1, 0);
    speicher->addWidget(lblMb, 2, 0);
    speicher->addWidget(Shape3, 2, 1);
    speicher->setColumnStretch(0, 1);
    haupt->addLayout(speicher);
}

void frmAuswahlUSB::dateienAufbauen(QVBoxLayout* haupt)
{
    lstDateien = Formbau::neu<QListWidget>(this, QStringLiteral("lstDateien"), {});
    Label3 = Formbau::etikett(this, QStringLiteral("Label3"), QStringLiteral("Dateiliste zu kopierende Dateien"), {},
                              lstDateien);
    lblMeldung = Formbau::neu<QLabel>(this, QStringLiteral("lblMeldung"), {});
    lblMeldung->setStyleSheet(QStringLiteral("font-weight: bold;"));

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {},
                                         QStringLiteral("Kassolo auf ausgewählten USB-Stick &kopieren"));
    Command1->setStyleSheet(kHellgruen);
    Command1->setAutoDefault(false);
    Command3 = Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {}, QStringLiteral("&Abbrechen"));
    Command3->setAutoDefault(false);

    haupt->addWidget(Label3);
    haupt->addWidget(lstDateien, 1);
    haupt->addWidget(lblMeldung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1, 1);
    knoepfe->addWidget(Command3);
    haupt->addLayout(knoepfe);
}

void frmAuswahlUSB::reject()
{
    // Stops a listing that is still running.
    m_abbruch = true;
    QDialog::reject();
}

QString frmAuswahlUSB::gewaehlt() const
{
    const QListWidgetItem* e = List1->currentItem();
    return e ? e->text() : QString();
}

QString frmAuswahlUSB::wurzelVon(const QString& eintrag)
{
    return eintrag.isEmpty() ? QString() : Plattform::mitSchraegstrich(eintrag);
}

void frmAuswahlUSB::Form_Activate()
{
    m_aktiviert = true;
    m_unterdrueckt = true;
    m_abbruch = false;
    // Taking a choice before the listing is complete would measure only part of it.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    QList<Global::DateiInfo> dateien;
    Global::DateienSuchen(Global::gProgPfad, true, QStringLiteral("*.*"), dateien, &m_abbruch);
    if (m_abbruch) // the dialog is closing
        return;
    lstDateien->clear();
    for (const Global::DateiInfo& d : dateien)
        lstDateien->addItem(d.Ordner + d.Name);

    GetAllDrives(Plattform::Wechselbar);
    if (List1->count() > 0)
        UsbLaufwerkSuchen();
    if (!gewaehlt().isEmpty()) {
        SpeicherLesen();
        speicherZeigen();
        Command2->setStyleSheet(QString());
    } else {
        Label2->clear();
        Command2->setStyleSheet(kHellgruen); // invites a new listing
    }

    bedarfMessen(true);
    lblMb->setText(QStringLiteral("Benötigter Speichrplatz  ") + UsbKopie::megabyteText(m_summe) + QStringLiteral(" ") +
                   QStringLiteral(" MByte"));
    lblMeldung->setText(lblMb->text());
    freiBalkenAktualisieren();

    m_unterdrueckt = false;
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

QString frmAuswahlUSB::GetAllDrives(int Laufwerkstyp)
{
    const bool warUnterdrueckt = m_unterdrueckt;
    m_unterdrueckt = true;
    List1->clear();
    for (const Plattform::Laufwerk& lw : Plattform::laufwerke()) {
        if (lw.typ != Laufwerkstyp || lw.wurzel.isEmpty())
            continue;
        List1->addItem(Plattform::ohneSchraegstrich(lw.wurzel));
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    m_unterdrueckt = warUnterdrueckt;
    return gewaehlt();
}

void frmAuswahlUSB::UsbLaufwerkSuchen()
{
    for (int i = 0; i < List1->count(); ++i) {
        const QString eintrag = List1->item(i)->text();
        const Plattform::LaufwerkInfo info = Plattform::LaufwerkInfoLesen(wurzelVon(eintrag));
        if (info.Gueltig && info.BusTyp == Plattform::BusTypUsb) {
            Bezeichnung2->setText(
                wurzelVon(eintrag) + QStringLiteral("  ") +
                (info.Hersteller + QStringLiteral("  ") + info.Produkt + QStringLiteral("  ") + info.Revision)
                    .trimmed());
            const bool warUnterdrueckt = m_unterdrueckt;
            m_unterdrueckt = true;
            List1->setCurrentRow(i);
            m_unterdrueckt = warUnterdrueckt;
            return;
        }
    }
}

void frmAuswahlUSB::UsbBezeichnungZeigen()
{
    const QString eintrag = gewaehlt();
    if (eintrag.isEmpty())
        return;
    const Plattform::LaufwerkInfo info = Plattform::LaufwerkInfoLesen(wurzelVon(eintrag));
    if (info.Gueltig && info.BusTyp == Plattform::BusTypUsb)
        Bezeichnung2->setText(
            wurzelVon(eintrag) + QStringLiteral("  ") +
            (info.Hersteller + QStringLiteral("  ") + info.Produkt + QStringLiteral("  ") + info.Revision).trimmed());
}

qint64 frmAuswahlUSB::FileSize(const QString& pfad)
{
    const QFileInfo fi(pfad);
    return fi.isFile() ? fi.size() : -1;
}

qint64 frmAuswahlUSB::SpeicherAbfragen(const QString& laufwerk, int was)
{
    const QString wurzel = wurzelVon(laufwerk);
    const qint64 wert = was == 1 ? UsbKopie::freierSpeicher(wurzel) : Plattform::gesamtSpeicher(wurzel);
    return wert > 0 ? wert : 0;
}

void frmAuswahlUSB::SpeicherLesen()
{
    // Both are read anew for each drive: a drive that cannot be asked shows nothing
    // rather than the numbers of the drive chosen before.
    const QString eintrag = gewaehlt();
    m_freiMb = UsbKopie::ganzeMegabyte(SpeicherAbfragen(eintrag, 1));
    m_groesseMb = UsbKopie::ganzeMegabyte(SpeicherAbfragen(eintrag, 2));
}

void frmAuswahlUSB::speicherZeigen()
{
    if (m_freiMb > 0)
        Label2->setText(QStringLiteral(" Freier Speicherplatz auf dem USB-Stick: ") + QString::number(m_freiMb) +
                        QStringLiteral(" MB"));
    else
        Label2->clear();
    lblGesSpace->setText(m_groesseMb > 0 ? QStringLiteral(" Größe USB-Stick: ") + QString::number(m_groesseMb) +
                                               QStringLiteral(" MB")
                                         : QStringLiteral("Größe USB-Stick:"));
}

void frmAuswahlUSB::bedarfMessen(bool mitBalken)
{
    m_summe = 0;
    for (int i = 0; i < lstDateien->count(); ++i) {
        const qint64 groesse = FileSize(lstDateien->item(i)->text());
        if (groesse > 0)
            m_summe += groesse;
        if (mitBalken) {
            BedarfBalkenZeigen(UsbKopie::ganzeMegabyte(m_summe), m_groesseMb);
            QCoreApplication::processEvents();
            if (m_abbruch)
                return;
        }
    }
}

void frmAuswahlUSB::freiBalkenAktualisieren()
{
    if (m_freiMb < 1) {
        Shape2->resize(0, Shape2->height());
        Label2->clear();
    } else {
        FreiBalkenZeigen(m_freiMb, m_groesseMb);
    }
}

void frmAuswahlUSB::balkenSetzen(QFrame* rahmen, QFrame* balken, qint64 wert, qint64 gesamt)
{
    if (gesamt <= 0)
        return;
    const int innen = rahmen->width() - 2;
    // Kept inside its frame: more than the stick holds shows as a full bar.
    const qint64 gewuenscht = qRound64(double(wert) / double(gesamt) * innen);
    const int breite = int(qBound(qint64(0), gewuenscht, qint64(innen)));
    balken->resize(breite, balken->height());
    balken->setVisible(true);
    balken->raise();
}

void frmAuswahlUSB::FreiBalkenZeigen(qint64 freiMb, qint64 groesseMb)
{
    balkenSetzen(Shape1, Shape2, freiMb, groesseMb);
}

void frmAuswahlUSB::BedarfBalkenZeigen(qint64 bedarfMb, qint64 groesseMb)
{
    balkenSetzen(Shape3, Shape4, bedarfMb, groesseMb);
}

void frmAuswahlUSB::List1_Click()
{
    if (m_unterdrueckt)
        return;
    Bezeichnung2->clear();
    m_freiMb = 0;
    if (!gewaehlt().isEmpty()) {
        SpeicherLesen();
    } else {
        m_groesseMb = 0;
    }
    speicherZeigen();
    bedarfMessen(false);
    lblMb->setText(QStringLiteral("Benötigter Speicherplatz  ") + UsbKopie::megabyteText(m_summe) +
                   QStringLiteral(" ") + QStringLiteral(" MByte"));
    lblMeldung->setText(lblMb->text());
    freiBalkenAktualisieren();
    if (m_freiMb >= 1 || m_groesseMb > 0)
        BedarfBalkenZeigen(UsbKopie::ganzeMegabyte(m_summe), m_groesseMb);
    UsbBezeichnungZeigen();
}

void frmAuswahlUSB::Command2_Click()
{
    m_unterdrueckt = true;
    GetAllDrives(Plattform::Wechselbar);
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        UsbLaufwerkSuchen();
        Command2->setStyleSheet(QString());
    } else {
        Command2->setStyleSheet(kHellgruen);
    }
    m_unterdrueckt = false;
    List1_Click();
}

void frmAuswahlUSB::Command1_Click()
{
    const QString eintrag = gewaehlt();
    if (!eintrag.isEmpty())
        m_ziel = wurzelVon(eintrag);
    accept();
}

void frmAuswahlUSB::Command3_Click() { reject(); }

} // namespace kassolo
