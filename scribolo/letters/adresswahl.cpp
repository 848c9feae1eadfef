/*
 * Builds the address frame in one of two kinds and keeps its list, the record set and the choice
 * for serial letters in step. Reloads go through fuellen, which reads a record source and has
 * listeFuellen rebuild List1 so that entry i again matches row i. While that runs,
 * m_listeWirdGefuellt silences the handlers that would otherwise move the record or sort again.
 * Since a reload changes row positions, an address is remembered across it by its Nr. The window's
 * edits have to be written through m_zeilenSchreiben before the rows under them are replaced.
 */
#include "letters/adresswahl.h"

#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include "letters/adressdatenbank.h"
#include "letters/formteile.h"
#include "letters/gruppenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace scribolo {

namespace {
// The blinking compares the button's colour with this value to know which phase it is in.
const QColor Hellgruen(192, 255, 192);
const QString GruppeText = QStringLiteral("Gruppe auswählen");

// The entry of an address: "Nachname Vorname"; in the short form a name alone when the
// other is empty; with the postcode and a tab before it while the list is by postcode.
QString eintrag(const RecordSet& rs, int zeile, int nach, int vor, int plz, bool kurz, bool mitPlz)
{
    const QString n = rs.wert(zeile, nach).toString();
    const QString v = rs.wert(zeile, vor).toString();
    // With kurz, an empty last name and "Anna" give "Anna"; without it the joining blank stays,
    // giving " Anna". Two empty names in the short form give an empty entry.
    const QString name = kurz && n.isEmpty() ? v : kurz && v.isEmpty() ? n : n + QLatin1Char(' ') + v;
    return mitPlz ? rs.wert(zeile, plz).toString() + QLatin1Char('\t') + name : name;
}

qint64 aktuelleNr(const RecordSet& rs) { return rs.ganzzahl(QStringLiteral("Nr")); }
} // namespace

// Only one kind's widgets are built and the other kind's pointers stay null. Methods meant for one
// kind must therefore not be called on the other; code shared by both tests the pointer first.
Adresswahl::Adresswahl(Art art, std::function<bool()> zeilenSchreiben, QWidget* eltern)
    : QGroupBox(eltern), m_art(art), m_zeilenSchreiben(std::move(zeilenSchreiben))
{
    Formbau::einrichten(this, QStringLiteral("Frame7"), {});
    if (m_art == Art::Brief)
        baueBrief();
    else
        baueSerie();
}

// Defined here because the header only declares RecordSet, and unique_ptr needs the complete type
// to delete it.
Adresswahl::~Adresswahl() = default;

QToolButton* Adresswahl::bildKnopf(const QString& name, QStyle::StandardPixmap bild, const QString& tipp)
{
    // Each window's picture buttons look alike.
    return m_art == Art::Serie ? Formteile::grosserBildKnopf(this, name, bild, tipp)
                               : Formteile::bildKnopf(this, name, bild, tipp);
}

