// The characters of a decorated text, its draw order and the face it is set in.
#include <cstring>
#include "decotext/deco3dtext.h"
#include "fw/sjis.h"

int SplitDecoText(const char* text, int length, int32_t* codes)
{
    if (!text || length <= 0 || !codes)
        return 0;
    int count = 0;
    int i = 0;
    while (i < length && count < kMaxDecoChars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            break;
        if (IsLeadByteCp932(c)) {
            // A lead byte needs its trail byte inside the text; one left at the
            // end (a cut string) has no character and is dropped.
            if (i + 1 >= length || text[i + 1] == 0)
                break;
            codes[count++] = c * 256 + static_cast<unsigned char>(text[i + 1]);
            i += 2;
        } else {
            codes[count++] = c;
            ++i;
        }
    }
    return count;
}

int DecoDrawOrderIndex(int k, int n, int reverseOrder, int drawFromEnd)
{
    return ((reverseOrder != 0) == (drawFromEnd != 0)) ? k : n - 1 - k;
}

int DecoSymmetricSpread(int h, int n, int s)
{
    const int c = n / 2;
    if (n % 2 == 1)
        return s * (h - c);
    return h < c ? -s * (c - h) : -s * (c - h - 1);
}

std::string DecoFaceName(const char* field, int vertical)
{
    std::string face;
    if (field)
        face.assign(field, strnlen(field, kFaceNameBytes));
    if (vertical)
        face = "@" + face;
    // A face buffer holds 31 bytes and its terminator.
    return sjis::CutToBytes(face, kFaceNameBytes - 1);
}
