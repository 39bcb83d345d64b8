/*
 * Small helpers used across the editor: temporary names in the work folder, big-endian counts and
 * picture bytes written to a file, text fonts described and selected at a point size, colour
 * shading, file types judged by extension, Explorer opened on a folder, clipboard text, and time
 * and number formatting and parsing. Parsing accepts full-width figures. The functions are
 * independent of one another. They share only the work folder, the document observer and the C
 * library's rand sequence.
 */
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/picture_extensions.h"
#include "core/picture_io.h"
#include "core/show_message.h"
#include "fw/sjis.h"
#include "core/work_folder.h"
#include "core/document_context.h"
#include <commctrl.h>
#include <cstdlib>
#include <cstring>
#include <vector>

// GetTempFileNameA with 0 as the unique number creates an empty file with a fresh name in the work
// folder and returns its path. The result is empty when there is no work folder or the call fails.
std::string MakeTempFileName()
{
    std::string folder = GetWorkFolder();
    if (folder.empty())
        return std::string();
    char name[MAX_PATH + 1];
    if (GetTempFileNameA(folder.c_str(), "V2A", 0, name) == 0)
        return std::string();
    return name;
}

// Most significant byte first: 0x01020304 becomes 01 02 03 04.
void WriteCount32(uint32_t value, unsigned char bytes[4])
{
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}

// False for a null file or when fewer than 4 bytes were written.
bool WriteCount32(FILE* file, uint32_t value)
{
    unsigned char bytes[4];
    WriteCount32(value, bytes);
    return file && std::fwrite(bytes, 1, 4, file) == 4;
}

// Gives 1 or 0. It gives 0 for a null file or picture, a picture with no bytes, or a short write.
// With withLength, the byte count goes first as a 4-byte big-endian number.
int WritePicture(FILE* file, bool withLength, IPicture* picture)
{
    if (!file || !picture)
        return 0;
    std::vector<unsigned char> bytes;
    if (!GetPictureBytes(picture, bytes) || bytes.empty())
        return 0;
    if (withLength && !WriteCount32(file, static_cast<uint32_t>(bytes.size())))
        return 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 1 : 0;
}

// The size is truncated and kept within 0..kMaxTextPoints: 11 points at zoom 1.5 gives 16.5, then
// 16. A zero or negative product gives 0.
int ZoomedTextPoints(int points, float zoom)
{
    const float size = static_cast<float>(points) * zoom;
    return size >= static_cast<float>(kMaxTextPoints) ? kMaxTextPoints : size > 0 ? static_cast<int>(size) : 0;
}

void TextFontDescription(LOGFONTA& lf, const char* face, int points, int italic, int strikeOut,
                         int underline, int angle, int bold, HDC dc)
{
    std::memset(&lf, 0, sizeof(lf));
    // Starting from the default GUI font fills the fields not set below, such as the character set
    // and quality.
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A null or empty face falls back to a fixed face name.
    std::string name = (face && *face) ? face : "Meiryo UI";
    // Cleared first, so whatever CopyToBuffer leaves unwritten is zero.
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    sjis::CopyToBuffer(lf.lfFaceName, sizeof(lf.lfFaceName), name);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // Sizes below 2 points are raised to 2.
    if (points < 2)
        points = 2;
    // Converts points to pixels at the DC's vertical resolution: 12 points at 96 dpi gives 16. The
    // minus sign asks for character height rather than cell height.
    lf.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWidth = 0;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfStrikeOut = strikeOut ? TRUE : FALSE;
    lf.lfUnderline = underline ? TRUE : FALSE;
    // The escapement is in tenths of a degree, so angle is taken in degrees.
    lf.lfEscapement = angle * 10;
}

HFONT SelectTextFont(const char* face, int points, int italic, int strikeOut, int underline,
                     int angle, int bold, HFONT& font, HDC dc)
{
    LOGFONTA lf;
    TextFontDescription(lf, face, points, italic, strikeOut, underline, angle, bold, dc);
    return SelectFontOf(lf, font, dc);
}

