// The theme editor's dialogs, driven offscreen through their object names.
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstddef>
#include <cstring>
#include <filesystem>

#include "tests/support/dialogs.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "imaging/qt/imageopen.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"
#include "themes/qt/controlbinder.h"
#include "themes/qt/gradientbox.h"
#include "themes/qt/materialbutton.h"
#include "themes/qt/themeboxes.h"
#include "themes/theme.h"

namespace {

int argc = 1;
char arg0[] = "test_theme_editor";
char* argv[] = {arg0, nullptr};
QApplication* app = new QApplication(argc, argv);

// Saves what a dialog looks like next to the test, for people to look at.
void Picture(QWidget* w, const char* name) {
    std::filesystem::create_directories("pictures");
    const QImage image = w->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    image.save(QString("pictures/%1.png").arg(name));
}

struct Answers {
    std::vector<std::string> asked;
    int answer = kAnswerNo;
};

class ThemeEditor : public qt::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        program_ = root_ + "/program/";
        std::filesystem::create_directories(program_);
        Config().ApplicationPath = program_;
        SetMessageHook([this](const char*, const std::string& text) {
            answers_.asked.push_back(text);
            return answers_.answer;
        });
        ASSERT_TRUE(MakeBuiltInTheme(theme_));
        // A box nobody answers fails the test instead of hanging it.
        watchdog_.setInterval(3000);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unanswered " << box->objectName().toStdString();
                box->reject();
            }
        });
        watchdog_.start();
    }
    void TearDown() override {
        FreeTheme(theme_);
        SetMessageHook({});
        SetColourChooserHook({});
        DataFolderTest::TearDown();
    }
    void SaveAs(QWidget* box, const std::string& name) {
        WhenModal([name](QWidget* save) {
            EXPECT_EQ(save->objectName(), "SaveThemeBox");
            Find<QLineEdit>(save, 102)->setText(QString::fromStdString(name));
            Find<QPushButton>(save, 1)->click();
        });
        Find<QPushButton>(box, 126)->click();
    }
    std::string program_;
    ThemeRecord theme_;
    Answers answers_;
    QTimer watchdog_;
};

}  // namespace

TEST_F(ThemeEditor, BinderShowsFieldsAndWritesThemBack) {
    TextStyle style{};
    std::strcpy(style.fontFace, "Caf\xe9");  // Windows-1252
    style.justification = 2;
    style.fontSize = 200;
    style.bold = 1;
    int32_t untouched = 5;
    QWidget dialog;
    auto* size = new QSpinBox(&dialog);
    auto* justification = new QComboBox(&dialog);
    auto* bold = new QCheckBox(&dialog);
    auto* face = new QLineEdit(&dialog);
    auto* other = new QSpinBox(&dialog);
    {
        ControlBinder binder;
        binder.bind(size, q::bind::kNumericEdit, reinterpret_cast<char*>(&style) + offsetof(TextStyle, fontSize),
                    "4,96,0");
        binder.bind(justification, q::bind::kCombo,
                    reinterpret_cast<char*>(&style) + offsetof(TextStyle, justification), ";Left;;Center;Right;");
        binder.bind(bold, q::bind::kCheckBox, reinterpret_cast<char*>(&style) + offsetof(TextStyle, bold));
        binder.bindText(face, q::bind::kTextEdit, style.fontFace, sizeof style.fontFace);
        binder.bind(other, q::bind::kNumeric, &untouched, "0,10,0");  // no write-back
        EXPECT_EQ(size->value(), 96);  // clamped to the spin's range
        EXPECT_EQ(justification->count(), 3);
        EXPECT_EQ(justification->currentText(), "Right");
        EXPECT_TRUE(bold->isChecked());
        EXPECT_EQ(face->text(), QString::fromUtf8("Caf\u00e9"));
        size->setValue(12);
        justification->setCurrentIndex(0);
        bold->setChecked(false);
        face->setText(QString::fromUtf8("Na\u00efve"));
        other->setValue(9);
        EXPECT_EQ(V(style.fontSize), 200);  // nothing written before the dialog goes
        binder.writeBack();
    }
    EXPECT_EQ(V(style.fontSize), 12);
    EXPECT_EQ(V(style.justification), 0);
    EXPECT_EQ(V(style.bold), 0);
    EXPECT_STREQ(style.fontFace, "Na\xefve");
    EXPECT_EQ(untouched, 5);
}

