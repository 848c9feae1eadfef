/*
 * Lets the user pick addresses and fill a label template with them, either one address on all
 * labels or one label for each chosen address. The record set m_adressen is the centre: List3
 * shows its rows in order, a Feldbinder shows its current row in the address labels, and buttons,
 * search and groups move or replace it. Chosen addresses are held as names in List1 and record
 * numbers in List2, row for row. A fill loads the template through the callback given to the
 * constructor, writes it with the Etiketten functions and then emits gefuellt.
 */
#include "labels/frmadressenauswaehlen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include "labels/frmhilfeetikett.h"
#include "letters/adressdatenbank.h"
#include "letters/feldbinder.h"
#include "letters/gruppenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

namespace scribolo {

namespace {
// Marks the cells the next fill will write, Command1 once addresses have been taken over, and
// Command4 while List3 shows a search result.
const QColor Hellgruen(192, 255, 192);

QToolButton* bildKnopf(QWidget* eltern, const QString& name, const Formbau::Platz& platz, QStyle::StandardPixmap bild,
                       const QString& tipp)
{
    auto* k = new QToolButton(eltern);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    Formbau::einrichten(k, name, platz);
    return k;
}

// Sets both roles because a button is drawn with Button and a label with Window. A label leaves
// its background unpainted without setAutoFillBackground, so the colour would not show.
void faerben(QWidget* w, bool gruen)
{
    QPalette p = w->palette();
    const QColor normal = QApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Button, gruen ? Hellgruen : normal);
    p.setColor(QPalette::Window, gruen ? Hellgruen : normal);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}
} // namespace

// A push button does not wrap its caption. The style therefore draws the button with an empty
// text, and the caption is drawn over it with word wrap, in the colour for the enabled or disabled
// state and with the "&" letter underlined.
void UmbruchKnopf::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    o.text.clear();
    p.drawControl(QStyle::CE_PushButton, o);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

