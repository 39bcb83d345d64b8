// The dispatch of ChangeSlide::Step: which family draws which pattern, and
// the counter step of each pattern with fast steps.
#include "show/transition.h"

namespace {

// An inclusive span of pattern numbers, first to last, drawn by one family; the variant that
// family receives is the pattern's offset from first.
struct PatternRange {
    int first;
    int last;
    TransitionFamily family;
};

// The spans run in ascending order without gaps or overlaps from 1 to 214, so FamilyOf's linear
// search matches at most one. Any pattern below 1 or above 214 gets no family. For example,
// pattern 19 falls in 17..20 and gives Wipe with variant 2.
const PatternRange kPatternRanges[] = {
    {1, 5, &ChangeSlide::BlendOverlay},
    {6, 6, &ChangeSlide::FadeOutIn},
    {7, 7, &ChangeSlide::CrossFade},
    {8, 11, &ChangeSlide::CrossFadeSweep},
    {12, 13, &ChangeSlide::CrossFadeRadial},
    {14, 14, &ChangeSlide::MosaicFade},
    {15, 15, &ChangeSlide::ShakeFade},
    {16, 16, &ChangeSlide::FrostedFade},
    {17, 20, &ChangeSlide::Wipe},
    {21, 22, &ChangeSlide::CircleWipe},
    {23, 24, &ChangeSlide::SquareWipe},
    {25, 28, &ChangeSlide::SoftWipe},
    {29, 30, &ChangeSlide::SoftCircleWipe},
    {31, 32, &ChangeSlide::SoftSquareWipe},
    {33, 36, &ChangeSlide::Spiral},
    {37, 40, &ChangeSlide::Radar},
    {41, 46, &ChangeSlide::MultiRadar},
    {47, 54, &ChangeSlide::Push},
    {55, 58, &ChangeSlide::CardOut},
    {59, 59, &ChangeSlide::CardOutQuarters},
    {60, 63, &ChangeSlide::CardIn},
    {64, 64, &ChangeSlide::CardInQuarters},
    {65, 66, &ChangeSlide::GateOpen},
    {67, 72, &ChangeSlide::ShapedGateOpen},
    {73, 74, &ChangeSlide::GateOpenTurn},
    {75, 76, &ChangeSlide::GateClose},
    {77, 82, &ChangeSlide::ShapedGateClose},
    {83, 84, &ChangeSlide::GateCloseTurn},
    {85, 86, &ChangeSlide::RevolvingDoor},
    {87, 92, &ChangeSlide::Blinds},
    {93, 96, &ChangeSlide::Shuriken},
    {97, 100, &ChangeSlide::SpinZoom},
    {101, 102, &ChangeSlide::ShurikenTurn},
    {103, 106, &ChangeSlide::SpinBack},
    {107, 108, &ChangeSlide::Shutter},
    {109, 112, &ChangeSlide::SideRipple},
    {113, 116, &ChangeSlide::CentreRipple},
    {117, 120, &ChangeSlide::BookPage},
    {121, 122, &ChangeSlide::DrawingPaper},
    {123, 126, &ChangeSlide::Halftone},
    {127, 128, &ChangeSlide::PeelOff},
    {129, 130, &ChangeSlide::Burst},
    {131, 132, &ChangeSlide::Concentration},
    {133, 136, &ChangeSlide::DropCurtain},
    {137, 140, &ChangeSlide::SideCurtain},
    {141, 144, &ChangeSlide::OperaCurtain},
    {145, 145, &ChangeSlide::RollFromCentre},
    {146, 149, &ChangeSlide::Roll},
    {150, 153, &ChangeSlide::CalendarPage},
    {154, 155, &ChangeSlide::Expand},
    {156, 157, &ChangeSlide::ExpandTogether},
    {158, 159, &ChangeSlide::ClockHands},
    {160, 160, &ChangeSlide::TimeTunnel},
    {161, 164, &ChangeSlide::Door},
    {165, 166, &ChangeSlide::DoubleDoor},
    {167, 170, &ChangeSlide::Twist},
    {171, 178, &ChangeSlide::CutIn},
    {179, 182, &ChangeSlide::Bounce},
    {183, 200, &ChangeSlide::Sesame},
    {201, 206, &ChangeSlide::Peephole},
    {207, 208, &ChangeSlide::Swirl},
    {209, 210, &ChangeSlide::Ufo},
    {211, 211, &ChangeSlide::UfoZigzag},
    {212, 212, &ChangeSlide::Boomerang},
    {213, 213, &ChangeSlide::ThunderGod},
    {214, 214, &ChangeSlide::WindGod},
};

}  // namespace

TransitionFamily ChangeSlide::FamilyOf(int pattern, int* variant) {
    // The variant is cleared first, so an unmatched pattern reports 0 rather than a leftover
    // value. The variant pointer may be null when only the family is wanted.
    if (variant) *variant = 0;
    for (const PatternRange& range : kPatternRanges) {
        if (pattern >= range.first && pattern <= range.last) {
            // The offset within the span picks the family's direction or shape. The first pattern
            // of each span is variant 0.
            if (variant) *variant = pattern - range.first;
            return range.family;
        }
    }
    // No family: Step then draws nothing for this call but still lowers the counter.
    return nullptr;
}

// The amount Step takes off the counter per call, used only when fastSteps is 1. For example,
// patterns 150..153 step by 5, so a counter starting at 30 goes 25, 20, 15, 10, 5, 0 and ends
// after six calls instead of thirty.
int ChangeSlide::TransitionStepSize(int pattern) {
    if (pattern == 14 || pattern == 16 || (pattern >= 127 && pattern <= 130))
        return 2;
    if (pattern == 101 || pattern == 102 || (pattern >= 146 && pattern <= 149))
        return 3;
    if (pattern >= 150 && pattern <= 153)
        return 5;
    if (pattern == 15 || (pattern >= 154 && pattern <= 157))
        return 7;
    // Every other pattern steps by one, including numbers that have no family.
    return 1;
}
