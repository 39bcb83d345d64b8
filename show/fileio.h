// Picture-file writer engine.
#pragma once

class CFileIO {
public:
};
