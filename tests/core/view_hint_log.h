// A view that notes the hints its document sends (core/view_hints.h), and
// what the document was like when each came. Added to the running program's
// document while it lives.
#pragma once
#include <vector>
#include "core/view_hints.h"
#include "fw/app.h"
#include "fw/document.h"
#include "fw/view.h"

namespace apptest {

class HintLog : public FwView {
public:
    struct Heard {
        int hint;
        int detail;      // the slide of kHintSlideThumbnail, else -1
        bool modified;   // the document's flag at the time
    };

    // Joins the document of the running program (when there is one).
    HintLog()
    {
        if (FwApp::Current() && FwApp::Current()->Document())
            FwApp::Current()->Document()->AddView(this);
    }

    std::vector<Heard> heard;
    // What a kHintEditText answers (the text window "stored" or not).
    int editTextAnswer = 0;

    int Count(int hint) const
    {
        int n = 0;
        for (const Heard& h : heard)
            n += h.hint == hint ? 1 : 0;
        return n;
    }
    std::vector<int> Hints() const
    {
        std::vector<int> out;
        for (const Heard& h : heard)
            out.push_back(h.hint);
        return out;
    }
    void OnUpdate(FwView*, int hint, void* detail) override
    {
        const int d = hint == kHintSlideThumbnail && detail ? *static_cast<int*>(detail) : -1;
        heard.push_back({hint, d, GetDocument() && GetDocument()->IsModified()});
        if (hint == kHintEditText && detail && editTextAnswer)
            *static_cast<int*>(detail) = editTextAnswer;
    }
};

}  // namespace apptest