// Selects a font made from lf into dc and hands it to the caller through font. The caller's former
// font is released when this returns. If that former font, or nothing, was the selection found in
// dc, the stock GUI font is returned instead, so the caller never gets back a handle that is about
// to be deleted. If creation fails, the stock font is selected and font becomes null.
HFONT SelectFontOf(const LOGFONTA& lf, HFONT& font, HDC dc)
{
    FwFont made(CreateFontIndirectA(&lf));
    // Deleted on the way out, once the new font has taken its place in dc.
    FwFont replaced(font);
    // The selection is the caller's from here: it puts the returned font back.
    HFONT previous = static_cast<HFONT>(SelectObject(dc, made ? made.Get() : GetStockObject(DEFAULT_GUI_FONT)));
    if (previous == replaced.Get() || previous == nullptr)
        previous = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    font = made.Release();
    return previous;
}

namespace {

HFONT MakeTextFont(const char* face, int points, int italic, int strikeOut, int underline, int angle, int bold,
                   HDC dc)
{
    LOGFONTA lf;
    TextFontDescription(lf, face, points, italic, strikeOut, underline, angle, bold, dc);
    return CreateFontIndirectA(&lf);
}

}  // namespace

// Creates the font and selects it into dc for the life of this object. If creation fails, the
// stock GUI font is selected instead.
TextFontSelection::TextFontSelection(HDC dc, const char* face, int points, int italic, int strikeOut, int underline,
                                     int angle, int bold)
    : font_(MakeTextFont(face, points, italic, strikeOut, underline, angle, bold, dc)),
      selected_(dc, font_ ? static_cast<HGDIOBJ>(font_.Get()) : GetStockObject(DEFAULT_GUI_FONT))
{
}

// Colours are 0x00BBGGRR. amount is subtracted from each channel, clamped to 0..255, so a positive
// amount darkens and a negative one lightens. For example, 0x204060 with 0x30 gives 0x001030.
// Darkening black or lightening white would change nothing, so mid grey is returned instead.
int ShadeColour(int colour, int amount)
{
    if ((colour == 0 && amount > 0) || (colour == 0xFFFFFF && amount < 0))
        return 0x808080;
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    int r = clamp((colour & 0xFF) - amount);
    int g = clamp(((colour >> 8) & 0xFF) - amount);
    int b = clamp(((colour >> 16) & 0xFF) - amount);
    return r | (g << 8) | (b << 16);
}

// Gives the text after the last dot, in ASCII lower case. The result is empty when there is no
// dot.
static std::string LowerExtension(const std::string& path)
{
    size_t dot = sjis::FindLastChar(path, '.');
    if (dot == sjis::npos)
        return std::string();
    return sjis::AsciiLower(path.substr(dot + 1));
}

std::string IsImageFile(const std::string& path)
{
    return PictureTypeOfExtension(LowerExtension(path));
}

// Both mpg and mpeg map to "mpeg". The other known extensions are returned as they are, and
// anything else gives an empty string.
std::string IsVideoFile(const std::string& path)
{
    std::string ext = LowerExtension(path);
    if (ext == "avi" || ext == "wmv" || ext == "wmx" || ext == "asf")
        return ext;
    if (ext == "mpg" || ext == "mpeg")
        return "mpeg";
    return std::string();
}

// Most significant digit first. Any character other than '1' counts as 0. A short text is padded
// at the end: length 4 with "11" gives binary 1100, which is 12.
int BitsTextToInt(int length, const char* text)
{
    int value = 0;
    if (!text)
        return 0;
    for (int i = 0; i < length && text[i]; ++i) {
        value <<= 1;
        if (text[i] == '1')
            value |= 1;
    }
    // Characters missing at the end count as 0 digits.
    for (int i = static_cast<int>(std::strlen(text)); i < length; ++i)
        value <<= 1;
    return value;
}

// Only 4 to 9 digits are grouped: "1234567" becomes "1,234,567". Shorter or longer strings come
// back unchanged.
std::string InsertThousandsSeparators(const std::string& digits)
{
    size_t n = digits.size();
    if (n >= 4 && n <= 6)
        return digits.substr(0, n - 3) + "," + digits.substr(n - 3);
    if (n >= 7 && n <= 9)
        return digits.substr(0, n - 6) + "," + digits.substr(n - 6, 3) + "," + digits.substr(n - 3);
    return digits;
}

// "C:\a\b.txt" gives "C:\a", with no trailing backslash. There is no result without a backslash.
std::string FolderOfPath(const std::string& path)
{
    size_t slash = sjis::FindLastChar(path, '\\');
    return slash == sjis::npos ? std::string() : path.substr(0, slash);
}