void Adresswahl::baueBrief()
{
    setTitle(QStringLiteral("Adressen"));
    auto* g = new QGridLayout(this);
    List1 = Formbau::neu<QListWidget>(this, QStringLiteral("List1"), {});
    List1->setAccessibleName(QStringLiteral("Adressen"));
    // Every row is one line: the list need not measure ten thousand of them.
    List1->setUniformItemSizes(true);
    txtFind = Formteile::feld(this, QStringLiteral("txtFind"), 0, QStringLiteral("Suche starten mit Taste \"Enter\""));
    cmdAlle = Formbau::neu<QPushButton>(this, QStringLiteral("cmdAlle"), {}, QStringLiteral("&Alle"));
    cmdAlle->setToolTip(QStringLiteral("Alle Adressen zeigen"));
    // Stays off until a search has run; suchen turns it on and alleAnzeigen off again.
    cmdAlle->setEnabled(false);
    // In a dialog an auto-default button can be triggered by Enter, the very key the search box
    // asks for.
    cmdAlle->setAutoDefault(false);
    Command5 = bildKnopf(QStringLiteral("Command5"), QStyle::SP_MediaSkipBackward, QStringLiteral("erster Datensatz"));
    Command7 =
        bildKnopf(QStringLiteral("Command7"), QStyle::SP_MediaSeekBackward, QStringLiteral("vorheriger Datensatz"));
    Command8 = bildKnopf(QStringLiteral("Command8"), QStyle::SP_MediaSeekForward, QStringLiteral("nächster Datensatz"));
    Command9 = bildKnopf(QStringLiteral("Command9"), QStyle::SP_MediaSkipForward, QStringLiteral("letzter Datensatz"));
    Command2 = bildKnopf(QStringLiteral("Command2"), QStyle::SP_FileIcon, QStringLiteral("Neue Adresse anlegen"));
    Command3 = bildKnopf(QStringLiteral("Command3"), QStyle::SP_DialogSaveButton, QStringLiteral("Adresse Speichern"));
    Command4 = bildKnopf(QStringLiteral("Command4"), QStyle::SP_TrashIcon, QStringLiteral("Adresse löschen"));
    imgOpen = bildKnopf(QStringLiteral("imgOpen"), QStyle::SP_DialogOpenButton,
                        QStringLiteral("Adressen - Datenbank suchen und öffnen"));
    Image1 =
        bildKnopf(QStringLiteral("Image1"), QStyle::SP_MessageBoxQuestion, QStringLiteral("Hilfe zu diesem Fenster"));
    g->addWidget(List1, 0, 0, 1, 9);
    g->addWidget(Formbau::etikett(this, QStringLiteral("Label8"), QStringLiteral("Suchen "), {}, txtFind), 1, 0);
    g->addWidget(txtFind, 1, 1, 1, 6);
    g->addWidget(cmdAlle, 1, 7, 1, 2);
    int spalte = 0;
    for (QToolButton* k : {Command5, Command7, Command8, Command9, Command2, Command3, Command4, imgOpen, Image1})
        g->addWidget(k, 2, spalte++);
    connect(Command5, &QToolButton::clicked, this, [this] { blaettern(-2); });
    connect(Command7, &QToolButton::clicked, this, [this] { blaettern(-1); });
    connect(Command8, &QToolButton::clicked, this, [this] { blaettern(1); });
    connect(Command9, &QToolButton::clicked, this, [this] { blaettern(2); });
    connect(Command2, &QToolButton::clicked, this, &Adresswahl::neueAdresse);
    connect(Command3, &QToolButton::clicked, this, &Adresswahl::adresseSpeichern);
    connect(Command4, &QToolButton::clicked, this, &Adresswahl::adresseLoeschen);
    connect(cmdAlle, &QPushButton::clicked, this, &Adresswahl::alleAnzeigen);
    // itemPressed comes from the mouse alone, so setting the current entry in code does not move
    // the record here. The edits are written first, while their row is still current; if that is
    // refused, the record stays where it is.
    connect(List1, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (!m_adressen || !item)
            return;
        if (m_zeilenSchreiben())
            m_adressen->setAbsolutePosition(List1->row(item));
    });
    // Sends the box's key events through eventFilter, which starts the search.
    txtFind->installEventFilter(this);

    m_blinker = new QTimer(this);
    m_blinker->setInterval(500);
    // Each tick swaps green and the application's normal button colour. The palette itself holds
    // the phase, so no extra flag is needed.
    connect(m_blinker, &QTimer::timeout, this, [this] {
        QPalette p = cmdAlle->palette();
        const bool gruen = p.color(QPalette::Button) == Hellgruen;
        p.setColor(QPalette::Button, gruen ? QApplication::palette().color(QPalette::Button) : Hellgruen);
        cmdAlle->setPalette(p);
    });
}

