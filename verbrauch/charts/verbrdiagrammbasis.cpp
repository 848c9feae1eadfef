/*
 * Adds text options, angle defaults, a fixed overlap and saving to the suite's chart frame. The
 * constructor takes frame actions off their old handlers and connects its own. textRahmenBauen
 * creates the text controls, whose handlers change the labels already on the chart and keep size
 * and distance in m_text for the next build. Since a build overwrites visibility, rotation and
 * font face, texteNachToolbox and schriftSetzen have to follow it.
 */
#include "charts/verbrdiagrammbasis.h"

#include "diagramme/diagramm.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace verbrauch {

namespace {
// The text sizes the list offers: 7 to 14 points.
constexpr int kKleinsteSchrift = 7;
} // namespace

VerbrDiagrammBasis::VerbrDiagrammBasis(const DiagrammVariante& variante, Verbrauchsjahr& jahr, QWidget* parent)
    : DiagrammRahmen(variante, jahr.datenPfad(), parent), m_jahr(jahr)
{
    setWindowTitle(QStringLiteral("Diagramme Durorerirevaduzoduva"));
    // The frame's shading and text-size menus are not offered here.
    for (const char* name : {"mnuSchatten", "mnuText"})
        if (QMenu* m = menue->findChild<QMenu*>(QLatin1String(name)))
            m->menuAction()->setVisible(false);
    // Saving asks in the consumption folder and asks again for a name that gained its
    // extension after the dialog.
    using F = DiagrammAnsicht::Format;
    for (auto [name, format] :
         {std::pair{"mnuSaveBmp", F::Bmp}, std::pair{"mnuSaveWmf", F::Svg}, std::pair{"mnuSaveEnhWmf", F::Pdf}}) {
        QAction* a = aktion(QLatin1String(name));
        // Drops what the frame connected to this window, so one click leads to one save and not
        // two.
        disconnect(a, &QAction::triggered, this, nullptr);
        // A lambda cannot capture a structured binding in C++17, so it gets a copy.
        const F f = format;
        connect(a, &QAction::triggered, this, [this, f] { speichern(f); });
    }
    // The overlap sets 50 % and never switches back.
    mnuUeblap50 = aktion(QStringLiteral("mnuUeblap50"));
    disconnect(mnuUeblap50, &QAction::triggered, this, nullptr);
    connect(mnuUeblap50, &QAction::triggered, this, &VerbrDiagrammBasis::mnuUeblap50_Click);
    disconnect(lblUeberlap50, &QToolButton::clicked, this, nullptr);
    connect(lblUeberlap50, &QToolButton::clicked, this, &VerbrDiagrammBasis::mnuUeblap50_Click);
    // The size text of the chart, in a hidden entry.
    mnuDimensions = menue->addAction(QStringLiteral("dimensions"));
    mnuDimensions->setObjectName(QStringLiteral("mnuDimensions"));
    mnuDimensions->setVisible(false);
    mnuDimensions->setEnabled(false);
    frmDreiD->setTitle(QStringLiteral("3D"));
    Check1->setVisible(false);
    // Installed after mnuDimensions exists, because every resize of the chart writes its size into
    // that entry.
    Chart2D1->installEventFilter(this);
    winkelGrundstellung();
}

VerbrDiagrammBasis::~VerbrDiagrammBasis() = default;

void VerbrDiagrammBasis::winkelGrundstellung()
{
    for (auto [sb, wert] : {std::pair{UpDown1, 0}, std::pair{UpDown2, 6}, std::pair{UpDown3, 6}}) {
        // With signals blocked no handler sees the change, which is why winkelZeigen has to write
        // the shown numbers itself.
        const QSignalBlocker sperre(sb);
        sb->setValue(wert);
    }
    // Spinner 1 stands at 0 while 5 is shown; winkelFuer3D(true) later finds that 0 and makes it
    // 5.
    winkelZeigen(1, 5);
    winkelZeigen(2, 6);
    winkelZeigen(3, 6);
    for (QLabel* l : {lblDepth, lblElevation, lblRotation})
        l->setEnabled(true);
}

void VerbrDiagrammBasis::winkelFuer3D(bool dreiD)
{
    // Signals are not blocked here, so handlers connected to the spinners follow along. Angles 0,
    // 3, 0 become 5, 3, 6 in 3-D; going flat sets all three to 0, so the next switch to 3-D starts
    // from 5, 6, 6.
    for (auto [sb, standard] : {std::pair{UpDown1, 5}, std::pair{UpDown2, 6}, std::pair{UpDown3, 6}}) {
        if (!dreiD)
            sb->setValue(0);
        else if (sb->value() == 0)
            sb->setValue(standard);
    }
}