// The widgets are built first, because the binder, the captions and the group list all need them.
// The record sets come next, then the binder on m_adressen, and laden() once there are rows to
// show. The list itself is filled by Form_Activate when the window is first shown.
AdressenAuswaehlen::AdressenAuswaehlen(const Ordner& ordner, std::function<TextSteuerung*(const QString&)> vorlageLaden,
                                       QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_ordner(ordner),
      m_vorlageLaden(std::move(vorlageLaden))
{
    setObjectName(QStringLiteral("AdressenAuswaehlen"));
    Barrierefrei::alsFenster(this);
    setWindowTitle(QStringLiteral("Etiketten - Drucken       Adressen Auswählen"));
    setFixedSize(Twips::px(11025), Twips::px(7470));
    baueAdresse();
    baueListen();
    baueAuswahl();
    baueBogen();

    // Load: the database, the captions of the two fills, the country and the groups.
    QString meldung;
    m_db = Adressdatenbank::oeffnen(m_ordner.adressDatenbank, &meldung);
    // Two record sets on one database: m_adressen carries what the window shows, m_einzeln looks
    // up single addresses by number, so that collecting the selection does not move the address on
    // display.
    m_adressen = std::make_unique<RecordSet>(m_db);
    m_einzeln = std::make_unique<RecordSet>(m_db);
    // The current address in the labels, as a data connection shows it.
    auto* binder = new Feldbinder(*m_adressen, this);
    const std::pair<QLabel*, const char*> gebunden[] = {
        {lblAnrede, "Anrede"},    {lblVorname, "Vorname"}, {lblNachname, "Nachname"}, {lblStrasse, "Adresse"},
        {lblPLZ, "Postleitzahl"}, {lblOrt, "Ort"},         {lblLKZ, "LaenderKZ"}};
    for (const auto& [l, feld] : gebunden)
        binder->binden(l, QString::fromUtf8(feld));
    // A database that cannot be opened leaves the lists empty; the fills still work on an
    // empty address.
    if (m_db)
        (void)m_adressen->setRecordSource(Adressdatenbank::alleNachNameVorname());
    // The caption's carriage return starts a new line on the button.
    cmdUebern->setText(QStringLiteral("24 Adressen in Liste Auswahl [rechts] übernehmen. \nBeginnend bei aktuell "
                                      "ausgewählter Adresse"));
    cmdMerge->setText(QStringLiteral("Akuelle Adresse für alle Felder übernehmen."));
    LocalSettings();
    GruppenLesen();
    binder->laden();
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

AdressenAuswaehlen::~AdressenAuswaehlen() = default;

void AdressenAuswaehlen::baueAdresse()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("fraAdresse"), {120, 0, 5040, 3480});
    f->setAccessibleName(QStringLiteral("Aktuelle Adresse")); // a frame without a caption
    // One row for each value label: where to store the pointer, its object name, its caption or
    // nullptr, and its place. A row without a caption shares the line of the row before it, as the
    // last name does with the first name.
    const struct {
        QLabel** wert;
        const char* name;
        const char* beschriftung;
        Formbau::Platz platz;
    } felder[] = {
        {&lblAnrede, "lblAnrede", "Anrede:", {2250, 160, 2670, 255}},
        {&lblVorname, "lblVorname", "Vorname / Nachname:", {2250, 440, 1250, 255}},
        {&lblNachname, "lblNachname", nullptr, {3560, 440, 1360, 255}},
        {&lblStrasse, "lblStrasse", "Straße / Postfach:", {2250, 720, 2670, 480}},
        {&lblLKZ, "lblLKZ", "PLZ / Ort:", {2250, 1230, 400, 255}},
        {&lblPLZ, "lblPLZ", nullptr, {2670, 1230, 650, 255}},
        {&lblOrt, "lblOrt", nullptr, {3360, 1230, 1560, 255}},
    };
    for (const auto& fe : felder) {
        *fe.wert = Formbau::neu<QLabel>(f, QString::fromLatin1(fe.name), fe.platz);
        (*fe.wert)->setStyleSheet(QStringLiteral("color: #0000c0;"));
        (*fe.wert)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The caption takes the top of its value, so both stand on one line, and its name is built
        // from the value's: "lblOrt" would give "lblOrtText". Captions are read as UTF-8 because
        // of "Straße". A value without a caption gets its name without "lbl" for screen readers,
        // so "lblPLZ" is read as "PLZ".
        if (fe.beschriftung)
            Formbau::etikett(f, QStringLiteral("lbl") + QString::fromLatin1(fe.name).mid(3) + QStringLiteral("Text"),
                             QString::fromUtf8(fe.beschriftung), {120, fe.platz.oben, 2100, 255}, *fe.wert);
        else
            (*fe.wert)->setAccessibleName(QString::fromLatin1(fe.name).mid(3));
    }
    // A street can hold two lines, and its label is tall enough to show both.
    lblStrasse->setWordWrap(true);

    Data1 = Formbau::neu<QWidget>(f, QStringLiteral("Data1"), {120, 1560, 4800, 330});
    Data1->setAccessibleName(QStringLiteral(" Adresse auswählen"));
    cmdErster = bildKnopf(Data1, QStringLiteral("cmdErster"), {0, 0, 400, 330}, QStyle::SP_MediaSkipBackward,
                          QStringLiteral("Erste Adresse"));
    cmdVoriger = bildKnopf(Data1, QStringLiteral("cmdVoriger"), {400, 0, 400, 330}, QStyle::SP_MediaSeekBackward,
                           QStringLiteral("Vorige Adresse"));
    auto* titel = Formbau::neu<QLabel>(Data1, QStringLiteral("lblData1"), {800, 0, 3200, 330},
                                       QStringLiteral(" Adresse auswählen"));
    titel->setAlignment(Qt::AlignCenter);
    titel->setFrameShape(QFrame::Panel);
    titel->setFrameShadow(QFrame::Sunken);
    cmdNaechster = bildKnopf(Data1, QStringLiteral("cmdNaechster"), {4000, 0, 400, 330}, QStyle::SP_MediaSeekForward,
                             QStringLiteral("Nächste Adresse"));
    cmdLetzter = bildKnopf(Data1, QStringLiteral("cmdLetzter"), {4400, 0, 400, 330}, QStyle::SP_MediaSkipForward,
                           QStringLiteral("Letzte Adresse"));
    // Moves the current address: 0 first, 1 back, 2 forward, anything else last. Positions count
    // from 0 and stop at both ends: on the last of 10 addresses, position 9, a step forward gives
    // the smaller of 9 and 10 and stays there. With no rows nothing moves.
    const auto gehe = [this](int wie) {
        RecordSet& rs = *m_adressen;
        if (rs.recordCount() == 0)
            return;
        const int pos = qMax(0, rs.absolutePosition());
        switch (wie) {
        case 0: rs.moveFirst(); break;
        case 1: rs.setAbsolutePosition(qMax(0, pos - 1)); break;
        case 2: rs.setAbsolutePosition(qMin(rs.recordCount() - 1, pos + 1)); break;
        default: rs.moveLast(); break;
        }
    };
    connect(cmdErster, &QToolButton::clicked, this, [gehe] { gehe(0); });
    connect(cmdVoriger, &QToolButton::clicked, this, [gehe] { gehe(1); });
    connect(cmdNaechster, &QToolButton::clicked, this, [gehe] { gehe(2); });
    connect(cmdLetzter, &QToolButton::clicked, this, [gehe] { gehe(3); });

    txtFind = Formbau::neu<QLineEdit>(f, QStringLiteral("txtFind"), {2250, 1960, 2250, 315});
    Formbau::etikett(f, QStringLiteral("lblFind"), QStringLiteral("Adresse &suchen:"), {120, 1990, 2100, 255}, txtFind);
    cmdFind = bildKnopf(f, QStringLiteral("cmdFind"), {4560, 1960, 360, 315}, QStyle::SP_FileDialogContentsView,
                        QStringLiteral("Adresse suchen"));
    // Return in the search field is caught in eventFilter and starts the same search as cmdFind.
    txtFind->installEventFilter(this);
    connect(cmdFind, &QToolButton::clicked, this, &AdressenAuswaehlen::suchen);

    cmdUebern = Formbau::neu<UmbruchKnopf>(f, QStringLiteral("cmdUebern"), {120, 2360, 2700, 1040});
    cmdMerge = Formbau::neu<UmbruchKnopf>(f, QStringLiteral("cmdMerge"), {2880, 2360, 2040, 1040});
    cmdMerge->setToolTip(QStringLiteral("Erstellt 24 Etiketten aus einer Vorlage"));
    for (QPushButton* k : {cmdUebern, cmdMerge}) {
        QFont klein = k->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.9);
        k->setFont(klein);
    }
    // Takes over from the address now shown. A negative position, when there is no current row,
    // counts as the first.
    connect(cmdUebern, &QPushButton::clicked, this, [this] { uebernehmen(qMax(0, m_adressen->absolutePosition())); });
    connect(cmdMerge, &QPushButton::clicked, this, &AdressenAuswaehlen::cmdMerge_Click);
}

