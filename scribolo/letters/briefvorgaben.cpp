/*
 * Builds the groups of input fields for text blocks, fonts and letterhead settings that the letter
 * form and the serial letters share, and passes their state on to a letter record. The kind given
 * at construction picks captions, extra fields and tab order. The groups have to be built first,
 * since filling the font lists, refreshing from the letter folder and reading out all reach into
 * their widgets. A chosen font or size is copied into a read-only field beside its list, and for
 * the letter text it is this field that is read out and saved.
 */
#include "letters/briefvorgaben.h"

#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include "letters/briefdaten.h"
#include "letters/fonttext.h"
#include "letters/formteile.h"
#include "letters/textbaustein.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace scribolo {

using Formteile::haken;

// The window is the QObject parent, so this object is deleted along with it. The pointer is kept
// as parent for the validators and the message, and as the event filter of the serial letters'
// distance fields.
Briefvorgaben::Briefvorgaben(Art art, QWidget* fenster) : QObject(fenster), m_art(art), m_fenster(fenster) {}

QGroupBox* Briefvorgaben::baueBausteine(QWidget* eltern)
{
    auto* f = Formbau::neu<QGroupBox>(eltern, QStringLiteral("fraText"), {}, QStringLiteral("Textbausteine"));
    auto* g = new QGridLayout(f);
    if (m_art == Art::Serie)
        g->setVerticalSpacing(0);
    // Button 0 is built as well, so that an index into Option1 is the number of the text block.
    for (int i = 0; i <= Textbaustein::Anzahl; ++i) {
        auto* o = Formbau::neu<QRadioButton>(f, QStringLiteral("Option1_%1").arg(i), {},
                                             QStringLiteral("Textbaustein %1").arg(i));
        Option1.append(o);
        if (i == 0) {
            // "No text block": chosen at the start and never shown.
            o->setChecked(true);
            // Radio buttons with the same parent exclude each other, so this hidden one holds the
            // mark until a block is chosen, and none of the visible ones looks selected before.
            o->hide();
            continue;
        }
        // Fills the grid column by column, five buttons to each: button 7 lands in row 6 % 5 = 1
        // and column 6 / 5 = 1.
        g->addWidget(o, (i - 1) % 5, (i - 1) / 5);
        // clicked follows the user's clicks only; a choice made by program goes through
        // bausteinWaehlen, which sets the number itself.
        connect(o, &QRadioButton::clicked, this, [this, i] { m_baustein = i; });
    }
    return f;
}