TEST_F(ThemeEditor, ClosingTheDialogWritesTheControlsBack) {
    for (bool ok : {true, false}) {
        {
            EditThemeBox box(nullptr, theme_);
            box.show();
            Find<QSpinBox>(&box, 123)->setValue(ok ? 50 : 60);
            Find<QPushButton>(&box, ok ? 1 : 2)->click();
        }
        EXPECT_EQ(V(theme_.dateStyle.fontSize), ok ? 50 : 60);
    }
}

TEST_F(ThemeEditor, SavedThemeHoldsWhatTheDialogShows) {
    SetColourChooserHook([](uint32_t& c) {
        c = 0x123456;
        return true;
    });
    EditThemeBox box(nullptr, theme_);
    box.show();
    Picture(&box, "EditThemeBox");
    Find<QSpinBox>(&box, 113)->setValue(40);
    Find<QCheckBox>(&box, 110)->setChecked(true);
    Find<QComboBox>(&box, 118)->setCurrentIndex(2);
    Find<QSpinBox>(&box, 103)->setValue(7);
    Find<QPushButton>(&box, 106)->click();  // the observance text colour, at once
    EXPECT_EQ(V(theme_.observanceStyle.textColour), 0x123456u);
    SaveAs(&box, "Mine");

    ThemeRecord saved;
    ASSERT_TRUE(loadTheme(Themes("Mine.theme"), saved));
    EXPECT_EQ(V(saved.observanceStyle.fontSize), 40);
    EXPECT_EQ(V(saved.observanceStyle.bold), 1);
    EXPECT_EQ(V(saved.observanceStyle.textColour), 0x123456u);
    EXPECT_EQ(V(saved.dateStyle.justification), 2);
    EXPECT_EQ(saved.frameSize, 7);
    EXPECT_STREQ(saved.observanceStyle.fontFace, "Arial");
    FreeTheme(saved);
    // The new name is in the list; nothing was asked.
    EXPECT_EQ(Find<QListWidget>(&box, 127)->findItems("Mine", Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(answers_.asked.empty());
}

TEST_F(ThemeEditor, ThemeListLeavesOutTheWorkingFilesAndMarksTheThemeInUse) {
    ThemeRecord other;
    ASSERT_TRUE(MakeBuiltInTheme(other));
    other.frameSize = 9;
    ASSERT_TRUE(saveTheme(Themes("Other.theme"), other));
    FreeTheme(other);
    ASSERT_TRUE(saveTheme(Themes("Plain.theme"), theme_));
    ASSERT_TRUE(saveTheme(Themes("Default.theme"), theme_));
    ASSERT_TRUE(saveTheme(Themes("current.theme"), theme_));  // a copy of Plain
    EditThemeBox box(nullptr, theme_);
    auto* list = Find<QListWidget>(&box, 127);
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Other", "Plain"}));
    EXPECT_FALSE(list->item(0)->font().bold());
    EXPECT_TRUE(list->item(1)->font().bold());
}

TEST_F(ThemeEditor, OkTakesTheCopyCancelChangesNothing) {
    const std::vector<uint8_t> before = ThemeFileBytes(theme_);
    for (bool ok : {false, true}) {
        WhenModal([ok](QWidget* box) {
            EXPECT_EQ(box->objectName(), "EditThemeBox");
            Find<QSpinBox>(box, 104)->setValue(33);
            Find<QCheckBox>(box, 128)->setChecked(true);
            Find<QPushButton>(box, ok ? 1 : 2)->click();
        });
        MemHandle old = theme_.material;
        EXPECT_EQ(EditTheme(nullptr, theme_), ok);
        if (!ok) {
            EXPECT_EQ(ThemeFileBytes(theme_), before);
            EXPECT_EQ(theme_.material, old);
        } else {
            EXPECT_EQ(theme_.shadowOpacity, 33);
            EXPECT_EQ(V(theme_.dateStyle.background), 1);
            EXPECT_NE(theme_.material, nullptr);
        }
    }
}

TEST_F(ThemeEditor, SaveOverAnExistingThemeAsksAndNoKeepsTheFile) {
    ASSERT_TRUE(saveTheme(Themes("Taken.theme"), theme_));
    const std::vector<uint8_t> before = ReadFile(Themes("Taken.theme"));
    EditThemeBox box(nullptr, theme_);
    box.show();
    Find<QSpinBox>(&box, 103)->setValue(20);
    SaveAs(&box, "taken");
    ASSERT_EQ(answers_.asked.size(), 1u);
    EXPECT_EQ(answers_.asked[0], "The theme taken already exists. Do you wish to overwrite it?");
    EXPECT_EQ(ReadFile(Themes("Taken.theme")), before);
    answers_.answer = kAnswerYes;
    SaveAs(&box, "taken");
    ThemeRecord saved;
    ASSERT_TRUE(loadTheme(Themes("Taken.theme"), saved));
    EXPECT_EQ(saved.frameSize, 20);
    FreeTheme(saved);
}

TEST_F(ThemeEditor, NamesOutsideTheThemesFolderAreRefused) {
    EditThemeBox box(nullptr, theme_);
    box.show();
    for (const char* name : {"../Escaped", "sub/dir", ".hidden"}) {
        answers_.asked.clear();
        WhenModal([name](QWidget* save) {
            Find<QLineEdit>(save, 102)->setText(name);
            Find<QPushButton>(save, 1)->click();  // refused: the box stays
            EXPECT_TRUE(save->isVisible());
            Find<QPushButton>(save, 2)->click();
        });
        Find<QPushButton>(&box, 126)->click();
        EXPECT_EQ(answers_.asked.size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(Product("Escaped.theme")));
    EXPECT_TRUE(std::filesystem::is_empty(Themes("")));
}

TEST_F(ThemeEditor, DeletingTheLastThemeLeavesAnEmptyListAndNoDelete) {
    ASSERT_TRUE(saveTheme(Themes("Only.theme"), theme_));
    answers_.answer = kAnswerYes;
    SaveThemeBox box(nullptr, "Untitled");
    box.show();
    Picture(&box, "SaveThemeBox");
    auto* del = Find<QPushButton>(&box, 103);
    auto* ok = Find<QPushButton>(&box, 1);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(box.edit()->text(), "Untitled");
    box.list()->setCurrentRow(0);
    EXPECT_EQ(box.edit()->text(), "Only");
    EXPECT_TRUE(del->isEnabled());
    del->click();
    EXPECT_EQ(answers_.asked, (std::vector<std::string>{"Are you sure you want to delete Only?"}));
    EXPECT_FALSE(std::filesystem::exists(Themes("Only.theme")));
    EXPECT_EQ(box.list()->count(), 0);
    EXPECT_FALSE(del->isEnabled());
    box.edit()->clear();
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(ThemeEditor, OpenTakesAThemeADamagedOneShowsAnError) {
    ThemeRecord other;
    ASSERT_TRUE(MakeBuiltInTheme(other));
    other.observanceStyle.fontSize = 77;
    other.frameSize = 9;
    ASSERT_TRUE(saveTheme(Themes("Other.theme"), other));
    FreeTheme(other);
    WriteFile(Themes("Broken.theme"), std::vector<uint8_t>(500, 7));

    EditThemeBox box(nullptr, theme_);
    box.show();
    auto* list = box.themeList();
    auto* open = Find<QPushButton>(&box, 129);
    EXPECT_FALSE(open->isEnabled());
    list->setCurrentItem(list->findItems("Broken", Qt::MatchExactly).front());
    const std::vector<uint8_t> before = ThemeFileBytes(theme_);
    open->click();
    EXPECT_EQ(answers_.asked, (std::vector<std::string>{"Error reading file"}));
    EXPECT_EQ(ThemeFileBytes(theme_), before);

    list->setCurrentItem(list->findItems("Other", Qt::MatchExactly).front());
    open->click();
    EXPECT_EQ(Find<QSpinBox>(&box, 113)->value(), 77);
    EXPECT_EQ(Find<QSpinBox>(&box, 103)->value(), 9);
    EXPECT_EQ(box.materialButton()->material(), theme_.material);
}

TEST_F(ThemeEditor, MaterialButtonKindsAndEditors) {
    MaterialButton button;
    button.resize(200, 40);
    button.setMaterial(theme_.material);
    std::vector<int> changes;
    QObject::connect(&button, &MaterialButton::materialChanged, [&](int kind) { changes.push_back(kind); });
    auto enabledKinds = [&] {
        std::unique_ptr<QMenu> menu(button.buildKindMenu(nullptr));
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            out.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (greyed)") + (a->isChecked() ? " *" : ""));
        return out;
    };
    EXPECT_EQ(enabledKinds(), (std::vector<std::string>{"Simple *", "Gradient", "Texture", "Tile"}));

    button.chooseKind(kMaterialGradient);
    EXPECT_EQ(changes, (std::vector<int>{kMaterialGradient}));
    {
        q::Locked<MaterialRecord> m(theme_.material);
        // Copies: the assertions take references, which a packed record's fields cannot give.
        const auto kind = m->kind;
        const DibHandle preview = m->preview;
        EXPECT_EQ(kind, kMaterialGradient);
        ASSERT_NE(preview, nullptr);
        int32_t w = 0, h = 0;
        GetDibInfo(preview, &w, &h, nullptr, nullptr);
        EXPECT_EQ(w, 200 - MaterialButton::kArrowWidth - 4);
        EXPECT_EQ(h, 36);
    }
    // Simple: the colour chooser works on a copy; Cancel leaves the colour.
    button.chooseKind(kMaterialSimple);
    SetColourChooserHook([](uint32_t& c) {
        c = 0xABCDEF;
        return false;
    });
    button.edit();
    EXPECT_EQ(V(q::Locked<MaterialRecord>(theme_.material)->simpleColour), 0x185641u);
    SetColourChooserHook([](uint32_t& c) {
        c = 0x0000FF;
        return true;
    });
    button.edit();
    EXPECT_EQ(V(q::Locked<MaterialRecord>(theme_.material)->simpleColour), 0x0000FFu);
    EXPECT_EQ(changes.size(), 4u);

    q::Block copy(button.copyMaterial());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.size(), kMaterialRecordSize);
    EXPECT_EQ(V(q::Locked<MaterialRecord>(copy.get())->preview), nullptr);
    EXPECT_EQ(V(q::Locked<MaterialRecord>(copy.get())->simpleColour), 0x0000FFu);
    Picture(&button, "MaterialButton");
}

TEST_F(ThemeEditor, GradientBoxEditsInPlace) {
    {
        q::Locked<MaterialRecord> m(theme_.material);
        m->kind = kMaterialGradient;
        m->gradientType = kGradientLinear;
    }
    GradientBox box(nullptr, theme_.material);
    auto* rotation = Find<QSpinBox>(&box, 109);
    auto* centreX = Find<QSpinBox>(&box, 111);
    EXPECT_EQ(rotation->minimum(), -360);
    EXPECT_EQ(centreX->maximum(), 50);
    rotation->setValue(45);  // not yet shown: not an edit
    EXPECT_EQ(box.material()->rotation, 0);
    box.show();
    Picture(&box, "GradientBox");
    EXPECT_TRUE(rotation->isEnabled());
    EXPECT_FALSE(centreX->isEnabled());
    rotation->setValue(90);
    EXPECT_EQ(box.material()->rotation, 90);
    rotation->setValue(999);
    EXPECT_EQ(box.material()->rotation, 360);

    // The kinds are walked with the arrow keys, and stop at the row's ends.
    box.activateWindow();
    Find<QPushButton>(&box, 101)->setFocus();
    for (auto [key, id] : {std::pair{Qt::Key_Right, 102}, {Qt::Key_Right, 103}, {Qt::Key_Left, 102},
                           {Qt::Key_Left, 101}, {Qt::Key_Left, 101}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &press);
        EXPECT_EQ(box.focusWidget(), Find<QPushButton>(&box, id)) << id;
    }

    Find<QPushButton>(&box, 103)->click();  // elliptical
    EXPECT_EQ(box.material()->gradientType, kGradientElliptical);
    EXPECT_FALSE(rotation->isEnabled());
    EXPECT_TRUE(centreX->isEnabled());
    box.dragTo(QPoint(0, 150), QSize(200, 200));
    EXPECT_EQ(box.material()->centreX, -50);
    EXPECT_EQ(box.material()->centreY, 24);

    Find<QPushButton>(&box, 104)->click();  // conical: the drag sets both
    box.dragTo(QPoint(0, 100), QSize(200, 200));
    EXPECT_EQ(box.material()->rotation, 0);
    EXPECT_EQ(box.material()->centreX, -50);
    Find<QPushButton>(&box, 2)->click();
    // Cancel keeps what was edited.
    EXPECT_EQ(box.material()->gradientType, kGradientConical);
}

TEST_F(ThemeEditor, ColourChooserNamedColours) {
    WriteFile(program_ + "QUELLARY3.CCL", {'R', 'e', 'd', '=', '2', '5', '5', ',', '0', ',', '0', '\n',
                                           'N', 'a', 'v', 'y', '=', '0', ',', '0', ',', '1', '2', '8', '\n'});
    const std::vector<uint8_t> delivered = ReadFile(program_ + "QUELLARY3.CCL");
    ColourSelectBox box(nullptr, 0x800000);  // navy
    box.show();
    Picture(&box, "COMMONColourSelectBox");
    auto* list = Find<QListWidget>(&box, 108);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "Navy");
    EXPECT_EQ(box.findChild<QLabel*>("blueHex")->text(), "80H");
    { QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier); QApplication::sendEvent(list, &key); }  // Red, from the keyboard
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(box.colour(), 0x0000FFu);
    EXPECT_EQ(box.findChild<QLabel*>("redHex")->text(), "FFH");
    // Typing into the picker's own green field: its hexadecimal follows.
    for (QLabel* label : box.picker()->findChildren<QLabel*>())
        if (label->text().remove('&') == "Green:") qobject_cast<QSpinBox*>(label->buddy())->setValue(171);
    EXPECT_EQ(box.findChild<QLabel*>("greenHex")->text(), "ABH");
    EXPECT_EQ(box.colour(), 0x00ABFFu);
    list->setCurrentRow(0);
    list->setCurrentRow(1);  // Red again

    // Add of a colour that has a name asks; No adds nothing.
    box.addColour();
    EXPECT_EQ(answers_.asked,
              (std::vector<std::string>{
                  "This color already exists in the current color table as Red. Do you wish to add it anyway?"}));
    EXPECT_EQ(list->count(), 2);

    box.picker()->setCurrentColor(QColor(1, 2, 3));
    WhenModal([](QWidget* add) {
        EXPECT_EQ(add->objectName(), "COMMONAddColourBox");
        auto* ok = Find<QPushButton>(add, 1);
        Find<QLineEdit>(add, 101)->setText("ab");
        EXPECT_FALSE(ok->isEnabled());
        Find<QLineEdit>(add, 101)->setText("Soot");
        Picture(add, "COMMONAddColourBox");
        ok->click();
    });
    box.addColour();
    EXPECT_EQ(list->count(), 3);
    // The change went to the user's copy; the delivered table is untouched.
    EXPECT_EQ(ReadFile(program_ + "QUELLARY3.CCL"), delivered);
    const std::vector<uint8_t> user = ReadFile(Product("QUELLARY3.CCL"));
    EXPECT_EQ(std::string(user.begin(), user.end()), "Navy=0,0,128\r\nRed=255,0,0\r\nSoot=1,2,3\r\n");

    answers_.answer = kAnswerYes;
    list->setCurrentRow(0);
    box.deleteColour();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    const std::vector<uint8_t> after = ReadFile(Product("QUELLARY3.CCL"));
    EXPECT_EQ(std::string(after.begin(), after.end()), "Red=255,0,0\r\nSoot=1,2,3\r\n");

    // Open lists the tables of both folders and switches to the one chosen.
    WriteFile(program_ + "Earth.CCL", {'C', 'l', 'a', 'y', '=', '1', ',', '1', ',', '1', '\n'});
    WhenModal([](QWidget* open) {
        EXPECT_EQ(open->objectName(), "COMMONOpenColourTableBox");
        auto* combo = Find<QComboBox>(open, 101);
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), "QUELLARY3");
        Picture(open, "COMMONOpenColourTableBox");
        combo->setCurrentIndex(combo->findText("Earth"));
        Find<QPushButton>(open, 1)->click();
    });
    box.openTable();
    EXPECT_EQ(Config().ColourTableFile, "Earth.CCL");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Clay");
}

