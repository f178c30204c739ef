// The tile and texture editors and the random theme selector, driven offscreen
// through their object names.
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "tests/support/dialogs.h"
#include "dialogs/messages.h"
#include "imaging/qt/colourchooser.h"
#include "imaging/dib.h"
#include "platform/system.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"
#include "themes/qt/materialbutton.h"
#include "themes/qt/matrixbox.h"
#include "themes/qt/namebox.h"
#include "themes/qt/randomthemes.h"
#include "themes/qt/texturebox.h"
#include "themes/qt/transfercurve.h"
#include "themes/random_themes.h"
#include "themes/texturegroup.h"

namespace {

int argc = 1;
char arg0[] = "test_tile_texture_editors";
char* argv[] = {arg0, nullptr};
QApplication* app = new QApplication(argc, argv);

// The name box answers with `name`.
void AnswerName(const std::string& name) {
    WhenModal([name](QWidget* w) {
        EXPECT_EQ(w->objectName(), "EditTextureNameBox");
        Find<QLineEdit>(w, 101)->setText(QString::fromStdString(name));
        static_cast<QDialog*>(w)->accept();
    });
}

// The image open dialog answers with `path`.
void AnswerFile(const std::string& path) {
    WhenModal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Saves what a dialog looks like next to the test, for people to look at.
void Picture(QWidget* w, const char* name) {
    std::filesystem::create_directories("pictures");
    const QImage image = w->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    image.save(QString("pictures/%1.png").arg(name));
}

void Shift(bool on) {
    q::SetKeyModifierSource([on] { return q::KeyModifiers{on, false}; });
}

class Editors : public qt::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetMessageHook([this](const char*, const std::string& text) {
            told.push_back(text);
            return answer;
        });
        Shift(false);
    }
    void TearDown() override {
        SetMessageHook({});
        SetColourChooserHook({});
        q::SetKeyModifierSource({});
        DataFolderTest::TearDown();
    }
    // An image made by ImageMagick in the data folder.
    std::string Image(const std::string& name, const std::string& spec, const std::string& type = "TrueColor",
                      const std::string& source = "xc:#2060C0") {
        const std::string path = Product(name);
        // BMP3: the 40-byte header the BMP codec reads.
        const std::string out = path.size() > 4 && path.substr(path.size() - 4) == ".bmp" ? "BMP3:" + path : path;
        EXPECT_EQ(q::RunAndWait({"convert", "-size", spec, source, "-type", type, out}), 0) << name;
        return path;
    }
    bool Told(const std::string& text) const {
        return std::find(told.begin(), told.end(), text) != told.end();
    }

    std::vector<std::string> told;
    int answer = kAnswerYes;
};

std::vector<uint8_t> Solid(int w, int h, uint32_t c) {
    return qt::Dib24(w, h, [c](int, int) { return c; });
}

TileLink NoTile() {
    TileLink link{};
    return link;
}