QGroupBox* Briefvorgaben::baueSchrift(QWidget* eltern)
{
    const bool serie = m_art == Art::Serie;
    auto* f = Formbau::neu<QGroupBox>(eltern, QStringLiteral("Frame8"), {}, QStringLiteral("Voreinstellung Schrift"));
    auto* g = new QGridLayout(f);
    // The serial letters name each list by what it chooses and keep long font names from
    // widening the window.
    const auto kombi = [f, serie](const QString& name, const QString& platzhalter, const QString& tipp) {
        auto* c = Formbau::neu<QComboBox>(f, name, {});
        // The placeholder shows while nothing is chosen. In the letter form it is also the
        // accessible name; the serial letters use the fuller tip there, since their size lists
        // have a mere "10" as placeholder.
        c->setPlaceholderText(platzhalter);
        if (!serie) {
            c->setAccessibleName(platzhalter);
            return c;
        }
        c->setAccessibleName(tipp);
        c->setToolTip(tipp);
        // Together with the minimum below, this takes the width from four characters and the icon
        // instead of from the longest entry.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(4);
        return c;
    };
    // Takes the member by reference and fills it, so the order in which these helpers are called
    // is the order in which the lists are created.
    const auto schriftListe = [&](QComboBox*& c, const char* name, const char* teil) {
        c = kombi(QString::fromLatin1(name), QString::fromUtf8(teil),
                  QStringLiteral("Schriftauswahl für ") + QString::fromUtf8(teil));
    };
    const auto groessenListe = [&](QComboBox*& c, const char* name, const char* teil) {
        c = kombi(QString::fromLatin1(name),
                  serie ? QStringLiteral("10") : QStringLiteral("Größe ") + QString::fromUtf8(teil),
                  QStringLiteral("Schriftgröße ") + QString::fromUtf8(teil));
    };
    // The tab order of each window: the letter form goes through the fonts first, the
    // serial letters through the letterhead's font and size first.
    schriftListe(cboBriefKopf, "cboBriefKopf", "Briefkopf");
    // Qt's default tab order is the order of creation, so these calls cannot be exchanged freely;
    // the grid positions given further down do not affect it.
    if (serie) {
        groessenListe(cboSize, "cboSize", "Briefkopf");
        schriftListe(cboBrieftext, "cboBrieftext", "Brieftext");
    } else {
        schriftListe(cboBrieftext, "cboBrieftext", "Brieftext");
        groessenListe(cboSize, "cboSize", "Briefkopf");
    }
    groessenListe(cboSize2, "cboSize2", "Brieftext");
    for (QComboBox* c : {cboSize, cboSize2}) {
        // The serial letters also accept a typed size. A list without editing can only pick an
        // entry it has, so the sizes are added before "10" is set.
        c->setEditable(serie);
        c->addItems(Formteile::groessen());
        c->setCurrentText(QStringLiteral("10"));
    }
    const auto gesperrt = [f](const QString& name, const QString& text, const QString& wofuer) {
        auto* e = Formteile::feld(f, name, 0, QString(), wofuer);
        // The user cannot type here: new content comes from the lists connected below, and for the
        // letter text also from auffrischen.
        e->setReadOnly(true);
        e->setText(text);
        return e;
    };
    const QString groesse = serie ? QStringLiteral("Größe") : QStringLiteral("Schriftgröße");
    txtFont = gesperrt(QStringLiteral("txtFont"), QStringLiteral("Arial"), QStringLiteral("Schrift Briefkopf"));
    txtSize = gesperrt(QStringLiteral("txtSize"), QStringLiteral("10"), groesse + QStringLiteral(" Briefkopf"));
    txtFont2 = gesperrt(QStringLiteral("txtFont2"), QStringLiteral("Arial"), QStringLiteral("Schrift Brieftext"));
    txtSize2 = gesperrt(QStringLiteral("txtSize2"), QStringLiteral("10"), groesse + QStringLiteral(" Brieftext"));
    if (serie) {
        for (QWidget* e : std::initializer_list<QWidget*>{txtFont, txtFont2})
            e->setMaximumWidth(Twips::px(1200));
        for (QWidget* e : std::initializer_list<QWidget*>{txtSize, txtSize2, cboSize, cboSize2})
            e->setMaximumWidth(Twips::px(750));
    }
    g->addWidget(cboBriefKopf, 0, 0);
    g->addWidget(cboSize, 0, 1);
    g->addWidget(txtFont, 0, 2);
    g->addWidget(txtSize, 0, 3);
    g->addWidget(cboBrieftext, 1, 0);
    g->addWidget(cboSize2, 1, 1);
    g->addWidget(txtFont2, 1, 2);
    g->addWidget(txtSize2, 1, 3);
    // Each list writes into the field beside it. textActivated is sent for a choice by the user
    // only, so filling the lists or setting them by program leaves the fields as they are.
    const std::pair<QComboBox*, QLineEdit*> paare[] = {
        {cboBriefKopf, txtFont}, {cboSize, txtSize}, {cboBrieftext, txtFont2}, {cboSize2, txtSize2}};
    for (const auto& [c, e] : paare)
        connect(c, &QComboBox::textActivated, e, &QLineEdit::setText);
    return f;
}

QGroupBox* Briefvorgaben::baueEinstellungen(QWidget* eltern)
{
    auto* f = Formbau::neu<QGroupBox>(eltern, QStringLiteral("Frame1"), {}, QStringLiteral("Einstellungen Briefkopf"));
    if (m_art == Art::Serie)
        einstellungenSerie(f);
    else
        einstellungenBrief(f);
    return f;
}