void AdressenAuswaehlen::baueListen()
{
    List3 = Formbau::neu<QListWidget>(this, QStringLiteral("List3"), {120, 3600, 2940, 3750});
    List3->setToolTip(QStringLiteral("Mit Doppelklick Adresse übernehmen"));
    List3->setAccessibleName(QStringLiteral("Adressen"));
    List3->setUniformItemSizes(true);
    // The row number in List3 serves as the position in m_adressen, so the list has to be refilled
    // whenever the record set gets other rows.
    connect(List3, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { list3Klick(List3->row(i)); });
    connect(List3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        // The record set has to stand on the clicked row first, because einfuegen takes the
        // current address and not the list entry.
        list3Klick(List3->row(i));
        einfuegen();
    });

    cboGruppe = Formbau::neu<QComboBox>(this, QStringLiteral("cboGruppe"), {3120, 3600, 2040, 315});
    cboGruppe->setEditable(true);
    // The box shows its caption as text; what is typed there never becomes a group.
    cboGruppe->setInsertPolicy(QComboBox::NoInsert);
    cboGruppe->setAccessibleName(QStringLiteral("Gruppe"));
    // activated comes only from a choice by the user, so filling the box and setting its caption
    // in GruppenLesen does not filter anything.
    connect(cboGruppe, &QComboBox::activated, this, [this](int i) { gruppeWaehlen(cboGruppe->itemText(i)); });
    Command3 = Formbau::neu<UmbruchKnopf>(this, QStringLiteral("Command3"), {3120, 4020, 2040, 900},
                                          QStringLiteral("Ab Auswahl im Listenfeld links 24 Adressen  übernehmen"));
    // Starts at the marked row of List3, where cmdUebern starts at the address on display; with no
    // row marked it starts at the first.
    connect(Command3, &QPushButton::clicked, this, [this] { uebernehmen(qMax(0, List3->currentRow())); });
    Command4 = Formbau::neu<UmbruchKnopf>(this, QStringLiteral("Command4"), {3120, 5010, 2040, 600},
                                          QStringLiteral("Alle Adressen anzeigen"));
    connect(Command4, &QPushButton::clicked, this, &AdressenAuswaehlen::alleAdressen);
    Command1 = Formbau::neu<UmbruchKnopf>(this, QStringLiteral("Command1"), {3120, 5700, 2040, 900},
                                          QStringLiteral("Auswahl  &Adressen  übernehmen"));
    Command1->setToolTip(QStringLiteral("Adressen aus Liste  übernehmen. Je Adresse ein Etikett"));
    // Stays off until einfuegen or uebernehmen has put addresses into the selection.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &AdressenAuswaehlen::Command1_Click);
}

