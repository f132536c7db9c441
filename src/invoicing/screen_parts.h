#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

class QDialog;
class QLabel;
class QWidget;

namespace tv::ui {
class PanelButton;
}

// What the invoicing welcome screen and info box share: their picture, their
// colours and texts, and the labels and panel both build on it.

// The white panels of the two screens: pale yellow while pressed, yellow
// afterwards.
inline constexpr int kWhitePanelColour = 0xFFFFFF;
inline constexpr int kWhitePanelDownColour = 8454143;
inline constexpr int kWhitePanelUpColour = 4259839;

// The maker's web address and contact line the two screens show.
inline constexpr const char* kInvoicingWebAddress = "www.tarvelino.pl";
inline constexpr const char* kInvoicingContact = "Tarvelino, e-mail: biuro@tarvelino.pl";

// A text the picture of the two screens carries, in its font and box.
struct ScreenCaption {
    QString text;
    QFont font;
    QRectF box;
};

// The picture's title and subtitle for the given size, each in the
// program's own Tahoma at its designed size, made smaller only where the
// text would not fit its box.
QVector<ScreenCaption> invoicingScreenCaptions(const QSize& size, const QString& subtitle);

// The picture of the welcome and info screens, drawn for the given size.
QImage invoicingScreenPicture(const QSize& size, const QString& subtitle);

// The controls both screens build alike over the picture: the hidden picture
// itself (Image1), the two white lines at the top right (Label2, "Uaktualnienia,
// informacje na stronie", and Label3, the web address in bold) and the white
// panel at the foot (Panel1).
struct ScreenParts {
    QLabel* picture = nullptr;
    QLabel* updates = nullptr;
    QLabel* address = nullptr;
    tv::ui::PanelButton* panel = nullptr;
};

// What one screen makes of them.
struct ScreenLook {
    QSize size;         // the screen's fixed size
    QString subtitle;   // under the program's name on the picture
    int labelsLeft = 0; // the box of the two lines at the top right
    int labelsWidth = 0;
    QString panelCaption; // the panel at the foot, centred
    QSize panelSize;
    int panelRise = 0; // from the foot of the screen to the panel's top
};

// Gives the screen its size and the program's own Tahoma, and builds its parts.
ScreenParts buildInvoicingScreen(QDialog* screen, const ScreenLook& look);

// A white line of text over the picture, in the box, aligned as given.
QLabel* screenLabel(QWidget* screen, const char* name, const QString& text, const QRect& box,
                    Qt::Alignment alignment);

// Paints the screen's picture over the whole screen.
void paintScreenPicture(QWidget* screen, const QLabel* picture);
