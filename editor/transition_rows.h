// The working list of the transition settings dialog: one row of texts per
// slide (pattern, speed, centre), read from the document when the dialog
// opens and written back only when it closes with OK, after every question
// is answered. The interlude picture and its fit flag are working copies too,
// so that Cancel leaves the document as it was.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <string>
#include <vector>
#include "core/document_header.h"

struct TransitionRow {
    std::string pattern;   // "%03d " and the pattern's name
    std::string speed;     // the speed's name
    std::string centre;    // "%d , %d" in 1/10000 of the slide
};

// The texts of a row's columns and of the two drop-down lists.
std::string PatternItemText(int pattern);
std::string SpeedItemText(int speed);
std::string CentreText(POINT centre);
// The pattern whose name is the text (0 when none is), the speed whose
// name is the text (3 when none is).
int PatternFromText(const std::string& name);
int SpeedFromText(const std::string& name);
// The pattern of a row's text: its name after the 4 characters "%03d ".
int PatternOfRow(const TransitionRow& row);
// A centre text split at " , "; false without one.
bool CentreFromText(const std::string& text, POINT* centre);

std::vector<TransitionRow> RowsFromDocument(const DocumentHeader& h);

// The pattern test's next item after `index`, started on `start`: -1 when
// the test has shown every pattern once. The interlude (item 1) is passed
// over without an interlude picture.
int NextPatternTestItem(int index, int start, bool hasInterlude);

// What the dialog asks while it closes with OK.
class TransitionCommitQuestions {
public:
    virtual ~TransitionCommitQuestions() = default;
    // A message box (its id) answered IDYES or IDNO.
    virtual int Ask(UINT messageId) = 0;
    // The user picks an interlude picture: it, with its transparent
    // colour, or null when none was set.
    virtual IPicture* PickInterlude(int* transparentColour) = 0;
};

class TransitionSettingsEdit {
public:
    explicit TransitionSettingsEdit(const DocumentHeader& h);
    ~TransitionSettingsEdit();
    TransitionSettingsEdit(const TransitionSettingsEdit&) = delete;
    TransitionSettingsEdit& operator=(const TransitionSettingsEdit&) = delete;

    std::vector<TransitionRow> rows;
    // The working interlude picture (held with a reference), its colour and
    // fit flag.
    IPicture* interlude() const { return interlude_; }
    int interludeTransparentColour = -1;
    int interludeFitToSlide = 0;
    void SetInterlude(IPicture* picture, int transparentColour);

    // OK: asks what must be asked first; false keeps the dialog open and
    // changes nothing. True: when that changes the document, `beforeWrite`
    // runs (the undo step), then the rows, the interlude picture and the fit
    // flag go into the document, and *changed tells so.
    bool Commit(DocumentHeader& h, TransitionCommitQuestions& questions, void (*beforeWrite)(), bool* changed);
    // Whether OK would change the document.
    bool Changes(const DocumentHeader& h) const;

private:
    IPicture* interlude_ = nullptr;
};