void Briefvorgaben::einstellungenBrief(QGroupBox* f)
{
    auto* g = new QGridLayout(f);
    // The pattern admits digits and also an empty field; auffrischen puts the default into an
    // empty one.
    auto* ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_fenster);
    Check1 = haken(f, QStringLiteral("Check1"), QStringLiteral("Briefkopf"), true);
    Text6 = Formteile::feld(f, QStringLiteral("Text6"), 2);
    Text6->setText(QStringLiteral("17"));
    chkMfg = haken(f, QStringLiteral("chkMfg"), QStringLiteral("Mfg"), true);
    chkAnlage = haken(f, QStringLiteral("chkAnlage"), QStringLiteral("Anlage(n):"), false);
    chkAbs = haken(f, QStringLiteral("chkAbs"), QStringLiteral("Absenderfenster anzeigen"), false);
    // Ticked means the address on the left, despite the name. The distance from the left edge
    // counts only for an address on the right, so it is shown only while the box is unticked.
    chkAdrRechts =
        haken(f, QStringLiteral("chkAdrRechts"), QStringLiteral("Adressenfenster links (Absender rechts)"), true);
    txtAdrRechts = Formteile::feld(f, QStringLiteral("txtAdrRechts"), 3);
    txtAdrRechts->setText(QStringLiteral("90"));
    chkEigeneVorl = haken(f, QStringLiteral("chkEigeneVorl"), QStringLiteral("Eigene &Vorlage benutzen"), false);
    chkEigeneVorl->setToolTip(QStringLiteral("Eigene Vorlage für Briefkopf benutzen"));
    chkAnrede = haken(f, QStringLiteral("chkAnrede"), QStringLiteral("Anrede (Sehr geehrte ...) benutzen"), true);
    for (QLineEdit* e : {Text6, txtAdrRechts}) {
        e->setValidator(ziffern);
        e->setMaximumWidth(Twips::px(600));
    }
    g->addWidget(Check1, 0, 0);
    auto* abstand = Formbau::etikett(f, QStringLiteral("Label7"), QStringLiteral("Abstand Briefkopf"), {}, Text6);
    g->addWidget(abstand, 0, 1);
    g->addWidget(Text6, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("in  mm von oben"), f), 0, 3);
    g->addWidget(chkMfg, 1, 0);
    g->addWidget(chkAnlage, 1, 1);
    g->addWidget(chkAbs, 1, 2, 1, 2);
    g->addWidget(chkAdrRechts, 2, 0, 1, 4);
    // Both labels are kept as members because abstandFelderZeigen shows and hides them together
    // with the field.
    Label10 = Formbau::etikett(f, QStringLiteral("Label10"), QStringLiteral("Abstand Anschrift"), {}, txtAdrRechts);
    Label9 = new QLabel(QStringLiteral("in  mm von links"), f);
    Label9->setObjectName(QStringLiteral("Label9"));
    g->addWidget(Label10, 3, 1);
    g->addWidget(txtAdrRechts, 3, 2);
    g->addWidget(Label9, 3, 3);
    g->addWidget(chkEigeneVorl, 4, 0, 1, 2);
    g->addWidget(chkAnrede, 4, 2, 1, 2);
    // clicked reports the user's clicks only, so the starting state needs the call below. That
    // call has to wait until both labels and the field exist.
    connect(chkAdrRechts, &QCheckBox::clicked, this, &Briefvorgaben::abstandFelderZeigen);
    abstandFelderZeigen();
}

