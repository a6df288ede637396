// One copy of the program saving a form over and over, for the test of two
// copies saving the same form at once (concurrent_save_test.cpp), or once,
// for the saves of another user (other_user_save_test.cpp).
//
//   faults_saver FORM COPY [once]   FORM: Resistors, OhmsLaw or BipolarBias
//                                   COPY: A or B
//
// In the working directory: opens the form through its real open procedure,
// types saver_text(COPY) into every text field, writes "COPY.ready", waits for
// "go", then presses "&Save" again and again. Between two saves it reads the
// form's file, which must hold one copy's whole record. It stops after at
// least 200 saves once it has seen the other copy's record 5 times or the
// other copy has finished ("OTHER.done"), or after 30 s, writes "COPY.done",
// and prints "saves N other M bad K". Exit code 0, or 1 when a message was
// shown or a bad record read.
//
// With "once": types as above, presses "&Save" once, reads the file and
// closes the form, touching no other file; each message shown is printed to
// stderr as "message: TEXT". Exit code 0 when no message was shown and the
// file holds the record, 1 otherwise.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bias/bias.h"
#include "networks/networks.h"
#include "tables/tables.h"
#include "tests/faults/saver.h"
#include "toolkit/font.h"
#include "toolkit/messages.h"
#include "toolkit/qt_access.h"

namespace {

using voltara::testing::saver_text;

struct Form {
    std::string label;
    void (*open)();
    std::string window;
    std::string file;
    std::vector<std::string> fields;
    bool decimals;
};

std::vector<std::string> numbered(int count, std::vector<std::string> tail = {}) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back("TBox" + std::to_string(k));
    names.insert(names.end(), tail.begin(), tail.end());
    return names;
}

const std::vector<Form>& forms() {
    static const std::vector<Form> all{
        {"Resistors", voltara::OPENRESFRM, "Res_Frm", "Resistors.txt",
         numbered(12, {"TBox_SAnswer", "TBox_PAnswer"}), true},
        {"OhmsLaw", voltara::OPENOHMSLAWFRM, "OL_Frm", "OhmsLaw.txt", numbered(18), true},
        {"BipolarBias",
         voltara::OPENBIASFRM,
         "Bias_Frm",
         "BipolarBias.txt",
         {"TBox_RB1", "TBox_RB2", "TBox_Re", "TBox_Rc", "TBox_Vc", "TBox_Ie", "TBox_Ib", "TBox_Vcc",
          "TBoxEnt_Vcc", "TboxEnt_Ic", "TboxEnt_Hfe", "TboxEnt_bcr", "TboxEnt_Ve"},
         false},
    };
    return all;
}

std::string record(const Form& form, char copy) {
    std::string bytes;
    for (std::size_t k = 0; k < form.fields.size(); ++k) bytes += saver_text(copy) + ",";
    if (form.decimals) bytes += "         2,";
    return bytes;
}

class CountingPresenter : public voltara::tk::MessagePresenter {
public:
    void present(const voltara::tk::Message& message) override {
        ++shown;
        std::fprintf(stderr, "message: %s\n", message.text.c_str());
    }
    int shown = 0;
};

bool exists(const std::string& name) { return QFile::exists(QString::fromStdString(name)); }

void touch(const std::string& name) {
    QFile f(QString::fromStdString(name));
    if (f.open(QIODevice::WriteOnly)) f.close();
}

std::string read_file(const std::string& name, bool* present) {
    QFile f(QString::fromStdString(name));
    *present = f.open(QIODevice::ReadOnly);
    return *present ? f.readAll().toStdString() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc == 4 && std::string(argv[3]) == "once";
    if ((argc != 3 && !once) || (argv[2][0] != 'A' && argv[2][0] != 'B')) {
        std::fprintf(stderr, "usage: faults_saver FORM A|B [once]\n");
        return 2;
    }
    const Form* form = nullptr;
    for (const Form& f : forms()) {
        if (f.label == argv[1]) form = &f;
    }
    if (form == nullptr) {
        std::fprintf(stderr, "no form %s\n", argv[1]);
        return 2;
    }
    const char copy = argv[2][0];
    const char other = copy == 'A' ? 'B' : 'A';

    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    voltara::tk::use_program_font();
    CountingPresenter presenter;
    voltara::tk::set_message_presenter(&presenter);

    const std::string mine = record(*form, copy);
    const std::string theirs = record(*form, other);
    int saves = 0;
    int seen_other = 0;
    int bad = 0;

    QTimer::singleShot(0, [&] {
        QWidget* window = voltara::tk::window_widget(form->window);
        if (window == nullptr || !QTest::qWaitForWindowActive(window)) {
            std::fprintf(stderr, "the form did not become active\n");
            ++bad;
        } else {
            for (const std::string& name : form->fields) {
                auto* box = qobject_cast<QLineEdit*>(voltara::tk::find_control(form->window, name));
                if (box == nullptr) continue;
                box->setFocus();
                QTest::keyClicks(box, QString::fromStdString(saver_text(copy)));
            }
            QElapsedTimer clock;
            clock.start();
            if (!once) {
                touch(std::string(1, copy) + ".ready");
                while (!exists("go") && clock.elapsed() < 30000) QThread::msleep(1);
            }

            QWidget* save = voltara::tk::find_control(form->window, "BtnSave");
            clock.restart();
            const std::string other_done = std::string(1, other) + ".done";
            while (clock.elapsed() < 30000) {
                if (once ? saves == 1 : saves >= 200 && (seen_other >= 5 || exists(other_done))) {
                    break;
                }
                QTest::mouseClick(save, Qt::LeftButton);
                ++saves;
                bool present = false;
                const std::string now = read_file(form->file, &present);
                if (now == theirs) {
                    ++seen_other;
                } else if (!present || now != mine) {
                    if (++bad <= 3) {
                        std::fprintf(stderr, "bad record (%zu bytes): %s\n", now.size(),
                                     now.c_str());
                    }
                }
            }
        }
        QTest::mouseClick(voltara::tk::find_control(form->window, "BtnExit"), Qt::LeftButton);
    });
    form->open();

    if (!once) touch(std::string(1, copy) + ".done");
    std::printf("saves %d other %d bad %d\n", saves, seen_other, bad);
    std::fflush(nullptr);
    // As the program itself ends: at once, without running the destructors.
    std::_Exit(presenter.shown == 0 && bad == 0 ? 0 : 1);
}