std::string RunTool(const std::vector<std::string>& args) {
    std::string cmd = "'" QUELLARY_PROGRAM_DIR "/quellary-tool'";
    for (const auto& a : args) cmd += " '" + a + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// ---- MatrixBox --------------------------------------------------------------------------

TEST_F(Editors, TwoTilesAddedToANewGroupAndOneRemoved) {
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", Solid(8, 8, 0x00FF00)}}, 0));
    const std::string wide = Image("wide.bmp", "600x100"), small = Image("small.bmp", "20x10", "Palette", "gradient:#2060C0-#E0A020");
    const std::string huge = Image("huge.png", "600x600");
    const std::string text = Product("notes.bmp");
    WriteFile(text, {'h', 'e', 'l', 'l', 'o'});

    TileLink link = NoTile();
    MatrixBox box(nullptr, link);
    box.show();
    EXPECT_EQ(box.objectName(), "MatrixBox");
    EXPECT_EQ(box.windowTitle(), "Matrix");
    EXPECT_EQ(Find<QComboBox>(&box, 108)->currentText(), "quellary");
    EXPECT_EQ(Find<QListWidget>(&box, 102)->count(), 1);

    // The primary group: "+" and "-" refuse, Shift + "-" refuses.
    box.plus();
    box.minus();
    Shift(true);
    box.minus();
    EXPECT_TRUE(Told(matrix_text::kCannotEdit));
    EXPECT_TRUE(Told(matrix_text::kPrimaryDelete));
    // Saving over it, or outside the data folder, is refused as well.
    for (const char* name : {"quellary", "QUELLARY", "../escape", "a/b"}) {
        told.clear();
        AnswerName(name);
        box.plus();
        EXPECT_EQ(told.size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ + "/Brontvale/escape.MTX"));

    // Shift + "+": the list saved as a new group, which becomes current.
    AnswerName("Mine");
    box.plus();
    Shift(false);
    EXPECT_EQ(Find<QComboBox>(&box, 108)->currentText(), "Mine");
    EXPECT_EQ(CurrentTileGroup(), "Mine.MTX");
    EXPECT_TRUE(box.model().modifiable());

    // "+": readable images are added (made 24-bit); others are refused with nothing added.
    struct Add {
        std::string path;
        std::string message;  // empty: added
    } adds[] = {{wide, ""}, {huge, matrix_text::kTooLarge}, {text, "Error reading file"}, {small, ""}};
    for (const auto& a : adds) {
        told.clear();
        const size_t before = box.model().tiles().size();
        AnswerFile(a.path);
        box.plus();
        EXPECT_EQ(box.model().tiles().size(), before + (a.message.empty() ? 1 : 0)) << a.path;
        EXPECT_EQ(told, a.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{a.message});
    }
    EXPECT_EQ(Find<QLabel>(&box, 105)->text(), "20 x 10");
    Picture(&box, "MatrixBox");
    // The arrow keys walk the tiles (in columns) and the selection follows; screen readers hear each one.
    auto* tiles = Find<QListWidget>(&box, 102);
    { QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier); QApplication::sendEvent(tiles, &key); }
    EXPECT_EQ(box.model().selected(), 1);
    EXPECT_EQ(Find<QLabel>(&box, 105)->text(), "600 x 100");
    { QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier); QApplication::sendEvent(tiles, &key); }
    EXPECT_EQ(box.model().selected(), 2);
    EXPECT_EQ(tiles->item(2)->data(Qt::AccessibleTextRole).toString(), "Tile 3");

    // "-" removes the selected (the last added); the one before it is selected.
    box.minus();
    EXPECT_EQ(Find<QListWidget>(&box, 102)->currentRow(), 1);
    EXPECT_EQ(Find<QLabel>(&box, 105)->text(), "600 x 100");
    box.accept();
    ASSERT_EQ(box.result(), QDialog::Accepted);
    box.model().takeResult(link);
    EXPECT_EQ(std::string(link.path), Product("Mine.MTX"));
    EXPECT_EQ(V(link.index), 1);
    MemFree(link.image);

    const auto file = ReadFile(Product("Mine.MTX"));
    TileGroupContents back;
    ASSERT_EQ(ReadTileGroup(Product("Mine.MTX"), back), 1);
    ASSERT_EQ(back.tiles.size(), 2u);
    EXPECT_EQ(file.size(), 1082 + 2 * 72 + back.tiles[0].size() + back.tiles[1].size());
    EXPECT_EQ(qt::Get32(file, 818), 2u);
    EXPECT_EQ(qt::Get32(file, 822), 1u);
    int32_t w = 0, h = 0;
    int bits = 0;
    GetDibInfo(back.tiles[1].get(), &w, &h, &bits, nullptr);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(bits, 24);
    // The primary group was never touched.
    EXPECT_EQ(ReadFile(Product("quellary.mtx")), qt::TileGroup({{"MTXi", Solid(8, 8, 0x00FF00)}}, 0));
}