void Adresswahl::baueSerie()
{
    auto* g = new QGridLayout(this);
    cboGruppe = Formbau::neu<QComboBox>(this, QStringLiteral("cboGruppe"), {});
    // The user can type into the box, but with NoInsert typed text does not become a new entry in
    // the group list.
    cboGruppe->setEditable(true);
    cboGruppe->setInsertPolicy(QComboBox::NoInsert);
    cboGruppe->setAccessibleName(QStringLiteral("Gruppe"));
    // The width follows the ten characters set below and not the longest group, so a long name
    // does not stretch the frame.
    cboGruppe->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboGruppe->setMinimumContentsLength(10);
    chkSortPlz =
        Formteile::haken(this, QStringLiteral("chkSortPlz"), QStringLiteral("Sortiert nach Postleitzahlen"), false);
    List1 = Formbau::neu<QListWidget>(this, QStringLiteral("List1"), {});
    List1->setAccessibleName(QStringLiteral("Adressen"));
    List1->setUniformItemSizes(true);
    List2 = Formbau::neu<QListWidget>(this, QStringLiteral("List2"), {});
    List2->setAccessibleName(QStringLiteral("Ausgewählte Adressen"));
    List2->setUniformItemSizes(true);
    Command8 = bildKnopf(QStringLiteral("Command8"), QStyle::SP_ArrowRight, QStringLiteral("Adresse übernehmen"));
    Command7 = bildKnopf(QStringLiteral("Command7"), QStyle::SP_ArrowLeft, QStringLiteral("Adresse zurück"));
    cmdUebern = Formbau::neu<QPushButton>(this, QStringLiteral("cmdUebern"), {}, QStringLiteral("Alle"));
    cmdUebern->setToolTip(QStringLiteral("Alle Adressen übernehmen"));
    cmdUebern->setAutoDefault(false);
    cmdUebern->setMaximumWidth(Twips::px(600));
    g->addWidget(cboGruppe, 0, 0);
    g->addWidget(chkSortPlz, 0, 1, 1, 2);
    g->addWidget(List1, 1, 0, 4, 1);
    g->addWidget(Command8, 1, 1);
    g->addWidget(Command7, 2, 1);
    g->addWidget(cmdUebern, 3, 1);
    g->addWidget(List2, 1, 2, 4, 1);
    connect(Command8, &QToolButton::clicked, this, &Adresswahl::waehlen);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Adresswahl::waehlen);
    connect(Command7, &QToolButton::clicked, this, &Adresswahl::zurueck);
    connect(cmdUebern, &QPushButton::clicked, this, &Adresswahl::alle);
    // clicked comes from the user only; with toggled, the setChecked inside sortierenNachPlz would
    // start a second reload.
    connect(chkSortPlz, &QCheckBox::clicked, this, &Adresswahl::sortierenNachPlz);
    // activated likewise ignores changes made in code, so setting the index or the edit text does
    // not filter.
    connect(cboGruppe, &QComboBox::activated, this, [this](int i) { gruppeWaehlen(cboGruppe->itemText(i)); });
    // Unlike itemPressed in the letter form, this also fires for the keyboard and for
    // setCurrentRow, which zurueck and alle rely on to move the record. The guard matters because
    // clearing and filling the list can change its current row too; -1 means that no entry is
    // current.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (m_listeWirdGefuellt || !m_adressen || zeile < 0)
            return;
        (void)m_zeilenSchreiben();
        m_adressen->setAbsolutePosition(zeile);
    });
}

// ---- both kinds ----

void Adresswahl::verbinden(std::shared_ptr<Datenbank> db)
{
    // The former record set is destroyed here along with its connections, so a pointer got earlier
    // from adressen() is no longer valid.
    m_adressen = std::make_unique<RecordSet>(std::move(db));
    // A pending sort belonged to the former records.
    m_nachnameGeaendert = false;
    // This carries out the sort that nachnameGetippt asked for, once the user has moved on. The
    // flag is cleared before neuSortieren, because that moves the position itself and would
    // otherwise end up here again.
    connect(m_adressen.get(), &RecordSet::positionGeaendert, this, [this] {
        if (!m_listeWirdGefuellt && m_nachnameGeaendert) {
            m_nachnameGeaendert = false;
            neuSortieren();
        }
    });
}

void Adresswahl::laden(bool kurz)
{
    if (!m_adressen)
        return;
    fuellen([](RecordSet& rs) { return rs.setRecordSource(Adressdatenbank::alleNachNameVorname()); }, kurz);
    // Comes after fuellen, so the handlers are no longer silenced when the record moves.
    m_adressen->moveFirst();
}

// The guard goes back to its earlier value, not simply to false: suchen already holds it when it
// calls nachNachname, and clearing it here would end the quiet too early. If the source cannot be
// read, List1 keeps its entries.
void Adresswahl::fuellen(const std::function<bool(RecordSet&)>& laden, bool kurz)
{
    const bool vorher = m_listeWirdGefuellt;
    m_listeWirdGefuellt = true;
    if (laden(*m_adressen))
        listeFuellen(kurz);
    m_listeWirdGefuellt = vorher;
}

