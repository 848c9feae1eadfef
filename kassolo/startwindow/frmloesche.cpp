#include "startwindow/frmloesche.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buchdateien.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kassolo {

frmLoesche::frmLoesche(const Aufruf& aufruf, QWidget* parent) : QDialog(parent), m_aufruf(aufruf)
{
    setObjectName(QStringLiteral("frmLoesche"));
    setWindowTitle(QStringLiteral("Kassolo löschen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* raster = new QGridLayout(this);
    auto* rahmen = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {});
    rahmen->setAccessibleName(QStringLiteral("Kassolo löschen"));
    auto* innen = new QGridLayout(rahmen);

    auto* lwText = new QLabel(QStringLiteral("&Laufwerk:"), rahmen);
    Drive1 = Formbau::neu<QComboBox>(rahmen, QStringLiteral("Drive1"), {});
    lwText->setBuddy(Drive1);
    auto* oText = new QLabel(QStringLiteral("&Ordner:"), rahmen);
    Dir1 = Formbau::neu<QListWidget>(rahmen, QStringLiteral("Dir1"), {});
    oText->setBuddy(Dir1);
    auto* links = new QVBoxLayout;
    links->addWidget(lwText);
    links->addWidget(Drive1);
    links->addWidget(oText);
    links->addWidget(Dir1);
    innen->addLayout(links, 0, 0, 3, 1);

    lblFileName = Formbau::neu<QLabel>(rahmen, QStringLiteral("lblFileName"), {});
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    File1 = Formbau::neu<QListWidget>(rahmen, QStringLiteral("File1"), {});
    File1->setAccessibleName(QStringLiteral("Haushaltsbücher"));
    cmdOK = Formbau::neu<QPushButton>(rahmen, QStringLiteral("cmdOK"), {}, QStringLiteral("Kassolo &löschen"));
    cmdOK->setDefault(true);
    innen->addWidget(lblFileName, 0, 1);
    innen->addWidget(File1, 1, 1);
    innen->addWidget(cmdOK, 2, 1);
    raster->addWidget(rahmen, 0, 0);

    cmdCancel = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdCancel"), {}, QStringLiteral("schliessen"),
                                        QStringLiteral("Fenster schließen"), QString());
    raster->addWidget(cmdCancel, 1, 0, Qt::AlignRight);
    setFixedSize(Twips::px(8130), Twips::px(4710));

    m_ordner = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    connect(m_ordner, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmLoesche::dateienLesen);
    connect(File1, &QListWidget::currentRowChanged, this, &frmLoesche::File1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLoesche::cmdOK_Click);
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    if (!m_ordner->setzeOrdner(Global::gDatenPfad))
        Dialoge::fehlerMelden(this, 76, QStringLiteral("Kassolo"),
                              QStringLiteral("Pfad nicht gefunden: %1").arg(Global::gDatenPfad));
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Eltern);
    Barrierefrei::namenSetzen(this);
}

QString frmLoesche::ordner() const { return m_ordner->ordner(); }

void frmLoesche::dateienLesen()
{
    const QSignalBlocker sperre(File1);
    File1->clear();
    File1->addItems(QDir(ordner()).entryList({QStringLiteral("*.zkh")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmLoesche::Form_Activate()
{
    if (File1->count() > 0) {
        const int zeile = m_aufruf.startZeile;
        File1->setCurrentRow(zeile >= 0 && zeile < File1->count() ? zeile : 0);
    }
    const QListWidgetItem* e = File1->currentItem();
    lblFileName->setText(e ? e->text() : QString());
}

void frmLoesche::File1_Click()
{
    const QListWidgetItem* e = File1->currentItem();
    lblFileName->setText(e ? e->text() : QString());
    cmdOK->setEnabled(e != nullptr);
}

void frmLoesche::cmdOK_Click()
{
    const QListWidgetItem* e = File1->currentItem();
    if (!e || !e->isSelected())
        return;
    const QString name = e->text();
    const QString pfad = ordner() + name;
    const QString& offenesBuch = m_aufruf.offenesBuch;
    if (!offenesBuch.isEmpty() &&
        (Plattform::gleicheDatei(pfad, Global::gDatenPfad + offenesBuch) || pfad == Global::gDatenPfad + offenesBuch)) {
        Dialoge::meldung(this,
                         QStringLiteral("Die Datei  '") + offenesBuch +
                             QStringLiteral("'  ist zur Zeit geöffnet und kann daher nicht gelöscht werden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Kassolo löschen"));
        return;
    }
    const auto antwort = Dialoge::meldung(
        this, QStringLiteral("Datenbank  ") + pfad + QStringLiteral(" wirklich löschen?"), Dialoge::Knoepfe::JaNein,
        Dialoge::Symbol::Kritisch, QStringLiteral("ACHTUNG DATENBANK WIRD VOM DATENTRÄGER GELÖSCHT!!!"));
    if (antwort != Dialoge::Antwort::Ja)
        return;
    const Buchdateien::DateiErgebnis ergebnis = Buchdateien::loeschen(pfad);
    if (!ergebnis.ok)
        Dialoge::meldung(this, ergebnis.meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         QStringLiteral("Kassolo löschen"));
    dateienLesen();
    if (File1->count() > 0)
        File1->setCurrentRow(0);
    lblFileName->clear();
}

} // namespace kassolo
