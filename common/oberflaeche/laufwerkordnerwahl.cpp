/*
 * Keeps a drive box and an indented folder list in step with one open folder, m_ordner. Choices in
 * either widget go through setzeOrdner, which checks the folder, stores it, sets the drive,
 * rebuilds the list and then emits ordnerGewechselt. A refused folder leaves all of this
 * unchanged. The constructor opens no folder itself.
 */
#include "oberflaeche/laufwerkordnerwahl.h"

#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>

namespace {
using Plattform::mitSchraegstrich;
bool lesbar(const QString& ordner)
{
    const QFileInfo i(ordner);
    return i.isDir() && i.isReadable() && i.isExecutable();
}
} // namespace

LaufwerkOrdnerWahl::LaufwerkOrdnerWahl(QComboBox* laufwerk, QListWidget* ordnerListe, QWidget* besitzer)
    : QObject(besitzer), m_laufwerk(laufwerk), m_liste(ordnerListe), m_besitzer(besitzer)
{
    QStringList wurzeln;
    for (const Plattform::Laufwerk& lw : Plattform::laufwerke())
        if (!wurzeln.contains(lw.wurzel))
            wurzeln << lw.wurzel;
    wurzeln.sort();
    m_laufwerk->addItems(wurzeln);
    connect(m_laufwerk, &QComboBox::activated, this, &LaufwerkOrdnerWahl::laufwerkWaehlen);
    connect(m_liste, &QListWidget::itemClicked, this, &LaufwerkOrdnerWahl::geklickt);
    connect(m_liste, &QListWidget::itemActivated, this, [this](QListWidgetItem* e) {
        // The path is copied out of the entry first, because setzeOrdner clears the list and so
        // deletes e.
        if (!setzeOrdner(e->data(Qt::UserRole).toString()))
            setzeOrdner(m_ordner); // a folder that vanished or cannot be read: stay
    });
}

// A root the box does not hold yet, such as a drive added later, is appended. The blocker keeps
// the box's own signals quiet meanwhile.
void LaufwerkOrdnerWahl::laufwerkZeigen()
{
    const QList<Plattform::Laufwerk> liste = Plattform::laufwerke();
    const QString wurzel = Plattform::laufwerkVon(m_ordner, liste).wurzel;
    const QSignalBlocker sperre(m_laufwerk);
    int i = m_laufwerk->findText(wurzel);
    if (i < 0 && !wurzel.isEmpty()) {
        m_laufwerk->addItem(wurzel);
        i = m_laufwerk->count() - 1;
    }
    m_laufwerk->setCurrentIndex(i);
}

bool LaufwerkOrdnerWahl::setzeOrdner(const QString& ordner)
{
    const QString neu = mitSchraegstrich(QDir::cleanPath(ordner));
    if (!lesbar(neu))
        return false;
    m_ordner = neu;
    // Must follow the assignment to m_ordner, which it reads; the next line takes the root from
    // the box it has set.
    laufwerkZeigen();
    const QString wurzel = m_laufwerk->currentText().isEmpty() ? QStringLiteral("/") : m_laufwerk->currentText();

    m_liste->clear();
    // The way down from the drive's root, then the folders below the open one.
    QStringList weg;
    // For "/home/x/" under the root "/" the steps are "/home/x/", "/home/" and "/"; prepending
    // turns them round, and they are indented by 4, 2 and 0 blanks. The break is needed because
    // "/" has no parent.
    for (QString o = m_ordner; o.startsWith(wurzel); o = mitSchraegstrich(QFileInfo(o.chopped(1)).path())) {
        weg.prepend(o);
        if (o == wurzel || o == QLatin1String("/"))
            break;
    }
    int tiefe = 0;
    for (const QString& o : weg) {
        const QString name = o == wurzel ? o : QFileInfo(o.chopped(1)).fileName();
        auto* e = new QListWidgetItem(QString(tiefe * 2, QLatin1Char(' ')) + name, m_liste);
        e->setData(Qt::UserRole, o);
        ++tiefe;
    }
    // Selects the open folder, which is the last entry only until its subfolders are added.
    m_liste->setCurrentRow(m_liste->count() - 1);
    const QStringList unter =
        QDir(m_ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& u : unter) {
        auto* e = new QListWidgetItem(QString(tiefe * 2, QLatin1Char(' ')) + u, m_liste);
        e->setData(Qt::UserRole, m_ordner + u + QLatin1Char('/'));
    }
    emit ordnerGewechselt(m_ordner);
    return true;
}

// On failure m_ordner is still the old folder, so laufwerkZeigen sets the box back to its drive.
void LaufwerkOrdnerWahl::laufwerkWaehlen(int index)
{
    const QString wurzel = m_laufwerk->itemText(index);
    if (wurzel.isEmpty() || !setzeOrdner(wurzel)) {
        Dialoge::meldung(m_besitzer, QStringLiteral("Laufwerksfehler!"), Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         QStringLiteral("Error"));
        laufwerkZeigen();
    }
}