bool ExplorerCommand(const std::string& path, std::string* application, std::string* commandLine)
{
    char windows[MAX_PATH + 1];
    // A return larger than the buffer means the folder name did not fit.
    UINT n = GetWindowsDirectoryA(windows, sizeof(windows));
    if (n == 0 || n > MAX_PATH)
        return false;
    std::string explorer(windows);
    if (sjis::FindLastChar(explorer, '\\') != explorer.size() - 1)
        explorer += '\\';
    explorer += "explorer.exe";
    std::string folder = FolderOfPath(path);
    *application = explorer;
    *commandLine = "\"" + explorer + "\"";
    if (!folder.empty())
        *commandLine += " \"" + folder + "\"";
    return true;
}

int OpenFolderInExplorer(const std::string& path, HWND owner)
{
    std::string explorer, commandLine;
    bool ok = ExplorerCommand(path, &explorer, &commandLine);
    if (ok) {
        // CreateProcessA may write into its command line, so it gets a writable copy.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        STARTUPINFOA si;
        std::memset(&si, 0, sizeof(si));
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi;
        ok = CreateProcessA(explorer.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &si, &pi) != 0;
        if (ok) {
            // The process is not waited for; only its handles are closed.
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
    if (!ok) {
        // Without an owner, the observer's owner window parents the message.
        ShowMessage(kMsgExplorerFailed, owner ? owner : Observer().OwnerWindow(), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

int SetClipboardText(const std::string& text, bool append)
{
    // The block holds the text and its terminating zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!block)
        return 0;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return 0;
    }
    // With append the clipboard is not emptied, so data in other formats stays.
    if (!append && !EmptyClipboard()) {
        CloseClipboard();
        GlobalFree(block);
        return 0;
    }
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // On success the clipboard owns the block. Only on failure is it freed here.
    bool handedOver = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    if (!handedOver)
        GlobalFree(block);   // still ours
    // The wait cursor stays for 300 ms before the previous one returns.
    Sleep(300);
    SetCursor(cursor);
    return handedOver ? 1 : 0;
}

// Fills all 16 slots with whatever the observer returns for each index.
void CopyRecentFileNames(std::string names[16])
{
    DocumentObserver& observer = Observer();
    for (int i = 0; i < 16; ++i)
        names[i] = observer.RecentFile(i);
}

// Each channel gets (31 - rand % 8) * 8, which is 192..248 in steps of 8. One channel chosen by
// rand is then set to value, which is not clamped.
int RandomLightColour(int value)
{
    int channel[3];
    for (int& c : channel)
        c = (31 - std::rand() % 8) * 8;
    channel[std::rand() % 3] = value;
    return channel[0] | (channel[1] << 8) | (channel[2] << 16);
}

// Keeps today's date and sets the time of day: 3725 gives 01:02:05.000.
SYSTEMTIME SecondsToTimeToday(int seconds)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    t.wHour = static_cast<WORD>(seconds / 3600);
    t.wMinute = static_cast<WORD>((seconds % 3600) / 60);
    t.wSecond = static_cast<WORD>(seconds % 60);
    t.wMilliseconds = 0;
    return t;
}

// Under an hour the result is mm:ss, so 59 gives "00:59". From an hour up it is hh:mm:ss, so 3661
// gives "01:01:01".
std::string FormatSeconds(int seconds)
{
    if (seconds < 3600)
        return sjis::Format("%02d:%02d", seconds / 60, seconds % 60);
    return sjis::Format("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

std::string FormatMediaMilliseconds(int milliseconds)
{
    // Negative values show as 0. 3723004 gives "01:02:03.004".
    const int ms = milliseconds > 0 ? milliseconds : 0;
    return sjis::Format("%02d:%02d:%02d.%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

std::string FormatMediaTime(float seconds)
{
    // The negated test also catches NaN.
    if (!(seconds > 0.0f))
        seconds = 0.0f;   // no position (or none that can be read) shows as the start
    // In double, and by a hair more, so that a float that stands for an
    // exact number of milliseconds (0.59 is 0.58999997) keeps them.
    const double ms = static_cast<double>(seconds) * 1000.0 + 0.0005;
    // Values that would overflow an int are held at its largest value.
    return FormatMediaMilliseconds(ms < 2147483647.0 ? static_cast<int>(ms) : 2147483647);
}

namespace {

// The typed text with its full-width figures, colons, full stops and spaces
// as their half-width selves (Shift-JIS 82 4F-58, 81 46, 81 44, 81 40); the
// spaces around it dropped.
std::string HalfWidthFigures(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size() && (c == 0x81 || c == 0x82)) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            char half = 0;
            if (c == 0x82 && d >= 0x4F && d <= 0x58)
                half = static_cast<char>('0' + (d - 0x4F));
            else if (c == 0x81 && d == 0x46)
                half = ':';
            else if (c == 0x81 && d == 0x44)
                half = '.';
            else if (c == 0x81 && d == 0x40)
                half = ' ';
            if (half) {
                out += half;
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
        // Other two-byte characters are copied whole, so a trail byte is never read as a lead
        // byte.
        if (IsDBCSLeadByteEx(932, c) && i + 1 < text.size())
            out += text[++i];
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Digits only, at most `most` of them; -1 otherwise.
long long Digits(const std::string& text, size_t most)
{
    // Rejects empty text, signs, spaces and anything longer than most. The length limit keeps
    // stoll within range.
    if (text.empty() || text.size() > most || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(text);
}

}  // namespace

// Accepts s, m:s or h:m:s, with an optional fraction of 1 to 9 digits. Only fields after the first
// must be below 60: "125:00" is 7500 s, and "1:02:03.5" is 3723.5 s. On false, *seconds is left
// unchanged.
bool ParseMediaTime(const std::string& typed, double* seconds)
{
    const std::string text = HalfWidthFigures(typed);
    std::string whole = text, fraction;
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        // Rejects "12." and fractions that are not plain digits. A leading ".5" fails later,
        // because its empty whole part is not digits.
        if (fraction.empty() || Digits(fraction, 9) < 0)
            return false;
    }
    long long fields[3] = {0, 0, 0};
    int count = 0;
    size_t from = 0;
    for (;;) {
        const size_t colon = whole.find(':', from);
        const std::string field = whole.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        // A fourth field makes the text invalid.
        if (count == 3)
            return false;
        // An empty field, as in "1::2", gives -1 and fails.
        fields[count] = Digits(field, 7);
        if (fields[count] < 0)
            return false;
        ++count;
        if (colon == std::string::npos)
            break;
        from = colon + 1;
    }
    // Fields after the first count minutes and seconds: each below 60.
    for (int k = 1; k < count; ++k)
        if (fields[k] >= 60)
            return false;
    long long total = 0;
    for (int k = 0; k < count; ++k)
        total = total * 60 + fields[k];
    double value = static_cast<double>(total);
    if (!fraction.empty())
        value += std::stod("0." + fraction);
    if (value > 2147483.0)   // beyond what a millisecond count holds
        return false;
    *seconds = value;
    return true;
}

// Up to 9 plain digits, clamped into low..high. Full-width figures are accepted, and surrounding
// spaces are dropped.
bool ParseTypedNumber(const std::string& typed, int low, int high, int* value)
{
    const long long number = Digits(HalfWidthFigures(typed), 9);
    if (number < 0)
        return false;
    *value = static_cast<int>(number < low ? low : number > high ? high : number);
    return true;
}

long long GetFileSizeOfPath(const std::string& path)
{
    // Shared access lets the size be read while other handles have the file open for reading or
    // writing. -1 means it could not be opened or sized.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    LARGE_INTEGER size;
    BOOL ok = GetFileSizeEx(file, &size);
    CloseHandle(file);
    return ok ? static_cast<long long>(size.QuadPart) : -1;
}

// The caller must make sure points[index] through points[index + 2] exist.
bool IsPointTripleAt(const POINT* points, int index, int x, int y)
{
    for (int k = 0; k < 3; ++k) {
        if (points[index + k].x != x || points[index + k].y != y)
            return false;
    }
    return true;
}

// Writes each row's 1-based number into its first column. The list view copies the text, so the
// stack buffer is enough.
void NumberListRows(HWND list)
{
    int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        char text[16];
        wsprintfA(text, "%d", row + 1);
        LVITEMA item;
        std::memset(&item, 0, sizeof(item));
        item.iSubItem = 0;
        item.pszText = text;
        SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
}