void VerbrDiagrammBasis::textRahmenBauen(const QString& titel)
{
    frOptionen = Formbau::neu<QGroupBox>(this, QStringLiteral("frOptionen"), {}, titel);
    chkTextOnOff =
        Formbau::neu<QPushButton>(frOptionen, QStringLiteral("chkTextOnOff"), {}, QStringLiteral("Text ein / aus"));
    chkTextOnOff->setCheckable(true);
    chkTextOnOff->setChecked(true);
    chkTextOnOff->setGeometry(px(120), px(300), px(1620), px(360));
    connect(chkTextOnOff, &QPushButton::clicked, this, &VerbrDiagrammBasis::chkTextOnOff_Click);
    const std::array<QString, 3> drehTitel{QStringLiteral("Text drehen 90°"), QStringLiteral("Text drehen 270°"),
                                           QStringLiteral("Text Horizontal")};
    for (int i = 0; i < 3; ++i) {
        optDrehen[std::size_t(i)] =
            Formbau::neu<QPushButton>(frOptionen, QStringLiteral("optDrehen_%1").arg(i), {}, drehTitel[std::size_t(i)]);
        optDrehen[std::size_t(i)]->setCheckable(true);
        // Auto-exclusive buttons under one parent form a group, so pressing one releases the other
        // two. chkTextOnOff has the same parent but lacks the flag and stays independent.
        optDrehen[std::size_t(i)]->setAutoExclusive(true);
        connect(optDrehen[std::size_t(i)], &QPushButton::clicked, this, [this, i] { optDrehen_Click(i); });
    }
    // Laid out top to bottom: horizontal, 90, 270.
    optDrehen[2]->setGeometry(px(120), px(780), px(1620), px(360));
    optDrehen[0]->setGeometry(px(120), px(1170), px(1620), px(360));
    optDrehen[1]->setGeometry(px(120), px(1560), px(1620), px(360));
    // setChecked does not emit clicked, so this only sets the state that drehung() reads.
    optDrehen[0]->setChecked(true);

    Formbau::neu<QLabel>(frOptionen, QString(), {}, QStringLiteral("Größe"))
        ->setGeometry(px(1800), px(240), px(800), px(240));
    List1 = Formbau::neu<QListWidget>(frOptionen, QStringLiteral("List1"), {});
    List1->setToolTip(QStringLiteral("Textgröße einstellen"));
    List1->setAccessibleName(QStringLiteral("Größe"));
    for (int i = 0; i < 8; ++i)
        List1->addItem(QString::number(kKleinsteSchrift + i));
    List1->setGeometry(px(1800), px(500), px(800), px(1460));
    Formbau::neu<QLabel>(frOptionen, QString(), {}, QStringLiteral("Abstand"))
        ->setGeometry(px(2760), px(240), px(900), px(240));
    List2 = Formbau::neu<QListWidget>(frOptionen, QStringLiteral("List2"), {});
    List2->setToolTip(QStringLiteral("Abstand Text vom Balken"));
    List2->setAccessibleName(QStringLiteral("Abstand"));
    for (int i = 0; i <= 25; ++i)
        List2->addItem(QString::number(i));
    List2->setGeometry(px(2760), px(500), px(800), px(1460));
    // Connected before the first rows are chosen: setCurrentRow below runs both handlers, which
    // store 7 points and distance 10 in m_text and pass them to the chart. diagramm() must
    // therefore be usable when this method is called.
    connect(List1, &QListWidget::currentRowChanged, this, &VerbrDiagrammBasis::List1_Click);
    connect(List2, &QListWidget::currentRowChanged, this, &VerbrDiagrammBasis::List2_Click);
    List1->setCurrentRow(0);
    List2->setCurrentRow(10);
}

int VerbrDiagrammBasis::drehung() const
{
    // The buttons are null until textRahmenBauen has run; before that the answer is 0, as for the
    // horizontal button.
    if (optDrehen[0] && optDrehen[0]->isChecked())
        return 90;
    if (optDrehen[1] && optDrehen[1]->isChecked())
        return 270;
    return 0;
}

void VerbrDiagrammBasis::chkTextOnOff_Click() { diagramm()->texteZeigen(chkTextOnOff->isChecked()); }

