// What a screen reader finds: the program on a virtual X server, a private session
// bus with the AT-SPI registry, and the tree read through pyatspi as Orca reads it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <unistd.h>

#include "tests/support/scratch.h"

namespace {

const char* const kProgram = QUELLARY_PROGRAM_DIR "/quellary3";
const char* const kTool = QUELLARY_PROGRAM_DIR "/quellary-tool";
const char* const kDump = QUELLARY_SOURCE_DIR "/tests/accessibility/atspi_dump.py";
const char* const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

struct Node {
    int depth = 0;
    QString role, name, description, states, text;
};

std::vector<Node> ParseTree(const QString& out) {
    std::vector<Node> nodes;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        Node n;
        int i = 0;
        while (line.mid(i, 2) == "  ") i += 2, ++n.depth;
        const QStringList f = line.mid(i).split('|');
        if (f.size() < 5) continue;
        n.role = f[0], n.name = QString(f[1]).replace("\\n", "\n"), n.description = QString(f[2]).replace("\\n", "\n");
        n.states = f[3];
        n.text = f.mid(4).join('|').replace("\\n", "\n");
        nodes.push_back(n);
    }
    return nodes;
}

class AtSpiTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"/usr/bin/Xvfb", "/usr/bin/dbus-daemon", kBusLauncher, "/usr/bin/python3"})
            if (::access(p, X_OK) != 0) GTEST_SKIP() << p << " is not installed";
        if (QProcess::execute("/usr/bin/python3", {"-c", "import pyatspi"}) != 0)
            GTEST_SKIP() << "python3-pyatspi is not installed";
        scratch::Spit(dir_.path / "data/Brontvale/QUELLARY3.INI",
                      "[Quellary]\r\nShowInitialCopyright=0\r\nShowStartupWindow=0\r\n");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", QString::fromStdString(dir_.str("data")));
        env_.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.str("config")));
        env_.insert("XDG_CACHE_HOME", QString::fromStdString(dir_.str("cache")));
        env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir_.str()));

        start(bus_, "/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!bus_.waitForReadyRead(5000)) GTEST_SKIP() << "no private session bus";
        env_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus_.readLine()).trimmed());
        start(x_, "/usr/bin/Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!x_.waitForReadyRead(10000)) GTEST_SKIP() << "Xvfb did not start";
        env_.insert("DISPLAY", ":" + QString::fromUtf8(x_.readLine()).trimmed());
        start(registry_, kBusLauncher, {"--launch-immediately"});
        // The program asks for the accessibility bus once, as it starts: it must be there.
        QElapsedTimer waited;
        waited.start();
        while (!hasOwner("org.a11y.Bus")) {
            if (waited.elapsed() > 30000) GTEST_SKIP() << "the AT-SPI bus did not start";
            QThread::msleep(50);
        }
        env_.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        env_.insert("QT_QPA_PLATFORM", "xcb");
        env_.insert("NO_AT_BRIDGE", "0");
    }
    void TearDown() override {
        for (QProcess* p : {&program_, &registry_, &x_, &bus_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill(), p->waitForFinished(1000);
        }
    }
    void start(QProcess& p, const QString& program, const QStringList& args) {
        p.setProcessEnvironment(env_);
        p.setProgram(program);
        p.setArguments(args);
        p.start();
        p.waitForStarted(5000);
    }
    bool hasOwner(const QString& name) {
        QProcess ask;
        ask.setProcessEnvironment(env_);
        ask.start("gdbus", {"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                            "--method", "org.freedesktop.DBus.NameHasOwner", name});
        ask.waitForFinished(10000);
        return ask.readAllStandardOutput().contains("true");
    }
    std::vector<Node> Tree() {
        QProcess dump;
        dump.setProcessEnvironment(env_);
        dump.start("/usr/bin/python3", {kDump, "Quellary", "60"});
        dump.waitForFinished(90000);
        EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
        return ParseTree(QString::fromUtf8(dump.readAllStandardOutput()));
    }
    QString Tool(const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(kTool, args);
        tool.waitForFinished(20000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    scratch::TempDir dir_{"atspi"};
    QProcessEnvironment env_;
    QProcess bus_, x_, registry_, program_;
};

const Node* Find(const std::vector<Node>& tree, const QString& role, const QString& namePrefix) {
    for (const Node& n : tree)
        if (n.role == role && n.name.startsWith(namePrefix)) return &n;
    return nullptr;
}

TEST_F(AtSpiTest, TheWindowReadsAsTheDaysAlmanac) {
    start(program_, kProgram, {});
    const std::vector<Node> tree = Tree();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0].role, "application");
    EXPECT_NE(Find(tree, "frame", "Quellary 3"), nullptr) << "the main window is a window";

    // What the tool prints for today: the day information, a blank line, the day's text.
    const QString today = Tool({"today", "--width", "500"});
    const int split = today.indexOf("\n\n", today.indexOf("The virtues") > 0 ? today.indexOf("The virtues") : 0);
    ASSERT_GT(split, 0) << today.toStdString();
    const QString info = today.left(split).trimmed(), entry = today.mid(split).trimmed();

    const Node* date = Find(tree, "label", "Date and time");
    ASSERT_NE(date, nullptr);
    // The clock may have ticked between the two: compare all but the time of day.
    EXPECT_EQ(date->text.section('\n', 1), info.section('\n', 1));
    EXPECT_EQ(date->text.section(QString::fromUtf8(" \xE2\x80\x94 "), 0, 0),
              info.section(QString::fromUtf8(" \xE2\x80\x94 "), 0, 0));
    EXPECT_TRUE(date->states.contains("focusable"));

    const Node* text = Find(tree, "label", "Almanac of ");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, entry);

    const Node* picture = Find(tree, "image", "Picture of the day");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->description, entry.section('\n', 0, 0)) << "the picture is described by the day's title";

    bool moon = false;
    for (const Node& n : tree)
        moon = moon || (n.role == "image" && n.name.contains(QRegularExpression("^(New moon|Waxing|First quarter|Full moon|Waning|Last quarter).*, \\d+ % lit$")));
    EXPECT_TRUE(moon) << "the moon's phase in words";
    EXPECT_NE(Find(tree, "animation", "Animation: Unicorn"), nullptr);
}

