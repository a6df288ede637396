// Message boxes go through one presenter, so that tests can record them instead
// of blocking on a real box.
#pragma once

#include <string>

namespace voltara::tk {

enum class MessageKind {
    Information,   // title "Information", information icon, one OK
    Plain,         // empty title, no icon, one OK
    ProgramError,  // title "Program Error": the fatal-error report
};

struct Message {
    MessageKind kind;
    std::string title;
    std::string text;  // "\r" breaks the line
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the message and returns when the user has dismissed it.
    virtual void present(const Message& message) = 0;
};

// Installs the presenter; nullptr restores the real Qt message boxes. The
// presenter is not owned.
void set_message_presenter(MessagePresenter* presenter);

// Shows a message through the installed presenter.
void show_message(const Message& message);

}  // namespace voltara::tk
