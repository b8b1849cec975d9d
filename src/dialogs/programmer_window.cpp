/*
 * Builds the programmer settings window, with three exclusive options, a parallel port box, the
 * Arduino's serial port list, port edit and baud, a trial row and Save and Cancel. showChoice
 * fills the controls, listing the ports first. choice() reads them back, and that value is what
 * trialRequested and choiceAccepted carry. The window neither tries nor stores a choice itself:
 * whoever connects to those signals does, and it reports the trial outcome through
 * showTrialResult. updateEnabled keeps only the checked option's controls enabled, and it reruns
 * on every toggle.
 */
#include "programmer_window.h"

#include "station_texts.h"
#include "platform/serial_ports.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so destroying an older window leaves a newer one registered.
ProgrammerWindow* programmerWindow = nullptr;

namespace {

const QString WiringText = QStringLiteral(
    "Sambungan Arduino (sketch ArduinoISP) ke AT89S51/AT89S52:\n"
    "D10 \u2192 RST,  D11 \u2192 MOSI (P1.5),  D12 \u2190 MISO (P1.6),  D13 \u2192 SCK (P1.7),  GND \u2192 GND.\n"
    "AT89S memakai kristalnya sendiri (11,0592 atau 12 MHz, 2 x 30 pF).\n"
    "Upload dulu sketch ArduinoISP dari contoh Arduino IDE (File > Examples > 11.ArduinoISP).");

// The label is the path alone, or the path with its description in parentheses, e.g. "/dev/ttyACM0
// (X)". showChoice relies on the label differing from the path exactly when a description exists.
QString portLabel(const vesk::SerialPortEntry& port)
{
    const QString path = QString::fromStdString(port.path);
    return port.description.empty() ? path : path + QStringLiteral("  (") + QString::fromStdString(port.description) + ')';
}

} // namespace

