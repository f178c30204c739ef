// The manual pages against the programs' own --help: every command and option one
// lists, the other documents too, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/scratch.h"

namespace {

const std::string kProgramDir = QUELLARY_PROGRAM_DIR;
const std::string kManDir = std::string(QUELLARY_SOURCE_DIR) + "/data/man/";

// The page's words as a reader sees them: no font escapes, "\-" as "-", no
// macro names, no quotes, single spaces.
std::string ManText(const std::string& page) {
    std::string text = scratch::Slurp(kManDir + page);
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    text = std::regex_replace(text, std::regex(R"((^|\n)\.[A-Z]+ ?)"), "\n");
    text = std::regex_replace(text, std::regex("\""), "");
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The first line after each .TP/.TQ of a section, as the page's words.
std::vector<std::string> ManEntries(const std::string& page, const std::string& section) {
    std::istringstream in(scratch::Slurp(kManDir + page));
    std::vector<std::string> out;
    bool inSection = false, next = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) inSection = line.find(section) != std::string::npos;
        else if (inSection && (line == ".TP" || line == ".TQ")) next = true;
        else if (next) {
            next = false;
            std::string t = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
            t = std::regex_replace(t, std::regex(R"(\\-)"), "-");
            t = std::regex_replace(t, std::regex(R"(^\.[A-Z]+ ?)"), "");
            out.push_back(std::regex_replace(std::regex_replace(t, std::regex("\""), ""), std::regex(R"(\s+)"), " "));
        }
    }
    return out;
}

bool HasWord(const std::string& text, const std::string& word) {
    const std::regex re("(^|[^A-Za-z0-9-])" + std::regex_replace(word, std::regex(R"([/.|\[\]])"), R"(\$&)") +
                        "($|[^A-Za-z0-9-])");
    return std::regex_search(text, re);
}

std::set<std::string> Options(const std::string& text) {
    std::set<std::string> out;
    const std::regex re(R"((^|[\s\[|,(])(--?[a-z][a-z-]*[a-z]|/[SPCA])(?=$|[\s\]|,)=.:]))");
    for (std::sregex_iterator i(text.begin(), text.end(), re), end; i != end; ++i) out.insert((*i)[2]);
    return out;
}

// "group command" pairs (or the group alone) of quellary-tool's --help rows.
std::set<std::string> ToolCommands(const std::string& help) {
    std::set<std::string> out;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
        const std::string usage = line.substr(2, line.find("   ", 2) - 2);
        std::istringstream alternatives(std::regex_replace(usage, std::regex(R"( \| )"), "\n"));
        for (std::string alt; std::getline(alternatives, alt);) {
            std::istringstream words(alt);
            std::string group, command;
            words >> group >> command;
            if (command.empty() || !std::islower(static_cast<unsigned char>(command[0]))) {
                out.insert(group);
                continue;
            }
            std::istringstream each(std::regex_replace(command, std::regex(R"(\|)"), "\n"));
            for (std::string c; std::getline(each, c);) out.insert(group + " " + c);
        }
    }
    return out;
}

}  // namespace

TEST(ManualPages, ToolPageDocumentsEveryCommandAndOptionOfItsHelp) {
    const scratch::CommandResult help = scratch::RunCommand("'" + kProgramDir + "/quellary-tool' --help");
    ASSERT_EQ(help.code, 0);
    const std::string page = ManText("quellary-tool.1");
    const std::set<std::string> commands = ToolCommands(help.out);
    ASSERT_GE(commands.size(), 20u) << help.out;
    for (const std::string& c : commands) EXPECT_TRUE(HasWord(page, c)) << "not in quellary-tool(1): " << c;
    for (const std::string& o : Options(help.out)) EXPECT_TRUE(HasWord(page, o)) << "not in quellary-tool(1): " << o;
    // And back: every command the page describes is one the program has.
    for (const std::string& entry : ManEntries("quellary-tool.1", "COMMANDS")) {
        std::istringstream words(entry);
        std::string group, command;
        words >> group >> command;
        const bool withCommand = !command.empty() && std::islower(static_cast<unsigned char>(command[0]));
        EXPECT_TRUE(commands.count(withCommand ? group + " " + command : group)) << "not in --help: " << entry;
    }
}

TEST(ManualPages, ProgramPageDocumentsEveryOptionOfItsHelp) {
    const scratch::CommandResult help = scratch::RunCommand("'" + kProgramDir + "/quellary3' --help");
    ASSERT_EQ(help.code, 0);
    const std::string page = ManText("quellary3.1");
    const std::set<std::string> options = Options(help.out);
    for (const char* o : {"--snapshot", "--version", "/S", "-root", "--root", "-window-id", "-speed"})
        EXPECT_TRUE(options.count(o)) << "--help does not list " << o;
    for (const std::string& o : options) EXPECT_TRUE(HasWord(page, o)) << "not in quellary3(1): " << o;
    for (const std::string& entry : ManEntries("quellary3.1", "OPTIONS"))
        for (const std::string& o : Options(entry)) EXPECT_TRUE(options.count(o)) << "not in --help: " << o;
}
