#include "mainwindow/windows/frmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/windows/ToolBarPictures.h"

namespace kantibo {
namespace {

// The play bar's Play picture stands for the program.
constexpr int kPlayPicture = 15;

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The etched separator: a grey line over a white one.
QFrame* EtchedLine(const QColor& colour, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("Line1");
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

frmAbout::frmAbout(MessagePort& messages, const std::string& contactAddress, ProgramVersion version,
                   QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setModal(false);
    setWindowTitle(QStringLiteral("About ") + kApplicationTitle);

    auto* picIcon = NamedLabel("picIcon", {}, this);
    picIcon->setPixmap(ToolBarPicture(kPlayPicture, PictureState::Normal, 32));
    picIcon->setFixedSize(40, 40);
    picIcon->setAlignment(Qt::AlignCenter);

    auto* lblTitle = NamedLabel("lblTitle", kApplicationTitle, this);
    QFont titleFont(QStringLiteral("Arial Black"));
    titleFont.setPointSize(18);
    titleFont.setWeight(QFont::Black);
    lblTitle->setFont(titleFont);

    auto* lblVersion = NamedLabel("lblVersion", QString::fromStdString(VersionLabel(version)), this);
    auto* lblDescription = NamedLabel(
        "lblDescription",
        QStringLiteral("Kantibo plays, shows and adapts MIDI songs, styles and pads for arranger keyboards. "
                       "Made by the Kantibo developers; write to %1.")
            .arg(QString::fromStdString(contactAddress)),
        this);
    lblDescription->setWordWrap(true);

    auto* cmdOK = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip(QStringLiteral("Exit this window"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setToolTip(QStringLiteral("Displays system data"));
    cmdSysInfo->setAutoDefault(false);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(text, 1);

    for (QPushButton* button : {cmdOK, cmdSysInfo}) button->setMinimumWidth(120);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(EtchedLine(QColor(128, 128, 128), this));
    layout->setSpacing(0);
    layout->addWidget(EtchedLine(Qt::white, this));
    layout->addSpacing(10);
    layout->addLayout(bottom);
    setFixedSize(400, 250);

    // Close is the default and the cancel button: Enter and Escape close.
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::cmdOk_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() { messages_.ShowMessage(kSysInfoUnavailable); }

}  // namespace kantibo
