#pragma once
#include "station_dialog.h"
#include "programmers/programmer_choice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Pengaturan > Programmer ...: which programmer the station drives. The window only
// asks; the frame window tries a choice ("Coba"), applies and keeps it ("Simpan").
class ProgrammerWindow : public StationDialog {
    Q_OBJECT
public:
    explicit ProgrammerWindow(QWidget* parent = nullptr);
    ~ProgrammerWindow() override;

    // Fills the controls with a choice and lists the ports present now.
    void showChoice(const vesk::ProgrammerChoice& choice);
    // The choice the controls describe.
    vesk::ProgrammerChoice choice() const;
    // What "Coba" found: the chip type, or why it failed.
    void showTrialResult(const QString& text);

    QRadioButton* simulatedOption;
    QRadioButton* parallelOption;
    QRadioButton* arduinoOption;
    QComboBox* parallelPortBox;   // /dev/parport*, editable
    QComboBox* serialPortList;    // serial ports found, with their USB description
    QLineEdit* serialPortEdit;    // the Arduino's port; any path, e.g. /dev/pts/5
    QSpinBox* baudBox;
    QLabel* wiringNote;
    QPushButton* tryButton;       // "Coba"
    QLabel* trialLabel;
    QPushButton* saveButton;      // "Simpan"
    QPushButton* cancelButton;    // "Batal"

signals:
    void trialRequested(const vesk::ProgrammerChoice& choice);
    void choiceAccepted(const vesk::ProgrammerChoice& choice);
    void cancelled();

private:
    void listPorts();
    void updateEnabled();
};

extern ProgrammerWindow* programmerWindow;
