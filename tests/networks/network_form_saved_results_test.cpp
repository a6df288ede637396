// "&Save" and "&Load" on the network forms, byte for byte, with their failures
// and the records they refuse.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/networks/network_forms.h"
#include "toolkit/toolkit.h"

namespace voltara::testing {
namespace {

std::string tbox(int k) { return "TBox" + std::to_string(k); }

// Fourteen text fields and the decimals field.
std::string record(const std::vector<std::string>& texts, const std::string& decimals) {
    std::string bytes;
    for (int k = 0; k < 14; ++k) {
        bytes += (k < static_cast<int>(texts.size()) ? texts[k] : "") + ",";
    }
    return bytes + decimals + ",";
}

struct SaveCase {
    const NetworkFormUnderTest& (*form)();
    const char* typed;
    std::string bytes;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.form().name; }

class SaveAfterCalculate : public NetworkFormTest,
                           public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAfterCalculate, WritesTheRecordByteForByteAndLoadsItBack) {
    const SaveCase& c = GetParam();
    const NetworkFormUnderTest& form = c.form();
    with_form(form, [&] {
        type("TBox1", c.typed);
        click("BtnCalculate");
        click("BtnSave");
    });
    EXPECT_EQ(file_bytes(form.file), c.bytes);
    EXPECT_TRUE(presenter.messages.empty());
    // Nothing but the record is left in the working directory.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    with_form(form, [&] {
        click("BtnLoad");
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> f;
            std::string field;
            for (char ch : c.bytes) {
                if (ch == ',') {
                    f.push_back(field);
                    field.clear();
                } else {
                    field += ch;
                }
            }
            return f;
        }();
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(text(tbox(k)), fields[k - 1]) << tbox(k);
        EXPECT_EQ(text("TBox_SAnswer"), fields[12]);
        EXPECT_EQ(text("TBox_PAnswer"), fields[13]);
        EXPECT_EQ(spinner()->value(), 2);
    });
    EXPECT_TRUE(presenter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    NetworkForms, SaveAfterCalculate,
    ::testing::Values(SaveCase{resistors, "4K7", "4K70,,,,,,,,,,,,4K70,0R00,         2,"},
                      SaveCase{capacitors, "10n", "10n00,,,,,,,,,,,,10n00,0p00,         2,"},
                      SaveCase{inductors, "10m", "10m00,,,,,,,,,,,,10m00,0H00,         2,"}),
    [](const auto& info) { return std::string(info.param.form().name); });

TEST_F(NetworkFormTest, TheWorkedExamplesAre37And39Bytes) {
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        click("BtnCalculate");
        click("BtnSave");
    });
    with_form(inductors(), [&] {
        type("TBox1", "10m");
        click("BtnCalculate");
        click("BtnSave");
    });
    EXPECT_EQ(file_bytes("Resistors.txt").size(), 37u);
    EXPECT_EQ(file_bytes("Inductors.txt").size(), 39u);
}

TEST_F(NetworkFormTest, SaveWritesTextsExactlyAndReplacesTheOldRecord) {
    write_file("Resistors.txt", std::string(500, 'x'));
    with_form(resistors(), [&] {
        type("TBox1", "  4K7");
        type("TBox7", "1k");  // not validated
        type("TBox_PAnswer", "note");
        type_decimals("11");
        click("BtnSave");
    });
    std::vector<std::string> texts(14);
    texts[0] = "  4K7";
    texts[6] = "1k";
    texts[13] = "note";
    EXPECT_EQ(file_bytes("Resistors.txt"), record(texts, "        11"));
}