void AdressenAuswaehlen::baueAuswahl()
{
    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("fraAuswahl"), {5280, 0, 3000, 7350},
                                      QStringLiteral("Auswahl Adressen"));
    cmdInsert = bildKnopf(f, QStringLiteral("cmdInsert"), {120, 300, 450, 420}, QStyle::SP_ArrowRight,
                          QStringLiteral("Adresse in die Auswahl übernehmen"));
    cmdLoeschen = bildKnopf(f, QStringLiteral("cmdLoeschen"), {120, 780, 450, 420}, QStyle::SP_ArrowLeft,
                            QStringLiteral("Adresse aus der Auswahl entfernen"));
    // List1 and List2 belong together: row i of List2 is the record number of the name in row i of
    // List1. Code that adds or removes a row must do so in both, or the labels get other addresses
    // than the names shown.
    List1 = Formbau::neu<QListWidget>(f, QStringLiteral("List1"), {660, 300, 1680, 6930});
    List1->setAccessibleName(QStringLiteral("Ausgewählte Adressen"));
    List2 = Formbau::neu<QListWidget>(f, QStringLiteral("List2"), {2400, 300, 480, 6930});
    List2->setAccessibleName(QStringLiteral("Nummern der ausgewählten Adressen"));
    // Disabled so that the numbers can be read but not selected; clicks and removals go through
    // List1.
    List2->setEnabled(false);
    connect(cmdInsert, &QToolButton::clicked, this, &AdressenAuswaehlen::einfuegen);
    connect(cmdLoeschen, &QToolButton::clicked, this, &AdressenAuswaehlen::loeschen);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { list1Klick(List1->row(i)); });
}

