/*
 * Builds the price dialog for one meter out of a table row of texts, so five windows share one
 * class. The constructor lays out the widgets, connects them and then loads the twelve stored
 * prices and ticks. Typing a price copies it into the ticked month fields as a preview; nothing is
 * stored until Command1_Click hands the price and the ticks to Preise::uebernehmen. The month
 * fields themselves are not read back, so the ticks alone decide which months change.
 */
#include "tariffs/frmpreisjeeinheit.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"
#include "tariffs/preise.h"
#include "oberflaeche/zahlfeld.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace verbrauch {

namespace {
// Texts and object names that tell one meter's window from another. caption, titel, einheit and
// umkehren are decoded as UTF-8; form and the three object names are read as Latin-1, so keep
// those plain ASCII.
struct PreisArt {
    const char* form;
    const char* caption;
    const char* titel;
    const char* einheit;
    const char* umkehren;
    const char* preisName; // object names of the price field, the ticks and the month fields
    const char* checkName;
    const char* monatName;
};

// Uses the meter's numeric value as the index, so the rows must stay in the order of the Zaehler
// enumerators. A new meter needs its row at the matching place, otherwise the access runs past the
// table or picks another meter's texts.
const PreisArt& art(Zaehler z)
{
    static const PreisArt arten[] = {
        {"frmPreisJeKws", "Eingabe Preis je Kilowattstunde Strom in Cent", "Eingabe Preis  je kWs Strom", "Cent",
         "&Markierung umkehren", "txtJeKwsTag", "Check1", "txtJeEinheitT"},
        {"frmPreisJeKwsN", "Eingabe Preis je Kilowattstunde Nacht - Strom", "Eingabe Preis je kWs Nachtstrom", "Cent",
         "&Markierung umkehren", "txtJeKwsNacht", "Check2", "txtJeEinheitN"},
        {"frmPreisJeKubikW", "Eingabe Preis je Kubikmeter Wasser", "Eingabe Preis  je Kubikmeter", "Euro",
         "&Markierung umkehren", "txtJeKubik", "Check1", "txtJeEinheit"},
        {"frmPreisJeKubikAbW", "Eingabe Preis je Kubikmeter Abwasser", "Eingabe Preis  je Kubikmeter", "Euro",
         "&Markierung umkehren", "txtJeKubik", "Check1", "txtJeEinheit"},
        {"frmPreisJeKubikG", "Eingabe Preis je kWh Gas", "Eingabe Preis  je kWh", "Cent", "&Markierung Monate umkehren",
         "txtJeKubik", "Check1", "txtJeEinheit"},
    };
    return arten[int(z)];
}

const QString Dunkelblau = QStringLiteral("color: #000080;");
} // namespace

QString frmPreisJeEinheit::formName(Zaehler z) { return QLatin1String(art(z).form); }

// The order matters: the widgets must exist before the connections and before laden fills them,
// and the month captions set by laden are needed for the accessible names at the end. laden does
// not touch txtPreis, so loading triggers no copying of a price.
frmPreisJeEinheit::frmPreisJeEinheit(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent)
    : QDialog(parent), m_jahr(jahr), m_zaehler(zaehler)
{
    const PreisArt& a = art(zaehler);
    setObjectName(QLatin1String(a.form));
    setWindowTitle(QString::fromUtf8(a.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* haupt = new QVBoxLayout(this);
    aufbauenKopf(haupt);
    aufbauenMonate(haupt);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());
    Command2->setFixedSize(37, 37);
    haupt->addWidget(Command2, 0, Qt::AlignRight);
    // Ties the window to the size its layout asks for, so it grows with longer captions and the
    // user cannot resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtPreis, &QLineEdit::textChanged, this, &frmPreisJeEinheit::preisGeaendert);
    connect(cmdAbschlW2, &QPushButton::clicked, this, &frmPreisJeEinheit::umkehren);
    connect(Command1, &QPushButton::clicked, this, &frmPreisJeEinheit::Command1_Click);
    // Closing this way ends with reject and drops the typed price and the changed ticks, since
    // neither has been written yet.
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    laden();
    // Runs after laden because the month boxes have no caption before it. The loop below then
    // names each price field after its box, for instance "Preis " plus the month caption, and has
    // to come last so that these names stand.
    Barrierefrei::namenSetzen(this);
    for (int i = 0; i < 12; ++i)
        txtMonat[std::size_t(i)]->setAccessibleName(QStringLiteral("Preis ") +
                                                    Barrierefrei::ohneKuerzel(Check[std::size_t(i)]->text()));
}

// The new price with its caption and unit.
void frmPreisJeEinheit::aufbauenKopf(QVBoxLayout* haupt)
{
    const PreisArt& a = art(m_zaehler);
    QFont titelSchrift = font();
    titelSchrift.setBold(true);
    titelSchrift.setPointSizeF(9.75);
    auto* kopf = new QHBoxLayout;
    Label1 = Formbau::neu<QLabel>(this, QStringLiteral("Label1"), {}, QString::fromUtf8(a.titel));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFont(titelSchrift);
    Label1->setStyleSheet(Dunkelblau);
    txtPreis = Formbau::neu<ZahlFeld>(this, QLatin1String(a.preisName), {}, 3, Zahl::Tarif);
    txtPreis->setFixedWidth(110);
    Label1->setBuddy(txtPreis);
    Label2 = Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {}, QString::fromUtf8(a.einheit));
    Label2->setFont(titelSchrift);
    Label2->setStyleSheet(Dunkelblau);
    kopf->addWidget(Label1, 1);
    kopf->addWidget(txtPreis);
    kopf->addWidget(Label2);
    haupt->addLayout(kopf);
}

