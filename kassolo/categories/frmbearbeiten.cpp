/*
 * Runs the dialog that changes one month's amount of one category. The caller calls laden() first
 * and shows the dialog only if it returns true; showing it leads to aktivieren, which fills the
 * list and preselects a category. Choosing an entry loads its amount into txtKtoStand, the four
 * operations change only that shown amount, and cmdBuchen_Click alone writes it to the record set,
 * together with the new average. The record set is shared with the main window, so its position is
 * moved along with the choice. mLaden keeps selection changes made by the code from counting as a
 * choice.
 */
#include "categories/frmbearbeiten.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "categories/betragsrechnung.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/geld.h"
#include "itemized/einzelnachweise.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace kassolo {

namespace {

using Art = Jahresbuch::Art;
// Each list entry carries the key nr of its category under this role. List rows cannot stand in
// for record rows, because categories without a name get no entry.
constexpr int NrRolle = Qt::UserRole;

// The paste picture: a clipboard, green when it holds an amount, red when not.
QIcon zwSpBild(bool gruen)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(gruen ? QColor(40, 170, 60) : QColor(200, 40, 40));
    p.drawRoundedRect(QRectF(2, 2, 12, 13), 2, 2);
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(5, 0.5, 6, 3));
    p.setPen(QPen(Qt::white, 1.3));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    p.drawLine(QPointF(5, 11), QPointF(11, 11));
    return QIcon(bild);
}

QString titel(Art art)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("Konto Einnahmen bearbeiten");
    case Art::Fix: return QStringLiteral("Konto Fixe Kosten bearbeiten");
    // Other costs leave the switch and take the return below it, so every path returns a text.
    // keinKonto and formName are built the same way.
    case Art::Sonst: break;
    }
    return QStringLiteral("  Konto Sonstige Kosten bearbeiten");
}

QString keinKonto(Art art)
{
    switch (art) {
    case Art::Ein:
        return QStringLiteral(
            "Es ist kein Konto Einnahmen zum Bearbeiten vorhanden \r legen Sie erst ein Konto Einnahmen an!");
    case Art::Fix:
        return QStringLiteral("Es ist kein Konto fixe Kosten  zum Bearbeiten vorhanden \r legen Sie erst ein "
                              "Konto fixe Kosten an!");
    case Art::Sonst: break;
    }
    return QStringLiteral("Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden \r legen Sie erst ein "
                          "Konto sonstige Kosten an!");
}

const char* formName(Art art)
{
    switch (art) {
    case Art::Ein: return "frmBearbeitenEin";
    case Art::Fix: return "frmBearbeitenFix";
    case Art::Sonst: break;
    }
    return "frmBearbeitenSonst";
}

} // namespace

frmBearbeiten::frmBearbeiten(Buch& buch, Art art, int monat, const QString& aktKonto, int kontoPos, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_monat(monat), m_aktKonto(aktKonto), m_kontoPos(kontoPos)
{
    setObjectName(QLatin1String(formName(art)));
    setWindowTitle(titel(art));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The three kinds differ by a few twips only.
    const int fensterBreite = art == Art::Ein ? 6135 : art == Art::Fix ? 6105 : 6165;
    setFixedSize(Twips::px(fensterBreite), Twips::px(6480));

    eingabenAufbauen();
    knoepfeAufbauen();

    // This signal also comes when code changes the current row, which is why lstAuswahl_Click
    // tests mLaden first.
    connect(lstAuswahl, &QListWidget::currentRowChanged, this, [this] { lstAuswahl_Click(); });
    // The index is cast to Betragsrechnung::Operation in operation(), so this order must match the
    // enum: 0 adds, 1 subtracts, 2 replaces, 3 clears.
    const std::array<QPushButton*, 4> ops{cmdAddieren, cmdSubtrahieren, cmdErsetzen, cmdLoeschen};
    for (int i = 0; i < 4; ++i)
        connect(ops[i], &QPushButton::clicked, this, [this, i] { operation(i); });
    connect(cmdBuchen, &QPushButton::clicked, this, &frmBearbeiten::cmdBuchen_Click);
    connect(imgZwSp, &QToolButton::clicked, this, &frmBearbeiten::imgZwSp_Click);
    connect(Picture2, &QAbstractButton::clicked, this, &frmBearbeiten::Picture2_Click);
    connect(Image1, &QAbstractButton::clicked, this, &frmBearbeiten::Image1_Click);
    // Closing books nothing: an amount that was calculated but not booked is dropped, while
    // earlier bookings are already written.
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);
    // Each tick flips the caption above the list, so it blinks while no category is chosen.
    connect(Timer, &QTimer::timeout, this, [this] { Label3->setVisible(!Label3->isVisible()); });

    Barrierefrei::namenSetzen(this);
}