void AdressenAuswaehlen::baueBogen()
{
    auto* titel = Formbau::neu<QLabel>(this, QStringLiteral("lblStartTitel"), {8400, 60, 2500, 255},
                                       QStringLiteral("Etiketten Startposition"));
    titel->setAlignment(Qt::AlignCenter);
    // Three cells to a row, numbered from left to right: i = 7 lies in column 1 of row 2, at 9240
    // and 930, and shows "8".
    for (int i = 0; i < Etiketten::Anzahl; ++i) {
        auto* z = Formbau::neu<QLabel>(this, QStringLiteral("lblPos%1").arg(i),
                                       {8400 + (i % 3) * 840, 360 + (i / 3) * 285, 800, 255}, QString::number(i + 1));
        z->setAlignment(Qt::AlignCenter);
        z->setFrameShape(QFrame::Box);
        z->setToolTip(QStringLiteral("Startposition für erstes Etikett festlegen"));
        z->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the press is caught in eventFilter.
        z->installEventFilter(this);
        // Until the first repaint every cell shows light green, as the window was designed.
        faerben(z, true);
        lblPos[i] = z;
    }
    lblPosition = Formbau::neu<QLabel>(this, QStringLiteral("lblPosition"), {8400, 2700, 2500, 780},
                                       QString::number(m_startposition));
    lblPosition->setAlignment(Qt::AlignCenter);
    lblPosition->setToolTip(QStringLiteral("Position erstes Etikett"));
    // Read out as the start position's value under its caption.
    titel->setBuddy(lblPosition);
    QFont gross = lblPosition->font();
    gross.setPointSize(28);
    gross.setBold(true);
    lblPosition->setFont(gross);
    lblPosition->setEnabled(false);

    auto* f = Formbau::neu<QGroupBox>(this, QStringLiteral("fraSchrift"), {8400, 3540, 2500, 1500},
                                      QStringLiteral("Schrift Vorlage"));
    const QString texte[4] = {QStringLiteral("Schriftgröße 10"), QStringLiteral("Schriftgröße 11"),
                              QStringLiteral("Schriftgröße 12"), QStringLiteral("Schriftgröße 14")};
    // The index of the button is the font option that Etiketten::vorlage takes, so the captions
    // must keep the order of the templates: 10, 11, 12, 14.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = Formbau::neu<QRadioButton>(f, QStringLiteral("Option1_%1").arg(i), {150, 270 + i * 290, 2200, 270},
                                                texte[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { mSchriftWahl = i; });
    }
    // setChecked does not emit clicked, so this marks the button without writing mSchriftWahl.
    Option1[1]->setChecked(true);
    chkAnrede = Formbau::neu<QCheckBox>(this, QStringLiteral("chkAnrede"), {8400, 5160, 2500, 300},
                                        QStringLiteral("Ohne Anrede"));
    // Hides the salutation on display only; the fills ask the check box itself.
    connect(chkAnrede, &QCheckBox::toggled, this, [this](bool an) { lblAnrede->setVisible(!an); });
    Image1 = bildKnopf(this, QStringLiteral("Image1"), {8400, 5640, 600, 600}, QStyle::SP_MessageBoxQuestion,
                       QStringLiteral("Hilfe zu diesem Fenster"));
    Image1->setIconSize(QSize(28, 28));
    connect(Image1, &QToolButton::clicked, this, &AdressenAuswaehlen::hilfe);
    cmdCancel = Formbau::neu<QPushButton>(this, QStringLiteral("cmdCancel"), {9300, 6840, 1600, 420},
                                          QStringLiteral("&Schließen"));
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

bool AdressenAuswaehlen::event(QEvent* e)
{
    // Each activation refills List3 from the present record set and goes back to its first
    // address. The record source is left as it is, so a search or group result stays in the list.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

// Handles Return and Enter in txtFind and mouse presses on the 24 cells. Returning true ends the
// event there; everything else goes on to the base class.
bool AdressenAuswaehlen::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtFind && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            suchen();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < Etiketten::Anzahl; ++i)
            if (o == lblPos[i]) {
                startpositionWaehlen(i);
                return true;
            }
    return QWidget::eventFilter(o, e);
}