void VerbrDiagrammBasis::optDrehen_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // A direct call has not pressed the button, so it is checked here. During a build the method
    // stops after that: drehung() already gives the new angle, and texteNachToolbox can apply it
    // to the finished labels.
    optDrehen[std::size_t(index)]->setChecked(true);
    if (mAufbauAktiv)
        return;
    diagramm()->texteDrehen(drehung());
}

void VerbrDiagrammBasis::List1_Click(int zeile)
{
    // currentRowChanged reports -1 when no row is current. Row 3 stands for 7 + 3 = 10 points.
    if (zeile < 0 || zeile >= List1->count())
        return;
    const int punkte = kKleinsteSchrift + zeile;
    m_text.groesse = punkte;
    diagramm()->beschriftungenAendern([punkte](Diagramm::Wertebeschriftung& b) { b.groesse = punkte; });
}

void VerbrDiagrammBasis::List2_Click(int zeile)
{
    if (zeile < 0 || zeile >= List2->count())
        return;
    // The list counts from 0, so the row number is the distance itself.
    m_text.abstand = zeile;
    diagramm()->texteAbstand(zeile);
}

void VerbrDiagrammBasis::texteNachToolbox()
{
    const int grad = drehung();
    // Without the text box the labels count as switched on.
    const bool an = !chkTextOnOff || chkTextOnOff->isChecked();
    diagramm()->beschriftungenAendern([grad, an](Diagramm::Wertebeschriftung& b) {
        b.drehung = grad;
        b.sichtbar = an;
    });
}

void VerbrDiagrammBasis::schriftSetzen(const QString& schrift)
{
    diagramm()->beschriftungenAendern([&schrift](Diagramm::Wertebeschriftung& b) { b.schrift = schrift; });
}

void VerbrDiagrammBasis::typSetzen(int typ, std::optional<bool> gestapelt)
{
    // An empty gestapelt keeps the stacking as it is. Percent is dropped for lines and left alone
    // for the other types.
    diagramm()->aendern([typ, gestapelt](Diagramm::Darstellung& d) {
        d.typ = typ;
        if (gestapelt)
            d.gestapelt = *gestapelt;
        if (typ == Diagramm::Linien)
            d.prozent = false;
    });
}

void VerbrDiagrammBasis::mnuUeblap50_Click()
{
    diagramm()->aendern([](Diagramm::Darstellung& d) { d.ueberlappung = 50; });
}

void VerbrDiagrammBasis::speichern(DiagrammAnsicht::Format format)
{
    using F = DiagrammAnsicht::Format;
    const QString filter = format == F::Bmp   ? QStringLiteral("*.bmp (BMP Dateien)|*.bmp")
                           : format == F::Svg ? QStringLiteral("*.svg (SVG Dateien)|*.svg")
                                              : QStringLiteral("*.pdf (PDF Dateien)|*.pdf");
    // No name is proposed; the consumption folder is the start.
    const QString antwort = ComDialog::ShowSave(this, filter, QStringLiteral("Pfad für Sicherung auswählen"),
                                                m_jahr.datenPfad(), QString());
    if (antwort.isEmpty())
        return;
    // mitEndung may lengthen the name, and from here on only pfad counts: the existence check, the
    // overwrite question and the save must all use the same one.
    const QString pfad = mitEndung(antwort, format);
    // The dialog asked only about the name as typed.
    if (pfad != antwort && QFileInfo::exists(pfad) &&
        Dialoge::meldung(
            this,
            QStringLiteral("Die Datei %1 existiert bereits. Soll sie ersetzt werden?").arg(QFileInfo(pfad).fileName()),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, QString(),
            Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;
    QString grund;
    if (!Chart2D1->speichern(pfad, format, &grund))
        Dialoge::meldung(this, QStringLiteral("Das Bild konnte nicht gespeichert werden.\r\n") + grund,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

QString VerbrDiagrammBasis::AbmessungenText() const
{
    const double tpp = twipsProPixel();
    return DiagrammGeometrie::abmessungenText(DiagrammGeometrie::runden(twips(Chart2D1->width())),
                                              DiagrammGeometrie::runden(twips(Chart2D1->height())), tpp, tpp);
}

bool VerbrDiagrammBasis::eventFilter(QObject* o, QEvent* e)
{
    if (o == Chart2D1 && e->type() == QEvent::Resize && mnuDimensions)
        mnuDimensions->setText(AbmessungenText());
    // The event goes on to the frame in every case; the size text only listens in.
    return DiagrammRahmen::eventFilter(o, e);
}

} // namespace verbrauch
