/*
 * Edits the twelve monthly base fees of one meter. The constructor builds the fields at zero,
 * labels them from the meter's billing year and then fills them from the side file, which is
 * written first if it does not exist. What the user types is stored only through "&Übernehmen":
 * Command1_Click checks all twelve fields, hands them over in one call and closes the dialog with
 * accept if that succeeds. Closing through Command2 rejects and drops the entries. Index 0 is the
 * first month of the billing year, which need not be January.
 */
#include "tariffs/frmgrdgebmo.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "tariffs/grundgebuehren.h"
#include "grundwerte/twips.h"
#include "oberflaeche/zahlfeld.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace verbrauch {

namespace {
// Both electricity meters leave the switch and share the name returned after it.
const char* formNameVon(Zaehler z)
{
    switch (z) {
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: break;
    case Zaehler::Wasser: return "frmGrdGebMoW";
    case Zaehler::Abwasser: return "frmGrdGebMoAW";
    case Zaehler::Gas: return "frmGrdGebMoG";
    }
    return "frmGrdGebMo";
}

const char* captionVon(Zaehler z)
{
    switch (z) {
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: break;
    case Zaehler::Wasser: return "Grundgebühr Wasser monatlich";
    case Zaehler::Abwasser: return "Grundgebühr Abwasser monatlich";
    case Zaehler::Gas: return "Grundgebühr Gas monatlich";
    }
    return "Grundgebühr Strom monatlich";
}

const QString Dunkelblau = QStringLiteral("color: #000080;");
} // namespace

QString frmGrdGebMo::formName(Zaehler z) { return QLatin1String(formNameVon(z)); }

// The night meter is turned into the day meter here, so title, side file and yearly fee are those
// of electricity whichever of the two is passed.
frmGrdGebMo::frmGrdGebMo(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent)
    : QDialog(parent), m_jahr(jahr), m_zaehler(zaehler == Zaehler::NachtStrom ? Zaehler::TagStrom : zaehler)
{
    setObjectName(formName(m_zaehler));
    setWindowTitle(QString::fromUtf8(captionVon(m_zaehler)));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* haupt = new QVBoxLayout(this);
    aufbauenKoepfe(haupt);
    aufbauenMonate(haupt);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());
    Command2->setFixedSize(37, 37);
    haupt->addWidget(Command2, 0, Qt::AlignRight);
    // The window keeps the width of its design, which its title needs; the rows alone
    // would make it far narrower.
    const QMargins rand = haupt->contentsMargins();
    // The strut sets a minimum width for the column; the margins are subtracted because the layout
    // adds them outside it.
    haupt->addStrut(Twips::px(6135) - rand.left() - rand.right());
    // The dialog takes its size from the layout and the user cannot resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmGrdGebMo::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // Both calls reach into the label and field arrays, so they must follow aufbauenMonate.
    MonateBeschriften();
    GebuehrenLesen();
    Barrierefrei::namenSetzen(this);
}