// Shows the rows of m_adressen in their order, last name first, with a running number from 1 in
// front if wanted. Values are read by row and column index, so the current address is not moved.
void AdressenAuswaehlen::list3Fuellen(bool nummeriert)
{
    const RecordSet& rs = *m_adressen;
    const int vor = rs.feldIndex(QStringLiteral("Vorname"));
    const int nach = rs.feldIndex(QStringLiteral("Nachname"));
    QStringList eintraege;
    eintraege.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString text = rs.wert(i, nach).toString() + QLatin1Char(' ') + rs.wert(i, vor).toString();
        eintraege << (nummeriert ? QString::number(i + 1) + QStringLiteral("  ") + text : text);
    }
    // Painting is held back while the list is emptied and refilled, so the empty state is not
    // drawn in between.
    List3->setUpdatesEnabled(false);
    List3->clear();
    List3->addItems(eintraege);
    List3->setUpdatesEnabled(true);
}

void AdressenAuswaehlen::Form_Activate()
{
    list3Fuellen(false);
    // Marking a row in List3 from code does not emit itemClicked, so the record set is moved
    // separately to keep it and the marked row together.
    m_adressen->moveFirst();
    if (List3->count() > 0)
        List3->setCurrentRow(0);
}

void AdressenAuswaehlen::gruppeWaehlen(const QString& gruppe)
{
    // Without a database, or when the filter fails, the list and the current address stay as they
    // were.
    if (!m_db || !Adressdatenbank::gruppeFiltern(*m_adressen, gruppe))
        return;
    list3Fuellen(true);
    m_adressen->moveFirst();
    if (List3->count() > 0)
        List3->setCurrentRow(0);
}

// Replaces the rows of m_adressen by the hits for the search word. An empty word only brings a
// message, and a search that fails changes nothing in the list. Without hits the window goes back
// to all addresses, so the user is not left with an empty list.
void AdressenAuswaehlen::suchen()
{
    const QString text = txtFind->text();
    if (text.isEmpty()) {
        Dialoge::meldung(
            this, QStringLiteral("Sie müssen im Textfeld 'Suchen nach Adresse' (links) erst ein Suchwort einbgeben!"));
        return;
    }
    if (!m_db || !Adressdatenbank::adresseSuchen(*m_adressen, text))
        return;
    if (m_adressen->recordCount() == 0) {
        Dialoge::meldung(this, QStringLiteral("Unter dem eingegebenen Suchwort   (") + text +
                                   QStringLiteral(")  wurden keine Daten gefunden."));
        // The list shows what the record set now holds, so that a click finds its address.
        if (m_adressen->setRecordSource(Adressdatenbank::alleNachName()))
            Form_Activate();
        return;
    }
    Form_Activate();
    // Green on Command4 shows that the list is narrowed down; alleAdressen takes the colour away
    // again.
    faerben(Command4, true);
}

void AdressenAuswaehlen::alleAdressen()
{
    if (m_db)
        (void)m_adressen->setRecordSource(Adressdatenbank::alleNachNameVorname());
    Form_Activate();
    faerben(Command4, false);
}

void AdressenAuswaehlen::list3Klick(int zeile)
{
    // Guards against a row that the record set does not have, such as -1 for no item.
    if (zeile >= 0 && zeile < m_adressen->recordCount())
        m_adressen->setAbsolutePosition(zeile);
}

void AdressenAuswaehlen::list1Klick(int zeile)
{
    if (zeile < 0 || zeile >= List2->count())
        return;
    // The chosen address is looked up by its number, since its row in List1 says nothing about its
    // place in m_adressen. If the present group or search result does not hold it, the display
    // stays where it is.
    const int pos = Adressdatenbank::positionVonNr(*m_adressen, List2->item(zeile)->text().toLongLong());
    if (pos >= 0)
        m_adressen->setAbsolutePosition(pos);
}

