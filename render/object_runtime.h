// The record kept beside every object record, never saved.
#pragma once

struct ObjectRuntime {
    int placeholder;
};