TEST_F(NetworkFormTest, LoadPutsTextsBackUncheckedAndDoesNotCalculate) {
    std::vector<std::string> texts(14);
    texts[0] = "  4K7";   // leading blanks kept
    texts[1] = "4K7   ";  // trailing blanks dropped by the box
    texts[2] = "   ";     // blanks only: an empty box
    texts[3] = "junk";    // invalid, shown as it stands
    texts[12] = "99R00";  // results that do not match the inputs
    texts[13] = "1K00";
    write_file("Resistors.txt", record(texts, "         5"));
    with_form(resistors(), [&] {
        type("TBox5", "typed");
        click("BtnLoad");
        EXPECT_EQ(text("TBox1"), "  4K7");
        EXPECT_EQ(text("TBox2"), "4K7");
        EXPECT_EQ(text("TBox3"), "");
        EXPECT_EQ(text("TBox4"), "junk");
        EXPECT_EQ(text("TBox5"), "");  // its field is empty
        EXPECT_EQ(text("TBox_SAnswer"), "99R00");
        EXPECT_EQ(text("TBox_PAnswer"), "1K00");
        EXPECT_EQ(spinner()->value(), 5);
        EXPECT_TRUE(presenter.messages.empty());

        // The loaded decimals are the form's: the next Calculate uses 5.
        tk::set_text("Res_Frm", "TBox1", "4K7");
        tk::set_text("Res_Frm", "TBox4", "");
        click("BtnCalculate");
        EXPECT_EQ(text("TBox1"), "4K70000");
    });
}

// A loaded text wider than its box is shown from its first character, with
// the caret before it, never scrolled to its end.
TEST_F(NetworkFormTest, LoadShowsATextWiderThanItsBoxFromItsStart) {
    std::vector<std::string> texts(14);
    texts[0] = "470K000000000000 and what was typed after it";
    texts[13] = "67K801333731462000000";
    write_file("Resistors.txt", record(texts, "         2"));
    with_form(resistors(), [&] {
        click("BtnLoad");
        for (const char* name : {"TBox1", "TBox_PAnswer"}) {
            QLineEdit* shown = box(name);
            ASSERT_GT(shown->fontMetrics().horizontalAdvance(shown->text()),
                      shown->contentsRect().width())
                << name;
            EXPECT_EQ(shown->cursorPosition(), 0) << name;
            EXPECT_LT(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
                      shown->width() / 4)
                << name;
        }
    });
}

TEST_F(NetworkFormTest, LoadBringsTheDecimalsFieldIntoRange) {
    struct Case {
        const char* field;
        int value;
    };
    for (const Case c : {Case{"        99", 12}, Case{"abc", 0}, Case{"7.9", 7}}) {
        write_file("Capacitors.txt", record({}, c.field));
        with_form(capacitors(), [&] {
            click("BtnLoad");
            EXPECT_EQ(spinner()->value(), c.value) << c.field;
            type("TBox1", "1n");
            click("BtnCalculate");
            EXPECT_EQ(text("TBox1"), c.value == 0 ? "1" : "1n" + std::string(c.value, '0'))
                << c.field;
        });
    }
}

TEST_F(NetworkFormTest, LoadOfAMissingFileSaysSoAndChangesNothing) {
    with_form(inductors(), [&] {
        type("TBox1", "4u7");
        click("BtnLoad");
        EXPECT_EQ(message_texts(), std::vector<std::string>{"File Inductors.txt is not present"});
        EXPECT_EQ(text("TBox1"), "4u7");
    });
}

TEST_F(NetworkFormTest, LoadShowsOneMessagePerSurplusFieldAfterTheOthersAreIn) {
    const std::string fifteen = record({"1K"}, "         3");
    for (const int extra : {1, 2}) {
        write_file("Resistors.txt", fifteen + (extra == 1 ? "x," : "x,y,"));
        presenter.messages.clear();
        with_form(resistors(), [&] {
            std::vector<std::string> loaded_meanwhile;
            presenter.on_present = [&](const tk::Message&) {
                loaded_meanwhile.push_back(text("TBox1") + std::to_string(spinner()->value()));
            };
            click("BtnLoad");
            presenter.on_present = nullptr;
            EXPECT_EQ(message_texts(), std::vector<std::string>(extra, "Loading error"));
            EXPECT_EQ(loaded_meanwhile, std::vector<std::string>(extra, "1K3"));
        });
    }
}