// The heads of the two columns.
void frmGrdGebMo::aufbauenKoepfe(QVBoxLayout* haupt)
{
    QFont kopfSchrift = font();
    kopfSchrift.setBold(true);
    kopfSchrift.setPointSizeF(9.75);
    auto* koepfe = new QGridLayout;
    auto* Label2 = Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {}, QStringLiteral("aktueller Monat"));
    auto* Label1 =
        Formbau::neu<QLabel>(this, QStringLiteral("Label1"), {}, QStringLiteral("Eingabe monatl. Grundgebühr"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    for (QLabel* l : {Label2, Label1}) {
        l->setFont(kopfSchrift);
        l->setStyleSheet(Dunkelblau);
    }
    koepfe->addWidget(Label2, 0, 0);
    koepfe->addWidget(Label1, 0, 1);
    haupt->addLayout(koepfe);
}

// The frame of the twelve months' fees.
void frmGrdGebMo::aufbauenMonate(QVBoxLayout* haupt)
{
    QFont fett = font();
    fett.setBold(true);
    auto* rahmen = Formbau::neu<QFrame>(this, QStringLiteral("Frame1"), {});
    rahmen->setFrameShape(QFrame::Box);
    auto* raster = new QGridLayout(rahmen);
    raster->setVerticalSpacing(4);
    for (int i = 0; i < 12; ++i) {
        auto* l = Formbau::neu<QLabel>(rahmen, QStringLiteral("lblMo_%1").arg(i), {});
        l->setFont(fett);
        l->setStyleSheet(Dunkelblau);
        // A base fee is never negative.
        auto* f = Formbau::neu<ZahlFeld>(rahmen, QStringLiteral("txtVerbrauch_%1").arg(i), {}, 2, Zahl::TarifOhneMinus);
        f->setFixedWidth(120);
        // GebuehrenSchreiben takes its values from the fields, so these zeros are what a newly
        // made side file receives.
        f->setWert(0.0);
        // Lets eventFilter see Enter before the field and the dialog do.
        f->installEventFilter(this);
        l->setBuddy(f);
        lblMo[std::size_t(i)] = l;
        txtVerbrauch[std::size_t(i)] = f;
        raster->addWidget(l, i, 0);
        raster->addWidget(f, i, 1);
    }
    Command1 = Formbau::neu<QPushButton>(rahmen, QStringLiteral("Command1"), {}, QStringLiteral("&Übernehmen"));
    Command1->setFont(fett);
    raster->addWidget(Command1, 12, 0, 1, 2);
    haupt->addWidget(rahmen);
}

void frmGrdGebMo::MonateBeschriften()
{
    // Each medium's rows follow its own billing year, as its month rows do; from January
    // while the start month is unknown.
    const int start = m_jahr.startMonatVon(felder(m_zaehler).medium);
    const QStringList namen = Monate::abrechnungsjahr(Monate::gueltig(start) ? start : 1);
    for (int i = 0; i < 12; ++i)
        lblMo[std::size_t(i)]->setText(namen.at(i));
}

void frmGrdGebMo::GebuehrenLesen()
{
    const QString pfad = Grundgebuehren::dateiPfad(m_jahr, m_zaehler);
    if (!QFileInfo::exists(pfad)) {
        // A new database gets its file of twelve zeros at once; a folder that cannot
        // take it is noticed when the fees are taken over.
        GebuehrenSchreiben();
        // Nothing is left to read: the fields already hold the zeros just handed over.
        return;
    }
    // Starts at zero, so a read that fills fewer than twelve months leaves defined values for the
    // rest.
    Grundgebuehren::Monatsgebuehren g{};
    Grundgebuehren::lesen(pfad, &g);
    for (int i = 0; i < 12; ++i)
        txtVerbrauch[std::size_t(i)]->setWert(g[std::size_t(i)]);
}

// Writes the side file alone, not the yearly fee in the settings row; a field that yields no value
// goes in as 0.
bool frmGrdGebMo::GebuehrenSchreiben()
{
    Grundgebuehren::Monatsgebuehren g{};
    for (int i = 0; i < 12; ++i)
        g[std::size_t(i)] = txtVerbrauch[std::size_t(i)]->wert().value_or(0);
    return Grundgebuehren::schreiben(m_jahr, m_zaehler, g);
}

// Returns at the first bad field, before anything is stored, so a wrong entry in one month cannot
// leave the year half taken over.
void frmGrdGebMo::Command1_Click()
{
    Grundgebuehren::Monatsgebuehren g{};
    for (int i = 0; i < 12; ++i) {
        ZahlFeld* f = txtVerbrauch[std::size_t(i)];
        if (f->ungueltig()) {
            // A negative amount (from a file or pasted) is a number, but no fee.
            const std::optional<double> zahl = Zahl::lesen(f->text(), Zahl::Tarif);
            // "-5" is refused by the field but still reads as a number below 0 and gets the first
            // text; "abc" reads as no number and gets the second.
            const QString text = zahl && *zahl < 0 ? QStringLiteral("Die Grundgebühr für %1 darf nicht negativ sein.")
                                                   : QStringLiteral("Die Grundgebühr für %1 ist keine gültige Zahl.");
            Dialoge::meldung(this, text.arg(lblMo[std::size_t(i)]->text()), Dialoge::Knoepfe::OK,
                             Dialoge::Symbol::Ausruf);
            f->setFocus();
            return;
        }
        // A field that passes the check but has no value counts as a fee of 0.
        g[std::size_t(i)] = f->wert().value_or(0);
    }
    QString fehler;
    if (!Grundgebuehren::uebernehmen(m_jahr, m_zaehler, g, &fehler)) {
        Dialoge::meldung(this, QStringLiteral("Die Grundgebühr konnte nicht gespeichert werden.\n") + fehler,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return;
    }
    // A text can come back even on success; it is shown as a warning and the window closes all the
    // same.
    if (!fehler.isEmpty())
        Dialoge::meldung(this, fehler, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    accept();
}

void frmGrdGebMo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Deferred to the event loop so that the focus is set after the dialog has finished showing.
    // With the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, txtVerbrauch[0], [this] { txtVerbrauch[0]->setFocus(); });
}

bool frmGrdGebMo::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves on to the next month; in the last one it stays.
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key, Key_Enter the one on the number pad.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            for (int i = 0; i < 12; ++i) {
                if (o != txtVerbrauch[std::size_t(i)])
                    continue;
                if (i < 11)
                    txtVerbrauch[std::size_t(i + 1)]->setFocus();
                // Swallowed in the twelfth month too: the dialog would otherwise answer Enter by
                // pressing its default button and could take the fees over too early.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace verbrauch
