// The fatal-error path: the HTML error log and the "Program Error" report.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>

#include <cxxabi.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/detail/fatal.h"
#include "toolkit/detail/procedures.h"
#include "toolkit/detail/registry.h"
#include "toolkit/detail/spinner.h"
#include "toolkit/detail/window.h"
#include "toolkit/fatal.h"
#include "toolkit/messages.h"
#include "toolkit/procedures.h"
#include "toolkit/program.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"

namespace voltara::tk {

namespace {

// The log's file name in both folders; write_log joins the folder that took the entry, "/" and
// this name into the path it reports.
constexpr const char* kLogName = "ErrorLog.htm";

// Read once, when this variable is initialised; elapsed_text measures each entry's "Time since
// start" from it.
const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();

// A function-local static, so the override exists on first use whatever the order of
// initialisation; empty means no override.
std::string& log_folder_override() {
    static std::string folder;
    return folder;
}

// Joins the names in the order given, e.g. {"Main", "Calc"} gives "Main > Calc"; an empty chain
// gives "(none)", so neither the log nor the box shows a blank.
std::string chain_text(const std::vector<std::string>& chain) {
    if (chain.empty()) return "(none)";
    std::string text;
    for (const auto& name : chain) {
        if (!text.empty()) text += " > ";
        text += name;
    }
    return text;
}

// Both overloads escape the text, so messages, names and values cannot break the log's markup.
QString html(const std::string& text) { return detail::qt_text(text).toHtmlEscaped(); }
QString html(const QString& text) { return text.toHtmlEscaped(); }

// The milliseconds are split into seconds and a three-digit remainder: 83042 ms gives "83.042 s".
QString elapsed_text() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now() - program_start).count();
    return QString::asprintf("%lld.%03lld s", static_cast<long long>(ms / 1000),
                             static_cast<long long>(ms % 1000));
}

QString screen_text() {
    // The log can be written when there is no GUI application object, and primaryScreen must not
    // be asked then.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return "none";
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return "none";
    QRect all = screen->geometry();
    QRect work = screen->availableGeometry();
    // Gives, e.g., "1920 x 1080, work area 1920 x 1040 at (0, 40), 96 dpi", with the dpi rounded
    // to a whole number.
    return QString("%1 x %2, work area %3 x %4 at (%5, %6), %7 dpi")
        .arg(all.width())
        .arg(all.height())
        .arg(work.width())
        .arg(work.height())
        .arg(work.x())
        .arg(work.y())
        .arg(screen->logicalDotsPerInch(), 0, 'f', 0);
}

// The value is escaped first and only then are its newlines turned into <br>, so the inserted tags
// are not escaped themselves.
void row(QTextStream& out, const QString& label, const QString& value) {
    out << "<tr><th align=\"left\" valign=\"top\">" << html(label) << "</th><td>"
        << html(value).replace("\n", "<br>") << "</td></tr>\n";
}

// The value of a control that holds one, as the user sees it; empty for
// labels and buttons.
std::optional<QString> control_value(const QWidget& control) {
    if (const auto* spinner = qobject_cast<const detail::Spinner*>(&control)) {
        return QString::number(spinner->value());
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
        return QString(check->isChecked() ? "ticked" : "not ticked");
    }
    return std::nullopt;
}

// The program's variables: each open form that provides its working state,
// with its controls' values (blanks kept as typed) and then that state.
void variables_block(QTextStream& out) {
    out << "<h3>Program variables</h3>\n";
    bool any = false;
    // A form appears only if it has a provider from set_variables and is not released; a form
    // without a provider is left out, controls included.
    for (detail::WindowRecord* record : detail::window_records()) {
        if (!record->variables || record->released) continue;
        any = true;
        out << "<h4>" << html(record->name) << "</h4>\n<table style=\"white-space: pre\">\n";
        // Controls are listed in control_order; a key with no entry, or whose widget has gone
        // (null pointer), is skipped.
        for (const std::string& key : record->control_order) {
            auto it = record->controls.find(key);
            if (it == record->controls.end() || it->second.isNull()) continue;
            if (std::optional<QString> value = control_value(*it->second)) {
                row(out, it->second->objectName(), *value);
            }
        }
        // The provider runs in the middle of a fatal report; an exception from it becomes a "not
        // readable" row, so the rest of the entry is still written.
        try {
            for (const Variable& variable : record->variables()) {
                row(out, detail::qt_text(variable.name), detail::qt_text(variable.value));
            }
        } catch (const std::exception& e) {
            row(out, "Working state", QString("not readable: ") + detail::qt_text(e.what()));
        } catch (...) {
            row(out, "Working state", "not readable");
        }
        out << "</table>\n";
    }
    // Also printed when forms are open but none of them qualified above.
    if (!any) out << "<p>No form is open.</p>\n";
}