TEST_F(NetworkFormTest, LoadOfAShortRecordLeavesTheOtherControlsAlone) {
    for (const std::string& bytes : {std::string("4K7"), std::string("1K,2K,")}) {
        write_file("Resistors.txt", bytes);
        with_form(resistors(), [&] {
            fill_inputs(resistors(), "9R");
            type_decimals("4");
            click("BtnLoad");
            EXPECT_EQ(text("TBox1"), bytes == "4K7" ? "9R" : "1K") << bytes;
            EXPECT_EQ(text("TBox2"), bytes == "4K7" ? "9R" : "2K") << bytes;
            EXPECT_EQ(text("TBox3"), "9R");
            EXPECT_EQ(spinner()->value(), 4);
            EXPECT_TRUE(presenter.messages.empty());
        });
    }
}

// A record is read whole, not only its first 300 bytes.
TEST_F(NetworkFormTest, LoadReadsRecordsLongerThan300Bytes) {
    const std::string long_field(299, 'a');
    write_file("Resistors.txt", long_field + ",");
    with_form(resistors(), [&] {
        click("BtnLoad");
        EXPECT_EQ(text("TBox1"), long_field);
    });

    std::vector<std::string> texts;
    for (int k = 0; k < 14; ++k) texts.push_back(std::string(30, static_cast<char>('a' + k)));
    const std::string bytes = record(texts, "         7");
    ASSERT_GT(bytes.size(), 300u);
    write_file("Resistors.txt", bytes);
    with_form(resistors(), [&] {
        click("BtnLoad");
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(text(tbox(k)), texts[k - 1]) << tbox(k);
        EXPECT_EQ(text("TBox_PAnswer"), texts[13]);
        EXPECT_EQ(spinner()->value(), 7);
    });
}

TEST_F(NetworkFormTest, LoadIgnoresWhatLiesBeyond64KiB) {
    const std::string first(100, 'a');
    const std::string second(70 * 1024, 'b');  // its comma lies beyond the bound
    write_file("Resistors.txt", first + "," + second + ",3K,");
    with_form(resistors(), [&] {
        fill_inputs(resistors(), "9R");
        click("BtnLoad");
        EXPECT_EQ(text("TBox1"), first);
        EXPECT_EQ(text("TBox2"), "9R");
        EXPECT_EQ(text("TBox3"), "9R");
    });
}

TEST_F(NetworkFormTest, LoadOfADirectoryOfThatNameLoadsNothingQuietly) {
    ASSERT_TRUE(QDir(dir()).mkdir("Resistors.txt"));
    with_form(resistors(), [&] {
        type("TBox1", "1K");
        click("BtnLoad");
        EXPECT_EQ(text("TBox1"), "1K");
        EXPECT_TRUE(presenter.messages.empty());
    });
}

// ---- working folders whose names are no text of any kind, named by their bytes

// The names in a folder, sorted ("." and ".." left out).
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytes_of(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    close(fd);
    return bytes;
}

// Removes a folder and the files in it when it goes: a name that is not
// UTF-8 is beyond the fixture's own clean-up.
struct FolderOfBytes {
    explicit FolderOfBytes(std::string p) : path(std::move(p)) {
        EXPECT_EQ(mkdir(path.c_str(), 0755), 0) << path;
    }
    ~FolderOfBytes() {
        for (const std::string& name : names_in(path)) unlink((path + "/" + name).c_str());
        rmdir(path.c_str());
    }
    FolderOfBytes(const FolderOfBytes&) = delete;
    FolderOfBytes& operator=(const FolderOfBytes&) = delete;
    std::string path;
};