// Adds the current address to the end of the selection. The name comes from the labels that the
// binder keeps up to date, the number from the record. Neither duplicates nor more than 24 entries
// are turned away; what does not fit on the sheet is kept by Command1_Click.
void AdressenAuswaehlen::einfuegen()
{
    if (m_adressen->bof() || m_adressen->eof())
        return;
    List1->addItem(lblVorname->text() + QLatin1Char(' ') + lblNachname->text());
    List2->addItem(QString::number(m_adressen->ganzzahl(QStringLiteral("Nr"))));
    faerben(Command1, true);
    Command1->setEnabled(true);
    StartpositionZeigen();
}

void AdressenAuswaehlen::loeschen()
{
    const int zeile = List1->currentRow();
    // A list can have a current row that is not selected, so both are checked before anything is
    // removed.
    if (zeile < 0 || !List1->currentItem()->isSelected()) {
        Dialoge::meldung(this, QStringLiteral("Es ist kein Eintrag ausgewält."));
    } else {
        // takeItem hands the item over to the caller, so it has to be deleted here. The row number
        // is fixed beforehand and used for both lists, which keeps them in step.
        delete List2->takeItem(zeile);
        delete List1->takeItem(zeile);
    }
    StartpositionZeigen();
}

void AdressenAuswaehlen::startpositionWaehlen(int index)
{
    // Cells count from 0 and start positions from 1: the cell with index 6 shows "7" and sets
    // position 7.
    startpositionSetzen(index + 1);
    StartpositionZeigen();
}

// Changes the number only; the caller has to call StartpositionZeigen afterwards to colour the
// cells anew.
void AdressenAuswaehlen::startpositionSetzen(int position)
{
    m_startposition = position;
    lblPosition->setText(QString::number(position));
}

void AdressenAuswaehlen::StartpositionZeigen()
{
    // With start position 23 and five chosen addresses only the last two cells turn green; with an
    // empty selection none does.
    const auto gruen = Etiketten::startzellen(m_startposition, List1->count());
    for (int i = 0; i < Etiketten::Anzahl; ++i)
        faerben(lblPos[i], gruen[i]);
}

// The home country decides which addresses get a country line. Outside the three known territories
// the code is 0 and no label gets one.
void AdressenAuswaehlen::LocalSettings() { mLandCode = Etiketten::landCode(Etiketten::territorium()); }

void AdressenAuswaehlen::GruppenLesen()
{
    cboGruppe->clear();
    // Without a letter folder (the help picture's window) no file is read or written.
    if (!m_ordner.datenPfad.isEmpty())
        cboGruppe->addItems(Gruppenliste::lesen(m_ordner.datenPfad));
    // The order matters: adding entries to an empty box makes the first one current, and setting
    // the index to -1 clears the text, so the caption can only be written after both.
    cboGruppe->setCurrentIndex(-1);
    cboGruppe->setEditText(QStringLiteral("Gruppe auswählen"));
    cboGruppe->lineEdit()->setCursorPosition(0);
}

// Gives the record numbers in the order of the selection, which is also the order of the labels.
QList<qint64> AdressenAuswaehlen::gewaehlt() const
{
    QList<qint64> nr;
    for (int i = 0; i < List2->count(); ++i)
        nr << List2->item(i)->text().toLongLong();
    return nr;
}

QList<Etiketten::Adresse> AdressenAuswaehlen::gewaehlteAdressen()
{
    // By the record key, whatever the list shows now: a group, a search or all addresses.
    QList<Etiketten::Adresse> liste;
    for (qint64 nr : gewaehlt()) {
        Etiketten::Adresse a;
        if (m_db && Adressdatenbank::nachNr(*m_einzeln, nr) && m_einzeln->recordCount() > 0) {
            m_einzeln->moveFirst();
            a = Etiketten::ausSatz(*m_einzeln);
        }
        // An address that is no longer found is added empty instead of being left out. The result
        // thus has one entry for each row of the selection, which Command1_Click needs when it
        // removes the rows it has written.
        liste << a;
    }
    return liste;
}

