// Fixtures of the application-object tests: a private registry key for the
// profile, and a recorder that stands in for the message box.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace apptest {

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT flags;
};

// While it lives, message boxes are recorded instead of shown and answered
// with `answer`.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = IDOK);
    ~MessageRecorder();
    const std::vector<ShownMessage>& Messages() const;
    void Clear();
    // The button the following messages are answered with.
    void SetAnswer(int answer);
};

// While it lives, the profile lives under a fresh key of its own, deleted afterwards.
class ProfileSandbox {
public:
    ProfileSandbox();
    ~ProfileSandbox();
    void WriteInt(const char* section, const char* entry, int value);
    void WriteString(const char* section, const char* entry, const std::string& value);

private:
    std::string oldRoot_;
    std::string root_;
};

// Writes what the screen shows of the window as a 32-bit BMP; false when
// the picture could not be taken or written.
bool SaveWindowPicture(HWND window, const char* path);

}  // namespace apptest