// Save and Load through the form in a working folder whose name holds a byte
// that is not UTF-8, a line break or a blank: the record is made there, then
// replaced there, and loads back. (Through a text type the first name would
// become one with U+FFFD in place of the byte, a folder that does not exist.)
TEST_F(NetworkFormTest, SaveAndLoadWorkInAFolderOfAnyName) {
    const char* const names[] = {"caf\xE9", "two\nlines", "a blank", "\xFF \n\xE9"};
    const std::string base = QFile::encodeName(dir()).toStdString();
    std::vector<std::string> texts(14);
    texts[0] = "1K00";
    texts[12] = "1K00";
    texts[13] = "0R00";
    const std::string saved = record(texts, "         2");
    for (const char* name : names) {
        SCOPED_TRACE(::testing::PrintToString(std::string(name)));
        presenter.messages.clear();
        const FolderOfBytes folder(base + "/" + name);
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        for (const char* typed : {"4K7", "1K"}) {
            with_form(resistors(), [&] {
                type("TBox1", typed);
                click("BtnCalculate");
                click("BtnSave");
            });
        }
        with_form(resistors(), [&] {
            click("BtnLoad");
            EXPECT_EQ(text("TBox1"), "1K00");
            EXPECT_EQ(text("TBox_PAnswer"), "0R00");
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
        EXPECT_TRUE(presenter.messages.empty()) << presenter.messages.front().text;
        EXPECT_EQ(bytes_of(folder.path + "/Resistors.txt"), saved);
        EXPECT_EQ(names_in(folder.path), std::vector<std::string>{"Resistors.txt"});
        EXPECT_EQ(names_in(base), std::vector<std::string>{name});
    }
}

// ---- a save that cannot be made: the message, and the form carries on

const std::string kCannotOpen = "Cannot open file Resistors.txt, DOS error";

// Key presses that carry the text, one a character (a surrogate pair as one),
// as a keyboard with those characters on its keys sends them.
void type_characters(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n;
    }
}

// A file of the working directory `dir`, as the system names it.
QByteArray native(const QString& dir, const std::string& name) {
    return QFile::encodeName(dir + "/" + QString::fromStdString(name));
}

// The permission bits of the file (through any link), set-id and sticky bits
// included.
mode_t mode_of(const QString& dir, const std::string& name) {
    struct stat st {};
    EXPECT_EQ(stat(native(dir, name).constData(), &st), 0) << name;
    return st.st_mode & 07777;
}

TEST_F(NetworkFormTest, SaveWhereNoFileCanBeCreatedKeepsTheFormOpen) {
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        // Nothing can be created in /proc, whoever runs the test.
        ASSERT_TRUE(QDir::setCurrent("/proc"));
        click("BtnSave");
        ASSERT_TRUE(QDir::setCurrent(dir()));
        EXPECT_EQ(message_texts(), std::vector<std::string>{kCannotOpen});
        EXPECT_TRUE(form_open());
        EXPECT_EQ(text("TBox1"), "4K7");
        // and the form still works
        click("BtnCalculate");
        EXPECT_EQ(text("TBox_SAnswer"), "4K70");
    });
}

TEST_F(NetworkFormTest, SaveOverADirectoryOfThatNameFailsWithTheMessage) {
    ASSERT_TRUE(QDir(dir()).mkpath("Resistors.txt/inside"));
    with_form(resistors(), [&] {
        click("BtnSave");
        EXPECT_EQ(message_texts(), std::vector<std::string>{kCannotOpen});
        EXPECT_TRUE(form_open());
    });
    EXPECT_TRUE(QDir(dir() + "/Resistors.txt/inside").exists());
}

