// Two copies of the program saving the same form at once, each with its own
// texts: read again and again meanwhile, the file always holds one copy's
// whole record, never a mixed or a shortened one.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <string>

#include "tests/faults/fault_forms.h"
#include "tests/faults/saver.h"

namespace voltara::testing {
namespace {

class ConcurrentSave : public FaultTest {
protected:
    // The exact bytes of that copy's whole record for this form; each read is compared with it
    // byte for byte.
    std::string record_of(char copy) const {
        return saver_record(form().fields.size(), form().decimals, copy);
    }

    // Runs the saver in the fixture's directory with the offscreen Qt platform, so it needs no
    // display, and passes the form name and the copy's letter.
    void start(QProcess& copy, const char* letter) {
        copy.setWorkingDirectory(dir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        copy.setProcessEnvironment(env);
        copy.start(VOLTARA_SAVER, {QString::fromLatin1(form().name), letter});
        ASSERT_TRUE(copy.waitForStarted(10000)) << "the saver did not start";
    }

    bool exists(const char* name) const { return QFile::exists(dir() + "/" + name); }
};

TEST_P(ConcurrentSave, TheFileAlwaysHoldsOneWholeRecord) {
    const std::string a = record_of('A');
    const std::string b = record_of('B');
    const QString file = dir() + "/" + QString::fromStdString(form().file);

    QProcess copy_a;
    QProcess copy_b;
    start(copy_a, "A");
    start(copy_b, "B");
    QDeadlineTimer deadline(60000);
    // Both copies must have written their ready marker before go is written. The same 60 s
    // deadline also bounds the reading loop below.
    while (!(exists("A.ready") && exists("B.ready")) && !deadline.hasExpired()) {
        QThread::msleep(2);
    }
    ASSERT_TRUE(exists("A.ready") && exists("B.ready")) << "the savers did not get ready";
    write_file(dir() + "/go", "");

    int reads = 0;
    int seen_a = 0;
    int seen_b = 0;
    std::vector<std::string> bad;
    // waitForFinished(0) lets Qt notice an exit without blocking, so the loop keeps reading while
    // either copy runs.
    auto running = [](QProcess& p) {
        return !p.waitForFinished(0) && p.state() != QProcess::NotRunning;
    };
    while ((running(copy_a) || running(copy_b)) && !deadline.hasExpired()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;  // not saved yet
        const std::string now = f.readAll().toStdString();
        ++reads;
        // Each read must equal one record whole; up to five other contents are kept for the
        // report.
        if (now == a) {
            ++seen_a;
        } else if (now == b) {
            ++seen_b;
        } else if (bad.size() < 5) {
            bad.push_back(now);
        }
    }
    // A copy may still be running when the deadline ends the loop; it gets ten more seconds.
    auto finished = [](QProcess& p) {
        return p.state() == QProcess::NotRunning || p.waitForFinished(10000);
    };
    ASSERT_TRUE(finished(copy_a) && finished(copy_b)) << "the savers did not finish";

    const std::string report_a = copy_a.readAllStandardOutput().trimmed().toStdString();
    const std::string report_b = copy_b.readAllStandardOutput().trimmed().toStdString();
    EXPECT_EQ(copy_a.exitCode(), 0) << report_a << "\n"
                                    << copy_a.readAllStandardError().toStdString();
    EXPECT_EQ(copy_b.exitCode(), 0) << report_b << "\n"
                                    << copy_b.readAllStandardError().toStdString();
    // gtest streams the message only when the expectation fails, so bad.front() is read only when
    // bad is not empty.
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad reads, the first (" << bad.front().size()
                             << " bytes): " << bad.front();
    // Whichever copy saved last, the file must end as that copy's whole record.
    const std::string last = file_bytes(file);
    EXPECT_TRUE(last == a || last == b) << last;
    // The two copies did save at the same time: at least one saw the other's record.
    EXPECT_TRUE(report_a.find(" other 0 ") == std::string::npos ||
                report_b.find(" other 0 ") == std::string::npos)
        << report_a << " / " << report_b;
    // Prints how often each record was seen, next to each copy's own report.
    std::cout << "[ reads    ] " << reads << " (A " << seen_a << ", B " << seen_b
              << "); copy A: " << report_a << "; copy B: " << report_b << "\n";
    // Nothing but the record and the copies' signals is left behind.
    QStringList expected{
        "A.done", "A.ready", "B.done", "B.ready", QString::fromStdString(form().file), "go"};
    // entries lists hidden names too, so any leftover temporary file fails the comparison; both
    // lists are sorted first.
    QStringList left = entries(dir());
    std::sort(expected.begin(), expected.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, expected);
}

// One instance per fault form, named by the form's name.
INSTANTIATE_TEST_SUITE_P(Families, ConcurrentSave, ::testing::ValuesIn(fault_forms()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace voltara::testing
