// Table engine.
#pragma once

class CTableSub {
public:
};
