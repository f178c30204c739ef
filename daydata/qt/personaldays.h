// The personal-day dialogs: the list ("PersonalDaysBox"), the new day's date
// ("AddPersonalDayBox") and the editor ("EditPersonalDaysBox").
#pragma once
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace q {
class YearFile;
struct YearHeader;
}  // namespace q

namespace q::dayqt {

class AddPersonalDayBox : public QDialog {
    Q_OBJECT
public:
    // `month` is the full name of the month to start on.
    // `day` (1 to 31, or 0) is chosen in the month's list when it is free.
    AddPersonalDayBox(QWidget* owner, const std::string& folder, const std::string& month, int day = 0);
    QListWidget* months() const { return months_; }
    QListWidget* days() const { return days_; }
    // The chosen file name after OK.
    const std::string& chosen() const { return chosen_; }
    void ok();

private:
    void fillDays();

    QListWidget* existing_;  // hidden: the names of the days that have files
    QListWidget* months_;
    QListWidget* days_;
    QPushButton* ok_;
    std::string chosen_;
};

// Loads thumbnails a few at a time between the events of the dialog, so a long
// list opens at once and fills in while the user looks at it.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    using Make = std::function<QImage()>;  // a null image: the entry is not listed
    explicit ThumbnailLoader(QObject* parent);
    void add(QListWidgetItem* item, Make make);
    void forget(QListWidgetItem* item);
    bool idle() const { return queue_.empty(); }
    // Makes every waiting thumbnail now (tests, and before the dialog reads them).
    void finish();

signals:
    void failed(QListWidgetItem* item);

private:
    void step();
    void makeOne();
    std::deque<std::pair<QListWidgetItem*, Make>> queue_;
    QTimer timer_;
};

class EditPersonalDaysBox : public QDialog {
    Q_OBJECT
public:
    // `line` is a list line of the personal-day list ("%03d %9.9s %s %d").
    EditPersonalDaysBox(QWidget* owner, const std::string& folder, const std::string& yearPath,
                        const std::string& line);
    ~EditPersonalDaysBox() override;
    // False when the file could not be read (the message has been shown).
    bool opened() const { return opened_; }

    QPlainTextEdit* text() const { return text_; }
    QRadioButton* internalButton() const { return internal_; }
    QRadioButton* yourButton() const { return yours_; }
    QListWidget* internalList() const { return internalList_; }
    QListWidget* yourList() const { return yourList_; }
    ThumbnailLoader* loader() const { return loader_; }

    void save();         // "Done"
    void addPictures();  // "Add..."
    void deletePicture();

private:
    void enableSides();
    QListWidgetItem* addYourPicture(const std::string& name);
    // Takes an entry out; the selection moves on to its neighbour, or is cleared.
    void removeItem(QListWidget* list, QListWidgetItem* item, bool moveSelection);

    std::string folder_, name_;
    bool opened_ = false;
    std::unique_ptr<YearFile> year_;
    std::unique_ptr<YearHeader> header_;
    std::string tempFolder_;
    QPlainTextEdit* text_;
    QRadioButton *internal_, *yours_;
    QListWidget *internalList_, *yourList_;
    QPushButton *add_, *delete_;
    QLabel* fileName_;
    ThumbnailLoader* loader_;
};

// Where the list of personal days keeps each day's first line, as shown beside its date.
inline constexpr int kPersonalFirstLineRole = Qt::UserRole + 2;

class PersonalDaysBox : public QDialog {
    Q_OBJECT
public:
    // `month` names the month a new day starts on.
    PersonalDaysBox(QWidget* owner, std::string month, int day = 0);
    QListWidget* list() const { return list_; }

    void add();
    void edit();
    void remove();

private:
    void enableButtons();
    void showFirstLine(QListWidgetItem* item);

    std::string month_;
    int day_ = 0;
    QListWidget* list_;
    QPushButton *delete_, *edit_;
};

// Runs the list for the main window (the month of the date shown); 1 after "Done".
int PersonalDaysDialog(QWidget* owner, int month1, int day = 0);

// A picture greyed out as a disabled list shows it: through an 8 x 8 checkerboard
// (rows 0x55 and 0xAA) whose clear bits pass the picture and whose set bits keep
// only the top bit of each of its channels over the background's lower seven.
QImage GreyedPicture(const QImage& picture, QColor background);

// Where "Add..." gets its files: the image open dialog of several files, unless a
// test puts something else here. True with the chosen paths.
using PictureChooser = std::function<bool(QWidget* owner, std::vector<std::string>& chosen)>;
void SetPictureChooser(PictureChooser chooser);

}  // namespace q::dayqt