// One entry of the log, everything in it escaped.
QString entry_html(const std::string& message, const std::string& chain,
                   const std::string& details) {
    QString entry;
    QTextStream out(&entry);
    // applicationFilePath needs the application object; without one the row reads "(unknown)".
    QString program = QCoreApplication::instance() != nullptr
                          ? QCoreApplication::applicationFilePath()
                          : QString("(unknown)");
    out << "<hr>\n<h2>" << html(date_text() + " " + time_text()) << "</h2>\n<table>\n";
    row(out, "Program", program);
    row(out, "Time since start", elapsed_text());
    row(out, "Error", detail::qt_text(message));
    row(out, "Chain of callers", detail::qt_text(chain));
    out << "</table>\n<h3>System</h3>\n<table>\n";
    row(out, "Operating system",
        QSysInfo::prettyProductName() + " (" + QSysInfo::kernelType() + " " +
            QSysInfo::kernelVersion() + ", " + QSysInfo::currentCpuArchitecture() + ")");
    row(out, "Qt version", QString(qVersion()));
    row(out, "Platform",
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
            ? QGuiApplication::platformName()
            : QString("none"));
    row(out, "Screen", screen_text());
    out << "</table>\n<h3>Settings</h3>\n<table>\n";
    row(out, "Date format", detail::qt_text(date_format()));
    row(out, "Working directory", QDir::currentPath());
    out << "</table>\n<h3>Details</h3>\n<table>\n";
    row(out, "Details", detail::qt_text(details));
    out << "</table>\n";
    variables_block(out);
    // Moves what the stream still buffers into the QString before it is returned.
    out.flush();
    return entry;
}

// Appends the entry to the log in the folder, with the document's head when
// the log is new; false when it cannot be written there.
bool append_entry(const QString& folder, const QString& entry) {
    QFile file(QDir(folder).filePath(kLogName));
    // Checked before opening, since opening creates the file; an existing empty file also gets the
    // head.
    const bool fresh = !file.exists() || file.size() == 0;
    // Append mode keeps earlier entries, so the log grows by one entry per fatal error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QByteArray bytes;
    if (fresh) {
        // Written only once, at the top; no closing tags are ever written, so each later entry
        // simply follows the last one.
        bytes = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                "<title>Engineer's Voltara error log</title>\n</head>\n<body>\n"
                "<h1>Engineer&#39;s Voltara error log</h1>\n";
    }
    bytes += entry.toUtf8();
    // A short write or a failed flush counts as failure, as does an error seen after close;
    // write_log then tries the next folder.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// Makes the folder and each missing one above it, private to the user.
bool make_private_folders(const std::string& folder) {
    // Walks each '/' after the first character: for "/home/u/.local/state/voltara" it makes
    // "/home", "/home/u" and so on, and finally the whole path when find returns npos. Folders
    // that exist already (EEXIST) are passed over, and 0700 applies only to those made here.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    // EEXIST is also reported for a file of that name, so the path must be confirmed to be a
    // directory.
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Appends the entry in the program's folder or, when that cannot be written,
// in the per-user state folder; the log's path, or "" when neither took it.
std::string write_log(const std::string& message, const std::string& chain,
                      const std::string& details) {
    // The entry is built once, so both attempts write the same text.
    const QString entry = entry_html(message, chain, details);
    const std::string program_folder = error_log_folder();
    if (!program_folder.empty() && append_entry(QString::fromStdString(program_folder), entry)) {
        return program_folder + "/" + kLogName;
    }
    // The state folder is made only after the program's folder has failed.
    const std::string state_folder = error_log_state_folder();
    if (!state_folder.empty() && make_private_folders(state_folder) &&
        append_entry(QString::fromStdString(state_folder), entry)) {
        return state_folder + "/" + kLogName;
    }
    return {};
}

[[noreturn]] void report(std::string_view message, const std::string& details) {
    // A fatal error raised while this report runs (from a provider, the log or the box) ends the
    // program at once instead of reporting again.
    static bool reporting = false;
    if (reporting) end_program(0);  // a fault while reporting one
    reporting = true;
    std::string text(message);
    std::string chain = chain_text(detail::chain_for_report());
    const std::string log = write_log(text, chain, details);
    // Stands in for the path both on stderr and in the box.
    const std::string where = log.empty() ? "could not be written" : log;
    std::fprintf(stderr, "Program Error: %s\nChain of callers: %s\nError log: %s\n", text.c_str(),
                 chain.c_str(), where.c_str());
    // The same three lines as on stderr, joined with "\r".
    show_message({MessageKind::ProgramError, "Program Error",
                  text + "\r" + "Chain of callers: " + chain + "\r" + "Error log: " + where});
    // Exit code 0, as fatal.h promises.
    end_program(0);
}

}  // namespace

// An empty folder clears the override.
void set_error_log_folder(std::string folder) { log_folder_override() = std::move(folder); }

std::string error_log_folder() {
    if (!log_folder_override().empty()) return log_folder_override();
    // Without an application object this gives "", and write_log goes straight to the state
    // folder.
    if (QCoreApplication::instance() == nullptr) return {};
    return QCoreApplication::applicationDirPath().toStdString();
}

// A relative XDG_STATE_HOME is not to be used (the XDG base directory rules).
std::string error_log_state_folder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // HOME must likewise be absolute; otherwise "" is returned and write_log gives up after the
    // program's folder.
    if (state != nullptr && state[0] == '/') return std::string(state) + "/voltara";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/voltara";
    return {};
}

void set_variables(std::string_view window, VariablesProvider provider) {
    // A second call replaces the provider set before.
    detail::window_record(window).variables = std::move(provider);
}

void fatal_error(std::string_view message) {
    report(message, "Detected by the program itself (a programming error).");
}

void detail::fatal_exception(std::string_view message, std::string_view type) {
    std::string details = "An exception escaped a procedure";
    if (!type.empty()) {
        // Copied into a std::string because c_str needs a terminated string and the view need not
        // be one.
        std::string mangled(type);
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, freed here by std::free; e.g.
        // "St13runtime_error" becomes "std::runtime_error", and on a nonzero status the mangled
        // name is kept.
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
        details +=
            "; its type is " + (status == 0 && readable ? std::string(readable.get()) : mangled);
    }
    details += ".";
    report(message, details);
}

}  // namespace voltara::tk