// Gives the text control with the template of the chosen font size, or nullptr when the file is
// missing or no loader was passed in. Both fills stop on nullptr before they change the selection
// or close the window.
TextSteuerung* AdressenAuswaehlen::vorlageLaden()
{
    const QString pfad = m_ordner.datenPfad + Etiketten::vorlage(mSchriftWahl).datei;
    if (!QFileInfo(pfad).isFile()) {
        Dialoge::meldung(this,
                         QStringLiteral("Vorlage  Etiketten.ttx nicht gefunden!\rDie Vorlage finden Sie auf der CD-ROM "
                                        "im Verzeichnis Vorlagen"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim öffnen"));
        return nullptr;
    }
    return m_vorlageLaden ? m_vorlageLaden(pfad) : nullptr;
}

void AdressenAuswaehlen::cmdMerge_Click()
{
    // Takes the current address as a copy before the template is loaded. The selection and the
    // start position play no part in this fill.
    const Etiketten::Adresse a = Etiketten::ausSatz(*m_adressen);
    TextSteuerung* tx = vorlageLaden();
    if (!tx)
        return;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Etiketten::alleGleich(*tx, a, Etiketten::vorlage(mSchriftWahl), mLandCode, chkAnrede->isChecked());
        QApplication::restoreOverrideCursor();
    }
    emit gefuellt();
    close();
}

// Fills one sheet from the selection and takes the written addresses off it. With start position
// 20 and eight addresses, five go to positions 20 to 24; three stay in the lists, the start
// position becomes 1, and cells 1 to 3 turn green for the next sheet.
void AdressenAuswaehlen::Command1_Click()
{
    const QList<Etiketten::Adresse> adressen = gewaehlteAdressen();
    TextSteuerung* tx = vorlageLaden();
    if (!tx)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int geschrieben = Etiketten::auswahl(*tx, adressen, m_startposition, Etiketten::vorlage(mSchriftWahl),
                                               mLandCode, chkAnrede->isChecked());
    QApplication::restoreOverrideCursor();
    // auswahl writes from the front of the list, so the written rows are the first ones; row 0 is
    // removed that many times.
    for (int i = 0; i < geschrieben; ++i) {
        delete List2->takeItem(0);
        delete List1->takeItem(0);
    }
    emit gefuellt();
    if (List1->count() == 0) {
        close();
        return;
    }
    // What did not fit waits for the next sheet, from its first label.
    startpositionSetzen(1);
    StartpositionZeigen();
    Dialoge::meldung(this, QStringLiteral("Nicht alle Adressen passen auf diesen Bogen.\r%1 Adressen bleiben in der "
                                          "Auswahl für den nächsten Bogen.")
                               .arg(List1->count()));
}

// Replaces the selection by up to 24 addresses in a row, starting at position ab. Of 30 addresses,
// ab = 10 gives the 20 from position 10 to 29. The limit is the size of a sheet, not the room
// after the start position, so a later start leaves some for the next sheet.
void AdressenAuswaehlen::uebernehmen(int ab)
{
    List1->clear();
    List2->clear();
    RecordSet& rs = *m_adressen;
    for (int p = ab; p < rs.recordCount() && List1->count() < Etiketten::Anzahl; ++p) {
        // The move must come before the texts are read, since the labels follow the current row.
        // Afterwards the window shows the last address taken over.
        rs.setAbsolutePosition(p);
        List1->addItem(lblVorname->text() + QLatin1Char(' ') + lblNachname->text());
        List2->addItem(QString::number(rs.ganzzahl(QStringLiteral("Nr"))));
    }
    faerben(Command1, true);
    Command1->setEnabled(true);
    StartpositionZeigen();
}

void AdressenAuswaehlen::hilfe()
{
    // The help runs modally, so this window takes no input until it is closed.
    frmHilfeEtikett h(this);
    h.exec();
}

} // namespace scribolo