// Rows are read by index and not by moving through them, so the current record stays put. Without
// a record set the list just ends up empty.
void Adresswahl::listeFuellen(bool kurz)
{
    const bool vorher = m_listeWirdGefuellt;
    m_listeWirdGefuellt = true;
    List1->clear();
    if (m_adressen) {
        const RecordSet& rs = *m_adressen;
        const int nach = rs.feldIndex(QStringLiteral("Nachname"));
        const int vor = rs.feldIndex(QStringLiteral("Vorname"));
        const int plz = rs.feldIndex(QStringLiteral("Postleitzahl"));
        const int nr = rs.feldIndex(QStringLiteral("Nr"));
        // The letter form has no such box, so its entries do not carry a postcode.
        const bool mitPlz = chkSortPlz && chkSortPlz->isChecked();
        for (int i = 0; i < rs.recordCount(); ++i) {
            auto* item = new QListWidgetItem(eintrag(rs, i, nach, vor, plz, kurz, mitPlz));
            // The entry stands for its address by its key: the list's order and the record
            // order can never pair the wrong letter with a name.
            item->setData(Qt::UserRole, rs.wert(i, nr).toLongLong());
            List1->addItem(item);
        }
    }
    m_listeWirdGefuellt = vorher;
}

// Needs a record set. In the serial letters setCurrentRow usually moves the record already through
// currentRowChanged; the second line is needed for the letter form, and where the entry was
// already current and no signal comes.
void Adresswahl::zeigen(int zeile)
{
    List1->setCurrentRow(zeile);
    m_adressen->setAbsolutePosition(zeile);
}

// ---- the letter form ----

void Adresswahl::nachNachname()
{
    // Rows with the same last name follow by Nr, not by first name. The methods that must stay on
    // an address call zuNr afterwards.
    fuellen([](RecordSet& rs) { return rs.setRecordSource(Adressdatenbank::alleNachName()); }, true);
}

// Looks only among the rows now held, so an address outside the current search or filter counts as
// gone and the first row becomes current. Without a record set nothing happens.
void Adresswahl::zuNr(qint64 nr)
{
    const int pos = m_adressen ? Adressdatenbank::positionVonNr(*m_adressen, nr) : -1;
    if (pos < 0) {
        if (m_adressen)
            m_adressen->moveFirst();
        return;
    }
    zeigen(pos);
}

// Say the rows are Abel, Meyer, Zander, and Abel is retyped as Ziegler before the user moves to
// Meyer in row 1. After the reload Meyer is in row 0, so the old position would show Zander; the
// Nr still finds Meyer.
void Adresswahl::neuSortieren()
{
    // The address the user moved to stays current in the new order.
    const qint64 nr = aktuelleNr(*m_adressen);
    nachNachname();
    zuNr(nr);
}

// The writing stands last in the condition, so it is not tried when there is no row to move to.
void Adresswahl::blaettern(int richtung)
{
    if (!m_adressen || m_adressen->recordCount() == 0 || !m_zeilenSchreiben())
        return;
    const int letzte = m_adressen->recordCount() - 1;
    int pos = m_adressen->absolutePosition();
    switch (richtung) {
    case -2: pos = 0; break;
    case 2: pos = letzte; break;
    // Browsing wraps round. With three rows letzte is 2: next from 2 gives 0, and previous from 0
    // gives 2. A position below 0 leads to the first row on next and to the last on previous.
    case 1: pos = pos < 0 || pos >= letzte ? 0 : pos + 1; break;
    // Any number other than -2, 1 and 2 counts as previous.
    default: pos = pos <= 0 ? letzte : pos - 1; break;
    }
    m_adressen->setAbsolutePosition(pos);
}

// Edits are written before the hits replace the rows they belong to. The guard is then held over
// the query, the message and the refill, so each way out has to release it.
void Adresswahl::suchen()
{
    if (!m_adressen || !m_zeilenSchreiben())
        return;
    const QString text = txtFind->text();
    m_listeWirdGefuellt = true;
    if (!Adressdatenbank::nameSuchen(*m_adressen, text)) {
        m_listeWirdGefuellt = false;
        return;
    }
    // Set before the hits are counted, so the button is also available after a search that found
    // nothing.
    cmdAlle->setEnabled(true);
    if (m_adressen->recordCount() == 0) {
        Dialoge::meldung(window(), QStringLiteral("Unter dem eingegebenen Suchwort   (") + text +
                                       QStringLiteral(")  wurden keine Daten gefunden."));
        // With no hits the view goes back to all addresses; fuellen leaves the guard set for the
        // line below.
        nachNachname();
        m_listeWirdGefuellt = false;
        return;
    }
    listeFuellen(false);
    m_listeWirdGefuellt = false;
    m_adressen->moveFirst();
    // On a running timer start() begins the interval anew, so the first change of colour waits
    // until 500 ms after the last search.
    m_blinker->start();
}

void Adresswahl::alleAnzeigen()
{
    if (m_adressen && m_zeilenSchreiben()) {
        // This view sorts by first name within equal last names, which nachNachname does not.
        fuellen([](RecordSet& rs) { return rs.setRecordSource(Adressdatenbank::alleNachNameVorname()); }, true);
        m_adressen->moveFirst();
    }
    m_blinker->stop();
    cmdAlle->setEnabled(false);
}

