#include "tests/core/app_test_support.h"
#include "fw/message_box.h"
#include "fw/profile.h"

namespace apptest {

static std::vector<ShownMessage> g_messages;
static int g_answer = IDOK;
static FwMessageBoxHook g_previous = nullptr;

static int Record(HWND, const std::string& text, const std::string& caption, UINT flags)
{
    g_messages.push_back({text, caption, flags});
    return g_answer;
}

MessageRecorder::MessageRecorder(int answer)
{
    g_messages.clear();
    g_answer = answer;
    g_previous = FwSetMessageBoxHook(&Record);
}

MessageRecorder::~MessageRecorder()
{
    FwSetMessageBoxHook(g_previous);
}

const std::vector<ShownMessage>& MessageRecorder::Messages() const { return g_messages; }
void MessageRecorder::Clear() { g_messages.clear(); }
void MessageRecorder::SetAnswer(int answer) { g_answer = answer; }

ProfileSandbox::ProfileSandbox() : oldRoot_(FwProfile::Root())
{
    static int serial = 0;
    char name[96];
    wsprintfA(name, "Software\\OrvexSoftTest\\Tessaly-%lu-%d", GetCurrentProcessId(), ++serial);
    root_ = name;
    RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    FwProfile::SetRoot(root_);
}

ProfileSandbox::~ProfileSandbox()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, root_.c_str());
    FwProfile::SetRoot(oldRoot_);
}

void ProfileSandbox::WriteInt(const char* section, const char* entry, int value)
{
    FwProfile::WriteInt(section, entry, value);
}

void ProfileSandbox::WriteString(const char* section, const char* entry, const std::string& value)
{
    FwProfile::WriteString(section, entry, value);
}

}  // namespace apptest