void Briefvorgaben::einstellungenSerie(QGroupBox* f)
{
    // Leaves out the argument that is empty for each field here, so a call gives just the name,
    // the length and what the field is for.
    const auto feld = [](QWidget* eltern, const QString& name, int laenge, const QString& wofuer) {
        return Formteile::feld(eltern, name, laenge, QString(), wofuer);
    };
    auto* g = new QGridLayout(f);
    auto* ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_fenster);
    Check1 = haken(f, QStringLiteral("Check1_0"), QStringLiteral("Briefkopf"), true);
    Text6 = feld(f, QStringLiteral("Text6"), 2, QStringLiteral("Abstand Briefkopf in mm von oben"));
    txtAdrRechts = feld(f, QStringLiteral("txtAdrRechts"), 3, QStringLiteral("Abstand Anschrift in mm von links"));
    txtAdrRechts->setToolTip(QStringLiteral("Abstand Briefkopf von links. Nur bei Einstellung Adressfenster rechts"));
    for (QLineEdit* e : {Text6, txtAdrRechts}) {
        e->setValidator(ziffern);
        e->setMaximumWidth(Twips::px(600));
        // The window selects a distance on entering it and bounds it on leaving.
        e->installEventFilter(m_fenster);
    }
    Text6->setText(QStringLiteral("17"));
    txtAdrRechts->setText(QStringLiteral("90"));
    chkMfg = haken(f, QStringLiteral("chkMfg"), QStringLiteral("Mfg"), true);
    chkAbs = haken(f, QStringLiteral("chkAbs"), QStringLiteral("Absenderfenster"), false);
    chkAnlage = haken(f, QStringLiteral("chkAnlage"), QStringLiteral("Anlage(n):"), false);
    txtAnlage = feld(f, QStringLiteral("txtAnlage"), 0, QStringLiteral("Text Anlage"));
    txtAnlage->setMaximumWidth(Twips::px(1500));
    chkAdrRechts = haken(f, QStringLiteral("chkAdrRechts"), QStringLiteral("Adressenfensterlinks (Abs. rechts)"), true);
    chkEigeneVorl =
        haken(f, QStringLiteral("chkEigeneVorl"), QStringLiteral("Eigene &Vorlage für Briefkopf benutzen"), false);
    chkMitglNr = haken(f, QStringLiteral("chkMitglNr"), QStringLiteral("Mitglieds-Nr. eintragen"), false);
    chkMitglNr->setToolTip(QStringLiteral("Mitglieds-Nr. eintragen"));
    chkAnrede = haken(f, QStringLiteral("chkAnrede"), QStringLiteral("Anrede (Sehr geehrte ...) benutzen"), true);
    chkAnrede->setToolTip(QStringLiteral("Anrede benutzen"));
    g->addWidget(Check1, 0, 0);
    g->addWidget(Formbau::etikett(f, QStringLiteral("Label7"), QStringLiteral("Abstand oben (mm)"), {}, Text6), 0, 1);
    g->addWidget(Text6, 0, 2);
    g->addWidget(chkMfg, 1, 0);
    g->addWidget(chkAbs, 1, 1, 1, 2);
    g->addWidget(chkAnlage, 2, 0);
    g->addWidget(txtAnlage, 2, 1, 1, 2);
    g->addWidget(chkAdrRechts, 3, 0, 1, 2);
    g->addWidget(txtAdrRechts, 3, 2);
    g->addWidget(chkEigeneVorl, 4, 0, 1, 3);
    g->addWidget(chkMitglNr, 5, 0, 1, 3);
    g->addWidget(chkAnrede, 6, 0, 1, 3);
    // toggled also follows changes made by program, unlike the clicked used in the letter form.
    // Label9 and Label10 are not created in this layout, which is why abstandFelderZeigen tests
    // each widget before using it.
    connect(chkAdrRechts, &QCheckBox::toggled, this, &Briefvorgaben::abstandFelderZeigen);
}

void Briefvorgaben::schriftenLaden()
{
    // The serial letters sort the names themselves, regardless of case; the letter form leaves the
    // sorting to the model of each list, after the names are in it.
    QStringList schriften = QFontDatabase::families();
    if (m_art == Art::Serie)
        schriften.sort(Qt::CaseInsensitive);
    for (QComboBox* c : {cboBriefKopf, cboBrieftext}) {
        // addItems appends, so this is meant to run once for each window; a second run would list
        // each font twice.
        c->addItems(schriften);
        if (m_art == Art::Brief)
            c->model()->sort(0);
        // No entry is chosen, so the placeholder shows, while the font in use stands in the
        // read-only field.
        c->setCurrentIndex(-1);
    }
}

