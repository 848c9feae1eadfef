#pragma once
// The bars that serve the active document: the format bar and the status bar of the
// frame, which every document window hands its text control to when it becomes active,
// and the ruler above each document.
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QLabel;
class TextSteuerung;

namespace scribolo {

// Font, size, bold, italic, underline and the alignment of the active document.
class Formatleiste : public QToolBar
{
    Q_OBJECT
public:
    explicit Formatleiste(QWidget* eltern = nullptr);
    // The control the bar follows and sets; null while no document is open.
    void verbinden(TextSteuerung* tx);
    void auffrischen();

    QFontComboBox* cboSchrift = nullptr;
    QComboBox* cboGroesse = nullptr;

private:
    QAction* knopf(const char* name, const QString& text, const QString& tipp, bool abhakbar);
    QPointer<TextSteuerung> m_tx;
    QList<QMetaObject::Connection> m_verbindungen;
    bool m_setzt = false;
};

// Page, line and column of the caret, the page count and the zoom of the active document.
class Statusleiste : public QStatusBar
{
    Q_OBJECT
public:
    explicit Statusleiste(QWidget* eltern = nullptr);
    void verbinden(TextSteuerung* tx);
    void auffrischen();

    QLabel* lblSeite = nullptr;
    QLabel* lblZeile = nullptr;
    QLabel* lblSpalte = nullptr;
    QLabel* lblZoom = nullptr;
    QLabel* lblModus = nullptr;

private:
    QPointer<TextSteuerung> m_tx;
    QList<QMetaObject::Connection> m_verbindungen;
};

// A centimetre ruler over the page of its document, with the margins shaded.
class Lineal : public QWidget
{
    Q_OBJECT
public:
    explicit Lineal(TextSteuerung* tx, QWidget* eltern = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TextSteuerung* m_tx;
};

} // namespace scribolo
