// The program's decorated-text engine, for the code that re-renders a
// decorated text after an edit (the property pane, the view). The program
// points this at its own engine once at start-up; until then a stand-in that
// lives to the end of the process answers.
#pragma once

class C3DText;

C3DText& DecoTextEngine();
void SetDecoTextEngine(C3DText* engine);