// The bold blue captions; one that names a field is its buddy.
QLabel* frmBearbeiten::blauesEtikett(const char* name, const QString& text, const Formbau::Platz& p, QWidget* feld)
{
    QLabel* lbl = feld ? Formbau::etikett(this, name, text, p, feld) : Formbau::neu<QLabel>(this, name, p, text);
    QPalette blau = palette();
    blau.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbl->setFont(fettSchrift());
    lbl->setPalette(blau);
    return lbl;
}

QFont frmBearbeiten::fettSchrift() const
{
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSizeF(8.5);
    return fett;
}

// The list of the kind's categories, the pictures, the balance and the amount typed.
void frmBearbeiten::eingabenAufbauen()
{
    using Formbau::neu;
    // The three kinds differ by a few twips only.
    const int feldLinks = m_art == Art::Fix ? 4500 : 4440;
    const int feldBreite = m_art == Art::Fix ? 1455 : 1515;
    QFont gross = fettSchrift();
    gross.setPointSizeF(9.75);
    lstAuswahl = neu<QListWidget>(this, "lstAuswahl", {60, 540, 2895, 4545});
    lstAuswahl->setToolTip(QStringLiteral("click hier für Kontoauswahl"));
    lstAuswahl->setSelectionMode(QAbstractItemView::SingleSelection);
    Label3 = blauesEtikett("Label3", QStringLiteral("Konten - Auswahl"), {120, 90, 2475, 285}, lstAuswahl);
    Label3->setFont(gross);

    auto* rechner =
        neu<BildKnopf>(this, "Picture2", {5040, 60, 345, 465}, QString(), QStringLiteral("Taschenrechner"), QString());
    rechner->setIcon(Symbole::symbol(QStringLiteral("rechner")));
    rechner->setIconSize(QSize(24, 30));
    Picture2 = rechner;
    // Other costs name the help page by what it explains; the other kinds show plain help.
    auto* hilfe =
        neu<BildKnopf>(this, "Image1", {5580, 60, 480, 480}, QString(),
                       m_art == Art::Sonst ? QStringLiteral("Kontonamen zur Liste  hinzufügen oder editieren ")
                                           : QStringLiteral("Hilfe"),
                       QString());
    hilfe->setIcon(Symbole::symbol(QStringLiteral("hilfe")));
    hilfe->setIconSize(QSize(30, 30));
    Image1 = hilfe;

    txtKtoStand = neu<QLineEdit>(this, "txtKtoStand", {feldLinks, 1500, feldBreite, 315}, QStringLiteral("0"));
    // The field cannot be typed into, yet it is more than a display: its text is the working
    // amount that operation() and cmdBuchen_Click read back.
    txtKtoStand->setReadOnly(true);
    txtKtoStand->setFocusPolicy(Qt::NoFocus);
    txtKtoStand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtKtoStand->setStyleSheet(QStringLiteral("background-color: #e0e0e0;"));
    // A little wider than the original design: the bold caption needs more room here.
    Label1 = blauesEtikett("Label1", QStringLiteral("Konto - Stand"), {3000, 1560, 1425, 285}, txtKtoStand);

    txtEingabe = neu<QLineEdit>(this, "txtEingabe", {feldLinks, 1980, feldBreite, 315}, QStringLiteral("0"));
    txtEingabe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // eventFilter selects the text on entry, formats it on leaving and handles the Enter key.
    txtEingabe->installEventFilter(this);
    // The "&" makes Alt+E jump to txtEingabe, as the label's buddy.
    Label2 = blauesEtikett("Label2", QStringLiteral("&Eingabe"), {3180, 2040, m_art == Art::Fix ? 915 : 855, 240},
                           txtEingabe);

    // Starts 270 twips left of the input field and is 270 wide, so it ends exactly where the field
    // begins.
    imgZwSp = neu<QToolButton>(this, "imgZwSp", {feldLinks - 270, 2000, 270, 270});
    imgZwSp->setAutoRaise(true);
    imgZwSp->setFocusPolicy(Qt::NoFocus);
    imgZwSp->setIconSize(QSize(16, 16));
    imgZwSp->setToolTip(QStringLiteral("Betrag aus Zwischenspeicher einfügen"));
    imgZwSp->setCursor(Qt::PointingHandCursor);
    // Without tracking, mouse moves arrive only while a button is held, and the look at the
    // clipboard while hovering would be missed.
    imgZwSp->setMouseTracking(true);
    imgZwSp->installEventFilter(this);
    zwSpLook(false);
}