// Both names are asked for before anything is tested. One is enough, as for a firm entered only as
// a first name; two empty answers, as after cancelling both, end it quietly.
void Adresswahl::neueAdresse()
{
    const QString titel = QStringLiteral("Neue Adresse anlegen");
    const QString vorname =
        Dialoge::eingabe(window(), QStringLiteral("Geben Sie den Vornamen oder Firmennamen ein!"), titel);
    const QString nachname =
        Dialoge::eingabe(window(), QStringLiteral("Geben Sie den Nachnamen oder Firmennamen ein!"), titel);
    if (vorname.isEmpty() && nachname.isEmpty())
        return;
    if (!m_adressen) {
        Dialoge::meldung(window(),
                         QStringLiteral("Es ist keine Adressendatenbank geöffnet. Die neue Adresse kann nicht "
                                        "gespeichert werden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    // The rows are read again further down, so open edits must reach their row first.
    if (!m_zeilenSchreiben())
        return;
    // The reload below sorts anyway; a flag left set would make the move in zuNr sort a second
    // time.
    m_nachnameGeaendert = false;
    QString meldung;
    // The insert goes straight to the database, past the record set, which holds the new row only
    // after nachNachname. Its Nr is then used to find it.
    const qint64 nr = Adressdatenbank::neueAdresse(*m_adressen->datenbank(), vorname, nachname, &meldung);
    if (nr < 0) {
        Dialoge::meldung(window(), meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    nachNachname();
    zuNr(nr);
    // Sent last, so that a receiver already finds the new address current.
    emit angelegt();
}

void Adresswahl::adresseSpeichern()
{
    if (!m_adressen || m_adressen->recordCount() == 0)
        return;
    m_nachnameGeaendert = false;
    // Taken before the reload, which can put the saved address in another row when its last name
    // changed.
    const qint64 nr = aktuelleNr(*m_adressen);
    if (!m_zeilenSchreiben())
        return;
    nachNachname();
    zuNr(nr);
}

// Needs a real current row, a confirmation and a second row to remain; with one row left the user
// is told to add another address first.
void Adresswahl::adresseLoeschen()
{
    if (!m_adressen || m_adressen->recordCount() == 0 || m_adressen->bof() || m_adressen->eof())
        return;
    if (Dialoge::meldung(window(), QStringLiteral("Der aktuelle Datensatz wird gelöscht !!!"),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::OK)
        return;
    if (m_adressen->recordCount() == 1) {
        Dialoge::meldung(window(), QStringLiteral("Dies ist der letzte Datensatz! \rLegen Sie zuerst eine neue "
                                                  "Adresse an!\rLöschen Sie anschließend diesen Datensatz."));
        return;
    }
    // Deleting can move the position, and a sort started by that would reload the rows in the
    // middle of it. The list is rebuilt before the guard is released, so entries and rows match
    // again.
    m_listeWirdGefuellt = true;
    const bool geloescht = m_adressen->deleteCurrent();
    if (geloescht)
        listeFuellen(true);
    m_listeWirdGefuellt = false;
    if (!geloescht) {
        Dialoge::meldung(window(), QStringLiteral("Data error event hit err:") + m_adressen->letzterFehler());
        return;
    }
    // Must precede moveLast, whose change of position would otherwise set off the pending sort.
    m_nachnameGeaendert = false;
    m_adressen->moveLast();
}

// Every released key in the box searches, Enter and the arrow keys included. The event is still
// passed on, so the box handles it as usual.
bool Adresswahl::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease && o == txtFind)
        suchen();
    return QGroupBox::eventFilter(o, e);
}

// The serial letters have no timer, hence the test.
void Adresswahl::hideEvent(QHideEvent* e)
{
    // The blinking "&Alle" ends with the window.
    if (m_blinker)
        m_blinker->stop();
    QGroupBox::hideEvent(e);
}

// ---- the serial letters ----

void Adresswahl::gruppenLesen(const QString& datenPfad)
{
    // Without a letter folder (the help picture's sample window) no file is touched.
    if (!datenPfad.isEmpty())
        cboGruppe->addItems(Gruppenliste::lesen(datenPfad));
    // Adding entries to an empty combo box makes the first one current, which is undone here. The
    // prompt must come after it, because changing the index also replaces the edit text.
    cboGruppe->setCurrentIndex(-1);
    cboGruppe->setEditText(GruppeText);
}

// The choice is emptied first, because it names entries of the list about to be replaced: a number
// missing from the new list would still show in List2, but gewaehlt would not return it.
void Adresswahl::serienQuelle(const std::function<bool(RecordSet&)>& laden)
{
    auswahlLeeren();
    if (!m_adressen)
        return;
    (void)m_zeilenSchreiben();
    fuellen(laden, false);
    m_adressen->moveFirst();
}

// The set answers whether an Nr is chosen and List2 shows the same addresses, so the two must
// change together.
void Adresswahl::auswahlLeeren()
{
    m_auswahl.clear();
    List2->clear();
}

// A binary search for the place behind the last entry not greater than the text; List2 must
// already be in this order. With Abel, Meyer, Zander and the text "meyer", mitte 1 sets unten to
// 2, mitte 2 sets oben to 2, and the entry goes in at 2, after its equal.
void Adresswahl::list2Einfuegen(const QString& text, qint64 nr)
{
    // Sorted as the list box sorts, case ignored.
    int unten = 0, oben = List2->count();
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        if (QString::compare(List2->item(mitte)->text(), text, Qt::CaseInsensitive) <= 0)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, nr);
    List2->insertItem(unten, item);
}

// An entry can be current without being selected, so both are tested. The address stays in List1
// after it is chosen.
void Adresswahl::waehlen()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    const qint64 nr = item->data(Qt::UserRole).toLongLong();
    // An address chosen twice is still one letter and one line.
    if (m_auswahl.contains(nr))
        return;
    m_auswahl.insert(nr);
    list2Einfuegen(item->text(), nr);
}

void Adresswahl::zurueck()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item || !item->isSelected()) {
        Dialoge::meldung(window(), QStringLiteral("Es ist kein Eintrag ausgewält."));
        return;
    }
    const qint64 nr = item->data(Qt::UserRole).toLongLong();
    // takeItem hands the item over to the caller, so it is deleted here; its Nr had to be read
    // before.
    delete List2->takeItem(List2->row(item));
    m_auswahl.remove(nr);
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toLongLong() == nr) {
            // Makes the returned address current in List1, and through currentRowChanged in the
            // record set as well.
            List1->setCurrentRow(i);
            break;
        }
}