TEST_F(Editors, CancelLeavesTheGroupAndADamagedTileKeepsItsPlace) {
    // Position 1 holds an image whose header lies about its size.
    auto lying = Solid(4, 4, 0);
    qt::Put32(lying, 4, 5000);
    const auto original = qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", lying}, {"MTXi", Solid(3, 3, 0xFF)}});
    WriteFile(Product("own.mtx"), original);
    SetCurrentTileGroup("own.mtx");
    const std::string tile = Image("t.bmp", "5x5");
    TileLink link = NoTile();
    {
        MatrixBox box(nullptr, link);
        AnswerFile(tile);
        box.plus();
        box.minus();
        box.minus();
        EXPECT_TRUE(box.model().changed());
        box.reject();
    }
    EXPECT_EQ(ReadFile(Product("own.mtx")), original);

    {
        MatrixBox box(nullptr, link);
        AnswerFile(tile);
        box.plus();
        EXPECT_EQ(box.model().tiles().size(), 4u);
        EXPECT_EQ(told, std::vector<std::string>{});
        box.accept();
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
    const auto saved = ReadFile(Product("own.mtx"));
    EXPECT_EQ(qt::Get32(saved, 818), 4u);
    // The first three records are written back byte for byte; the tile at 2 is still at 2.
    const size_t firstThree = original.size() - 1082;
    EXPECT_TRUE(std::equal(original.begin() + 1082, original.end(), saved.begin() + 1082)) << firstThree;
    q::Block third(LoadTileByIndex(Product("own.mtx"), 2));
    ASSERT_TRUE(third);
    EXPECT_EQ(third.size(), Solid(3, 3, 0xFF).size());
}

TEST_F(Editors, ADamagedGroupOpensWithWhatCanBeReadAndIsNotSavedOver) {
    auto cut = qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", Solid(3, 3, 2)}});
    cut.resize(cut.size() - 10);
    WriteFile(Product("hurt.mtx"), cut);
    SetCurrentTileGroup("hurt.mtx");
    TileLink link = NoTile();
    MatrixBox box(nullptr, link);
    EXPECT_EQ(told, std::vector<std::string>{matrix_text::kLoadError});
    EXPECT_EQ(Find<QListWidget>(&box, 102)->count(), 1);
    box.minus();
    EXPECT_TRUE(Told(matrix_text::kCannotEdit));
    box.accept();
    EXPECT_EQ(ReadFile(Product("hurt.mtx")), cut);
    // What was read can be kept under a new name.
    Shift(true);
    AnswerName("Saved");
    box.plus();
    TileGroupContents back;
    ASSERT_EQ(ReadTileGroup(Product("Saved.MTX"), back), 1);
    EXPECT_EQ(back.tiles.size(), 1u);
}

TEST_F(Editors, DeletingAGroupGoesBackToThePrimaryOne) {
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", Solid(8, 8, 0x00FF00)}}, 0));
    WriteFile(Product("old.mtx"), qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", Solid(2, 2, 2)}}));
    SetCurrentTileGroup("old.mtx");
    TileLink link = NoTile();
    MatrixBox box(nullptr, link);
    EXPECT_EQ(box.model().tiles().size(), 2u);
    Shift(true);
    answer = kAnswerNo;
    box.minus();
    EXPECT_TRUE(std::filesystem::exists(Product("old.mtx")));
    answer = kAnswerYes;
    box.minus();
    EXPECT_FALSE(std::filesystem::exists(Product("old.mtx")));
    EXPECT_EQ(CurrentTileGroup(), "quellary.mtx");
    EXPECT_EQ(Find<QComboBox>(&box, 108)->count(), 1);
    EXPECT_EQ(box.model().tiles().size(), 1u);  // the primary group's own tiles
    box.accept();
    EXPECT_EQ(ReadFile(Product("quellary.mtx")), qt::TileGroup({{"MTXi", Solid(8, 8, 0x00FF00)}}, 0));
}

TEST_F(Editors, TileMaterialTakesTheChosenTileOnlyOnOk) {
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", Solid(7, 3, 2)}}, 0));
    q::Block material(NewMaterial(0));
    for (bool ok : {false, true}) {
        WhenModal([ok](QWidget* w) {
            Find<QListWidget>(w, 102)->setCurrentRow(1);
            if (ok) static_cast<QDialog*>(w)->accept();
            else static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(EditTileMaterial(nullptr, material.get()), ok);
        q::Locked<MaterialRecord> m(material.get());
        int32_t w = 0;
        GetDibInfo(m->tile.image, &w, nullptr, nullptr, nullptr);
        EXPECT_EQ(w, ok ? 7 : 96) << ok;  // the default tile until OK
        EXPECT_EQ(V(m->tile.index), ok ? 1 : 0);
    }
    FreeMaterial(material.release());
}

// ---- TextureBox -------------------------------------------------------------------------

// A delivered-style group written line by line: read-only, two items.
std::string DeliveredGroup() {
    return "BRONTVALE DRAVIK TEXTURE FILE\r\n;comment\r\nItemcount=2\r\nWriteable=0\r\n;Items begin\r\n"
           ":BEGINITEM\r\nTextureName=Clouds\r\nTextureType=1\r\nSeedValue1=77\r\nPower1=0.5\r\n:ENDITEM\r\n"
           ":BEGINITEM\r\nTextureName=Bubbles\r\nTextureType=5\r\nBubbleCount=10\r\n:ENDITEM\r\n"
           ";Items end -- beyond this point be dragons.\r\n";
}

TEST_F(Editors, TextureEditedAndSavedUnderANewName) {
    const std::string delivered = DeliveredGroup();
    WriteFile(Product("quellary.fft"), std::vector<uint8_t>(delivered.begin(), delivered.end()));
    TextureBox box(nullptr, TextureParams{});
    box.show();
    EXPECT_EQ(TextureBox::openBox(), &box);
    box.waitForPreview();
    ASSERT_TRUE(box.previewImage());
    int32_t w = 0, h = 0;
    GetDibInfo(box.previewImage(), &w, &h, nullptr, nullptr);
    EXPECT_EQ(w, Find(&box, 101)->width() - 4);
    EXPECT_EQ(h, Find(&box, 101)->height() - 4);

    auto* list = Find<QListWidget>(&box, 102);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Bubbles");
    list->setCurrentRow(1);
    EXPECT_EQ(Find<QComboBox>(&box, 106)->currentText(), "3-color fractal");
    EXPECT_EQ(Find<QSpinBox>(&box, 512)->value(), 77);
    EXPECT_EQ(Find<QSpinBox>(&box, 507)->value(), 50);
    // The controls of the type: layer 2 shown, layer 3 and the craters not.
    EXPECT_FALSE(Find(&box, 513)->isHidden());
    EXPECT_TRUE(Find(&box, 514)->isHidden());
    EXPECT_TRUE(Find(&box, 523)->isHidden());
    EXPECT_TRUE(Find(&box, 11523)->isHidden());

    // A read-only group refuses "+", "-", renaming and deleting.
    box.plus();
    box.minus();
    emit list->itemDoubleClicked(list->item(0));
    Shift(true);
    box.minus();
    EXPECT_EQ(told, (std::vector<std::string>{texture_text::kCannotEdit, texture_text::kCannotEdit,
                                              texture_text::kCannotEdit, texture_text::kPrimaryDelete}));

    // Edit: craters, 1234 of them, depth 2.5 (shown x 100).
    auto* type = Find<QComboBox>(&box, 106);
    type->setCurrentIndex(4);
    emit type->activated(4);
    EXPECT_FALSE(Find(&box, 523)->isHidden());
    Find<QSpinBox>(&box, 523)->setValue(1234);
    Find<QSpinBox>(&box, 524)->setValue(250);
    Find<QSpinBox>(&box, 524)->setValue(9999);  // held to the range 50..400
    EXPECT_FLOAT_EQ(box.edited().CreaterDepth, 4.0f);
    Find<QSpinBox>(&box, 524)->setValue(250);

    // Group names stay in the data folder; the delivered group is never written over.
    for (const char* name : {"../escape", "a/b", "quellary", "QUELLARY"}) {
        told.clear();
        AnswerName(name);
        box.plus();
        EXPECT_EQ(told.size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ + "/Brontvale/escape.FFT"));
    EXPECT_EQ(Config().DefaultTextureFileName, "quellary.fft");

    // Shift + "+": the group saved as "Edited"; then the texture added and named.
    AnswerName("Edited");
    box.plus();
    Shift(false);
    EXPECT_EQ(Config().DefaultTextureFileName, "Edited.FFT");
    EXPECT_EQ(Find<QComboBox>(&box, 103)->currentText(), "Edited");
    box.plus();
    EXPECT_EQ(list->currentItem()->text(), texture_text::kNewEntry);
    AnswerName("Crater field");
    emit list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(list->currentItem()->text(), "Crater field");
    box.refreshPreview();
    box.waitForPreview();
    Picture(&box, "TextureBox");
    box.accept();
    ASSERT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.edited().CreaterCount, 1234);

    const std::string out = RunTool({"texture", "list", Product("Edited.FFT")});
    EXPECT_NE(out.find("3 items, Writeable=1"), std::string::npos) << out;
    const size_t at = out.find("Crater field\n");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string item = out.substr(at, out.find("\n", out.find("CreaterDepth", at)) - at);
    EXPECT_NE(item.find("TextureType=4 (Craters)"), std::string::npos) << item;
    EXPECT_NE(item.find("CreaterCount=1234"), std::string::npos) << item;
    EXPECT_NE(item.find("CreaterDepth=2.500000"), std::string::npos) << item;
    // The delivered group is as it was.
    EXPECT_EQ(ReadFile(Product("quellary.fft")), std::vector<uint8_t>(delivered.begin(), delivered.end()));
}

TEST_F(Editors, TextureMaterialIsCopiedBackOnlyOnOkAndOneEditorAtATime) {
    q::Block material(NewMaterial(0));
    for (bool ok : {false, true}) {
        WhenModal([ok](QWidget* w) {
            auto* box = static_cast<TextureBox*>(w);
            // A second editor does not open while this one is.
            TextureParams other;
            EXPECT_FALSE(RunTextureBox(nullptr, other));
            Find<QSpinBox>(box, 512)->setValue(4321);
            box->waitForPreview();
            if (ok) box->accept();
            else box->reject();
        });
        EXPECT_EQ(EditTextureMaterial(nullptr, material.get()), ok);
        q::Locked<MaterialRecord> m(material.get());
        EXPECT_EQ(MaterialTexture(*m.get()).SeedValue[0], ok ? 4321 : 10000);
    }
    EXPECT_EQ(TextureBox::openBox(), nullptr);
    FreeMaterial(material.release());
}

TEST_F(Editors, CurvesResetAndTakeAColourForAllThreeChannels) {
    TextureParams start;
    start.TextureType = kTexturePerturbation;
    start.ColorRed = {0.5f, 0.5f, 0.5f, 0.5f};
    TextureBox box(nullptr, start);
    box.show();
    box.waitForPreview();
    TransferCurve* red = box.curve(525);
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->isHidden());
    EXPECT_EQ(red->objectName(), "id525");
    auto send = [](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const CurveArea a = red->area();
    // Dragging point 1 to the top sets it to 1.
    send(red, QEvent::MouseButtonPress, QPoint(CurvePointX(a, 1), CurvePointY(a, 0.5f)), Qt::LeftButton);
    send(red, QEvent::MouseMove, QPoint(CurvePointX(a, 1), a.top - 10), Qt::LeftButton);
    send(red, QEvent::MouseButtonRelease, QPoint(CurvePointX(a, 1), a.top - 10), Qt::LeftButton);
    EXPECT_FLOAT_EQ(box.edited().ColorRed[1], 1.0f);
    // Right double click: back to 0, 0.33, 0.67, 1.
    send(red, QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::RightButton);
    EXPECT_EQ(box.edited().ColorRed, (std::array<float, 4>{0.0f, 0.33f, 0.67f, 1.0f}));
    // Left double click on point 2 of the blue curve: the chosen colour sets point 2 of all three.
    TransferCurve* blue = box.curve(527);
    uint32_t offered = 0;
    SetColourChooserHook([&](uint32_t& c) {
        offered = c;
        c = 0x804020;
        return true;
    });
    send(blue, QEvent::MouseButtonDblClick, QPoint(CurvePointX(a, 2), CurvePointY(a, 0.67f)), Qt::LeftButton);
    EXPECT_EQ(offered, 0xAAAAAAu);  // 0.67 x 255 in each channel
    EXPECT_FLOAT_EQ(box.edited().ColorRed[2], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(box.edited().ColorGreen[2], 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(box.edited().ColorBlue[2], 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(box.edited().ColorRed[1], 0.33f);
    Picture(&box, "TextureBox-perturbation");
    box.reject();
}

TEST_F(Editors, ExtremeTexturesRenderWithinTheCaps) {
    TextureParams p;
    p.MatrixSize = 1024;
    p.CreaterCount = 10000;
    p.CreaterDepth = 4.0f;
    p.BubbleCount = 512;
    p.BubbleSize = 64;
    p.BubblePower = 1.0f;
    p.PerturbationPower = 8.0f;
    for (int type = 0; type < 6; ++type) {
        p.TextureType = type;
        TextureBox box(nullptr, p);
        box.show();
        box.waitForPreview();
        EXPECT_TRUE(box.previewImage()) << type;
        if (type == kTexture5ColourFractal) Picture(&box, "TextureBox-fractal");
    }
}

TEST_F(Editors, MaterialButtonOpensTheTextureAndTileEditors) {
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", Solid(7, 3, 2)}}, 0));
    q::Block material(NewMaterial(0));
    MaterialButton button;
    button.resize(200, 40);
    button.setMaterial(material.get());
    struct Case {
        int kind;
        const char* box;
    } cases[] = {{kMaterialTexture, "TextureBox"}, {kMaterialTile, "MatrixBox"}};
    for (const auto& c : cases) {
        button.chooseKind(c.kind);
        std::string opened;
        WhenModal([&](QWidget* w) {
            opened = w->objectName().toStdString();
            if (auto* t = qobject_cast<TextureBox*>(w)) {
                Find<QSpinBox>(t, 512)->setValue(555);
                t->waitForPreview();
                t->accept();
            } else {
                Find<QListWidget>(w, 102)->setCurrentRow(1);
                static_cast<QDialog*>(w)->accept();
            }
        });
        button.edit();
        EXPECT_EQ(opened, c.box);
    }
    {
        q::Locked<MaterialRecord> m(material.get());
        EXPECT_EQ(MaterialTexture(*m.get()).SeedValue[0], 555);
        EXPECT_EQ(V(m->tile.index), 1);
    }
    button.releaseMaterial();
    FreeMaterial(material.release());
}

TEST_F(Editors, TextureEditorOpensOnTheButtonsTextureEveryTimeAndOkWithoutAChangeKeepsIt) {
    const std::string delivered = DeliveredGroup();
    WriteFile(Product("quellary.fft"), std::vector<uint8_t>(delivered.begin(), delivered.end()));
    q::Block material(NewMaterial(0));
    {
        q::Locked<MaterialRecord> m(material.get());
        TextureParams t = MaterialTexture(*m.get());
        t.TextureType = 4;  // perturbation, no entry of the group
        t.SeedValue[0] = 2718;
        SetMaterialTexture(*m.get(), t);
    }
    MaterialButton button;
    button.resize(200, 40);
    button.setMaterial(material.get());
    button.chooseKind(kMaterialTexture);
    const auto record = [&] {
        q::Locked<MaterialRecord> m(material.get());
        const TextureParams t = MaterialTexture(*m.get());
        return std::make_pair(t.TextureType, t.SeedValue[0]);
    };
    for (bool ok : {false, false, true}) {
        std::pair<int32_t, int32_t> shown;
        int selected = 0;
        WhenModal([&](QWidget* w) {
            auto* box = static_cast<TextureBox*>(w);
            // The list taking the focus makes its first entry current, unselected.
            auto* list = Find<QListWidget>(box, 102);
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(list, &focus);
            box->waitForPreview();
            shown = {box->edited().TextureType, box->edited().SeedValue[0]};
            selected = int(list->selectedItems().size());
            if (ok) box->accept();
            else box->reject();
        });
        button.edit();
        EXPECT_EQ(shown, std::make_pair(4, 2718)) << "opened on another texture";
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(record(), std::make_pair(4, 2718)) << (ok ? "OK" : "Cancel") << " changed the texture";
    }
    button.releaseMaterial();
    FreeMaterial(material.release());
}

// Every editor the material button opens, left with OK at once, leaves the material as it was.
TEST_F(Editors, EveryMaterialEditorLeftWithOkUntouchedKeepsTheMaterial) {
    WriteFile(Product("quellary.mtx"), qt::TileGroup({{"MTXi", Solid(2, 2, 1)}, {"MTXi", Solid(7, 3, 2)}}, 0));
    const std::string delivered = DeliveredGroup();
    WriteFile(Product("quellary.fft"), std::vector<uint8_t>(delivered.begin(), delivered.end()));
    q::Block material(NewMaterial(0x123456));
    MaterialButton button;
    button.resize(200, 40);
    button.setMaterial(material.get());
    // The record without what only lives while the program runs (the preview, the tile's image).
    const auto bytes = [&] {
        q::Locked<MaterialRecord> m(material.get());
        MaterialRecord r = *m.get();
        r.preview = nullptr;
        r.tile.image = nullptr;
        const auto* b = reinterpret_cast<const uint8_t*>(&r);
        return std::vector<uint8_t>(b, b + sizeof r);
    };
    for (int kind : {kMaterialSimple, kMaterialGradient, kMaterialTexture, kMaterialTile}) {
        button.chooseKind(kind);
        const std::vector<uint8_t> before = bytes();
        bool opened = false;
        WhenModal([&](QWidget* w) {
            opened = true;
            if (auto* t = qobject_cast<TextureBox*>(w)) t->waitForPreview();
            if (auto* list = w->findChild<QListWidget*>()) {
                QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(list, &focus);
            }
            static_cast<QDialog*>(w)->accept();
        });
        button.edit();
        EXPECT_TRUE(opened) << kind;
        EXPECT_EQ(bytes(), before) << "kind " << kind;
    }
    button.releaseMaterial();
    FreeMaterial(material.release());
}

// ---- RandomThemeSelectBox ----------------------------------------------------------------

TEST_F(Editors, RandomThemeSelectorOkWithNothingSelectedEmptiesTheList) {
    for (const char* name : {"current.theme", "Ocean.theme", "Sand.theme"}) WriteFile(Themes(name), {'t'});
    WriteFile(Product("RandomThemes.txt"), {'S', 'a', 'n', 'd', '\n'});
    {
        RandomThemeSelectBox box(nullptr);
        EXPECT_EQ(box.windowTitle(), "Random Theme Selector");
        auto* list = Find<QListWidget>(&box, 101);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Ocean");
        EXPECT_FALSE(list->item(0)->isSelected());
        EXPECT_TRUE(list->item(1)->isSelected());
        EXPECT_EQ(list->item(2)->text(), "current");
        list->item(0)->setSelected(true);
        box.show();
        Picture(&box, "RandomThemeSelectBox");
        box.reject();
    }
    EXPECT_EQ(ReadFile(Product("RandomThemes.txt")), (std::vector<uint8_t>{'S', 'a', 'n', 'd', '\n'}));
    WhenModal([](QWidget* w) {
        auto* list = Find<QListWidget>(w, 101);
        list->clearSelection();
        Find<QPushButton>(w, 1)->click();
    });
    EXPECT_EQ(SelectRandomThemes(nullptr), 1);
    EXPECT_TRUE(ReadFile(Product("RandomThemes.txt")).empty());
    Config().RandomTheme = 1;
    EXPECT_EQ(PickRandomTheme(), "");
}

}  // namespace
