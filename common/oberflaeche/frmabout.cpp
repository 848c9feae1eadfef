/*
 * Builds the dialog once in its constructor: labels and buttons go to fixed places given in twips,
 * and paintEvent draws the ground they lie on. The contact addresses come from the settings twice,
 * first for the text shown and again at each click. A setting changed while the box is open
 * therefore takes effect on the next click, though the label keeps its old text. Both buttons
 * close the box with accept.
 */
#include "oberflaeche/frmabout.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVersionNumber>

namespace {

// The href "x" only makes the text a link; the click slots work out the address themselves. The
// text is put in last and escaped, so a "%1" or "&" inside an address is shown as it stands.
QString verweis(const QString& text, int punktgroesse)
{
    return QStringLiteral("<a href=\"x\" style=\"color:#000080; text-decoration:none; font-weight:bold; "
                          "font-size:%1pt;\">%2</a>")
        .arg(punktgroesse)
        .arg(text.toHtmlEscaped());
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, const QRect& platz)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(platz);
    return l;
}

// The label's text is markup here, so the plain, trimmed text is given as the accessible name. The
// keyboard flag also lets Tab reach the link.
QLabel* verweisLabel(QWidget* eltern, const char* name, const QString& text, int punktgroesse, const QRect& platz)
{
    auto* l = beschriftung(eltern, name, verweis(text, punktgroesse), platz);
    l->setAccessibleName(text.trimmed());
    l->setCursor(Qt::PointingHandCursor);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}
} // namespace

QString frmAbout::versionsText(const QString& version)
{
    const QVersionNumber v = QVersionNumber::fromString(version);
    return QStringLiteral("Version %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QString frmAbout::webAdresse(const Angaben& angaben)
{
    const auto e = Plattform::einstellungen(angaben.name);
    return e->value(QStringLiteral("Kundendienst/Web"), angaben.webVorgabe).toString();
}

QString frmAbout::emailAdresse(const Angaben& angaben)
{
    const auto e = Plattform::einstellungen(angaben.name);
    return e->value(QStringLiteral("Kundendienst/EMail"), angaben.emailVorgabe).toString();
}

// Trimming comes first, since a trailing blank would hide a closing slash. Only an address without
// "://" gets https, so one that names http keeps it.
QString frmAbout::faqAdresse(const QString& web)
{
    QString adresse = web.trimmed();
    if (!adresse.contains(QStringLiteral("://")))
        adresse.prepend(QStringLiteral("https://"));
    if (!adresse.endsWith(QLatin1Char('/')))
        adresse += QLatin1Char('/');
    return adresse + QStringLiteral("faq.htm");
}

// The box keeps its own copy of angaben, because the slots and paintEvent read it long after the
// constructor has returned.
frmAbout::frmAbout(const Angaben& angaben, QWidget* parent) : QDialog(parent), m_angaben(angaben)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info ") + angaben.name);
    // CustomizeWindowHint switches off the default title bar buttons, so just the caption and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(13065), Twips::px(9330));

    // The transparent background lets the picture from paintEvent show through the labels.
    const QString grau = QStringLiteral("color: #404040; font-weight: bold; background: transparent;");
    lblVersion = beschriftung(this, "lblVersion", versionsText(angaben.version), Twips::rechteck(600, 2400, 5000, 330));
    lblVersion->setStyleSheet(grau + QStringLiteral(" font-size: 10pt;"));

    Label10 =
        beschriftung(this, "Label10", QStringLiteral("Support und Info: "), Twips::rechteck(600, 3000, 2400, 330));
    Label10->setStyleSheet(grau + QStringLiteral(" font-family: Arial; font-size: 10pt;"));
    Label5 = verweisLabel(this, "Label5", webAdresse(angaben), 10, Twips::rechteck(3000, 3000, 6000, 330));
    Label2 = beschriftung(this, "Label2", QStringLiteral("Email: "), Twips::rechteck(600, 3400, 2400, 330));
    Label2->setStyleSheet(Label10->styleSheet());
    const QString mail = emailAdresse(angaben);
    Label1 = verweisLabel(this, "Label1", mail, 10, Twips::rechteck(3000, 3400, 6000, 330));
    Label14 =
        verweisLabel(this, "Label14", QStringLiteral(" EMAIL: ") + mail, 12, Twips::rechteck(600, 8400, 9000, 400));

    auto* liste = beschriftung(this, "lblProgramme", angaben.weitereProgramme, Twips::rechteck(600, 4200, 9000, 3800));
    // The later font-weight overrides the bold in grau, so it must stay behind it.
    liste->setStyleSheet(grau + QStringLiteral(" font-family: Arial; font-size: 9pt; font-weight: normal;"));
    liste->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdClose = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Twips::rechteck(12240, 240, 600, 600));
    // A button without text or border: a click area over the painted ground that closes the box as
    // cmdClose does.
    lblAbbrechen = new QPushButton(this);
    lblAbbrechen->setObjectName(QStringLiteral("lblAbbrechen"));
    lblAbbrechen->setToolTip(QStringLiteral("Fenster Info schließen"));
    lblAbbrechen->setFlat(true);
    lblAbbrechen->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    lblAbbrechen->setCursor(Qt::PointingHandCursor);
    lblAbbrechen->setGeometry(Twips::rechteck(10200, 8300, 2600, 700));

    // The signal carries the href, which the slots drop by taking no argument. Both e-mail labels
    // share one slot.
    connect(Label5, &QLabel::linkActivated, this, &frmAbout::Label5_Click);
    connect(Label1, &QLabel::linkActivated, this, &frmAbout::Label1_Click);
    connect(Label14, &QLabel::linkActivated, this, &frmAbout::Label1_Click);
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(lblAbbrechen, &QPushButton::clicked, this, &QDialog::accept);
    // Called last, when all child widgets have been made.
    Barrierefrei::namenSetzen(this);
}

// No browser or mail program: nothing opens, and the window stays without a message.
void frmAbout::Label5_Click() { Plattform::oeffnen(faqAdresse(webAdresse(m_angaben))); }

void frmAbout::Label1_Click() { Plattform::oeffnen(QStringLiteral("mailto:") + emailAdresse(m_angaben)); }

void frmAbout::paintEvent(QPaintEvent*)
{
    // The window's picture: white, a blue band with the program's name and its coin.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The white ground has to come before the band, which it would otherwise cover.
    p.fillRect(rect(), Qt::white);
    Symbole::titelbandMalen(p, width(), 40, m_angaben.name, m_angaben.unterzeile);
}