TEST_F(ThemeEditor, ColourButtonsShowTheirColourAndAReadableCaption) {
    struct Case {
        uint32_t colour;
        unsigned flags;
        bool enabled;
        QRgb inside;   // the middle, below the caption
        QRgb caption;  // the caption's ink (0: none)
    } cases[] = {
        {0x000080, 0, true, qRgb(128, 0, 0), qRgb(255, 255, 255)},          // dark: white caption
        {0xC0FFFF, 0, true, qRgb(255, 255, 192), qRgb(0, 0, 0)},            // light: black caption
        {0x000080, colour_button::kNoCaption, true, qRgb(128, 0, 0), 0},
        {0x000080, colour_button::kFillOnly, true, qRgb(128, 0, 0), 0},
    };
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(10, 20, 30));
    for (const Case& c : cases) {
        QImage canvas(80, 40, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        {
            QPainter p(&canvas);
            DrawColourButton(p, canvas.rect(), pal, "WWWWWW", c.colour, c.flags, {false, false, c.enabled});
        }
        EXPECT_EQ(canvas.pixel(40, 32), c.inside) << std::hex << c.colour;
        // Inside the edge, where the caption goes: its ink, and no ink when there is none.
        bool white = false, black = false;
        for (int y = 3; y < 20; ++y)
            for (int x = 10; x < 70; ++x) {
                white = white || canvas.pixel(x, y) == qRgb(255, 255, 255);
                black = black || canvas.pixel(x, y) == qRgb(0, 0, 0);
            }
        EXPECT_EQ(white, c.caption == qRgb(255, 255, 255)) << std::hex << c.colour << " flags " << c.flags;
        EXPECT_EQ(black, c.caption == qRgb(0, 0, 0)) << std::hex << c.colour << " flags " << c.flags;
        // Fill only: the colour reaches every edge; otherwise the last two columns are background.
        EXPECT_EQ(canvas.pixel(79, 20) == c.inside, (c.flags & colour_button::kFillOnly) != 0);
    }
    // Disabled: the face colour instead of its own.
    QImage canvas(80, 40, QImage::Format_RGB32);
    QPainter p(&canvas);
    DrawColourButton(p, canvas.rect(), pal, "Off", 0x0000FF, 0, {false, false, false});
    p.end();
    EXPECT_EQ(canvas.pixel(40, 32), qRgb(10, 20, 30));
}

