// "Place": where the sun and moon times are for: the time zone's city, a city of the
// system's time-zone table, or a latitude and longitude typed in.
#pragma once
#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class PlaceBox : public QDialog {
    Q_OBJECT
public:
    // `setting` is the Place setting shown first.
    PlaceBox(QWidget* owner, const std::string& setting);
    // The Place setting chosen (valid after OK).
    std::string setting() const { return setting_; }
    void accept() override;

private:
    void updateEnabled();
    QRadioButton* fromZone_;
    QRadioButton* fromTable_;
    QRadioButton* typed_;
    QComboBox* zones_;
    QLineEdit* latitude_;
    QLineEdit* longitude_;
    QLabel* problem_;
    std::string setting_;
};

// Runs the box; the new setting after OK, nullopt after Cancel.
std::optional<std::string> ChoosePlace(QWidget* owner, const std::string& setting);