// The frame of the twelve months: the ticked ones take the new price.
void frmPreisJeEinheit::aufbauenMonate(QVBoxLayout* haupt)
{
    const PreisArt& a = art(m_zaehler);
    QFont fett = font();
    fett.setBold(true);
    auto* Frame1 = Formbau::neu<QGroupBox>(
        this, QStringLiteral("Frame1"), {},
        QStringLiteral("Aktivieren Sie die Checkboxen in denen der Preis angepasst werden soll."));
    Frame1->setFont(fett);
    auto* raster = new QGridLayout(Frame1);
    QFont monatSchrift = font();
    monatSchrift.setBold(true);
    // Box and field of month i share grid row i and the index in their arrays; the object names
    // carry the same index, for instance Check1_0 to Check1_11. The two buttons follow in rows 12
    // and 13.
    for (int i = 0; i < 12; ++i) {
        Check[std::size_t(i)] =
            Formbau::neu<QCheckBox>(Frame1, QStringLiteral("%1_%2").arg(QLatin1String(a.checkName)).arg(i), {});
        Check[std::size_t(i)]->setFont(monatSchrift);
        Check[std::size_t(i)]->setStyleSheet(Dunkelblau);
        auto* feld = Formbau::neu<ZahlFeld>(Frame1, QStringLiteral("%1_%2").arg(QLatin1String(a.monatName)).arg(i), {},
                                            3, Zahl::Tarif);
        feld->setFont(font());
        feld->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        feld->setFixedWidth(110);
        txtMonat[std::size_t(i)] = feld;
        raster->addWidget(Check[std::size_t(i)], i, 0);
        raster->addWidget(feld, i, 1);
    }
    cmdAbschlW2 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("cmdAbschlW2"), {}, QString::fromUtf8(a.umkehren));
    Command1 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("Command1"), {}, QStringLiteral("&Übernehmen"));
    Command1->setFont(fett);
    raster->addWidget(cmdAbschlW2, 12, 0, 1, 2);
    raster->addWidget(Command1, 13, 0, 1, 2);
    haupt->addWidget(Frame1);
}

// Index i means the i-th month of the billing year, not calendar month i, because the captions
// begin at the start month of the meter's medium. The list must hold at least twelve entries.
void frmPreisJeEinheit::MonateBeschriften()
{
    const int start = m_jahr.startMonatVon(felder(m_zaehler).medium);
    const QStringList namen = Preise::monatsBeschriftungen(start);
    for (int i = 0; i < 12; ++i)
        Check[std::size_t(i)]->setText(namen.at(i));
}

void frmPreisJeEinheit::laden()
{
    MonateBeschriften();
    const ZaehlerFelder& f = felder(m_zaehler);
    RecordSet& rs = m_jahr.satz(f.medium);
    const QString preisFeld = QLatin1String(f.preis);
    for (int i = 0; i < 12; ++i) {
        const QVariant v = rs.value(i, preisFeld);
        // An empty database value converts to 0 just like a stored zero, so both show 0 and get a
        // tick, while a month with a price such as 0.32 starts without one.
        const double preis = v.toDouble();
        txtMonat[std::size_t(i)]->setWert(preis);
        // A month without a price yet is meant to take the new one.
        Check[std::size_t(i)]->setChecked(preis == 0);
    }
    rs.moveLast();
}

void frmPreisJeEinheit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The focus is set from the event loop, once the show event has been handled. With txtPreis as
    // context the call is dropped if the field is destroyed before.
    QTimer::singleShot(0, txtPreis, [this] { txtPreis->setFocus(); });
}

// Runs on each change of the price text and changes only what the window shows. Without a readable
// number the month fields keep their values. With months 3 and 4 ticked, typing 35 puts 35 into
// those two fields and leaves the other ten alone.
void frmPreisJeEinheit::PreisUebertragen()
{
    const std::optional<double> preis = txtPreis->wert();
    if (!preis)
        return;
    for (int i = 0; i < 12; ++i)
        if (Check[std::size_t(i)]->isChecked())
            txtMonat[std::size_t(i)]->setWert(*preis);
}

void frmPreisJeEinheit::preisGeaendert() { PreisUebertragen(); }

// Flips each tick by itself: if months 0 to 4 were ticked, 5 to 11 are afterwards. The prices
// shown in the fields are left as they are.
void frmPreisJeEinheit::umkehren()
{
    for (QCheckBox* c : Check)
        c->setChecked(!c->isChecked());
}

// Ends in one of three ways: an invalid price or a failed save shows a message and keeps the
// window open with its ticks, a stored price closes it, and a missing price closes it without
// writing.
void frmPreisJeEinheit::Command1_Click()
{
    // Has to come before the test of the value, because a missing value alone would fall through
    // to accept and close the window without a word.
    if (txtPreis->ungueltig()) {
        Dialoge::meldung(this, QStringLiteral("Der Preis \"%1\" ist keine gültige Zahl.").arg(txtPreis->text()),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        txtPreis->setFocus();
        return;
    }
    const std::optional<double> preis = txtPreis->wert();
    if (preis) {
        // Starts with all twelve months false and takes the ticks as they stand now, including
        // those changed after the price was typed.
        Preise::Monatsauswahl gewaehlt{};
        for (int i = 0; i < 12; ++i)
            gewaehlt[std::size_t(i)] = Check[std::size_t(i)]->isChecked();
        QString fehler;
        if (!Preise::uebernehmen(m_jahr, m_zaehler, *preis, gewaehlt, &fehler)) {
            Dialoge::meldung(this,
                             QStringLiteral("Der Preis konnte nicht gespeichert werden; es wurde kein Monat "
                                            "geändert.\n") +
                                 fehler,
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
            return;
        }
    }
    accept();
}

} // namespace verbrauch