// The commands on the amount, the help text and the close button.
void frmBearbeiten::knoepfeAufbauen()
{
    using Formbau::neu;
    const QFont fett = fettSchrift();
    auto knopf = [&](const char* name, const QString& text, const QString& tipp, int oben) {
        auto* k = neu<QPushButton>(this, name, {3180, oben, 2835, 510}, text);
        k->setFont(fett);
        if (!tipp.isEmpty())
            k->setToolTip(tipp);
        // All five start disabled. aktivieren enables the four operations, but cmdBuchen waits
        // until an operation has produced an amount.
        k->setEnabled(false);
        return k;
    };
    cmdAddieren = knopf("cmdAddieren", QStringLiteral("Eingabe  &Addieren"),
                        QStringLiteral("addiert Eingabe zum Kontostand"), 2415);
    cmdSubtrahieren = knopf("cmdSubtrahieren", QStringLiteral("Eingabe  &Subtrahieren"),
                            QStringLiteral("subtrahiert Eingabe vom Kontostand"), 2955);
    cmdErsetzen = knopf("cmdErsetzen", QStringLiteral("Durch Eingabe  &Ersetzen"),
                        QStringLiteral("Ersetzt Kontostand durch Eingabe"), 3495);
    cmdLoeschen =
        knopf("cmdLoeschen", QStringLiteral("Konto-Stand  &Löschen"), QStringLiteral("löscht Kontostand"), 4035);
    cmdBuchen = knopf("cmdBuchen", QStringLiteral("&Buchen"), QString(), 4575);

    Label6 = blauesEtikett("Label6", QStringLiteral("Hilfe / Tipp"), {60, 5220, 5400, 285});
    Label4 = blauesEtikett("Label4", QStringLiteral("In den Fenstern  'Jahresübersicht zum  Konto' "),
                           {60, 5520, 5400, 285});
    Label7 = blauesEtikett("Label7", QStringLiteral("können Sie die Beträge für alle Monate anpassen!"),
                           {60, 5820, 5400, 285});
    Label5 = blauesEtikett("Label5", QStringLiteral("Benutzen Sie die rechte Maustaste in den Tabellen."),
                           {60, 6120, 5400, 285});

    Command2 = neu<BildKnopf>(this, "Command2", {5520, 5640, 555, 555}, QStringLiteral("schliessen"),
                              QStringLiteral("Fenster schließen"), QString());
    Command2->raise();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Only prepared here; aktivieren starts it when no category could be preselected.
    Timer->setInterval(500);
}

// Asked anew on each use and not kept. The result can be null, which the callers have to allow
// for.
RecordSet* frmBearbeiten::rs() const { return m_buch.kategorien(m_art); }

int frmBearbeiten::zeileVonNr(qint64 nr) const
{
    RecordSet* r = rs();
    if (!r)
        return -1;
    for (int z = 0; z < r->recordCount(); ++z) {
        bool ok = false;
        const qint64 n = r->value(z, QStringLiteral("nr")).toLongLong(&ok);
        // A key that is no number converts to 0 with ok false; without the test on ok, a search
        // for 0 would hit such a row.
        if (ok && n == nr)
            return z;
    }
    return -1;
}

int frmBearbeiten::gewaehlteZeile() const
{
    const QListWidgetItem* eintrag = lstAuswahl->currentItem();
    // In Qt the current entry need not be a selected one, so both are tested. -1 stands for no
    // choice.
    if (!eintrag || !eintrag->isSelected())
        return -1;
    return zeileVonNr(eintrag->data(NrRolle).toLongLong());
}