// A file that its owner may not write is kept whoever saves, the superuser
// included.
TEST_F(NetworkFormTest, SaveOverAReadOnlyFileKeepsTheOldRecord) {
    for (const mode_t mode : {0400, 0444, 0000, 0577}) {
        SCOPED_TRACE(mode);
        presenter.messages.clear();
        write_file("Resistors.txt", "old,");
        ASSERT_EQ(chmod(native(dir(), "Resistors.txt").constData(), mode), 0);
        with_form(resistors(), [&] {
            type("TBox1", "4K7");
            click("BtnSave");
            EXPECT_EQ(message_texts(), std::vector<std::string>{kCannotOpen});
            EXPECT_TRUE(form_open());
        });
        EXPECT_EQ(mode_of(dir(), "Resistors.txt"), mode);
        // Readable again, for a test run by any user.
        ASSERT_EQ(chmod(native(dir(), "Resistors.txt").constData(), 0600), 0);
        EXPECT_EQ(file_bytes("Resistors.txt"), "old,");
    }
}

TEST_F(NetworkFormTest, SaveKeepsThePermissionBitsOfTheOldRecord) {
    for (const mode_t mode : {0600, 0640, 0604, 0666, 0755, 04755, 02640, 01600}) {
        SCOPED_TRACE(mode);
        write_file("Capacitors.txt", "old,");
        ASSERT_EQ(chmod(native(dir(), "Capacitors.txt").constData(), mode), 0);
        with_form(capacitors(), [&] {
            type("TBox1", "1n");
            click("BtnSave");
        });
        EXPECT_TRUE(presenter.messages.empty());
        EXPECT_EQ(file_bytes("Capacitors.txt"), record({"1n"}, "         2"));
        EXPECT_EQ(mode_of(dir(), "Capacitors.txt"), mode);
    }
}

// The superuser saving another user's record leaves it that user's file,
// with its set-id bits: the owner is kept, so the bits grant nothing new.
// (A saver who cannot give the owner back loses the set-id bits: see
// tests/faults/other_user_save_test.cpp.)
TEST_F(NetworkFormTest, SaveByTheSuperuserKeepsTheOwnerAndItsSetIdBits) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give the file away";
    write_file("Capacitors.txt", "old,");
    const QByteArray path = native(dir(), "Capacitors.txt");
    ASSERT_EQ(chown(path.constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.constData(), 06755), 0);
    with_form(capacitors(), [&] {
        type("TBox1", "1n");
        click("BtnSave");
    });
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(file_bytes("Capacitors.txt"), record({"1n"}, "         2"));
    EXPECT_EQ(mode_of(dir(), "Capacitors.txt"), 06755);
    struct stat st {};
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

// Through a link of that name: the target gets the record and keeps its
// permission bits, the link stays a link, and no temporary file is left in
// either folder.
TEST_F(NetworkFormTest, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir()).mkdir("data"));
    write_file("data/kept.txt", "old,");
    ASSERT_EQ(chmod(native(dir(), "data/kept.txt").constData(), 0640), 0);
    ASSERT_EQ(symlink("data/kept.txt", native(dir(), "Resistors.txt").constData()), 0);
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        click("BtnSave");
    });
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(file_bytes("data/kept.txt"), record({"4K7"}, "         2"));
    EXPECT_EQ(mode_of(dir(), "data/kept.txt"), 0640u);
    EXPECT_EQ(QFileInfo(dir() + "/Resistors.txt").symLinkTarget(), dir() + "/data/kept.txt");
    const auto everything = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(dir()).entryList(everything, QDir::Name),
              (QStringList{"Resistors.txt", "data"}));
    EXPECT_EQ(QDir(dir() + "/data").entryList(everything), QStringList{"kept.txt"});
}

// A write that fails part-way (here: the file size limit) leaves the old
// record whole and no temporary file behind. The limit's signal, at its
// default, would end the program: the save ignores it, and the write fails.
TEST_F(NetworkFormTest, SaveThatFailsPartWayKeepsTheOldRecord) {
    write_file("Resistors.txt", "old,");
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        rlimit old_limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        rlimit small = old_limit;
        small.rlim_cur = 10;
        const auto old_handler = signal(SIGXFSZ, SIG_DFL);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        click("BtnSave");
        setrlimit(RLIMIT_FSIZE, &old_limit);
        signal(SIGXFSZ, old_handler);
        EXPECT_EQ(message_texts(), std::vector<std::string>{kCannotOpen});
        EXPECT_TRUE(form_open());
    });
    EXPECT_EQ(file_bytes("Resistors.txt"), "old,");
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Resistors.txt"});
}

