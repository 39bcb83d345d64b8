// The stage curtains keep the curtains they have made: the same size, fold
// count, colour and depth always give the same curtain, so later steps key
// it over the frame instead of drawing it again.
#pragma once

namespace transition_curtain {

// When false every curtain is drawn afresh and every layer is keyed through
// its own copy; when true the kept curtains are keyed over the frame on its
// bits. Both give the same frames (the tests compare both ways).
extern bool keepCurtains;
// Drops every kept curtain.
void ForgetCurtains();

}  // namespace transition_curtain