bool frmBearbeiten::laden()
{
    RecordSet* r = rs();
    if (r && r->recordCount() > 0) {
        // Set for the first showing, so that aktivieren leaves the preselection as it is and does
        // not treat it as the user's click.
        mLaden = true;
        return true;
    }
    Dialoge::meldung(this, keinKonto(m_art), Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
    return false;
}

void frmBearbeiten::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Rebuilding the list then would throw away an amount not yet booked.
    if (!e->spontaneous())
        aktivieren();
}

void frmBearbeiten::aktivieren()
{
    // Picture2_Click sets this flag. It makes one call return at once, with list, choice and
    // amounts left as they were, and is used up by that.
    if (mRechnerGestartet) {
        mRechnerGestartet = false;
        return;
    }
    bool ok = false;
    const qint64 akt = m_aktKonto.trimmed().toLongLong(&ok);
    // An empty, non-numeric or non-positive key falls back to category 1. If no row has that key,
    // the position handed in by the caller still decides the preselection.
    if (!ok || akt < 1)
        m_aktKonto = QStringLiteral("1");
    const qint64 gesucht = m_aktKonto.toLongLong();

    // Remembered before mLaden is overwritten, because the end of the method must know whether
    // this is the first showing after laden().
    const bool warLaden = mLaden;
    mLaden = true; // the rebuilt list's selection must not act as a choice
    lstAuswahl->clear();
    RecordSet* r = rs();
    if (r) {
        // An edit still pending in the main window's grid is saved before the rows are read.
        if (r->editMode() && !r->update())
            Dialoge::fehlerMelden(this, 3021, objectName(), r->letzterFehler());
        for (int z = 0; z < r->recordCount(); ++z) {
            const qint64 nr = r->value(z, QStringLiteral("nr")).toLongLong();
            const QString name = r->value(z, QStringLiteral("Kname")).toString();
            if (!name.isEmpty()) {
                auto* eintrag = new QListWidgetItem(name, lstAuswahl);
                eintrag->setData(NrRolle, nr);
            }
            // z is the row in the record set and also counts rows without a name, so m_kontoPos
            // must not be used as a list row.
            if (nr == gesucht)
                m_kontoPos = z;
        }
        lstAuswahl->setCurrentRow(-1);
        // The position may come from the caller and no longer fit the number of rows, so it is
        // checked before use.
        if (m_kontoPos >= 0 && m_kontoPos < r->recordCount()) {
            r->setAbsolutePosition(m_kontoPos);
            const qint64 nr = r->value(m_kontoPos, QStringLiteral("nr")).toLongLong();
            // The entry is found by key because skipped names shift the list: with keys 5, 6 and 7
            // and no name for 6, record row 2 is list row 1. If the row itself has no name,
            // nothing gets selected.
            for (int i = 0; i < lstAuswahl->count(); ++i)
                if (lstAuswahl->item(i)->data(NrRolle).toLongLong() == nr) {
                    lstAuswahl->setCurrentRow(i);
                    break;
                }
        }
    }
    // Has to follow the preselection, since it reads the amount of the selected entry. It leaves
    // plain text such as "1234,50", which the formatting below turns into "1.234,50".
    KontoStandLesen();
    txtEingabe->setText(Betragsrechnung::formatWennZahl(txtEingabe->text()));
    txtKtoStand->setText(Betragsrechnung::formatWennZahl(txtKtoStand->text()));
    for (QPushButton* k : {cmdAddieren, cmdSubtrahieren, cmdErsetzen, cmdLoeschen})
        k->setEnabled(true);
    Label3->setText(QStringLiteral("Konto auswählen"));
    if (gewaehlteZeile() < 0)
        Timer->start();
    // Released only after the last change to the list; from here on a change of row is the user's
    // choice.
    mLaden = false;
    // A later activation (with the loading state over) takes the preselection as a choice.
    if (!warLaden)
        lstAuswahl_Click();
}

void frmBearbeiten::KontoStandLesen()
{
    // An empty month amount, and no chosen category, show as 0,00: never another
    // category's amount.
    const int zeile = gewaehlteZeile();
    const QString feld = Jahresbuch::euroFeld(m_monat);
    // Besides a missing choice, this covers a month for which euroFeld gives no field name and a
    // missing record set.
    if (zeile < 0 || feld.isEmpty() || !rs()) {
        txtKtoStand->setText(QStringLiteral("0"));
        return;
    }
    txtKtoStand->setText(Geld::ausVariant(rs()->value(zeile, feld)).textOhneGruppen());
}