// The record keeps what its owner set on it: an ACL (which makes the group's
// permission bits its mask), an extended attribute, and a second name.
TEST_F(NetworkFormTest, SaveKeepsTheRecordsAclAttributesAndOtherNames) {
    write_file("Resistors.txt", "old,");
    ASSERT_EQ(chmod(native(dir(), "Resistors.txt").constData(), 0640), 0);
    auto run = [&](const QString& program, const QStringList& arguments) {
        QProcess p;
        p.setWorkingDirectory(dir());
        p.start(program, arguments);
        const bool ran =
            p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return ran ? p.readAllStandardOutput().toStdString() : std::string("(failed)");
    };
    if (run("setfacl", {"-m", "u:nobody:rw", "Resistors.txt"}) == "(failed)" ||
        run("setfattr", {"-n", "user.comment", "-v", "kept", "Resistors.txt"}) == "(failed)") {
        GTEST_SKIP() << "no setfacl or setfattr, or no ACLs or attributes here";
    }
    ASSERT_TRUE(QDir(dir()).mkdir("other"));
    ASSERT_EQ(link(native(dir(), "Resistors.txt").constData(),
                   native(dir(), "other/second.txt").constData()),
              0);
    with_form(resistors(), [&] {
        type("TBox1", "4K7");
        press(Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(file_bytes("Resistors.txt"), record({"4K7"}, "         2"));
    EXPECT_EQ(file_bytes("other/second.txt"), record({"4K7"}, "         2"));
    EXPECT_EQ(run("getfacl", {"--omit-header", "Resistors.txt"}), "user::rw-\n"
                                                                  "user:nobody:rw-\n"
                                                                  "group::r--\n"
                                                                  "mask::rw-\n"
                                                                  "other::---\n"
                                                                  "\n");
    EXPECT_EQ(run("getfattr", {"--only-values", "-n", "user.comment", "Resistors.txt"}), "kept");
    EXPECT_EQ(mode_of(dir(), "Resistors.txt"), 0660u);
}

// Texts of single bytes are saved byte for byte and load back exactly; a
// character beyond them, typed or pasted, refuses the save, which then writes
// nothing.
TEST_F(NetworkFormTest, SaveTakesLatin1TextsAndRefusesAnyOtherCharacter) {
    struct Case {
        const char* utf8;
        bool paste;
        const char* bytes;  // as saved, when the save is taken
    };
    const Case cases[] = {
        {"4K7", false, "4K7"},
        {"\u00b5F \u00e9\u00a0\u00ff", false,
         "\xB5"
         "F \xE9\xA0\xFF"},
        {"\u00b5F\u00e9", true,
         "\xB5"
         "F\xE9"},
        {"4\u03a9", false, nullptr},     // Greek capital omega
        {"5\u20ac", true, nullptr},      // the euro sign
        {"\u0100", false, nullptr},      // the first character beyond Latin-1
        {"1\U0001D6C0", true, nullptr},  // beyond the 16-bit range (a surrogate pair)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        presenter.messages.clear();
        write_file("Inductors.txt", "old,");
        const QString text = QString::fromUtf8(c.utf8);
        with_form(inductors(), [&] {
            QLineEdit* edit = box("TBox_SAnswer");
            edit->setFocus(Qt::TabFocusReason);
            if (c.paste) {
                QApplication::clipboard()->setText(text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                type_characters(edit, text);
            }
            ASSERT_EQ(edit->text(), text);
            click("BtnSave");
            EXPECT_EQ(edit->text(), text);  // the form keeps what it showed
        });
        if (c.bytes == nullptr) {
            EXPECT_EQ(message_texts(),
                      std::vector<std::string>{
                          "Cannot save Inductors.txt: a field holds a character outside Latin-1"});
            EXPECT_EQ(file_bytes("Inductors.txt"), "old,");
            continue;
        }
        std::vector<std::string> texts(14);
        texts[12] = c.bytes;
        EXPECT_TRUE(presenter.messages.empty());
        EXPECT_EQ(file_bytes("Inductors.txt"), record(texts, "         2"));
        with_form(inductors(), [&] {
            click("BtnLoad");
            EXPECT_EQ(box("TBox_SAnswer")->text(), text);
        });
    }
}

// The largest record that a load reads whole is saved; one byte more is
// refused with a message and nothing written, so that whatever is saved loads
// back whole.
TEST_F(NetworkFormTest, SaveIsRefusedWhenTheRecordWouldBeLongerThanALoadReads) {
    std::vector<std::string> texts(14);
    texts[0] = std::string(65536 - 25, 'a');  // 14 commas and the decimals field
    const std::string largest = record(texts, "         3");
    ASSERT_EQ(largest.size(), 65536u);
    write_file("Resistors.txt", largest);
    with_form(resistors(), [&] {
        click("BtnLoad");
        ASSERT_EQ(text("TBox1"), texts[0]);
        ASSERT_TRUE(QFile::remove(dir() + "/Resistors.txt"));
        click("BtnSave");
        EXPECT_EQ(file_bytes("Resistors.txt"), largest);

        type("TBox2", "b");
        click("BtnSave");
        EXPECT_EQ(message_texts(),
                  std::vector<std::string>{
                      "Cannot save Resistors.txt: the record is longer than 65536 bytes"});
        EXPECT_TRUE(form_open());
        EXPECT_EQ(text("TBox2"), "b");
    });
    EXPECT_EQ(file_bytes("Resistors.txt"), largest);
    with_form(resistors(), [&] {
        click("BtnLoad");
        EXPECT_EQ(text("TBox1"), texts[0]);
        EXPECT_EQ(spinner()->value(), 3);
    });
}

// The record is checked in this order, one message for the first fault found:
// a comma, then a character beyond Latin-1, then the length.
TEST_F(NetworkFormTest, ARefusedSaveNamesTheFirstFaultOnly) {
    with_form(resistors(), [&] {
        tk::set_text("Res_Frm", "TBox1", std::string(70000, 'a'));
        type_characters(box("TBox7"), QString::fromUtf8("\u03a9"));
        type("TBox12", "1,5");
        click("BtnSave");
        tk::set_text("Res_Frm", "TBox12", "");
        click("BtnSave");
        tk::set_text("Res_Frm", "TBox7", "");
        click("BtnSave");
    });
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "Cannot save Resistors.txt: a field holds a comma",
                  "Cannot save Resistors.txt: a field holds a character outside Latin-1",
                  "Cannot save Resistors.txt: the record is longer than 65536 bytes"}));
    EXPECT_FALSE(QFile::exists(dir() + "/Resistors.txt"));
}

TEST_F(NetworkFormTest, SaveIsRefusedWhenAFieldHoldsAComma) {
    write_file("Capacitors.txt", "old,");
    with_form(capacitors(), [&] {
        type("TBox1", "1n");
        type("TBox_SAnswer", "1,5");
        click("BtnSave");
        EXPECT_EQ(message_texts(),
                  std::vector<std::string>{"Cannot save Capacitors.txt: a field holds a comma"});
        ASSERT_EQ(presenter.messages.size(), 1u);
        EXPECT_EQ(presenter.messages[0].kind, tk::MessageKind::Plain);
        EXPECT_TRUE(form_open());
        EXPECT_EQ(text("TBox_SAnswer"), "1,5");
    });
    EXPECT_EQ(file_bytes("Capacitors.txt"), "old,");
}

}  // namespace
}  // namespace voltara::testing