ProgrammerWindow::ProgrammerWindow(QWidget* parent)
    : StationDialog(vesk::ProgrammerText, QSize(480, 420), NoOption, parent)
{
    setObjectName(QStringLiteral("ProgrammerWindow"));
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("Pilih Programmer"), this);
    auto* options = new QVBoxLayout(group);
    // A QButtonGroup is exclusive by default, so checking one option unchecks the other two; its
    // buttonToggled signal drives updateEnabled.
    auto* choices = new QButtonGroup(this);
    simulatedOption = new QRadioButton(QStringLiteral("Simulasi"), group);
    simulatedOption->setObjectName(QStringLiteral("simulatedOption"));
    parallelOption = new QRadioButton(QStringLiteral("Kabel paralel"), group);
    parallelOption->setObjectName(QStringLiteral("parallelOption"));
    arduinoOption = new QRadioButton(QStringLiteral("Arduino sebagai ISP"), group);
    arduinoOption->setObjectName(QStringLiteral("arduinoOption"));
    for (QRadioButton* option : {simulatedOption, parallelOption, arduinoOption}) {
        choices->addButton(option);
        option->setCursor(Qt::PointingHandCursor);
    }

    parallelPortBox = new QComboBox(group);
    parallelPortBox->setObjectName(QStringLiteral("parallelPortBox"));
    // Editable so a port missing from the listing can be typed in; choice() reads the current
    // text, not the selected item.
    parallelPortBox->setEditable(true);
    parallelPortBox->setAccessibleName(QStringLiteral("Port paralel"));
    auto* parallelForm = new QFormLayout;
    parallelForm->setContentsMargins(24, 0, 0, 0);
    parallelForm->addRow(QStringLiteral("Port :"), parallelPortBox);

    serialPortList = new QComboBox(group);
    serialPortList->setObjectName(QStringLiteral("serialPortList"));
    serialPortList->setAccessibleName(QStringLiteral("Port terdeteksi"));
    serialPortEdit = new QLineEdit(group);
    serialPortEdit->setObjectName(QStringLiteral("serialPortEdit"));
    serialPortEdit->setAccessibleName(QStringLiteral("Port serial"));
    serialPortEdit->setPlaceholderText(QStringLiteral("/dev/ttyACM0"));
    baudBox = new QSpinBox(group);
    baudBox->setObjectName(QStringLiteral("baudBox"));
    baudBox->setAccessibleName(QStringLiteral("Baud"));
    baudBox->setRange(300, 2000000);
    // The range set just above clamps every later value, including the one showChoice passes in.
    baudBox->setValue(vesk::ProgrammerChoice::DefaultBaud);
    auto* arduinoForm = new QFormLayout;
    arduinoForm->setContentsMargins(24, 0, 0, 0);
    arduinoForm->addRow(QStringLiteral("Port terdeteksi :"), serialPortList);
    arduinoForm->addRow(QStringLiteral("Port :"), serialPortEdit);
    arduinoForm->addRow(QStringLiteral("Baud :"), baudBox);
    wiringNote = new QLabel(WiringText, group);
    wiringNote->setObjectName(QStringLiteral("wiringNote"));
    wiringNote->setWordWrap(true);
    wiringNote->setContentsMargins(24, 4, 0, 0);

    options->addWidget(simulatedOption);
    options->addWidget(parallelOption);
    options->addLayout(parallelForm);
    options->addWidget(arduinoOption);
    options->addLayout(arduinoForm);
    options->addWidget(wiringNote);
    layout->addWidget(group);

    auto* trialRow = new QHBoxLayout;
    tryButton = new QPushButton(QStringLiteral("Coba"), this);
    tryButton->setObjectName(QStringLiteral("tryButton"));
    tryButton->setCursor(Qt::PointingHandCursor);
    trialLabel = new QLabel(this);
    trialLabel->setObjectName(QStringLiteral("trialLabel"));
    trialLabel->setWordWrap(true);
    trialLabel->setMinimumHeight(48);
    trialRow->addWidget(tryButton, 0, Qt::AlignTop);
    trialRow->addWidget(trialLabel, 1);
    layout->addLayout(trialRow);

    auto* buttons = new QHBoxLayout;
    saveButton = new QPushButton(vesk::SaveText, this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    cancelButton = new QPushButton(vesk::CancelText, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch();
    for (QPushButton* button : {saveButton, cancelButton}) {
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(choices, &QButtonGroup::buttonToggled, this, [this] { updateEnabled(); });
    connect(serialPortList, &QComboBox::activated, this,
            [this](int index) { serialPortEdit->setText(serialPortList->itemData(index).toString()); });
    connect(tryButton, &QPushButton::clicked, this, [this] {
        trialLabel->setText(QStringLiteral("Membaca Type MCU ..."));
        // repaint() paints the label at once, so the text is on screen even if the slot connected
        // to trialRequested returns to the event loop only after the trial.
        trialLabel->repaint();
        emit trialRequested(choice());
    });
    // Saving emits but leaves the window open; only Cancel hides it here.
    connect(saveButton, &QPushButton::clicked, this, [this] { emit choiceAccepted(choice()); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
    programmerWindow = this;
}

ProgrammerWindow::~ProgrammerWindow()
{
    if (programmerWindow == this)
        programmerWindow = nullptr;
}

void ProgrammerWindow::listPorts()
{
    // Clearing the editable box also drops any typed text; showChoice puts back the chosen port
    // afterwards when it has one.
    parallelPortBox->clear();
    for (const std::string& port : vesk::parallelPorts())
        parallelPortBox->addItem(QString::fromStdString(port));
    serialPortList->clear();
    for (const vesk::SerialPortEntry& port : vesk::serialPorts())
        serialPortList->addItem(portLabel(port), QString::fromStdString(port.path));
    // The placeholder has no item data. Picking it clears the edit, and showChoice's search takes
    // an empty path from it and keeps looking.
    if (serialPortList->count() == 0)
        serialPortList->addItem(QStringLiteral("(tidak ada port serial)"));
}

void ProgrammerWindow::showChoice(const vesk::ProgrammerChoice& choice)
{
    listPorts();
    using Kind = vesk::ProgrammerChoice::Kind;
    (choice.kind == Kind::Arduino ? arduinoOption : choice.kind == Kind::Parallel ? parallelOption : simulatedOption)
        ->setChecked(true);
    // With no parallel port in the choice, the box stays on the first port listed, because adding
    // to an empty combo box selects index 0.
    if (!choice.parallelPort.empty())
        parallelPortBox->setCurrentText(QString::fromStdString(choice.parallelPort));
    QString serialPort = QString::fromStdString(choice.serialPort);
    // When none was chosen yet, the first USB device found (one with a description) is the
    // likely board; a built-in /dev/ttyS0 is not.
    for (int i = 0; serialPort.isEmpty() && i < serialPortList->count(); ++i) {
        // A label differs from its path only when a description was appended. E.g. with ttyS0 (no
        // description) listed before ttyACM0 (described), ttyACM0 is taken. With none described,
        // the edit stays empty and shows its placeholder.
        if (serialPortList->itemText(i) != serialPortList->itemData(i).toString())
            serialPort = serialPortList->itemData(i).toString();
    }
    serialPortEdit->setText(serialPort);
    baudBox->setValue(choice.baud);
    trialLabel->clear();
    // Called directly because setChecked on an already checked option emits no buttonToggled.
    updateEnabled();
}

vesk::ProgrammerChoice ProgrammerWindow::choice() const
{
    vesk::ProgrammerChoice choice;
    using Kind = vesk::ProgrammerChoice::Kind;
    // Mirrors showChoice: with neither Arduino nor Parallel checked, the result is Simulated.
    choice.kind = arduinoOption->isChecked() ? Kind::Arduino : parallelOption->isChecked() ? Kind::Parallel : Kind::Simulated;
    // Trimmed, so a stray space typed into a port name never reaches the choice.
    choice.parallelPort = parallelPortBox->currentText().trimmed().toStdString();
    choice.serialPort = serialPortEdit->text().trimmed().toStdString();
    choice.baud = baudBox->value();
    return choice;
}

void ProgrammerWindow::showTrialResult(const QString& text)
{
    trialLabel->setText(text);
}

void ProgrammerWindow::updateEnabled()
{
    parallelPortBox->setEnabled(parallelOption->isChecked());
    // Simulated leaves all port controls disabled; the wiring note is never disabled.
    for (QWidget* control : {static_cast<QWidget*>(serialPortList), static_cast<QWidget*>(serialPortEdit),
                             static_cast<QWidget*>(baudBox)})
        control->setEnabled(arduinoOption->isChecked());
}
