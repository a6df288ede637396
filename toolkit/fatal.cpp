// The fatal-error path: the HTML error log and the "Program Error" report.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <cstdio>

#include "toolkit/messages.h"
#include "toolkit/procedures.h"
#include "toolkit/qt_access.h"
#include "toolkit/toolkit.h"
#include "toolkit/window.h"

namespace voltara::tk {

namespace {

const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();

std::string& log_folder_override() {
    static std::string folder;
    return folder;
}

std::string chain_text(const std::vector<std::string>& chain) {
    if (chain.empty()) return "(none)";
    std::string text;
    for (const auto& name : chain) {
        if (!text.empty()) text += " > ";
        text += name;
    }
    return text;
}

QString html(const std::string& text) { return detail::qt_text(text).toHtmlEscaped(); }
QString html(const QString& text) { return text.toHtmlEscaped(); }

QString elapsed_text() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now() - program_start).count();
    return QString::asprintf("%lld.%03lld s", static_cast<long long>(ms / 1000),
                             static_cast<long long>(ms % 1000));
}

QString screen_text() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return "none";
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return "none";
    QRect all = screen->geometry();
    QRect work = screen->availableGeometry();
    return QString("%1 x %2, work area %3 x %4 at (%5, %6), %7 dpi")
        .arg(all.width())
        .arg(all.height())
        .arg(work.width())
        .arg(work.height())
        .arg(work.x())
        .arg(work.y())
        .arg(screen->logicalDotsPerInch(), 0, 'f', 0);
}

void row(QTextStream& out, const char* label, const QString& value) {
    out << "<tr><th align=\"left\" valign=\"top\">" << html(QString(label)) << "</th><td>"
        << html(value).replace("\n", "<br>") << "</td></tr>\n";
}

// Appends the entry to the log; returns false when it could not be written.
bool write_log(const std::string& message, const std::string& chain, const std::string& details) {
    QString folder = QString::fromStdString(error_log_folder());
    if (folder.isEmpty()) return false;
    QFile file(QDir(folder).filePath("ErrorLog.htm"));
    bool fresh = !file.exists() || file.size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    if (fresh) {
        out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Engineer's Voltara error log</title>\n</head>\n<body>\n"
               "<h1>Engineer&#39;s Voltara error log</h1>\n";
    }
    QString program = QCoreApplication::instance() != nullptr
                          ? QCoreApplication::applicationFilePath()
                          : QString("(unknown)");
    out << "<hr>\n<h2>" << html(date_text() + " " + time_text()) << "</h2>\n<table>\n";
    row(out, "Program", program);
    row(out, "Time since start", elapsed_text());
    row(out, "Error", detail::qt_text(message));
    row(out, "Chain of callers", detail::qt_text(chain));
    out << "</table>\n<h3>System</h3>\n<table>\n";
    row(out, "Operating system", QSysInfo::prettyProductName() + " (" +
                                     QSysInfo::kernelType() + " " + QSysInfo::kernelVersion() +
                                     ", " + QSysInfo::currentCpuArchitecture() + ")");
    row(out, "Qt version", QString(qVersion()));
    row(out, "Platform", qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                             ? QGuiApplication::platformName()
                             : QString("none"));
    row(out, "Screen", screen_text());
    out << "</table>\n<h3>Settings</h3>\n<table>\n";
    row(out, "Date format", detail::qt_text(date_format()));
    row(out, "Working directory", QDir::currentPath());
    out << "</table>\n<h3>Details</h3>\n<table>\n";
    row(out, "Details", detail::qt_text(details));
    out << "</table>\n";
    out.flush();
    file.close();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

[[noreturn]] void report(std::string_view message, const std::string& details) {
    static bool reporting = false;
    if (reporting) end_program(0);  // a fault while reporting one
    reporting = true;
    std::string text(message);
    std::string chain = chain_text(detail::chain_for_report());
    std::fprintf(stderr, "Program Error: %s\nChain of callers: %s\n", text.c_str(), chain.c_str());
    if (!write_log(text, chain, details)) {
        std::fprintf(stderr, "The error log could not be written in %s\n",
                     error_log_folder().c_str());
    }
    show_message({MessageKind::ProgramError, "Program Error",
                  text + "\r" + "Chain of callers: " + chain});
    end_program(0);
}

}  // namespace

void set_error_log_folder(std::string folder) { log_folder_override() = std::move(folder); }

std::string error_log_folder() {
    if (!log_folder_override().empty()) return log_folder_override();
    if (QCoreApplication::instance() == nullptr) return {};
    return QCoreApplication::applicationDirPath().toStdString();
}

void fatal_error(std::string_view message) {
    report(message, "Detected by the program itself (a programming error).");
}

void detail::fatal_exception(std::string_view message, std::string_view type) {
    std::string details = "An exception escaped a procedure";
    if (!type.empty()) {
        std::string mangled(type);
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
        details += "; its type is " + (status == 0 && readable ? std::string(readable.get()) : mangled);
    }
    details += ".";
    report(message, details);
}

}  // namespace voltara::tk