TEST_F(ThemeEditor, ImagePreviewPanel) {
    // A 10 x 10 image in a 140 x 120 box is drawn at 120 x 120, centred.
    q::Block small(CreateDib(10, 10, nullptr, 24));
    QImage canvas(140, 120, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QRect drawn;
    {
        QPainter p(&canvas);
        PaintImagePreview(p, QRect(0, 0, 140, 120), small.get(), true, &drawn);
    }
    EXPECT_EQ(drawn, QRect(10, 0, 120, 120));
    EXPECT_EQ(canvas.pixel(70, 60), qRgb(0, 0, 0));        // the image (black pixels)
    EXPECT_EQ(canvas.pixel(5, 60), qRgb(255, 255, 255));   // white beside it
    // Unchecked, or no image: a white box.
    for (MemHandle image : {small.get(), MemHandle(nullptr)}) {
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        PaintImagePreview(p, QRect(0, 0, 140, 120), image, image == nullptr, &drawn);
        p.end();
        EXPECT_EQ(drawn, QRect());
        EXPECT_EQ(canvas.pixel(70, 60), qRgb(255, 255, 255));
    }

    const std::vector<uint8_t> bmp = qt::Dib24(3, 2, [](int, int) { return 0x0000FFu; });
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    qt::Put32(file, 2, uint32_t(14 + bmp.size()));
    file.insert(file.end(), bmp.begin(), bmp.end());
    WriteFile(Product("red.bmp"), file);
    WriteFile(Product("bad.bmp"), {'B', 'M', 1, 2, 3});
    int show = 1;
    ImagePreviewPanel panel(nullptr, show);
    panel.show();
    panel.showFile(Product("red.bmp"));
    EXPECT_EQ(panel.info()->text(), "Width: 3\nDepth: 2\nColors: 16,777,216");
    Picture(&panel, "CommonOpenFileNameEx-panel");
    panel.check()->click();
    EXPECT_EQ(show, 0);
    panel.showFile(Product("bad.bmp"));
    EXPECT_EQ(panel.info()->text(), "");
    EXPECT_EQ(panel.preview().image(), nullptr);
}

TEST_F(ThemeEditor, ImageOpenDialogReturnsTheChoiceAndFilter) {
    const std::vector<uint8_t> bmp = qt::Dib24(4, 4, [](int, int) { return 0u; });
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    qt::Put32(file, 2, uint32_t(14 + bmp.size()));
    file.insert(file.end(), bmp.begin(), bmp.end());
    WriteFile(Product("pic.bmp"), file);
    for (bool accept : {false, true}) {
        WhenModal([this, accept](QWidget* w) {
            EXPECT_EQ(w->objectName(), "CommonOpenFileNameEx");
            ASSERT_NE(w->findChild<QWidget*>("id1500"), nullptr);
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->selectedNameFilter(), "BMP files (*.bmp)");
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), root_ + "/Brontvale/Quellary 3");
            dialog->selectFile(QString::fromStdString(Product("pic.bmp")));
            auto* info = w->findChild<QLabel*>("id1502");
            for (int i = 0; i < 100 && info->text().isEmpty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_EQ(info->text(), "Width: 4\nDepth: 4\nColors: 16,777,216");
            Picture(w, "CommonOpenFileNameEx");
            if (accept) dialog->selectNameFilter("All files (*.jpg *.bmp *.gif *.pcx *.tga *.png)");
            QDialog* box = dialog;
            if (accept) box->accept();
            else box->reject();
        });
        std::string path = root_ + "/Brontvale/Quellary 3";  // a folder without its '/'
        int filter = 2, show = 1;
        EXPECT_EQ(OpenImageFile(nullptr, ImageOpenVariant::Tiles, path, filter, show), accept);
        EXPECT_EQ(filter, accept ? 7 : 2);
        if (accept) {
            EXPECT_EQ(path, Product("pic.bmp"));
        }
    }
}
