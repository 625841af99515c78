// The about box.
#include "shell/TAbout.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiServices.h"
#include "shell/Artwork.h"
#include "shell/WindowSwitch.h"

// Each address is opened by one of the click handlers at the end; the last one also serves as a
// tooltip.
const QString TAbout::LuaAddress = QStringLiteral("https://www.lua.org/");
const QString TAbout::AuthorsAddress = QStringLiteral("https://mervik.example.org/developers");
const QString TAbout::MakersAddress = QStringLiteral("https://mervik.example.org/");

namespace {

// A label that opens a web page when clicked.
class LinkLabel : public QLabel {
public:
    // The handler is called without a test, and an empty std::function would throw, so a label
    // must be given a real one.
    LinkLabel(const QString& objectName, std::function<void()> onClick) : m_onClick(std::move(onClick))
    {
        setObjectName(objectName);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The event is not examined, so the release of any mouse button counts as a click. QLabel's
    // own handling is left out.
    void mouseReleaseEvent(QMouseEvent*) override { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

// The label is created without a parent; it gets one, and with it an owner, when the layout
// holding it is installed on a window.
LinkLabel* textLink(const QString& name, const QString& text, std::function<void()> onClick)
{
    auto* label = new LinkLabel(name, std::move(onClick));
    label->setText(text);
    // This is a copy, so the underline shows only after setFont hands it back.
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    // Naming a palette role instead of a fixed colour lets the link follow the palette of the
    // desktop.
    label->setForegroundRole(QPalette::Highlight);
    return label;
}

QLabel* plainLabel(const QString& text)
{
    return new QLabel(text);
}

}

TAbout::TAbout()
    : MervikWindow(QStringLiteral("About"), QStringLiteral("About Mervik"))
{
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    closeOnEscape();

    auto* icon = new QLabel;
    icon->setPixmap(programIcon().pixmap(32, 32));
    auto* title = plainLabel(QStringLiteral("Mervik"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    // The size is in pixels, not points, so the title does not grow with the screen's logical
    // resolution.
    titleFont.setPixelSize(48);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(icon);
    titleRow->addWidget(title);
    titleRow->addStretch();

    auto* subtitle = plainLabel(QStringLiteral("Non-Linear Dynamical Systems Analysis"));
    QFont small = subtitle->font();
    small.setItalic(true);
    // The size is relative to the label's own font: 10 points become 9.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    subtitle->setFont(small);

    // The handler captures this window. That holds because the label becomes its child below and
    // so cannot outlive it.
    auto* lua = new LinkLabel(QStringLiteral("LUA"), [this] { LUAClick(); });
    lua->setPixmap(luaEmblem(48));
    lua->setToolTip(QStringLiteral("Go to LUA webpage..."));
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(plainLabel(QStringLiteral("Version 1.03")));
    versionRow->addStretch();
    versionRow->addWidget(lua);

    auto* authors = plainLabel(QStringLiteral("Authors:"));
    QFont bold = authors->font();
    bold.setBold(true);
    authors->setFont(bold);
    auto* newVersion = new QHBoxLayout;
    newVersion->addWidget(plainLabel(QStringLiteral("New version:")));
    newVersion->addWidget(textLink(QStringLiteral("Labe22"), QStringLiteral("the Mervik developers"),
                                   [this] { Labe22Click(); }));
    newVersion->addStretch();
    auto* oldVersion = new QHBoxLayout;
    oldVersion->addWidget(plainLabel(QStringLiteral("Old version:")));
    oldVersion->addWidget(plainLabel(QStringLiteral("the Mervik developers")));
    oldVersion->addStretch();

    auto* makers = textLink(QStringLiteral("Label18"), QStringLiteral("mervik.example.org"), [this] { Label18Click(); });
    makers->setToolTip(MakersAddress);

    Ok = new QPushButton(QStringLiteral("OK"));
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &TAbout::OkClick);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Ok);

    // Passing the window installs the layout on it. As the rows are added, the labels and the
    // button made above without a parent become children of the window, which then deletes them. A
    // widget left out of the rows would stay unowned and unseen.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(subtitle);
    layout->addLayout(versionRow);
    layout->addWidget(authors);
    layout->addLayout(newVersion);
    layout->addLayout(oldVersion);
    layout->addWidget(makers);
    layout->addLayout(buttonRow);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAbout::OkClick() { close(); }

void TAbout::LUAClick() { ui().openDocument(LuaAddress); }

void TAbout::Labe22Click() { ui().openDocument(AuthorsAddress); }

void TAbout::Label18Click() { ui().openDocument(MakersAddress); }

// OkClick does not enable the windows itself; it only asks this window to close.
void TAbout::formClose() { EnableAllWindows(); }
