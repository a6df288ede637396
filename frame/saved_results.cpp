// Saving and loading a form's record. The save is atomic: the record goes to a
// temporary file beside the target, which is renamed over it only when every
// byte has been written and synced to the disk, so a failed save leaves the
// old record as it was.
#include "frame/saved_results.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::frame {

namespace {

QString file_name(const RecordLayout& layout) { return QString::fromStdString(layout.file); }

// The new file starts with default permission bits: it takes the old file's,
// the sticky bit included. A set-user-id or set-group-id bit goes with them
// only where the new file has the old one's owner or group: the superuser
// saving someone's set-id file must not make it a set-id file of its own.
bool keep_mode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    mode_t mode = old.st_mode & 01777;
    if (now.st_uid == old.st_uid) mode |= old.st_mode & S_ISUID;
    if (now.st_gid == old.st_gid) mode |= old.st_mode & S_ISGID;
    return ::fchmod(fd, mode) == 0;
}

// Writes the whole record or nothing; false when the file could not be
// created, written, made durable or put in place, and when it must not be
// replaced.
bool write_atomically(const RecordLayout& layout, const std::string& bytes) {
    // What the record replaces, through any link of that name: the link stays
    // a link and its target gets the record.
    const QByteArray path = QFile::encodeName(file_name(layout));
    struct stat old {};
    const bool replaces = ::stat(path.constData(), &old) == 0;
    if (!replaces && errno != ENOENT) return false;
    // Only a regular file is replaced: a FIFO or a device node would become a
    // regular file in its place. A file that its owner may not write is kept
    // whoever saves, the superuser too, whom the permission bits do not stop.
    if (replaces && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return false;

    QSaveFile file(file_name(layout));
    // Unbuffered, so that a short write shows here and not as a flush whose
    // failure the commit would not notice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = file.write(bytes.data(), size) == size &&
                         (!replaces || keep_mode(file.handle(), old)) &&
                         // The commit syncs too but ignores a failure, and would then put a
                         // record that never reached the disk in place of the old one.
                         file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The whole record, up to kMaxRecordBytes; empty when the file cannot be
// opened or read, or is not a regular file. A FIFO, a socket or a device of
// that name (or a link to one) is never read: a FIFO would block the open
// until some writer came, and then every read while the writer stays; opening
// a device may act on it. The open itself does not block, and what it opened
// is checked again, as the name may have changed meanwhile.
std::string read_record(const RecordLayout& layout) {
    const QByteArray path = QFile::encodeName(file_name(layout));
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};

    std::string bytes(kMaxRecordBytes, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end, or a read error: keep what came
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

void save(const std::string& window, const RecordLayout& layout) {
    // A record that would not load back as the form shows it is refused
    // before the file is touched.
    std::vector<std::string> texts;
    texts.reserve(layout.fields.size());
    bool latin1 = true;
    for (const std::string& control : layout.fields) {
        texts.push_back(tk::get_text(window, control));
        latin1 = latin1 && tk::text_is_latin1(window, control);
    }
    // A comma would end the field early on loading and move every later
    // field into the wrong control.
    for (const std::string& text : texts) {
        if (text.find(',') != std::string::npos) {
            tk::plain_box(refused_save_message(layout.file, "a field holds a comma"));
            return;
        }
    }
    // The record holds single bytes: any other character would be saved as
    // "?".
    if (!latin1) {
        tk::plain_box(
            refused_save_message(layout.file, "a field holds a character outside Latin-1"));
        return;
    }
    std::optional<int> decimals;
    if (layout.decimals) decimals = tk::get_value(window, kDecimalsSpinner);
    const std::string record = encode_record(texts, decimals);
    // A load reads no further than the bound: a longer record would come back
    // without its end.
    if (record.size() > kMaxRecordBytes) {
        tk::plain_box(refused_save_message(layout.file, "the record is longer than " +
                                                            std::to_string(kMaxRecordBytes) +
                                                            " bytes"));
        return;
    }

    if (!write_atomically(layout, record)) tk::plain_box(cannot_open_message(layout.file));
}

void load(const std::string& window, const RecordLayout& layout) {
    // Presence is the existence of any entry of that name; one that cannot be
    // read as a file (a directory, say) then loads nothing, like any other
    // unreadable file.
    if (!QFileInfo::exists(file_name(layout))) {
        tk::plain_box(missing_message(layout.file));
        return;
    }
    const LoadPlan plan = plan_load(layout, read_record(layout));
    for (std::size_t k = 0; k < plan.texts.size(); ++k) {
        tk::set_text(window, layout.fields[k], plan.texts[k]);
    }
    if (plan.decimals) tk::set_value(window, kDecimalsSpinner, *plan.decimals);
    for (int i = 0; i < plan.surplus; ++i) tk::plain_box(layout.surplus);
}

}  // namespace voltara::frame