void frmBearbeiten::lstAuswahl_Click()
{
    if (mLaden)
        return;
    const int zeile = gewaehlteZeile();
    if (zeile < 0)
        return;
    // No null test is needed: gewaehlteZeile returns a row only if the record set is there. Moving
    // the position makes the other users of the record set follow the choice.
    rs()->setAbsolutePosition(zeile);
    KontoStandLesen();
    txtKtoStand->setText(Betragsrechnung::formatWennZahl(txtKtoStand->text()));
    txtEingabe->setText(Betragsrechnung::format(Geld()));
    txtEingabe->setFocus();
    txtEingabe->selectAll();
    // The amount shown has just been replaced by the stored one of the new category, so anything
    // calculated for the previous category is gone and there is nothing to book.
    buchenFarbe(false);
    for (QPushButton* k : {cmdAddieren, cmdSubtrahieren, cmdErsetzen, cmdLoeschen})
        k->setEnabled(true);
    Timer->stop();
    // The timer may have been stopped in the half second in which the caption was hidden.
    Label3->setVisible(true);
}

void frmBearbeiten::buchenFarbe(bool an)
{
    // Enabled state and green colour change together: a green button means that the amount shown
    // has not been booked yet.
    cmdBuchen->setEnabled(an);
    cmdBuchen->setStyleSheet(an ? QStringLiteral("background-color: #c0ffc0;") : QString());
}

