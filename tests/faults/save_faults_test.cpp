// "&Save" where the file system refuses: a read-only directory, a read-only
// file, a full file system. The user gets the form's message, the form stays
// open as it was, and the file keeps its old record whole.
#include <QDir>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <iostream>

#include "tests/faults/fault_fixture.h"

namespace voltara::testing {
namespace {

const std::string kOld = "old record,";

std::string cannot_open(const FaultForm& f) { return "Cannot open file " + f.file + ", DOS error"; }

class SaveFault : public FaultTest {
protected:
    // In the working directory `where`: Calculate, then a Save that must be
    // refused, twice; the form shows what it showed before and still works.
    void refused_save(const QString& where) {
        ASSERT_TRUE(QDir::setCurrent(where));
        with_form([&] {
            enter_and_calculate();
            const std::vector<std::string> before = snapshot();
            presenter.messages.clear();
            click("BtnSave");
            click("BtnSave");
            EXPECT_EQ(message_texts(), std::vector<std::string>(2, cannot_open(form())));
            EXPECT_TRUE(form_open());
            EXPECT_EQ(snapshot(), before);
            presenter.messages.clear();
            click("BtnCalculate");
            EXPECT_EQ(snapshot(), before) << "Calculate after the refused save";
            EXPECT_TRUE(presenter.messages.empty());
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
    }

    QString sub(const char* name) {
        const QString path = dir() + "/" + name;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
};

TEST_P(SaveFault, IntoAReadOnlyDirectory) {
    for (const bool with_old_record : {true, false}) {
        const QString ro = sub(with_old_record ? "with" : "without");
        const QString file = ro + "/" + QString::fromStdString(form().file);
        if (with_old_record) write_bytes(file, kOld);
        ReadOnly guard(ro.toStdString());
        if (!guard.why_not.empty()) GTEST_SKIP() << guard.why_not;
        refused_save(ro);
        EXPECT_EQ(bytes_of(file), with_old_record ? kOld : "");
        EXPECT_EQ(entries(ro), with_old_record ? QStringList{file.section('/', -1)} : QStringList{});
    }
}

TEST_P(SaveFault, OverAReadOnlyFile) {
    const QString work = sub("work");
    const QString file = work + "/" + QString::fromStdString(form().file);
    write_bytes(file, kOld);
    ReadOnly guard(file.toStdString());
    if (!guard.why_not.empty()) GTEST_SKIP() << guard.why_not;
    refused_save(work);
    EXPECT_EQ(bytes_of(file), kOld);
    // No temporary file is left beside it.
    EXPECT_EQ(entries(work), QStringList{file.section('/', -1)});
}

TEST_P(SaveFault, OntoAFullFileSystem) {
    const QString small = sub("small");
    const QString file = small + "/" + QString::fromStdString(form().file);
    SmallFileSystem fs(small.toStdString(), 64);
    if (fs.mounted()) {
        write_bytes(file, kOld);
        ASSERT_TRUE(fs.fill("filler")) << "the small file system never filled up";
        refused_save(small);
        EXPECT_EQ(bytes_of(file), kOld);
        EXPECT_EQ(entries(small), (QStringList{file.section('/', -1), "filler"}));

        // Room again: the same form, reopened, saves its record whole.
        ASSERT_TRUE(QFile::remove(small + "/filler"));
        ASSERT_TRUE(QDir::setCurrent(small));
        with_form([&] {
            enter_and_calculate();
            click("BtnSave");
        });
        ASSERT_TRUE(QDir::setCurrent(dir()));
        EXPECT_EQ(bytes_of(file), form().record);
        return;
    }
    // No mounting here: the file size limit makes the writes fail instead.
    std::cout << "[ note     ] tmpfs cannot be mounted here; the file size limit stands in "
                 "for a full file system\n";
    write_bytes(file, kOld);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit limit = old_limit;
    limit.rlim_cur = kOld.size();
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    refused_save(small);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(bytes_of(file), kOld);
    EXPECT_EQ(entries(small), QStringList{file.section('/', -1)});
}

INSTANTIATE_TEST_SUITE_P(Families, SaveFault, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->label); });

}  // namespace
}  // namespace voltara::testing