void Briefvorgaben::auffrischen(const QString& datenPfad)
{
    if (m_art == Art::Brief) {
        // The fields hold the values that count, so the lists are brought into line with them. A
        // size the list does not have leaves its selection unchanged.
        cboSize->setCurrentText(txtSize->text());
        cboSize2->setCurrentText(txtSize2->text());
    }
    for (int n = 1; n <= Textbaustein::Anzahl; ++n) {
        // A new record for each number, so that the title of one block cannot remain for the next
        // when its file is not read.
        Textbaustein b;
        const bool titel = Textbaustein::lesen(Textbaustein::pfad(datenPfad, n), &b) == Textbaustein::Stand::Gelesen &&
                           !b.titel.isEmpty();
        // The numbered caption is also written back, so a button does not keep the title of a
        // block that has since gone or lost its title.
        Option1.at(n)->setText(titel ? b.titel : QStringLiteral("Textbaustein %1").arg(n));
    }
    QString schrift, groesse;
    // Without a stored font the fields keep what they show, which is "Arial" and "10" at the
    // start.
    if (FontText::lesen(datenPfad, &schrift, &groesse)) {
        txtFont2->setText(schrift);
        txtSize2->setText(groesse);
    }
    // An emptied distance goes back to its default, 17 mm here and 90 mm below, instead of being
    // read as no distance. A typed "0" is kept.
    if (Text6->text().isEmpty() || Text6->text() == QLatin1String(" "))
        Text6->setText(QStringLiteral("17"));
    if (txtAdrRechts->text().isEmpty() || txtAdrRechts->text() == QLatin1String(" "))
        txtAdrRechts->setText(QStringLiteral("90"));
}

void Briefvorgaben::abstandFelderZeigen()
{
    const bool zeigen = !chkAdrRechts->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Label10, txtAdrRechts})
        if (w)
            w->setVisible(zeigen);
}

void Briefvorgaben::bausteinWaehlen(int nr)
{
    // 0 or a number past the last block is ignored and the earlier choice stays. The test also
    // keeps the access to Option1 within its bounds.
    if (nr < 1 || nr > Textbaustein::Anzahl)
        return;
    Option1.at(nr)->setChecked(true);
    m_baustein = nr;
}

void Briefvorgaben::eintragen(Briefdaten& b) const
{
    // Only the fields below are written. The letterhead's font, the distances, the side of the
    // address and the text block stay as the caller has them and must be filled in separately.
    b.textSchrift = txtFont2->text();
    b.textGroesse = Zahl::fuehrend(txtSize2->text());
    // The letterhead box counts as in the letter form: unticked, the letter leaves room.
    b.briefkopf = Check1->isChecked();
    b.absenderZeigen = chkAbs->isChecked();
    b.anredeSchreiben = chkAnrede->isChecked();
    b.grussSchreiben = chkMfg->isChecked();
    b.anlagenSchreiben = chkAnlage->isChecked();
}

void Briefvorgaben::schriftMerken(const QString& datenPfad) const
{
    // Only the font and size of the letter text are stored, not those of the letterhead;
    // auffrischen reads the same pair back from the same folder.
    const QString schrift = txtFont2->text();
    const QString groesse = txtSize2->text();
    // The font the file holds already is not written again: a letter folder that cannot be
    // written tells nothing at each closing then, only when a new font would be lost.
    if (FontText::haelt(datenPfad, schrift, groesse))
        return;
    QString grund;
    // A failed write ends in a message with the reason appended. The fields are not touched, so
    // the window goes on with the chosen font.
    if (!FontText::schreiben(datenPfad, schrift, groesse, &grund))
        Dialoge::meldung(m_fenster,
                         QStringLiteral("Die Schrift der Briefe konnte nicht gespeichert werden; der nächste Brief "
                                        "beginnt mit der bisherigen.\r\n") +
                             grund,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

} // namespace scribolo