void frmBearbeiten::operation(int nummer)
{
    // Leaving the input formats it before the button acts, so the amount used is the
    // amount shown.
    txtEingabe->setText(Betragsrechnung::formatWennZahl(txtEingabe->text()));
    const auto eingabe = Betragsrechnung::zahlLesen(txtEingabe->text());
    // Text that is no amount is replaced by 0 and the operation is not carried out, so a typing
    // mistake cannot change the balance.
    if (!eingabe) {
        txtEingabe->setText(QStringLiteral("0"));
        return;
    }
    // The balance comes from the display and not from the record, so operations add up before
    // booking: 100,00 plus 20,00 shows 120,00, and subtracting 5,00 next gives 115,00.
    const Geld stand = Betragsrechnung::zahlLesen(txtKtoStand->text()).value_or(Geld());
    const auto neu = Betragsrechnung::rechnen(static_cast<Betragsrechnung::Operation>(nummer), stand, *eingabe);
    // Beyond the limit in either direction the shown amount stays unchanged, and so does the state
    // of the booking button.
    if (!neu) {
        Dialoge::meldung(this, QStringLiteral("Das Ergebnis ist zu groß für einen Kontostand."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf);
        return;
    }
    txtKtoStand->setText(Betragsrechnung::format(*neu));
    buchenFarbe(true);
    cmdBuchen->setFocus();
}

void frmBearbeiten::cmdBuchen_Click()
{
    const int zeile = gewaehlteZeile();
    RecordSet* r = rs();
    bool gebucht = false;
    qint64 nr = 0;
    if (zeile >= 0 && r) {
        // Switched off before writing so that the same amount is not booked twice. Only a failed
        // write turns it on again here; after a success the next operation does.
        buchenFarbe(false);
        const QString feld = Jahresbuch::euroFeld(m_monat);
        const Geld betrag = Betragsrechnung::zahlLesen(txtKtoStand->text()).value_or(Geld());
        std::array<Geld, 12> monate{};
        // The row still holds the old amount of the month being booked, so the new one is put in
        // its place before averaging. Months run from 1 to 12, the array from 0: for month 3 the
        // new amount goes to monate[2].
        for (int m = 1; m <= 12; ++m)
            monate[m - 1] = m == m_monat ? betrag : r->geld(zeile, Jahresbuch::euroFeld(m));
        const Geld schnitt = Betragsrechnung::durchschnitt(monate, m_art);
        // Taken before the change is announced, because the check for itemised entries comes
        // afterwards and needs the key, whatever has become of the row by then.
        nr = r->value(zeile, QStringLiteral("nr")).toLongLong();
        r->setAbsolutePosition(zeile);
        // Amount and average in one statement: the row never holds one without the other.
        if (!feld.isEmpty() && r->schreibeFelder(zeile, {{feld, betrag.alsDouble()},
                                                         {QStringLiteral("Durchschnitt"), schnitt.alsDouble()}})) {
            gebucht = true;
            m_buch.darstellung().klang(Global::gProgPfad + QStringLiteral("Kasse.wav"));
        } else {
            // The amount stays on the button, so the user can book it again.
            buchenFarbe(true);
            Dialoge::fehlerMelden(this, 3027, QString::fromLatin1(formName(m_art)),
                                  QStringLiteral("Der Betrag konnte nicht gebucht werden. ") + r->letzterFehler());
        }
    }
    // Announced on every click, even if nothing was chosen or the write failed.
    m_buch.aenderungMelden();
    // The hint comes last, after the change has been announced, and only for an amount that really
    // was stored.
    if (gebucht)
        EinznwPruefen(nr);
}

void frmBearbeiten::EinznwPruefen(qint64 nr)
{
    const auto db = m_buch.datenbank();
    // Stays silent without an open database, and when this category has no itemised entries in the
    // month being edited.
    if (!db || !Einzelnachweise::hatEintraege(*db, m_art, m_monat, nr))
        return;
    Dialoge::meldung(this,
                     QStringLiteral("Zu diesem Konto haben Sie Einzelnachweise angelegt!\r\n"
                                    "Passen Sie gegebenfalls den zugehörigen Einzelnachweis entsprechend an.\r\n"
                                    "Änderungen von Konten mit Einzelnachweisen sollten Sie über das Fenster "
                                    "Einzelnachweise anpassen."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis Einzelnachweise"));
}

void frmBearbeiten::zwSpLook(bool gruen)
{
    m_gruen = gruen;
    imgZwSp->setIcon(zwSpBild(gruen));
}

void frmBearbeiten::imgZwSp_Bewegung()
{
    // Read afresh on each mouse move, as any program can change the clipboard while the dialog is
    // open. The test is the one used for pasting, so green means that a click would take the
    // amount.
    const QString text = QApplication::clipboard()->text();
    if (Betragsrechnung::zahlLesen(text)) {
        imgZwSp->setToolTip(QStringLiteral("Betrag  ") + text + QStringLiteral("  aus Zwischenspeicher einfügen"));
        zwSpLook(true);
    } else {
        imgZwSp->setToolTip(QStringLiteral("Kein Betrag im Zwischenspeicher"));
        zwSpLook(false);
    }
}

void frmBearbeiten::imgZwSp_Click()
{
    // Read again and not taken from the hover state, because the content may have changed since
    // the mouse last moved.
    const auto wert = Betragsrechnung::zahlLesen(QApplication::clipboard()->text());
    if (wert) {
        txtEingabe->setText(Betragsrechnung::format(*wert));
        // Focus goes on to adding, the same step that Enter in the input field takes.
        cmdAddieren->setFocus();
        // Only a pasted amount is taken out of the clipboard; other text stays the user's.
        QApplication::clipboard()->clear();
    }
    // Red in both cases: after a paste the clipboard is empty, otherwise it held no amount.
    zwSpLook(false);
}

void frmBearbeiten::Picture2_Click()
{
    // Lets the next call of aktivieren pass without rebuilding, so the amounts survive the trip to
    // the calculator.
    mRechnerGestartet = true;
    Global::StartCalculator();
    zwSpLook(true);
}

void frmBearbeiten::Image1_Click() { Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/bearbeiten.htm")); }

bool frmBearbeiten::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtEingabe) {
        if (e->type() == QEvent::FocusIn) {
            // Deferred until the current event is done: when a mouse click brings the focus, the
            // press is handled after FocusIn and would undo the selection. With txtEingabe as
            // context, the call is dropped if the field no longer exists.
            QTimer::singleShot(0, txtEingabe, [this] { txtEingabe->selectAll(); });
        } else if (e->type() == QEvent::FocusOut) {
            // "1234,5" becomes "1.234,50"; text that is no amount stays as typed, so the user can
            // correct it.
            txtEingabe->setText(Betragsrechnung::formatWennZahl(txtEingabe->text()));
        } else if (e->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                cmdAddieren->setFocus();
                // Swallowed here, or the dialog would handle Enter itself and could press its
                // default button.
                return true;
            }
        }
    } else if (o == imgZwSp && (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove)) {
        imgZwSp_Bewegung();
    }
    // Every other event, including the focus events handled above, goes on, so the field keeps its
    // normal behaviour.
    return QDialog::eventFilter(o, e);
}

} // namespace kassolo
