// A pane of a status bar whose text the application sets.
#pragma once
#include <string>

class FwStatusPane {
public:
    virtual ~FwStatusPane() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    virtual void Redraw() = 0;
};