// Replaces an earlier choice instead of adding to it, so no test for duplicates is needed.
void Adresswahl::alle()
{
    auswahlLeeren();
    if (List1->count() == 0)
        return;
    QList<std::pair<QString, qint64>> eintraege;
    eintraege.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i) {
        const qint64 nr = List1->item(i)->data(Qt::UserRole).toLongLong();
        m_auswahl.insert(nr);
        eintraege.append({List1->item(i)->text(), nr});
    }
    // The same comparison as in list2Einfuegen, which relies on this order later. Being stable, it
    // leaves equal texts in the order of List1.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [text, nr] : eintraege) {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, nr);
        List2->addItem(item);
    }
    // Through currentRowChanged this also makes the last listed address the current record.
    List1->setCurrentRow(List1->count() - 1);
}

void Adresswahl::sortierenNachPlz(bool an)
{
    // A click has already set the box, but a direct call has not, and listeFuellen reads it to
    // decide whether entries carry the postcode.
    chkSortPlz->setChecked(an);
    serienQuelle([an](RecordSet& rs) {
        return rs.setRecordSource(an ? Adressdatenbank::alleNachPlz() : Adressdatenbank::alleNachNameVorname());
    });
}

void Adresswahl::gruppeWaehlen(const QString& gruppe)
{
    const bool nachPlz = chkSortPlz->isChecked();
    // Capturing by reference is sound because fuellen runs the function before this call returns.
    serienQuelle([&](RecordSet& rs) { return Adressdatenbank::gruppeFiltern(rs, gruppe, nachPlz); });
    // Puts the group into the box for direct calls too, without filtering again.
    cboGruppe->setEditText(gruppe);
}

// Walks List1 and not the set, whose order is undefined, or List2, which is sorted by text. If
// List1 holds Nr 7, 3, 9 and 9 was chosen before 7, the result is 7, 9.
QList<qint64> Adresswahl::gewaehlt() const
{
    QList<qint64> nrn;
    for (int i = 0; i < List1->count(); ++i) {
        const qint64 nr = List1->item(i)->data(Qt::UserRole).toLongLong();
        if (m_auswahl.contains(nr))
            nrn << nr;
    }
    return nrn;
}

} // namespace scribolo
