// The framework: command line, recent-file list, document template strings,
// file filter and the profile.
#include <gtest/gtest.h>
#include "fw/command_line.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/file_dialog.h"
#include "fw/profile.h"
#include "fw/recent_files.h"
#include "tests/core/app_test_support.h"

namespace {

TEST(CommandLine, FirstArgumentThatIsNoSwitchIsTheDocument)
{
    // An empty or blank line gives kFileNew with no file; leading switches such as "/dde -x" are
    // skipped, and of the two names that follow, only the first is kept, with its quotes removed.
    struct { const char* line; FwCommandLineInfo::Action action; const char* file; } cases[] = {
        {"", FwCommandLineInfo::kFileNew, ""},
        {"   ", FwCommandLineInfo::kFileNew, ""},
        {"a.tly", FwCommandLineInfo::kFileOpen, "a.tly"},
        {"\"C:\\My Docs\\発表.tly\"", FwCommandLineInfo::kFileOpen, "C:\\My Docs\\発表.tly"},
        {"/dde -x \"b c.tly\" d.tly", FwCommandLineInfo::kFileOpen, "b c.tly"},
        // "表" ends in 0x5C; "ソ" too: no byte of a character is taken for a separator.
        {"C:\\表\\ソ.tly", FwCommandLineInfo::kFileOpen, "C:\\表\\ソ.tly"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so no action or file name from an earlier line carries
        // over.
        FwCommandLineInfo info;
        info.ParseString(c.line);
        EXPECT_EQ(c.action, info.action) << c.line;
        EXPECT_EQ(c.file, info.fileName) << c.line;
    }
}

TEST(RecentFiles, MostRecentFirstNoDuplicatesAtMostSixteen)
{
    FwRecentFileList list(16);
    // Twenty adds into a list built for 16: the four oldest, doc0 to doc3, fall off, which leaves
    // doc4 last at index 15.
    for (int i = 0; i < 20; ++i)
        list.Add("C:\\doc" + std::to_string(i) + ".tly");
    EXPECT_EQ(16, list.Count());
    EXPECT_EQ("C:\\doc19.tly", list.Get(0));
    EXPECT_EQ("C:\\doc4.tly", list.Get(15));
    // This name differs from doc10 only in case; it comes out at the front with exactly the
    // spelling given here, and the count stays at the limit.
    list.Add("c:\\DOC10.TLY");
    EXPECT_EQ(16, list.Count());
    EXPECT_EQ("c:\\DOC10.TLY", list.Get(0));
    // Indexes outside 0 to Count()-1, on either side, give an empty string rather than failing.
    EXPECT_EQ("", list.Get(16));
    EXPECT_EQ("", list.Get(-1));
}

TEST(RecentFiles, WrittenAndReadAsFile1ToFile16)
{
    apptest::ProfileSandbox profile;
    FwRecentFileList list(16);
    list.Add("C:\\a.tly");
    list.Add("C:\\b.tly");
    // Keys are numbered from File1 for the most recent entry, so b, added last, is written as
    // File1.
    list.WriteList();
    EXPECT_EQ("C:\\b.tly", FwProfile::GetString("Recent File List", "File1", ""));
    EXPECT_EQ("C:\\a.tly", FwProfile::GetString("Recent File List", "File2", ""));
    list.Remove(0);
    // Only a is left, so this write must clear File2; otherwise the read below would bring the
    // removed file back as a second entry.
    list.WriteList();
    EXPECT_EQ("C:\\a.tly", FwProfile::GetString("Recent File List", "File1", ""));
    EXPECT_EQ("none", FwProfile::GetString("Recent File List", "File2", "none"));
    FwRecentFileList back(16);
    // ReadList rebuilds the list from the File keys alone, so the new list holds exactly the one
    // written entry.
    back.ReadList();
    ASSERT_EQ(1, back.Count());
    EXPECT_EQ("C:\\a.tly", back.Get(0));
}

TEST(DocTemplate, FieldsOfTheDocumentString)
{
    FwDocTemplate t(128, nullptr, nullptr);
    EXPECT_EQ("Tessaly", t.GetDocString(FwDocTemplate::kWindowTitle));
    // The document name field is empty; the untitled name comes separately, through UntitledName.
    EXPECT_EQ("", t.GetDocString(FwDocTemplate::kDocName));
    EXPECT_EQ("Tessaly", t.GetDocString(FwDocTemplate::kFileNewName));
    EXPECT_EQ("TessalyFiles (*.tly)", t.GetDocString(FwDocTemplate::kFilterName));
    EXPECT_EQ(".tly", t.GetDocString(FwDocTemplate::kFilterExt));
    EXPECT_EQ("Tessaly.Document", t.GetDocString(FwDocTemplate::kRegFileTypeId));
    EXPECT_EQ("Tessaly.Document", t.GetDocString(FwDocTemplate::kRegFileTypeName));
    EXPECT_EQ("無題", t.UntitledName());
    std::string filter = FwFileDialog::MakeFilter("TessalyFiles (*.tly)", ".tly");
    // The length is needed because the filter holds zeros: 20 characters of description, a zero,
    // the 5 of "*.tly" made from the extension, and two closing zeros make 28.
    EXPECT_EQ(std::string("TessalyFiles (*.tly)\0*.tly\0\0", 28), filter);
}

// A filter's parts, separated by '|' as the program's texts hold them, become
// the system's filter, ended by two zeros however the text ends; a '|' that is
// the second byte of a double-byte character ("ポ" is 0x83 0x7C) stays.
TEST(FileDialogFilter, PartsBecomeTheSystemsFilter)
{
    const struct {
        const char* parts;
        std::vector<std::string> filter;   // each part, followed by its zero
    } cases[] = {
        {"画像(*.png)|*.png||", {"画像(*.png)", "*.png"}},
        {"画像(*.png)|*.png|", {"画像(*.png)", "*.png"}},
        {"画像(*.png)|*.png", {"画像(*.png)", "*.png"}},
        {"ポスター|*.p|写真|*.jpg||", {"ポスター", "*.p", "写真", "*.jpg"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::string filter;
        // Each expected part is followed by its own zero.
        for (const std::string& part : c.filter)
            filter += part + '\0';
        // One more zero closes the list; an empty list gets two, so even "" yields the double zero
        // the system looks for.
        filter += filter.empty() ? std::string(2, '\0') : std::string(1, '\0');
        EXPECT_EQ(filter, FwFileDialog::FilterOfParts(c.parts)) << c.parts;
    }
}

TEST(Profile, DefaultsAtEveryReadAndColoursAsDecimalText)
{
    apptest::ProfileSandbox profile;
    EXPECT_EQ(42, FwProfile::GetInt("SYS", "Missing", 42));
    EXPECT_EQ("dflt", FwProfile::GetString("SYS", "Missing", "dflt"));
    EXPECT_EQ(0xF0CAA6, FwProfile::GetColour("NODE", "refMen", 0xF0CAA6));
    EXPECT_TRUE(FwProfile::WriteColour("NODE", "refMen", 0x800000));
    // Colours are stored as decimal text: 0x800000 is written as 8388608.
    EXPECT_EQ("8388608", FwProfile::GetString("NODE", "refMen", ""));
    EXPECT_EQ(0x800000, FwProfile::GetColour("NODE", "refMen", 0));
    EXPECT_TRUE(FwProfile::WriteColour("NODE", "refKage", -1));
    // -1 comes back as -1, not as a large unsigned value, so stored colours are read back signed.
    EXPECT_EQ(-1, FwProfile::GetColour("NODE", "refKage", 5));
    // A value of the other type gives the default.
    EXPECT_TRUE(FwProfile::WriteString("SYS", "Lock", "1"));
    EXPECT_EQ(7, FwProfile::GetInt("SYS", "Lock", 7));
}

}  // namespace