// A dialog opened from the keyboard (Shift+F10, then the menu's letter): every control
// the focus reaches has a name, and the song list's rows tell their names and ticks.
TEST_F(AtSpiTest, ADialogReadsByItsLabelsAndItsListByItsRows) {
    if (::access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
    start(program_, kProgram, {});
    ASSERT_FALSE(Tree().empty());
    QProcess keys;
    keys.setProcessEnvironment(env_);
    keys.start("/usr/bin/xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Quellary 3$", "windowfocus", "--sync", "key",
                                    "--delay", "200", "shift+F10", "u"});
    ASSERT_TRUE(keys.waitForFinished(20000));
    EXPECT_EQ(keys.exitCode(), 0) << keys.readAllStandardError().toStdString();
    std::vector<Node> tree;
    int dialog = -1;
    for (int tries = 0; tries < 20 && dialog < 0; ++tries) {
        QThread::msleep(300);
        tree = Tree();
        for (size_t i = 0; i < tree.size(); ++i)
            if (tree[i].role == "dialog" && tree[i].name == "Music") dialog = int(i);
    }
    std::string roles;
    for (const Node& n : tree)
        if (n.depth <= 1) roles += n.role.toStdString() + " " + n.name.toStdString() + "; ";
    ASSERT_GE(dialog, 0) << "the Music dialog did not open: " << roles;
    int focusable = 0;
    std::vector<const Node*> rows;
    for (size_t i = size_t(dialog) + 1; i < tree.size() && tree[i].depth > tree[size_t(dialog)].depth; ++i) {
        const Node& n = tree[i];
        if (n.states.contains("focusable") && n.role != "list item" && n.role != "table cell") {
            ++focusable;
            EXPECT_FALSE(n.name.trimmed().isEmpty()) << n.role.toStdString() << " without a name";
        }
        if (n.role == "list item" || n.role == "table cell") rows.push_back(&n);
    }
    EXPECT_GE(focusable, 6);
    // A new user's playlist: two tunes and a chime, all ticked.
    ASSERT_EQ(rows.size(), 3u);
    for (const Node* r : rows) {
        EXPECT_FALSE(r->name.isEmpty());
        EXPECT_TRUE(r->states.contains("checked")) << r->name.toStdString();
    }
}

}  // namespace
